/*
 * Runs kestan export through the command fixture and holds its JSON, CSV and dot output against
 * literal text or against tables loaded from the same files. Two databases feed the tests: a small
 * one of forms 0 to 6, whose output is written out in full, and a larger sample, whose tables and
 * diagram edges are worked out a second time in the test. Later tests cover drawing with Graphviz,
 * table files that do not belong together, and an output that hits a size limit. A run returns its
 * status, both streams and its files, so a test can also see whether the folder was changed.
 */
#include "kestan/commands/export_command.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>
#include <sstream>

#include "common/codes.h"
#include "common/command_line.h"
#include "common/signals.h"
#include "common/testing/child_run.h"
#include "kestan/commands.h"
#include "kestan/command_data.h"
#include "kestan/form_facts.h"
#include "site/svg_drawing.h"
#include "kestan/testing/command_fixture.h"

namespace {

// The models file gets CRLF line ends, so the tests built on this database read it in that form.
Files small_database() {
  return database_from(kSmallReference, {{"models.tex", crlf(kSmallModels)}});
}

// The expected values come from load_database and read_models on a second copy of the same files,
// so this test shows that the export agrees with the loaders, not that the loaders are right. The
// next test pins the literal values.
TEST(ExportCommand, JsonReadsBackAsTheTablesAndTheModels) {
  const Files db = sample_database();
  CommandRun run = run_command(db, {"export", "json"});
  EXPECT_EQ(run.status, 0);
  ASSERT_TRUE(run.out.ends_with("}\n"));
  nlohmann::json doc = nlohmann::json::parse(run.out);
  TempFolder folder;
  for (const auto& [name, bytes] : db) folder.write(name, bytes);
  std::ostringstream err;
  Database tables = load_database(folder.path(), err).value();
  std::vector<ModelEntry> models = read_models(folder.path(), tables.last).value();
  EXPECT_EQ(doc["last"], tables.last);
  // The JSON holds each row of table 1 as one string with a character for each code, so the rows
  // are turned into strings before they are compared.
  std::vector<std::string> table1;
  for (const auto& row : tables.table1) table1.emplace_back(row.begin(), row.end());
  EXPECT_EQ(doc["table1"].get<std::vector<std::string>>(), table1);
  EXPECT_EQ(doc["table2"].get<NumberTable>(), tables.table2);
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(doc["models"].size(), models.size());
  for (size_t i = 0; i < models.size(); ++i) {
    EXPECT_EQ(doc["models"][i]["name"], model_name(models[i]));
    EXPECT_EQ(doc["models"][i]["true"].get<std::vector<int16_t>>(), models[i].true_forms);
    EXPECT_EQ(doc["models"][i]["false"].get<std::vector<int16_t>>(), models[i].false_forms);
  }
}

// The expected text can be traced by hand: row 2 of table 1 is 1011200, so 2 to 4 has code 2, and
// table 2 holds 3 at the same place, the form through which 2 reaches 4. The literal is split
// after \xbd because a hex escape would otherwise take in the digit 2 that follows.
TEST(ExportCommand, JsonOfASmallDatabase) {
  Files db = small_database();
  // A name byte that is not UTF-8 becomes U+FFFD.
  std::string models = db["models.tex"];
  // Only the N is replaced, by N and the byte E9, so the 2 stays and the name reads N, U+FFFD, 2
  // in the output.
  models.replace(models.find("N2"), 1, "N\xe9");
  db["models.tex"] = models;
  // Forms beyond the database's are left out.
  db["forms.tex"] = "\\form{2}{Two}\r\nA $\\{x\\}$.\r\n\\form{9}{Beyond} x\r\n";
  CommandRun run = run_command(db, {"export", "json"});
  EXPECT_EQ(
      run.out,
      "{\"last\":6,\"table1\":[\"1444400\",\"1111111\",\"1011200\",\"1001100\",\"1000107\","
      "\"1444310\","
      "\"1650001\"],\"table2\":[[0,4,4,4,5,0,0],[0,0,0,0,0,0,0],[0,0,0,0,3,0,0],[0,0,0,0,0,0,0],"
      "[0,0,0,0,0,0,0],[0,4,4,4,0,0,0],[0,2,0,0,0,0,0]],\"models\":[{\"name\":\"M1\",\"true\":[5],"
      "\"false\":[4]},{\"name\":\"N\xef\xbf\xbd"
      "2\",\"true\":[],\"false\":[2,6]}],"
      "\"forms\":[{\"n\":2,\"name\":\"Two\",\"statement\":\"A $\\\\{x\\\\}$.\"}],"
      "\"references\":[{\"key\":\"Abel "
      "1958\",\"entries\":[{\"n\":2,\"k\":3,\"code\":\"1\",\"line\":2}]},"
      "{\"key\":\"Brandt 1962\",\"entries\":[{\"n\":3,\"k\":4,\"code\":\"1\",\"line\":4}]},"
      "{\"key\":\"Cohen 1963\",\"entries\":[{\"n\":5,\"k\":4,\"code\":\"3\",\"line\":5}]},"
      "{\"key\":\"Dunn 1971\",\"entries\":[{\"n\":6,\"k\":2,\"code\":\"5\",\"line\":6}]},"
      "{\"key\":\"Eisler 1966\",\"entries\":[{\"n\":4,\"k\":6,\"code\":\"7\",\"line\":7}]}]}\n");
}

// The top left cell is empty, so each line has eight cells for the seven forms, and lines end in
// CRLF. Row 2 under column 4 holds 2, the code that the dot test below shows as a dashed edge.
TEST(ExportCommand, CsvHasTheFormNumbersRoundTableOne) {
  CommandRun run = run_command(small_database(), {"export", "csv"});
  EXPECT_EQ(run.out,
            ",0,1,2,3,4,5,6\r\n"
            "0,1,4,4,4,4,0,0\r\n"
            "1,1,1,1,1,1,1,1\r\n"
            "2,1,0,1,1,2,0,0\r\n"
            "3,1,0,0,1,1,0,0\r\n"
            "4,1,0,0,0,1,0,7\r\n"
            "5,1,4,4,4,3,1,0\r\n"
            "6,1,6,5,0,0,0,1\r\n");
}

// Nodes and edges come out in the order of the form numbers, not of the arguments: 0 is given last
// and printed first. For 2-4,0 the edge from 2 to 4 is left out because 3 lies between them, and 2
// to 0 and 3 to 0 because 4 does.
TEST(ExportCommand, DotOfChosenForms) {
  const Files db = small_database();
  EXPECT_EQ(run_command(db, {"export", "dot", "2-4,0"}).out,
            "digraph implications {\n  node [shape=box];\n"
            "  \"0\" [label=\"0\"];\n  \"2\" [label=\"2\"];\n  \"3\" [label=\"3\"];\n  \"4\" "
            "[label=\"4\"];\n"
            "  \"2\" -> \"3\";\n  \"3\" -> \"4\";\n  \"4\" -> \"0\";\n}\n");
  // Without form 3 the implication of 2 to 4 has no reference.
  EXPECT_EQ(
      run_command(db, {"export", "dot", "4", "2"}).out,
      "digraph implications {\n  node [shape=box];\n"
      "  \"2\" [label=\"2\"];\n  \"4\" [label=\"4\"];\n  \"2\" -> \"4\" [style=dashed];\n}\n");
  // Equivalent forms as one node, named by the smallest.
  EXPECT_EQ(run_command(sample_database(), {"export", "dot", "31-33"}).out,
            "digraph implications {\n  node [shape=box];\n  \"31\" [label=\"31 = 32 = 33\"];\n}\n");
}

// The default comparison gives std::set its order and its equality. The style is part of it, so an
// edge drawn solid instead of dashed makes the sets differ.
struct Edge {
  int from, to;
  bool dashed;
  auto operator<=>(const Edge&) const = default;
};

// The edges of the sample database's whole diagram against a transitive
// reduction worked out over the classes of equivalent forms directly.
TEST(ExportCommand, DotEdgesAreTheTransitiveReduction) {
  const Files db = sample_database();
  TempFolder folder;
  for (const auto& [name, bytes] : db) folder.write(name, bytes);
  std::ostringstream err;
  CodeTable table1 = load_database(folder.path(), err).value().table1;
  int forms = static_cast<int>(table1.size());
  auto implies = [&](int a, int b) { return is_implication(table1[a][b]); };
  // For each form the smallest member of its class, which stands for the whole class below. The
  // search runs upwards and stops at the first form equivalent to a, so for 31, 32 and 33 all
  // three entries become 31.
  std::vector<int> smallest(forms);
  for (int a = 0; a < forms; ++a) {
    smallest[a] = a;
    for (int b = 0; b < a; ++b) {
      if (implies(a, b) && implies(b, a)) {
        smallest[a] = b;
        break;
      }
    }
  }
  std::set<Edge> expected;
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      // Only pairs of two different classes count, each class represented by its smallest member;
      // without this the equivalent forms would count as forms between one another and hide edges.
      if (smallest[a] != a || smallest[b] != b || a == b || !implies(a, b)) continue;
      bool between = false;
      for (int c = 0; c < forms; ++c) {
        // A third class that a implies and that implies b makes the direct edge redundant.
        if (smallest[c] == c && c != a && c != b && implies(a, c) && implies(c, b)) between = true;
      }
      if (between) continue;
      // The reference may sit on any pair of members, not just on the two smallest: a single
      // kImplies code from the class of a to the class of b makes the edge solid.
      bool referenced = false;
      for (int x = 0; x < forms; ++x) {
        for (int y = 0; y < forms; ++y) {
          if (smallest[x] == a && smallest[y] == b && table1[x][y] == code::kImplies)
            referenced = true;
        }
      }
      expected.insert({a, b, !referenced});
    }
  }
  std::string dot = run_command(db, {"export", "dot"}).out;
  std::set<Edge> edges;
  std::istringstream lines(dot);
  for (std::string line; std::getline(lines, line);) {
    // %n is not counted in the result of sscanf and is reached only after the last quote has
    // matched, so used stays 0 when it has not. A node line such as "31" [label=...] yields one
    // number and is skipped, as are the lines that open and close the graph.
    int from = 0, to = 0, used = 0;
    if (std::sscanf(line.c_str(), "  \"%d\" -> \"%d\"%n", &from, &to, &used) != 2 || used == 0)
      continue;
    // What follows the second quote must be one of two exact endings, so an unexpected attribute
    // fails the test instead of passing as a solid or dashed edge.
    const std::string rest = line.substr(static_cast<std::size_t>(used));
    ASSERT_TRUE(rest == ";" || rest == " [style=dashed];") << line;
    edges.insert({from, to, rest != ";"});
  }
  EXPECT_EQ(edges, expected);
}

TEST(ExportCommand, SvgIsDrawnByGraphviz) {
  const Files db = small_database();
  CommandRun run = run_command(db, {"export", "dot", "2-4", "--svg", "diagram.svg"});
  // Skips only on this one message; another failure of the drawing still fails the test. The
  // wording is pinned by the next test, so the two have to change together.
  if (run.status != 0 && run.err.find("is not installed") != std::string::npos) {
    GTEST_SKIP() << "Graphviz is not installed";
  }
  EXPECT_EQ(run.status, 0) << run.err;
  // With --svg the graph goes to the file and nothing to the answer stream.
  EXPECT_EQ(run.out, "");
  ASSERT_EQ(run.files.count("diagram.svg"), 1u);
  const std::string& svg = run.files.at("diagram.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The label of form 3 as text shows that the nodes were drawn, not just an empty picture.
  EXPECT_NE(svg.find(">3</text>"), std::string::npos);
}

// Passing a program name that does not exist makes the outcome the same on machines with and
// without Graphviz. The folder must stay empty, so no partial file may remain.
TEST(ExportCommand, SaysWhenGraphvizIsNotInstalled) {
  TempFolder folder;
  std::ostringstream err;
  EXPECT_FALSE(
      draw_svg("digraph g {}\n", folder.path() / "out.svg", err, "kestan-test-no-such-program"));
  EXPECT_EQ(err.str(),
            "kestan: error: cannot draw " + (folder.path() / "out.svg").string() +
                ": Graphviz's kestan-test-no-such-program is not installed (Debian's package "
                "graphviz has it)\n");
  EXPECT_EQ(folder.files(), Files{});
}

// A file-size limit on the output: one error line and status 1, where
// SIGXFSZ would have ended the command silently with the output cut.
// A pair that its stamp does not confirm (mixed by hand, cut short) is
// refused; without a stamp a file cut short is refused by itself. Nothing
// goes to the answer stream then, and the folder is left as it was.
TEST(ExportCommand, APairThatIsNotWholeOrNotTabfillsIsRefused) {
  const Files db = small_database();
  // Another database of the same forms: one implication fewer.
  std::string other_reference(kSmallReference);
  // erase with one argument drops everything from the entry for 6 and 2 to the end, so the entry
  // for 4 and 6 that followed it is appended again.
  other_reference.erase(other_reference.find("\\+6&2&5&"));
  other_reference += "\\+4&6&7&\\ref{Eisler 1966}\\cr\n";
  const Files other = database_from(other_reference);
  // Were the two files equal, swapping them would leave a matching pair and the first case would
  // test nothing.
  ASSERT_NE(other.at("book1"), db.at("book1"));
  const std::string book1 = db.at("book1");
  const std::string half_book1 = book1.substr(0, book1.size() / 2);
  Files unstamped = db;
  unstamped.erase(".book1-book2.sum");
  auto mismatch = [](const std::string& file) {
    return "kestan: error: book1 and book2 are not the pair that tabfill wrote last (" + file +
           " differs); run tabfill to rebuild them\n";
  };
  struct Case {
    const char* what;
    Files files;
    std::string err;
  };
  // With the stamp in place each damaged file gives the same mismatch message, whatever the
  // damage. Without it the reader has to find the fault in the table itself; the 7 rows of its
  // message are forms 0 to 6.
  const Case cases[] = {
      {"book1 of another pair", with(db, {{"book1", other.at("book1")}}), mismatch("book1")},
      {"book1 cut to half", with(db, {{"book1", half_book1}}), mismatch("book1")},
      {"book2 cut to nothing", with(db, {{"book2", ""}}), mismatch("book2")},
      {"no stamp, book1 cut to half", with(unstamped, {{"book1", half_book1}}),
       "kestan: error: book1 is not a table file: it ends before its 7 rows are complete.\n"},
      {"no stamp, book2 cut to nothing", with(unstamped, {{"book2", ""}}),
       "kestan: error: book2 is not a table file: it ends before its 7 rows are complete.\n"},
      {"no stamp, book2 holds a letter", with(unstamped, {{"book2", "   0   x\r\n"}}),
       "kestan: error: book2 is not a table file: it holds something that is not a number.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three commands with different answers must refuse in the same words, which shows that the
    // check does not belong to export alone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "json"}, {"form", "6"}, {"why", "6", "2"}}) {
      CommandRun run = run_command(c.files, args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.err);
      // The files must be the same afterwards, so a refusal neither repairs a table nor writes a
      // new stamp.
      EXPECT_EQ(run.files, c.files);
    }
  }
  // A pair without a stamp, older or made by hand, is read as it is.
  CommandRun stamped = run_command(db, {"export", "json"});
  CommandRun plain = run_command(unstamped, {"export", "json"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.out, stamped.out);
  EXPECT_EQ(plain.files, unstamped);
}

TEST(ExportCommand, AWriteErrorGivesOneErrorLineAndStatus1) {
  TempFolder folder;
  folder.write(sample_database());
  const std::filesystem::path output = folder.path() / "out.json";
  // The limit is set inside the child run because it lasts for the rest of a process: a lowered
  // hard limit cannot be raised again without privileges, and later tests would inherit it.
  ChildRun child([&](std::ostream& err) {
    // Has to come before the first write past the limit, as the default action of SIGXFSZ ends the
    // process.
    keep_running_past_file_size_limits();
    rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FdOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    int status = run_kestan_command({"export", "json"}, out, err, folder.path());
    // The command's own status passes through here together with the stream, so a failed write can
    // still change what the child returns.
    return with_output_written(status, out, err, "kestan");
  });
  ChildRun::End end = child.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, "kestan: error: the output could not be written in full\n");
  // Exactly the limit: the output was written up to the last byte allowed, which also shows that
  // the document is longer than 1024 bytes and the limit was really met.
  EXPECT_EQ(std::filesystem::file_size(output), 1024u);
}

}  // namespace
