/*
 * Turns what was read from a reference file into diagnostics and prints them, alone or together
 * with those of a forms file. The final closure tells which entries are contradicted or settled,
 * and a shared ChainFinder then supplies the implications that prove it, written out as notes with
 * their lines. check_diagnostics gathers the groups; run_check and run_forms_check apply the error
 * limit and both end in finish, which prints and gives the exit status. A file that could not be
 * read gets a single error in place of its diagnostics.
 */
#include "check/check.h"

#include <cstddef>
#include <utility>

#include "closure/final_closure.h"
#include "common/codes.h"
#include "common/implication_graph.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

std::string number(int form) { return std::to_string(form); }

std::string pair_text(int n, int k) { return number(n) + "," + number(k); }

// Any code that is not a ZF non-implication gives ZF^0, so only non-implication codes belong here.
const char* theory(char code) { return is_zf_non_implication(code) ? "ZF" : "ZF^0"; }

std::string does_not_imply(int n, int k, char code) {
  return number(n) + " does not imply " + number(k) + " in " + theory(code);
}

// One note per step of a chain: the line that gives it, or the fixed entry.
void add_steps(const ReadReference& read, const std::vector<int>& chain, DiagnosticGroup& group) {
  // The test adds 1 to i because the size is unsigned: for an empty chain, size - 1 would wrap
  // round. The forms 4, 9, 2 give two notes, 4 to 9 and 9 to 2.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    int a = chain[i], b = chain[i + 1];
    std::string step = number(a) + " implies " + number(b);
    if (is_fixed_entry(a, b)) {
      group.notes.push_back(
          {0, Severity::note, "fixed: " + step + " (" + fixed_entry_rule(a, b) + ")", {}});
    } else {
      int line = read.line_of[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      group.notes.push_back({line, Severity::note, step, stored_span(read, a, b)});
    }
  }
}

int line_of(const ReadReference& read, int n, int k) {
  return read.line_of[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

char code_at(const ReadReference& read, int n, int k) {
  return read.table1[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// Notes the source entry first, then the implications that carry it over: a implies x and y
// implies b, so if x implied y, a would imply b after all.
void add_route(const ReadReference& read, const NonImplicationRoute& route,
               DiagnosticGroup& group) {
  auto [a, b] = route.source;
  group.notes.push_back({line_of(read, a, b), Severity::note,
                         does_not_imply(a, b, code_at(read, a, b)), stored_span(read, a, b)});
  add_steps(read, route.a_to_x, group);
  add_steps(read, route.y_to_b, group);
}

// The open questions that the other entries answer.
void settled_questions(const ReadReference& read, const FinalClosure& closure, ChainFinder& finder,
                       std::vector<DiagnosticGroup>& out) {
  Pairs zf = stored_with(read, code::kNotZf);
  Pairs zf0 = stored_with(read, code::kNotZf0);
  for (auto [n, k] : stored_with(read, code::kOpen)) {
    // A question that the closure leaves open needs no search for a proof.
    if (closure.final_class(n, k) == FinalClosure::Class::open) continue;
    std::string head =
        "open question " + pair_text(n, k) + " (code 7) is settled by the other entries: ";
    if (std::vector<int> chain = finder.chain(n, k); !chain.empty()) {
      DiagnosticGroup group = single(line_of(read, n, k), stored_span(read, n, k),
                                     Severity::warning, head + number(n) + " implies " + number(k));
      add_steps(read, chain, group);
      out.push_back(std::move(group));
      continue;
    }
    // ZF comes before ZF^0 and the break stops at the first route, so a question that both would
    // settle is reported once, with the stronger statement.
    for (const Pairs* sources : {&zf, &zf0}) {
      if (std::optional<NonImplicationRoute> route =
              non_implication_route(finder, *sources, n, k, false)) {
        // The entry itself holds code 7, so the theory comes from the list that gave the route.
        char kind = sources == &zf ? code::kNotZf : code::kNotZf0;
        DiagnosticGroup group = single(line_of(read, n, k), stored_span(read, n, k),
                                       Severity::warning, head + does_not_imply(n, k, kind));
        add_route(read, *route, group);
        out.push_back(std::move(group));
        break;
      }
    }
  }
}

// The entries that the other entries give as well.
void redundant_entries(const ReadReference& read, ChainFinder& finder,
                       std::vector<DiagnosticGroup>& out) {
  ImplicationGraph graph = finder.graph();
  for (auto [n, k] : stored_with(read, code::kImplies)) {
    // A chain that does without the entry's own step shows that the entry follows from others;
    // with no such chain it is not reported.
    std::vector<int> chain = chain_without_step(graph, n, k);
    if (chain.empty()) continue;
    DiagnosticGroup group =
        single(line_of(read, n, k), stored_span(read, n, k), Severity::note,
               number(n) + " implies " + number(k) + " follows from the other entries");
    add_steps(read, chain, group);
    out.push_back(std::move(group));
  }
  Pairs zf = stored_with(read, code::kNotZf);
  Pairs any = zf;
  for (const auto& pair : stored_with(read, code::kNotZf0)) any.push_back(pair);
  for (auto [n, k] : any) {
    char c = code_at(read, n, k);
    // A "3" can follow only from ZF entries, while a "5" can follow from either kind, since what
    // is not provable in ZF is not provable in the weaker ZF^0 either.
    const Pairs& sources = c == code::kNotZf ? zf : any;
    // Unlike an open question, the pair is itself in `sources` here, hence the different last
    // argument.
    if (std::optional<NonImplicationRoute> route =
            non_implication_route(finder, sources, n, k, true)) {
      DiagnosticGroup group = single(line_of(read, n, k), stored_span(read, n, k), Severity::note,
                                     does_not_imply(n, k, c) + " follows from the other entries");
      add_route(read, *route, group);
      out.push_back(std::move(group));
    }
  }
}

}  // namespace

// Needs a pair that the closure marks as contradicted, so that a chain from a to b exists. The
// chain lists forms, not steps: 2, 9, 4 counts as 2 implications.
DiagnosticGroup contradiction(const ReadReference& read, ChainFinder& finder, int a, int b) {
  char c = code_at(read, a, b);
  std::vector<int> chain = finder.chain(a, b);
  // At least two steps: the pair itself holds no "1".
  int steps = static_cast<int>(chain.size()) - 1;
  DiagnosticGroup group = single(line_of(read, a, b), stored_span(read, a, b), Severity::error,
                                 does_not_imply(a, b, c) + " (code " + std::string(1, c) +
                                     ") is contradicted by a chain of " + number(steps) +
                                     " implications from " + number(a) + " to " + number(b));
  add_steps(read, chain, group);
  group.contradiction = true;
  for (const Diagnostic& step : group.notes) {
    if (step.line > 0) group.chain_lines.push_back(step.line);
  }
  return group;
}

std::vector<DiagnosticGroup> contradictions(const ReadReference& read, const FinalClosure& closure,
                                            ChainFinder& finder) {
  std::vector<DiagnosticGroup> out;
  int forms = static_cast<int>(read.table1.size());
  // Column by column, so that one search towards b serves every entry (a, b).
  for (int b = 0; b < forms; ++b) {
    for (int a = 0; a < forms; ++a) {
      if (closure.contradicted(a, b)) out.push_back(contradiction(read, finder, a, b));
    }
  }
  return out;
}

std::vector<DiagnosticGroup> check_diagnostics(const ReadReference& read, bool redundant) {
  return check_diagnostics(read, FinalClosure(read.table1), redundant);
}

std::vector<DiagnosticGroup> check_diagnostics(const ReadReference& read,
                                               const FinalClosure& closure, bool redundant) {
  // The groups keep this order: the reader's own, contradictions, settled questions, then
  // redundant entries when asked for.
  std::vector<DiagnosticGroup> groups = read.diagnostics;
  ChainFinder finder(read.table1);
  for (DiagnosticGroup& group : contradictions(read, closure, finder))
    groups.push_back(std::move(group));
  settled_questions(read, closure, finder, groups);
  if (redundant) redundant_entries(read, finder, groups);
  return groups;
}

namespace {

// The one error of a file that could not be read; nothing when it was.
std::optional<DiagnosticGroup> unread(const FileText& text) {
  if (text.status == OpenStatus::opened) return std::nullopt;
  return single(0, Severity::error,
                text.status == OpenStatus::missing ? "cannot open the file" : "not a regular file");
}

FileDiagnostics forms_diagnostics_of(const FormsToCheck& forms, std::optional<int> reach,
                                     std::optional<int> max_errors) {
  FileDiagnostics file{forms.file, forms.text.bytes, {}};
  if (std::optional<DiagnosticGroup> error = unread(forms.text)) {
    file.shown.push_back(*error);
  } else {
    file.shown =
        shown_groups(forms_diagnostics(read_forms_file(forms.text.bytes), reach), max_errors);
  }
  return file;
}

// Prints the files' diagnostics and the summary line of them all, or one
// JSON document.
int finish(const std::vector<FileDiagnostics>& files, const CheckOptions& options,
           std::ostream& out) {
  Counts counts;
  if (options.json) {
    counts = print_diagnostics_json(files, out);
  } else {
    for (const FileDiagnostics& f : files) {
      counts += print_diagnostics(f.file, f.text, f.shown, out);
    }
    out << summary_line(counts) << '\n';
  }
  // Warnings and notes leave the status at 0; errors, added up over the files printed, make it 1.
  return counts.errors > 0 ? 1 : 0;
}

}  // namespace

int run_check(std::string_view file, const FileText& text, const CheckOptions& options,
              std::ostream& out, const FormsToCheck* forms) {
  std::vector<FileDiagnostics> files(1);
  files[0].file = file;
  files[0].text = text.bytes;
  // Stays empty when the reference file cannot be read; a forms file is then still checked,
  // without a reach.
  std::optional<int> reach;
  if (std::optional<DiagnosticGroup> error = unread(text)) {
    files[0].shown.push_back(*error);
  } else {
    files[0].shown = shown_groups(check_diagnostics(read_reference(text.bytes), options.redundant),
                                  options.max_errors);
    reach = reference_reach(text.bytes);
  }
  // --max-errors stops the listing of each file.
  if (forms != nullptr) files.push_back(forms_diagnostics_of(*forms, reach, options.max_errors));
  return finish(files, options, out);
}

// Reports on the forms file only: a reference file that cannot be read adds no error here, it just
// leaves `reach` empty.
int run_forms_check(const FormsToCheck& forms, const FileText& reference,
                    const CheckOptions& options, std::ostream& out) {
  std::optional<int> reach;
  if (reference.status == OpenStatus::opened) reach = reference_reach(reference.bytes);
  return finish({forms_diagnostics_of(forms, reach, options.max_errors)}, options, out);
}
