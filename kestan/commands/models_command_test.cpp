/*
 * Runs the models command on small in-memory databases and compares its whole output, as text and
 * as JSON, with literal expectations. The last test takes its expectations from the interactive
 * menu instead: it puts one question to both front ends over the sample database and compares the
 * names they list. A database is a map from file name to bytes, so a test changes its input by
 * replacing or leaving out an entry before the run.
 */
#include "kestan/commands/models_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kestan/testing/command_fixture.h"
#include "kestan/testing/kestan_fixture.h"

namespace {

Files small_database() {
  return database_from(kSmallReference, {{"models.tex", crlf(kSmallModels)}});
}

TEST(ModelsCommand, ListsTheModelsOfAQuestion) {
  const Files db = small_database();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The heading keeps the forms in the order typed (6, 0), changes between "form ... is" and
  // "forms ... are" with their number, and reads "every model" when nothing is asked. A question
  // that no model answers prints "none" and still exits with 0.
  const Case cases[] = {
      {{"models"}, "every model:\n  M1\n  N2\n"},
      {{"models", "--true", "5", "--false", "3,4"},
       "models in which form 5 is true and forms 3, 4 are false:\n  M1\n"},
      {{"models", "--false", "2"}, "models in which form 2 is false:\n  M1\n  N2\n"},
      {{"models", "--true", "6,0"}, "models in which forms 6, 0 are true:\n  none\n"},
      {{"models", "--json", "--false", "6"}, "{\n  \"models\": [\n    \"N2\"\n  ]\n}\n"},
  };
  for (const Case& c : cases) {
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.status, 0) << c.out;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ModelsCommand, ListsTheNonImplicationsNoModelShows) {
  const Files db = small_database();
  EXPECT_EQ(run_command(db, {"models", "--missing"}).out,
            "referenced non-implications that no model shows: 1\n"
            "  form 6 does not imply form 2 in ZF$^0$\n");
  EXPECT_EQ(run_command(db, {"models", "--missing", "--json"}).out,
            "{\n  \"missing\": [\n    {\n      \"n\": 6,\n      \"k\": 2\n    }\n  ]\n}\n");
  Files without_m1 = small_database();
  // Cutting the text before the first \smallskip takes M1 out. M1 has form 5 true and form 4
  // false, so without it the pair 5, 4 joins 6, 2 in the missing list.
  without_m1["models.tex"] = crlf(kSmallModels.substr(kSmallModels.find("\\smallskip")));
  EXPECT_EQ(run_command(without_m1, {"models", "--missing"}).out,
            "referenced non-implications that no model shows: 2\n"
            "  form 5 does not imply form 4 in ZF\n"
            "  form 6 does not imply form 2 in ZF$^0$\n");
}

TEST(ModelsCommand, WithoutAModelFileTheDataFails) {
  CommandRun run = run_command(database_from(kSmallReference), {"models", "--true", "2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kestan: error: no model file (models.tex or models.dat) in the folder\n");
}

// The names that menu item 7 lists for the same question.
std::string item7_names(const Files& db, const std::string& true_forms,
                        const std::string& false_forms) {
  // The menu reads each list as numbers closed by -1: for "8 12" and "6" the lines are "8 12 -1"
  // and "6 -1", and an empty list sends the -1 alone.
  RunResult run = run_kestan_on(db, "n\n7\n" + true_forms + " -1\n" + false_forms + " -1\nm\n8\n");
  const std::string heading = "in the following models\n";
  size_t start = run.screen.find(heading) + heading.size();
  std::string names;
  std::istringstream lines(run.screen.substr(start));
  // The first empty line ends the menu's list. Each name loses its one leading character and gets
  // the command's indent of two spaces, so that the two texts can be compared directly.
  for (std::string line; std::getline(lines, line) && !line.empty();)
    names += "  " + line.substr(1) + "\n";
  return names.empty() ? "  none\n" : names;
}

TEST(ModelsCommand, AnswersAsMenuItemSeven) {
  const Files db = sample_database();
  struct Case {
    std::string true_forms, false_forms;
  };
  const Case cases[] = {{"4", "3"},    {"", "2"},  {"5", ""},
                        {"8 12", "6"}, {"0", "1"}, {"10", "9 14"}};
  for (const Case& c : cases) {
    std::vector<std::string> args = {"models"};
    // The menu separates forms by spaces and the command by commas: "8 12" becomes "8,12".
    auto listed = [](std::string forms) {
      for (char& ch : forms) ch = ch == ' ' ? ',' : ch;
      return forms;
    };
    if (!c.true_forms.empty()) args.insert(args.end(), {"--true", listed(c.true_forms)});
    if (!c.false_forms.empty()) args.insert(args.end(), {"--false", listed(c.false_forms)});
    std::string out = run_command(db, args).out;
    // The two front ends word their headings differently, so the command's first line is cut off
    // and only the names are compared.
    EXPECT_EQ(out.substr(out.find('\n') + 1), item7_names(db, c.true_forms, c.false_forms))
        << c.true_forms << " / " << c.false_forms;
  }
}

}  // namespace
