/*
 * Answers from rfb1.tex alone, without loading the tables: it reads the file, collects its
 * references and keeps those that hold the text asked for. Both output formats render that same
 * filtered list, and the exit status depends on whether it is empty, not on the format.
 */
#include "kestan/commands/refs_command.h"

#include "common/command_line.h"
#include "common/regular_file.h"
#include "kestan/json_output.h"

std::string refs_text(const std::vector<Reference>& references) {
  std::string text;
  for (const Reference& reference : references) {
    text += reference.key + "\n";
    for (const CitedEntry& e : reference.entries) {
      // `code` is a character and is written as it stands; to_string would give its number, 49 for
      // '1'.
      text += "  " + std::to_string(e.n) + "," + std::to_string(e.k) + " code " +
              std::string(1, e.code) + "  rfb1.tex:" + std::to_string(e.line) + "\n";
    }
  }
  return text;
}

CLI::App* add_refs_command(CLI::App& app, RefsArguments& arguments) {
  CLI::App* refs = app.add_subcommand("refs", "The references of rfb1.tex and what each gives");
  refs->footer(
      "Lists every key KEY of a \\ref{KEY} in rfb1.tex's entry lines and their\n"
      "continuation lines (those holding TEXT, with case folded, when it is\n"
      "given), sorted, each with the entries it gives: \"N,K code C  rfb1.tex:LINE\".\n"
      "Exits with 1 when no key is found.");
  refs->add_option("TEXT", arguments.text, "Only the keys holding TEXT");
  refs->add_flag("--json", arguments.json, "Print one JSON document");
  return refs;
}

int run_refs_command(const RefsArguments& arguments, const CommandContext& context) {
  FileText rfb1 = read_regular_file(context.folder / "rfb1.tex");
  // Nothing is printed to the output before this test, so a failed read leaves it empty.
  if (rfb1.status != OpenStatus::opened) {
    context.err << "kestan: error: "
                << (rfb1.status == OpenStatus::missing ? "cannot open rfb1.tex"
                                                       : "rfb1.tex is not a regular file")
                << "\n";
    return kExitDataFailed;
  }
  std::vector<Reference> found = references_holding(references_of(rfb1.bytes), arguments.text);
  if (wants_json(arguments.json, context)) {
    nlohmann::ordered_json doc;
    doc["references"] = references_json(found);
    context.out << json_text(doc);
  } else {
    context.out << refs_text(found);
  }
  // Finding nothing shares status 1 with a file that cannot be read, but writes no error, and with
  // --json the document is still printed.
  return found.empty() ? kExitDataFailed : kExitSuccess;
}
