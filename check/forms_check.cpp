/*
 * Turns the entries of a forms file into diagnostics. One pass over the entries reports the fault
 * of each entry's own text, then compares its number with the allowed range, the entries before it
 * and the reach of rfb1.tex. The map of first lines filled on the way then tells which forms have
 * no entry. The result is in the order of discovery, so the note on missing forms, which has no
 * line, comes last.
 */
#include "check/forms_check.h"

#include <map>
#include <string>

#include "check/check_reading.h"
#include "common/reference_file.h"

namespace {

// Few enough characters of a number as written to stand in one line.
std::string shown(std::string_view number) {
  // A number may run to millions of digits. One of 20 characters is shown whole, one of 21 as its
  // first 20 and "...".
  constexpr std::size_t kShown = 20;
  if (number.size() <= kShown) return std::string(number);
  return std::string(number.substr(0, kShown)) + "...";
}

std::string form_of(const FormsEntry& entry) { return "form " + shown(entry.number); }

// The diagnostic of a fault of the entry's own text; nothing for none.
std::optional<DiagnosticGroup> fault_diagnostic(const FormsEntry& entry) {
  std::string text;
  switch (entry.fault) {
    case FormsFault::none:
      return std::nullopt;
    case FormsFault::no_number:
      // "\form{}" gets the first text, "\form{x}" the second, which quotes the x.
      text = entry.number.empty() ? "\\form without a form number"
                                  : "form number \"" + shown(entry.number) + "\" is no number";
      break;
    case FormsFault::name_unclosed:
      text = "the name of " + form_of(entry) + " is not closed by \"}\" on its \\form line";
      break;
    case FormsFault::braces_unclosed:
      text = "a \"{\" in the statement of " + form_of(entry) + " is never closed";
      break;
    case FormsFault::brace_unopened:
      text = "a \"}\" in the statement of " + form_of(entry) + " closes no \"{\"";
      break;
  }
  return single(entry.fault_line, Severity::error, text);
}

// "2-5, 9, 12-13": the forms as ranges.
std::string ranges(const std::vector<int>& forms) {
  std::string text;
  // The loop steps from run to run, so the forms must ascend without repeats. For 3, 5, 6 the
  // first run ends at once and gives "3"; the second has i = 1, j = 2 and gives ", 5-6".
  for (std::size_t i = 0; i < forms.size();) {
    std::size_t j = i;
    while (j + 1 < forms.size() && forms[j + 1] == forms[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(forms[i]);
    if (j > i) text += "-" + std::to_string(forms[j]);
    i = j + 1;
  }
  return text;
}

}  // namespace

std::optional<int> reference_reach(std::string_view reference_text) {
  LargestForm largest = scan_reference(reference_text).largest;
  if (largest.too_long) return std::nullopt;
  // With a largest value below 1 the reach is still 1, so entries for forms 0 and 1 are expected
  // at the least.
  return std::max(largest.value, 1);
}

std::vector<DiagnosticGroup> forms_diagnostics(const FormsFile& file, std::optional<int> reach) {
  std::vector<DiagnosticGroup> out;
  if (file.first_bad_utf8_line > 0) {
    out.push_back(single(file.first_bad_utf8_line, Severity::warning,
                         "bytes that are not UTF-8, read as U+FFFD (the first such line)"));
  }
  // The line of the first entry of each form in range; its keys are also the forms that count as
  // present below.
  std::map<int, int> first_line;
  for (const FormsEntry& entry : file.entries) {
    if (std::optional<DiagnosticGroup> fault = fault_diagnostic(entry)) out.push_back(*fault);
    // Without a number there is nothing to compare. Entries with other faults go on, so form 4
    // with an open brace is not also reported missing.
    if (entry.fault == FormsFault::no_number) continue;
    // A number out of range never enters first_line: two entries for 1000 give this error twice
    // and no "given twice".
    if (entry.form < 0 || entry.form > kLargestTableForm) {
      out.push_back(single(entry.line, Severity::error,
                           "form number " + shown(entry.number) + " is above 999"));
      continue;
    }
    std::string form = "form " + std::to_string(entry.form);
    // try_emplace keeps the line already stored, so a third entry also points back to the first.
    auto [first, is_new] = first_line.try_emplace(entry.form, entry.line);
    if (!is_new) {
      DiagnosticGroup group = single(entry.line, Severity::error, form + " given twice");
      // Held inside the error's group, the note stays with its error though its line is an earlier
      // one.
      group.notes.push_back(single(first->second, Severity::note, form + " first given here").head);
      out.push_back(std::move(group));
    }
    if (reach && entry.form > *reach) {
      out.push_back(
          single(entry.line, Severity::warning,
                 form + " is beyond the largest form of rfb1.tex, " + std::to_string(*reach)));
    }
    if (entry.statement.empty()) {
      out.push_back(single(entry.line, Severity::warning, form + " has an empty statement"));
    }
  }
  if (reach) {
    std::vector<int> missing;
    // Form 0 is expected too. Forms beyond the reach are in first_line but are never asked for
    // here.
    for (int form = 0; form <= *reach; ++form) {
      if (!first_line.contains(form)) missing.push_back(form);
    }
    if (!missing.empty()) {
      out.push_back(
          single(0, Severity::note, "forms of rfb1.tex with no entry: " + ranges(missing)));
    }
  }
  return out;
}
