/*
 * Tests the command line as a whole, through run_command or, where a test needs its own folder or
 * streams, run_kestan_command: which words and options are accepted, what a mistake reports and
 * what the answers look like. The statuses checked are 0 for an answer or help, 1 for data that
 * cannot be read or memory that runs out, and 2 for wrong arguments. Many messages are compared
 * word for word, so a change to a command's description or options must be made here too. The last
 * test runs a command in child processes under memory limits.
 */
#include "kestan/commands.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <tuple>

#include "common/table_format.h"
#include "common/version.h"
#include "common/testing/address_limit.h"
#include "common/testing/child_run.h"
#include "common/testing/random_tables.h"
#include "kestan/testing/command_fixture.h"

namespace {

// Every wrong argument: status 2, nothing on standard output, and on
// standard error one line that says what is wrong and one that names the
// help of the command it was given to.
TEST(Commands, WrongArgumentsSayWhatIsWrongAndStatusTwo) {
  const Files db = database_from(kSmallReference);
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // the first line of the error
    std::string help;    // the command whose help the second line names
  };
  // An error found before a command is recognised points to the help of kestan itself, a later one
  // to the help of the command.
  const std::string top = "kestan";
  const std::string why = "kestan why";
  const std::string form = "kestan form";
  const std::string open = "kestan open";
  const std::string models = "kestan models";
  const std::string exporting = "kestan export";
  // A few rows turn on how words are read. In --dir why tell, why is the value of --dir, so tell
  // is the command that does not exist. -3 is taken as the value of --limit and not as an option.
  // The forms of a range are checked from its start, so 2-12 complains about 7, the first form
  // past 6. A range has to run upwards: 3-2 and 4-2 are no lists.
  const Case cases[] = {
      {{}, "kestan: a command is required", top},
      {{"--json"}, "kestan: a command is required", top},
      {{"tell"}, "kestan: no command tell", top},
      {{"--dir", "why", "tell"}, "kestan: no command tell", top},
      {{"--dir"}, "kestan: --dir: 1 required DIR missing", top},
      {{"--dir", "elsewhere", "why", "1", "2"}, "kestan: --dir: no folder elsewhere", why},
      {{"why", "1", "2", "--dir", "elsewhere"}, "kestan: --dir: no folder elsewhere", why},
      {{"why"}, "kestan: N is required", why},
      {{"why", "1"}, "kestan: K is required", why},
      {{"why", "1", "2", "3"}, "kestan: The following argument was not expected: 3", why},
      {{"why", "x", "2"}, "kestan: N: not a whole number: x", why},
      {{"why", "1", "7"}, "kestan: form 7 is not in the database (forms 0 to 6)", why},
      {{"why", "--text", "1", "2"}, "kestan: The following argument was not expected: --text", why},
      {{"form"}, "kestan: N is required", form},
      {{"form", "9"}, "kestan: form 9 is not in the database (forms 0 to 6)", form},
      {{"open", "--limit"}, "kestan: --limit: 1 required K missing", open},
      {{"open", "--limit", "-3"}, "kestan: --limit: not a whole number: -3", open},
      {{"open", "--limit", "2", "--all"}, "kestan: --limit excludes --all", open},
      {{"open", "1", "2"}, "kestan: The following argument was not expected: 2", open},
      {{"open", "70"}, "kestan: form 70 is not in the database (forms 0 to 6)", open},
      {{"models", "--true"}, "kestan: --true: 1 required LIST missing", models},
      {{"models", "--true", "2,,3"}, "kestan: --true: not a list of form numbers: 2,,3", models},
      {{"models", "--false", "3-2"}, "kestan: --false: not a list of form numbers: 3-2", models},
      {{"models", "--false", "12"},
       "kestan: form 12 is not in the database (forms 0 to 6)",
       models},
      {{"models", "--true", "2-12"},
       "kestan: form 7 is not in the database (forms 0 to 6)",
       models},
      {{"models", "--missing", "--true", "2"},
       "kestan: --missing is not a question: no --true or --false with it",
       models},
      {{"export"}, "kestan: FORMAT is required", exporting},
      {{"export", "xml"}, "kestan: FORMAT: xml not in {json,csv,dot}", exporting},
      {{"export", "csv", "2-4"}, "kestan: FORMS and --svg are for export dot only", exporting},
      {{"export", "json", "--svg", "a.svg"},
       "kestan: FORMS and --svg are for export dot only",
       exporting},
      {{"export", "dot", "4-2"}, "kestan: not a list of form numbers: 4-2", exporting},
      {{"export", "dot", "2-9"}, "kestan: form 7 is not in the database (forms 0 to 6)", exporting},
      {{"--json", "export", "csv"}, "kestan: --json: export prints no JSON document", exporting},
      {{"export", "csv", "--json"}, "kestan: --json: export prints no JSON document", exporting},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += " " + arg;
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err, c.reason + "\nRun '" + c.help + " --help' for more.\n") << shown;
  }
}

// help with a word that names no command lists the commands instead.
TEST(Commands, HelpWithAnUnknownWordListsTheCommands) {
  // No data files are given: help and its errors must work in a folder without a database.
  CommandRun run = run_command({}, {"help", "bogus"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The list takes the place of the usual line about --help; for why, its words are those given to
  // add_subcommand, so the two change together.
  EXPECT_EQ(run.err,
            "kestan: no command bogus\n"
            "The commands:\n"
            "  help    Explain one command\n"
            "  why     Why form N implies form K, or does not: the shortest explanation\n"
            "  form    Everything about form N\n"
            "  search  The forms whose words include every word given\n"
            "  refs    The references of rfb1.tex and what each gives\n"
            "  open    The unknown pairs, most wanted first\n"
            "  models  The models in which given forms are true and others false\n"
            "  export  The database as JSON, CSV or a Graphviz diagram\n"
            "  site    Write the database as a static web site into DIR\n");
}

TEST(Commands, VersionIsOneLine) {
  CommandRun run = run_command({}, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "kestan " + std::string(kToolkitVersion) + "\n");
  EXPECT_EQ(run.err, "");
}

// kestan's own options stand before the command's name or after it, with
// the same answer; a LIST takes ranges in every command.
TEST(Commands, GlobalOptionsBeforeOrAfterTheCommandAndRangesInEveryList) {
  // The files lie one level down, so a spelling whose --dir is lost finds no tables in the start
  // folder and does not give status 0.
  TempFolder start;
  std::filesystem::create_directory(start.path() / "data");
  for (const auto& [name, bytes] : sample_database()) start.write("data/" + name, bytes);
  auto run = [&](const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = run_kestan_command(args, out, err, start.path());
    return std::tuple(status, out.str(), err.str());
  };
  // Spellings in one group must give the same answer. The groups move --json and --dir around the
  // command, write --dir=data as one word, and write a list in several ways: 2-4 for 2,3,4, and
  // 2-5,9 for 2,3,4,5 followed by 9 as a word of its own.
  const std::vector<std::vector<std::vector<std::string>>> same = {
      {{"--dir", "data", "--json", "form", "4"},
       {"--json", "--dir", "data", "form", "4"},
       {"form", "4", "--json", "--dir", "data"},
       {"--dir", "data", "form", "--json", "4"}},
      {{"--dir", "data", "--json", "why", "11", "13"}, {"why", "11", "13", "--dir=data", "--json"}},
      {{"--dir", "data", "--json", "models", "--true", "4"},
       {"--dir", "data", "models", "--true", "4", "--json"}},
      {{"--dir", "data", "models", "--true", "2-4", "--false", "12,13"},
       {"--dir", "data", "models", "--true", "2,3,4", "--false", "12-13"}},
      {{"--dir", "data", "export", "dot", "2-5,9"},
       {"export", "dot", "2,3,4,5", "9", "--dir", "data"}},
      {{"--dir", "data", "--json", "search", "choice", "pairs"},
       {"--dir", "data", "search", "choice", "pairs", "--json"}},
      {{"--dir", "data", "--json", "refs", "fenn"}, {"--dir", "data", "refs", "fenn", "--json"}},
  };
  for (const auto& group : same) {
    auto [status, out, err] = run(group.front());
    EXPECT_EQ(status, 0) << group.front()[2] << err;
    EXPECT_EQ(err, "");
    EXPECT_FALSE(out.empty());
    // The first spelling is run again with the rest, which also shows that a second run gives the
    // same answer.
    for (const auto& args : group) {
      EXPECT_EQ(run(args), std::tuple(status, out, err)) << args[0] << " " << args[1];
    }
  }
  // Equality inside a group would also hold if --json were ignored, or a range misread, in all its
  // spellings, so two answers are looked at directly. same[3] is the group with 2-4 and 12,13, and
  // its first 60 characters reach up to the space after the second "are".
  EXPECT_TRUE(std::get<1>(run(same[0][0])).starts_with("{\n  \"form\": 4,"));
  EXPECT_EQ(std::get<1>(run(same[3][0])).substr(0, 60),
            "models in which forms 2, 3, 4 are true and forms 12, 13 are ");
}

TEST(Commands, HelpListsTheCommandsAndExplainsEach) {
  CommandRun help = run_command({}, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(
      help.out,
      "Answers one question about the database of the current folder (book1, book2,\n"
      "rfb1.tex, models.tex or models.dat) and ends. Without a command kestan runs\n"
      "its menu.\n"
      "Usage: kestan [OPTIONS] [SUBCOMMAND]\n"
      "\n"
      "Options:\n"
      "  -h,--help                   Print this help message and exit\n"
      "  --dir DIR                   Read the data files from DIR instead of the current folder\n"
      "  --json                      Print one JSON document, for the commands that can\n"
      "  --version                   Print the version and exit\n"
      "\n"
      "Subcommands:\n"
      "  help                        Explain one command\n"
      "  why                         Why form N implies form K, or does not: the shortest "
      "explanation\n"
      "  form                        Everything about form N\n"
      "  search                      The forms whose words include every word given\n"
      "  refs                        The references of rfb1.tex and what each gives\n"
      "  open                        The unknown pairs, most wanted first\n"
      "  models                      The models in which given forms are true and others false\n"
      "  export                      The database as JSON, CSV or a Graphviz diagram\n"
      "  site                        Write the database as a static web site into DIR\n"
      "\n");
  // help without a word is the same as --help; with a command's name it is the same as that
  // command's own --help.
  EXPECT_EQ(run_command({}, {"help"}).out, help.out);
  for (std::string command :
       {"why", "form", "search", "refs", "open", "models", "export", "site", "help"}) {
    CommandRun explained = run_command({}, {"help", command});
    EXPECT_EQ(explained.status, 0);
    EXPECT_EQ(explained.out, run_command({}, {command, "--help"}).out) << command;
    EXPECT_NE(explained.out.find("Usage: kestan " + command + " "), std::string::npos)
        << explained.out;
  }
}

// --dir names the data folder relative to the folder kestan starts in.
TEST(Commands, ReadsTheDataFolderThatDirNames) {
  TempFolder start;
  std::filesystem::create_directory(start.path() / "data");
  for (const auto& [name, bytes] : database_from(kSmallReference))
    start.write("data/" + name, bytes);
  std::ostringstream out, err;
  // start.path() plays the folder kestan starts in, and "data" is resolved against it, not against
  // the working directory of the test program.
  EXPECT_EQ(run_kestan_command({"--dir", "data", "why", "3", "4"}, out, err, start.path()), 0);
  EXPECT_EQ(out.str(),
            "form 3 implies form 4.\nBecause:\n"
            "  form 3 implies form 4: rfb1.tex:4: Brandt 1962\n");
  EXPECT_EQ(err.str(), "");
  // The same question without --dir has to fail with status 1, which shows that the answer above
  // came from data and not from the start folder.
  std::ostringstream here_out, here_err;
  EXPECT_EQ(run_kestan_command({"why", "3", "4"}, here_out, here_err, start.path()), 1);
  EXPECT_EQ(here_out.str(), "");
}

// The examples of the README, on the sample database.
TEST(Commands, AnswersOnTheSampleDatabase) {
  const Files db = sample_database();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // For 11,13: if form 11 implied form 13, then with 12 implies 11 form 12 would imply form 13,
  // which the entry 12,13 denies. For 0,4 the n_name is "", not null: form 0 has a text with an
  // empty name. Lower-case search words find "Countable choice for pairs", and a count of 0 for
  // --missing is an answer with status 0.
  const Case cases[] = {
      {{"why", "11", "13"},
       "form 11: The $\\aleph_1$-chain principle\n"
       "form 13: Choice for pairs\n"
       "form 11 does not imply form 13 in ZF.\n"
       "Because:\n"
       "  form 12 implies form 11: rfb1.tex:47: Fenn 1975; so forms 11 and 12 are "
       "equivalent\n"
       "  form 12 does not imply form 13 in ZF: rfb1.tex:90: Gould 1980, Model 2\n"
       "    a model of ZF in which form 12 holds and form 13 fails\n"},
      {{"why", "0", "4", "--json"},
       "{\n  \"n\": 0,\n  \"k\": 4,\n  \"n_name\": \"\",\n"
       "  \"k_name\": \"Countable choice for sets of reals\",\n  \"code\": \"4\",\n  \"stale\": "
       "false,\n  \"steps\": [\n"
       "    {\n      \"n\": 5,\n      \"k\": 0,\n      \"code\": \"fixed\",\n      \"line\": "
       "null,\n"
       "      \"text\": null\n    },\n"
       "    {\n      \"n\": 5,\n      \"k\": 4,\n      \"code\": \"3\",\n      \"line\": 85,\n"
       "      \"text\": \"&\\\\ref{Brandt 1962}\\\\cr\"\n    }\n  ]\n}\n"},
      {{"models", "--true", "4", "--false", "3"},
       "models in which form 4 is true and form 3 is false:\n  M1\n"},
      {{"models", "--missing"}, "referenced non-implications that no model shows: 0\n"},
      {{"search", "countable", "choice", "pairs"},
       "15  Countable choice for pairs\n"
       "36  Countable multiple choice for pairs of pairs\n"},
      {{"refs", "ulam"},
       "Ulam and Voss 1974\n"
       "  34,35 code 1  rfb1.tex:71\n"
       "  35,36 code 1  rfb1.tex:72\n"
       "  35,34 code 5  rfb1.tex:108\n"
       "  34,36 code 7  rfb1.tex:119\n"},
  };
  for (const Case& c : cases) {
    CommandRun run = run_command(db, c.args);
    EXPECT_EQ(run.status, 0) << c.args.front();
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

#if !defined(__SANITIZE_ADDRESS__)

// Under limits of the address space from too small for the tables to
// enough for the command, memory that runs out anywhere ends the command
// with one error line and status 1, never with an abort.
TEST(Commands, RunningOutOfMemoryIsOneErrorLine) {
  // AddressSanitizer reserves a huge range of addresses for itself, so a limit on the address
  // space does not go together with it; hence the condition around this test.
  TempFolder folder;
  folder.write(random_table_files(kMaxForms, 3));
  // regex_match needs the whole output to fit, so this allows one line, with or without "Sorry, ",
  // and lower-case words or digits after "out of memory".
  const std::regex told("kestan: error: (Sorry, )?out of memory[a-z0-9 ]*\n");
  // With pages of 4 KiB this runs from 256 KiB to 16 MiB, so memory can give out at different
  // points of the command.
  for (long more_pages : {64, 512, 1024, 1536, 2048, 3072, 4096}) {
    // A child process, because the limit would stay on the test program and an abort would end it.
    // The command's error stream is the child's output, so end.output holds the error text; the
    // answer goes to a string that is not looked at.
    ChildRun child([&](std::ostream& out) {
      limit_address_space(more_pages);
      std::ostringstream answer;
      return run_kestan_command({"why", "2", "3"}, answer, out, folder.path());
    });
    ChildRun::End end = child.wait();
    // An uncaught std::bad_alloc ends in abort, seen here as an end by signal.
    ASSERT_TRUE(end.exited) << more_pages << " pages: signal " << end.signal;
    // Which limits suffice depends on the system, so success is accepted at any of them.
    if (end.status == 0) continue;
    EXPECT_EQ(end.status, 1) << more_pages;
    EXPECT_TRUE(std::regex_match(end.output, told)) << more_pages << ": " << end.output;
  }
}

#endif  // !defined(__SANITIZE_ADDRESS__)

}  // namespace
