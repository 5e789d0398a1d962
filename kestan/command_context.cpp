/*
 * Turns typed form lists into numbers, tests them against the loaded tables and reports wrong
 * arguments for the commands. A list is parsed by parse_form_list without tables;
 * first_form_outside then compares the numbers with db.last once a database is loaded.
 */
#include "kestan/command_context.h"

#include <charconv>

#include "common/command_line.h"

int refuse_argument(const CommandContext& context, std::string_view message) {
  return refuse_wrong_argument(context.command, message, context.err);
}

std::optional<Database> load_tables_of(const CommandContext& context) {
  return load_database(context.folder, context.err);
}

bool check_form(const CommandContext& context, const Database& db, int form) {
  if (form >= 0 && form <= db.last) return true;
  refuse_argument(context, "form " + std::to_string(form) + " is not in the database (forms 0 to " +
                               std::to_string(db.last) + ")");
  return false;
}

namespace {

// A form number: digits only, at most four of them (form numbers stop at 999).
std::optional<int> form_number(std::string_view text) {
  // Four digits at most keep the value within 9999, so it cannot overflow and a range stays short.
  // Numbers such as 1000 pass here and are left to the check against the database.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a minus sign and stops quietly at the first character it cannot use. So
  // "-5", the second half of "2--5", is refused by its front, and "12x" because end falls short.
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
      text.front() == '+') {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<int>> parse_form_list(std::string_view text) {
  std::vector<int> forms;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view item = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      std::optional<int> form = form_number(item);
      if (!form) return std::nullopt;
      forms.push_back(*form);
    } else {
      // "2-4" gives 2, 3 and 4. "4-2", "2-" and "1-2-3" refuse the whole list, as does an empty
      // item between two commas.
      std::optional<int> low = form_number(item.substr(0, dash));
      std::optional<int> high = form_number(item.substr(dash + 1));
      if (!low || !high || *low > *high) return std::nullopt;
      for (int form = *low; form <= *high; ++form) forms.push_back(form);
    }
    if (comma == std::string_view::npos) return forms;
    start = comma + 1;
  }
}

std::optional<int> first_form_outside(const Database& db, const std::vector<int>& list) {
  for (int form : list) {
    // Only the upper bound needs a test, as parse_form_list yields no negative numbers.
    if (form > db.last) return form;
  }
  return std::nullopt;
}
