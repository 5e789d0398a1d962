/*
 * Answers whether form N implies form K, and why, in three stages: add_why_command binds the words
 * of the command line to a WhyArguments, run_why_command loads the tables and lets explain() build
 * an Explanation, and why_text or why_json renders it. The two renderers and stale_warning work
 * from the Explanation and the form texts they are given, so they need no folder or stream. The
 * answer goes to the output stream and the warning to the error stream, which keeps --json output
 * parseable.
 */
#include "kestan/commands/why_command.h"

#include <memory>

#include "common/codes.h"
#include "common/command_line.h"
#include "common/implication_graph.h"
#include "common/tex_text.h"
#include "kestan/menu/implication_status.h"
#include "kestan/json_output.h"

namespace {

// What a step says, in the words of item 2's sentences.
std::string step_statement(const ExplanationStep& step) {
  std::string a = "form " + std::to_string(step.n);
  std::string b = "form " + std::to_string(step.k);
  // The two kinds of non-implication are picked out first and whatever is left reads as an
  // implication, so a step of unknown status must not get here.
  if (is_zf_non_implication(step.code)) return a + " does not imply " + b + " in ZF";
  if (is_zf0_non_implication(step.code)) return a + " does not imply " + b + " in ZF$^0$";
  return a + " implies " + b;
}

std::string step_line(const ExplanationStep& step, bool cited) {
  std::string line = "  " + step_statement(step);
  // Fixed entries come first: one has no line in rfb1.tex, and further down it would be reported
  // as missing from that file.
  if (step.fixed) return line + ": a fixed entry\n";
  if (step.line) {
    line += ": rfb1.tex:" + std::to_string(*step.line) + ": " + readable_tex(step.rest) + "\n";
    for (const std::string& more : step.continuations) line += "    " + readable_tex(more) + "\n";
    return line;
  }
  // Without citations a missing line says nothing about rfb1.tex, so the statement ends bare.
  return line + (cited ? ": no line of rfb1.tex gives it\n" : "\n");
}

// "form 4: NAME", when the form has a name.
std::string name_line(const FormTexts& texts, int form) {
  const FormText* text = find_text(texts, form);
  if (!text || text->name.empty()) return "";
  return "form " + std::to_string(form) + ": " + text->name + "\n";
}

}  // namespace

std::string why_text(const Explanation& e, const FormTexts& texts) {
  std::string text = name_line(texts, e.n);
  if (e.k != e.n) text += name_line(texts, e.k);
  text += status_sentence(e.code, e.n, e.k);
  // Tested before the empty steps, since an unknown entry has none either and would get the wrong
  // sentence.
  if (status_of(e.code) == Status::unknown) return text + "Nothing is known about it.\n";
  if (e.steps.empty()) return text + "The referenced entries do not explain it.\n";
  text += "Because:\n";
  for (const ExplanationStep& step : e.steps) text += step_line(step, e.cited);
  return text;
}

nlohmann::ordered_json why_json(const Explanation& e, const FormTexts& texts) {
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  for (const ExplanationStep& step : e.steps) {
    nlohmann::ordered_json s;
    s["n"] = step.n;
    s["k"] = step.k;
    // A char would be written as a number, so the code becomes a one-character string: '1' gives
    // "1", not 49.
    s["code"] = step.fixed ? std::string("fixed") : std::string(1, step.code);
    s["line"] = step.line ? nlohmann::ordered_json(*step.line) : nlohmann::ordered_json(nullptr);
    s["text"] =
        step.line ? nlohmann::ordered_json(citation_text(step)) : nlohmann::ordered_json(nullptr);
    steps.push_back(std::move(s));
  }
  nlohmann::ordered_json doc;
  doc["n"] = e.n;
  doc["k"] = e.k;
  // A form with a text but an empty name gives "" here, while name_line leaves it out.
  doc["n_name"] = text_or_null(find_text(texts, e.n), &FormText::name);
  doc["k_name"] = text_or_null(find_text(texts, e.k), &FormText::name);
  doc["code"] = std::string(1, e.code);
  doc["stale"] = e.stale.has_value();
  doc["steps"] = std::move(steps);
  return doc;
}

std::string stale_warning(const Explanation& e) {
  if (!e.stale) return "";
  return "kestan: warning: book1 holds a referenced entry at " + std::to_string(e.stale->first) +
         "," + std::to_string(e.stale->second) +
         " that no line of rfb1.tex gives: the tables are older than rfb1.tex; run tabfill to "
         "rebuild them\n";
}

CLI::App* add_why_command(CLI::App& app, WhyArguments& arguments) {
  CLI::App* why =
      app.add_subcommand("why", "Why form N implies form K, or does not: the shortest explanation");
  why->footer(
      "Prints the names of N and K when forms.tex gives them, the sentence of\n"
      "menu item 2 for the entry N,K of table 1, then the fewest referenced\n"
      "entries (and fixed entries) that it follows from, each with its line of\n"
      "rfb1.tex and its reference, as readable text, when rfb1.tex is in the\n"
      "folder.");
  // CLI11 keeps references to the fields, so `arguments` must outlive the parse. The check covers
  // the spelling alone; whether the form exists is known after the tables are loaded.
  why->add_option("N", arguments.n, "The implying form")->required()->check(whole_number());
  why->add_option("K", arguments.k, "The implied form")->required()->check(whole_number());
  why->add_flag("--json", arguments.json, "Print one JSON document");
  return why;
}

int run_why_command(const WhyArguments& arguments, const CommandContext& context) {
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  // The || stops at the first form that fails, so a command with two bad forms gets one complaint.
  if (!check_form(context, *db, arguments.n) || !check_form(context, *db, arguments.k)) {
    return kExitWrongArguments;
  }
  std::unique_ptr<Citations> citations = Citations::read(context.folder, db->table1, context.err);
  Explanation e = explain(db->table1, direct_implications(db->table1), citations.get(), arguments.n,
                          arguments.k);
  FormTexts texts = read_form_texts(context.folder, context.err);
  context.err << stale_warning(e);
  context.out << (wants_json(arguments.json, context) ? json_text(why_json(e, texts))
                                                      : why_text(e, texts));
  return kExitSuccess;
}
