/*
 * Prints the database as JSON or CSV, or gives the implication diagram of chosen forms.
 * run_export_command refuses options that do not suit the format, loads the tables and then
 * branches on the format. For dot, chosen_forms turns the typed lists into sorted form numbers,
 * and export_dot prints the diagram's text or has it drawn into a file.
 */
#include "kestan/commands/export_command.h"

#include <algorithm>
#include <numeric>

#include "common/command_line.h"
#include "common/regular_file.h"
#include "kestan/database_export.h"
#include "kestan/form_facts.h"
#include "kestan/implication_diagram.h"
#include "site/svg_drawing.h"

namespace {

// The forms the diagram is of: all of them when none are given.
std::optional<std::vector<int>> chosen_forms(const ExportArguments& arguments,
                                             const CommandContext& context, const Database& db) {
  // Gathers the lists as typed and orders them at the end: "5,2-4" and "3" give 2, 3, 4, 5. An
  // empty optional means that the refusal has already been written.
  std::vector<int> chosen;
  for (const std::string& list : arguments.forms) {
    std::optional<std::vector<int>> forms = parse_form_list(list);
    if (!forms) {
      refuse_argument(context, "not a list of form numbers: " + list);
      return std::nullopt;
    }
    if (std::optional<int> outside = first_form_outside(db, *forms)) {
      // Called for its message alone: the form is above db.last, so check_form is bound to refuse
      // it.
      check_form(context, db, *outside);
      return std::nullopt;
    }
    chosen.insert(chosen.end(), forms->begin(), forms->end());
  }
  if (arguments.forms.empty()) {
    // A table of three rows gives the forms 0, 1 and 2.
    chosen.resize(db.table1.size());
    std::iota(chosen.begin(), chosen.end(), 0);
  }
  std::sort(chosen.begin(), chosen.end());
  // unique drops only neighbouring doubles, so it relies on the sort before it.
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

int export_dot(const ExportArguments& arguments, const CommandContext& context,
               const Database& db) {
  std::optional<std::vector<int>> chosen = chosen_forms(arguments, context, db);
  if (!chosen) return kExitWrongArguments;
  std::string dot = diagram_dot(implication_diagram(db.table1, *chosen));
  if (arguments.svg.empty()) {
    context.out << dot;
    return kExitSuccess;
  }
  // The path is joined to the start folder, so --dir does not move the drawing. An absolute FILE
  // replaces that folder altogether.
  return draw_svg(dot, context.start_folder / arguments.svg, context.err) ? kExitSuccess
                                                                          : kExitDataFailed;
}

}  // namespace

CLI::App* add_export_command(CLI::App& app, ExportArguments& arguments) {
  CLI::App* command =
      app.add_subcommand("export", "The database as JSON, CSV or a Graphviz diagram");
  command->footer(
      "json: one document {\"last\": L, \"table1\": [one string of codes per row],\n"
      "\"table2\": [one array per row], \"models\": [{\"name\", \"true\", \"false\"}, ...],\n"
      "\"forms\": [{\"n\", \"name\", \"statement\"}, ...] from forms.tex, \"references\":\n"
      "[{\"key\", \"entries\": [{\"n\", \"k\", \"code\", \"line\"}, ...]}, ...] from rfb1.tex}.\n"
      "csv: table 1 with the form numbers as the header row and the first column\n"
      "(CR LF line ends). dot: the implication diagram of FORMS (all forms when none\n"
      "are given; lists like 2-40,45), one node per class of equivalent forms and an\n"
      "edge for each implication that no other class lies between, dashed where no\n"
      "pair of the two classes has a referenced implication. --svg FILE draws it\n"
      "with Graphviz's dot instead of printing it.");
  // The options write into the fields of arguments during parsing, after this function has
  // returned, so the object must live on until then; the runner made by command_row holds it.
  command->add_option("FORMAT", arguments.format, "json, csv or dot")
      ->required()
      ->check(CLI::IsMember({"json", "csv", "dot"}));
  command->add_option("FORMS", arguments.forms, "dot: the forms of the diagram, such as 2-40,45");
  command->add_option("--svg", arguments.svg, "dot: draw the diagram into FILE with Graphviz")
      ->type_name("FILE");
  return command;
}

int run_export_command(const ExportArguments& arguments, const CommandContext& context) {
  // Tested before the tables are loaded, so this mistake is reported as a wrong argument even when
  // the data cannot be read.
  if (arguments.format != "dot" && (!arguments.forms.empty() || !arguments.svg.empty())) {
    return refuse_argument(context, "FORMS and --svg are for export dot only");
  }
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  if (arguments.format == "json") {
    // Models that cannot be had become an empty list, and an rfb1.tex that does not open leaves
    // the references empty; neither ends the export.
    std::optional<std::vector<ModelEntry>> models = read_models(context.folder, db->last);
    FormTexts forms = read_form_texts(context.folder, context.err);
    FileText rfb1 = read_regular_file(context.folder / "rfb1.tex");
    std::vector<Reference> references;
    if (rfb1.status == OpenStatus::opened) references = references_of(rfb1.bytes);
    context.out << database_json(*db, models.value_or(std::vector<ModelEntry>{}), forms,
                                 references);
    return kExitSuccess;
  }
  if (arguments.format == "csv") {
    context.out << table1_csv(db->table1);
    return kExitSuccess;
  }
  // IsMember let only three formats through the parsing, so dot is what remains here.
  return export_dot(arguments, context, *db);
}
