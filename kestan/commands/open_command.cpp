/*
 * Turns the ranking of unknown pairs into a table or a JSON document. The run loads the tables,
 * checks the form if one is given, and hands both the form and the limit to most_wanted, so the
 * renderers print whatever `ranked` holds without cutting it themselves. The text also reports the
 * total, which the JSON leaves out.
 */
#include "kestan/commands/open_command.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "common/command_line.h"
#include "kestan/json_output.h"

namespace {

// `value` right-aligned in `width` characters, as "%*ld" would write it;
// a whole ranking is hundreds of thousands of lines.
void append_right(std::string& out, long value, size_t width) {
  // A 64-bit long takes at most 20 characters with its sign, so the conversion cannot run out of
  // room and `error` needs no check. to_chars writes no closing null; the length comes from `end`.
  std::array<char, 24> digits{};
  auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  size_t length = static_cast<size_t>(end - digits.data());
  // A number wider than its column is written whole and shifts the row. The test also keeps the
  // unsigned subtraction from wrapping round. For 118 in 16 characters, 13 spaces go first.
  if (length < width) out.append(width - length, ' ');
  out.append(digits.data(), length);
}

}  // namespace

std::string open_text(const WantedPairs& wanted, std::optional<int> form) {
  const std::vector<WantedPair>& ranked = wanted.ranked;
  std::string text = form ? "unknown pairs with the class of form " + std::to_string(*form)
                          : std::string("unknown pairs of classes");
  text += ", most wanted first: " + std::to_string(ranked.size()) + " of " +
          std::to_string(wanted.total) + "\n";
  // With no rows the column heading is left out too, as for --limit 0.
  if (ranked.empty()) return text;
  text += "   x     y  if x implies y  if x does not  asked\n";
  for (const WantedPair& p : ranked) {
    // The widths follow the column heading: its columns end at characters 4, 10, 26 and 41, which
    // are the running sums of 4, 6, 16 and 15. Change the heading and these together.
    append_right(text, p.n, 4);
    append_right(text, p.k, 6);
    append_right(text, p.if_implies, 16);
    append_right(text, p.if_not, 15);
    text += p.asked ? "  yes\n" : "  no\n";
  }
  return text;
}

nlohmann::ordered_json open_json(const WantedPairs& wanted) {
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (const WantedPair& p : wanted.ranked) {
    nlohmann::ordered_json pair;
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the output.
    pair["n"] = p.n;
    pair["k"] = p.k;
    pair["if_implies"] = p.if_implies;
    pair["if_not"] = p.if_not;
    pair["asked"] = p.asked;
    pairs.push_back(std::move(pair));
  }
  nlohmann::ordered_json doc;
  doc["pairs"] = std::move(pairs);
  return doc;
}

CLI::App* add_open_command(CLI::App& app, OpenArguments& arguments) {
  CLI::App* open = app.add_subcommand("open", "The unknown pairs, most wanted first");
  open->footer(
      "Lists the unknown pairs x, y (codes 0 and 7) of classes of equivalent forms,\n"
      "each class named by its smallest form. \"if x implies y\" counts the unknown\n"
      "pairs of forms a, b that would become implications if x implied y (a implies\n"
      "x, y implies b); \"if x does not\" those that would become non-implications\n"
      "in ZF if it did not (x implies a, b implies y). Pairs are ranked by the larger\n"
      "count, then the smaller, then x, then y; \"asked\" tells whether some pair of\n"
      "members of the two classes holds 7. With N, only the pairs of N's class.");
  open->add_option("N", arguments.form, "Only the pairs that involve the class of form N")
      ->check(whole_number());
  CLI::Option* limit =
      open->add_option("--limit", arguments.limit, "Show the first K pairs (20 unless told)")
          ->type_name("K")
          ->check(whole_number());
  CLI::Option* all = open->add_flag("--all", arguments.all, "Show every pair");
  // Giving both options is rejected while parsing, so the run never has to choose between them.
  limit->excludes(all);
  open->add_flag("--json", arguments.json, "Print one JSON document");
  return open;
}

int run_open_command(const OpenArguments& arguments, const CommandContext& context) {
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  // The form can be checked only against loaded tables, so when the tables fail to load, that
  // status wins even if N is wrong as well.
  if (arguments.form && !check_form(context, *db, *arguments.form)) return kExitWrongArguments;
  // Left empty, `shown` means no limit, which is how --all reaches the ranking.
  std::optional<size_t> shown;
  if (!arguments.all) shown = static_cast<size_t>(arguments.limit.value_or(kOpenPairsShown));
  WantedPairs wanted = most_wanted(db->table1, arguments.form, shown);
  context.out << (wants_json(arguments.json, context) ? json_text(open_json(wanted))
                                                      : open_text(wanted, arguments.form));
  return kExitSuccess;
}
