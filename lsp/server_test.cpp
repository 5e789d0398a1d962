/*
 * Drives the language server in-process and checks the JSON it sends back. Session owns one
 * server, initializes it on construction and hands it message bodies through handle(); its helpers
 * build the messages and unwrap the answers. The server keeps opened documents between messages,
 * so the order of sends within a test matters. checked() and published_as_checked() bring the
 * findings of run_check and the published diagnostics into one string form, so that the two can be
 * compared after edits. The last test goes through run_language_server and its framed streams
 * instead.
 */
#include "lsp/server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/check.h"
#include "common/regular_file.h"
#include "common/testing/transcript.h"
#include "lsp/document.h"
#include "lsp/message_stream.h"

namespace {

// A server driven in-process, one message at a time.
class Session {
 public:
  // The server member is constructed before this body runs, so it can already take a message. The
  // answer to id 0 is dropped, and the ids that tests pass to at() and answer() start at 1.
  Session() { send(request(0, "initialize", Json::object())); }

  // Goes through send_body, which takes raw text so that a test can also send what dump() would
  // not write, such as cut-off JSON or a byte that is not UTF-8.
  std::vector<Json> send(const Json& message) { return send_body(message.dump()); }
  // Each message the server sends, parsed.
  std::vector<Json> send_body(const std::string& body) {
    std::vector<Json> out;
    for (const std::string& text : server.handle(body)) out.push_back(Json::parse(text));
    return out;
  }

  static Json request(int id, const std::string& method, Json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
  }
  // The missing id is what makes this a notification: it gets no answer, though the server may
  // publish diagnostics because of it.
  static Json notice(const std::string& method, Json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
  }
  // The one answer of a request.
  Json answer(int id, const std::string& method, Json params) {
    std::vector<Json> out = send(request(id, method, std::move(params)));
    // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in functions
    // returning void. After a failure a null Json is returned, so the test goes on without
    // indexing an empty vector.
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? Json() : out[0];
  }
  // The diagnostics published for an opened or changed document.
  Json open(const std::string& uri, const std::string& text, int version = 1) {
    return published(send(
        notice("textDocument/didOpen",
               {{"textDocument",
                 {{"uri", uri}, {"languageId", "tex"}, {"version", version}, {"text", text}}}})));
  }
  // The changes are an array of edits applied in order. An edit is either the whole new text or a
  // range with its replacement.
  Json change(const std::string& uri, Json changes, int version) {
    return published(send(
        notice("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                          {"contentChanges", std::move(changes)}})));
  }
  // The line counts from 0 and the character is a place between characters: in "\+2&3&1" place 2
  // is just before the first form number, place 4 just before the second.
  Json at(int id, const std::string& method, const std::string& uri, int line, int character) {
    Json result = answer(id, method,
                         {{"textDocument", {{"uri", uri}}},
                          {"position", {{"line", line}, {"character", character}}}});
    return result["result"];
  }

  LanguageServer server;

 private:
  // Demands exactly one message, so an edit that publishes nothing, or publishes twice, fails
  // here. The caller gets the params without the envelope.
  static Json published(const std::vector<Json>& out) {
    EXPECT_EQ(out.size(), 1u);
    if (out.empty()) return Json();
    EXPECT_EQ(out[0]["method"], "textDocument/publishDiagnostics");
    return out[0]["params"];
  }
};

// A range within one line, with the end exclusive: the code digit of "\+2&3&1" is characters 6 to
// 7.
Json range(int line, int start, int end) {
  return {{"start", {{"line", line}, {"character", start}}},
          {"end", {{"line", line}, {"character", end}}}};
}

// 2 implies 3 implies 4, which line 4 contradicts.
const std::string kContradicted =
    "% entries\r\n\\+2&3&1&\\ref{A}\\cr\r\n\\+3&4&1&\\ref{B}\\cr\r\n\\+2&4&3&\\ref{C}\\cr\r\n";

// Uses a bare server because Session drops the answer to its own initialize request.
TEST(LanguageServer, AnswersInitializeWithItsCapabilities) {
  LanguageServer server;
  std::vector<std::string> sent = server.handle(
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<Json> out = {Json::parse(sent[0])};
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["id"], 1);
  // In the protocol a "change" of 1 asks the editor for the full text at each change. The server
  // applies edits with a range as well, which the tests below rely on.
  EXPECT_EQ(out[0]["result"]["capabilities"], Json::parse(R"({
    "positionEncoding": "utf-16",
    "textDocumentSync": {"openClose": true, "change": 1},
    "hoverProvider": true, "definitionProvider": true, "codeActionProvider": true,
    "completionProvider": {"triggerCharacters": ["+", "&"]}})"));
  EXPECT_EQ(out[0]["result"]["serverInfo"]["name"], "tabfill");
}

TEST(LanguageServer, PublishesTheDiagnosticsOfEachVersionAsEdited) {
  Session s;
  const std::string uri = "file:///data/rfb1.tex";
  Json first = s.open(uri, kContradicted);
  EXPECT_EQ(first, Json::parse(R"({"uri": "file:///data/rfb1.tex", "version": 1, "diagnostics": [
    {"range": {"start": {"line": 3, "character": 2}, "end": {"line": 3, "character": 7}},
     "severity": 1, "source": "tabfill",
     "message": "2 does not imply 4 in ZF (code 3) is contradicted by a chain of 2 implications from 2 to 4",
     "relatedInformation": [
       {"location": {"uri": "file:///data/rfb1.tex",
                     "range": {"start": {"line": 1, "character": 2}, "end": {"line": 1, "character": 7}}},
        "message": "2 implies 3"},
       {"location": {"uri": "file:///data/rfb1.tex",
                     "range": {"start": {"line": 2, "character": 2}, "end": {"line": 2, "character": 7}}},
        "message": "3 implies 4"}]}]})"));
  // The contradiction mended: 4 does not imply 2.
  std::string mended = kContradicted;
  mended.replace(mended.find("2&4&3"), 5, "4&2&3");
  // Json::array is spelled out because a bare brace list of key and value pairs would become an
  // object. An edit without a range replaces the whole text.
  Json second = s.change(uri, Json::array({{{"text", mended}}}), 2);
  EXPECT_EQ(second,
            Json::parse(R"({"uri": "file:///data/rfb1.tex", "version": 2, "diagnostics": []})"));
  // A range edit: the first line's "1" becomes "9".
  Json third = s.change(uri, Json::array({{{"range", range(1, 6, 7)}, {"text", "9"}}}), 3);
  ASSERT_EQ(third["diagnostics"].size(), 1u);
  EXPECT_EQ(third["diagnostics"][0]["range"], range(1, 6, 7));
  EXPECT_EQ(third["diagnostics"][0]["message"],
            "code digit 9 is neither a referenced code (1, 3, 5, 7) nor 0; tabfill stores nothing "
            "for it");
  // A fixed entry's note names no line: it joins the message.
  Json fixed = s.change(uri, Json::array({{{"text", "\\+0&3&1\\cr\n\\+2&3&3\\cr\n"}}}), 4);
  ASSERT_EQ(fixed["diagnostics"].size(), 1u) << fixed.dump();
  EXPECT_EQ(fixed["diagnostics"][0]["message"],
            "2 does not imply 3 in ZF (code 3) is contradicted by a chain of 2 implications from 2 "
            "to 3\nfixed: 2 implies 0 (every form implies form 0)");
  // The chain is 2 implies 0 implies 3. The second link stands on a line and becomes the one
  // related entry; the first is the fixed entry.
  EXPECT_EQ(fixed["diagnostics"][0]["relatedInformation"].size(), 1u);
  std::vector<Json> closed =
      s.send(Session::notice("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}));
  ASSERT_EQ(closed.size(), 1u);
  // Closing publishes an empty list, which clears the marks in the editor. It carries no version,
  // as no open document is left to have one.
  EXPECT_EQ(closed[0]["params"],
            Json::parse(R"({"uri": "file:///data/rfb1.tex", "diagnostics": []})"));
}

// What --check --format json finds in `text`, each diagnostic as the
// server should publish it: line and columns from 0, the severity as a
// number.
std::vector<std::string> checked(const std::string& text) {
  std::ostringstream out;
  CheckOptions json;
  json.json = true;
  run_check("rfb1.tex", FileText{OpenStatus::opened, text}, json, out);
  std::vector<std::string> found;
  const Json document = Json::parse(out.str());
  for (const Json& d : document["diagnostics"]) {
    // A null line or column becomes 0. Columns in the report count from 1 and include the end, so
    // a digit at column 7 is reported as 7 to 7 and becomes 6-7: the start loses one, while the
    // included end is already the exclusive end counted from 0.
    int line = d["line"].is_null() ? 0 : d["line"].get<int>() - 1;
    int from = d["column"].is_null() ? 0 : d["column"].get<int>() - 1;
    int to = d["end_column"].is_null() ? from : d["end_column"].get<int>();
    // The protocol's numbers: 1 is an error, 2 a warning, 3 information.
    int severity = d["severity"] == "error" ? 1 : d["severity"] == "warning" ? 2 : 3;
    found.push_back(std::to_string(line) + ":" + std::to_string(from) + "-" + std::to_string(to) +
                    " " + std::to_string(severity) + " " + d["message"].get<std::string>());
  }
  return found;
}

// Writes the same form as checked(), for example "1:6-7 1 " and the message, so that a mismatch
// prints as readable text. dump() of a number gives its bare digits.
std::vector<std::string> published_as_checked(const Json& params) {
  std::vector<std::string> found;
  for (const Json& d : params["diagnostics"]) {
    const Json& r = d["range"];
    // The string has room for one line number, so a range across lines has to fail here or the
    // difference would be lost.
    EXPECT_EQ(r["start"]["line"], r["end"]["line"]);
    found.push_back(r["start"]["line"].dump() + ":" + r["start"]["character"].dump() + "-" +
                    r["end"]["character"].dump() + " " + d["severity"].dump() + " " +
                    d["message"].get<std::string>());
  }
  return found;
}

// The sample's rfb1.tex edited as an editor sends the edits: a line typed
// in, a digit changed, a line removed, an edit across lines, two edits in
// one change. After each, the diagnostics are those of --check on the
// text as edited.
TEST(LanguageServer, FollowsEditsOfTheSampleFileAsCheckReadsThem) {
  // Two folders up from this source file, then into sample. __FILE__ is the path the compiler was
  // given, so a relative one is looked up from the working directory of the run.
  std::filesystem::path sample =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "sample" / "rfb1.tex";
  FileText file = read_regular_file(sample);
  ASSERT_EQ(file.status, OpenStatus::opened);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.bytes.size();) {
    std::size_t end = file.bytes.find('\n', at);
    lines.push_back(file.bytes.substr(at, end - at));
    at = end + 1;
  }
  // Puts back the line breaks that the split took off. The vector is the test's own copy of the
  // document, edited beside the server's.
  auto text_of = [&lines] {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  // The end is exclusive. Equal start and end insert, and an empty text deletes: 38,0 to 39,0
  // removes the line at index 38 together with its line break.
  auto edit = [](int from_line, int from, int to_line, int to, const std::string& text) {
    return Json{{"range",
                 {{"start", {{"line", from_line}, {"character", from}}},
                  {"end", {{"line", to_line}, {"character", to}}}}},
                {"text", text}};
  };
  ASSERT_EQ(lines[36], "\\+2&3&1&\\ref{Abel 1958}, Theorem 2\\cr");
  ASSERT_EQ(lines[37], "\\+3&4&1&\\ref{Abel 1958}, Corollary 3\\cr");
  Session s;
  const std::string uri = "file:///data/rfb1.tex";
  Json published = s.open(uri, file.bytes);
  EXPECT_EQ(published_as_checked(published), checked(file.bytes));
  // The changes go to the server, same_on_lines makes the same edit on the test's copy, and errors
  // is how many errors remain afterwards. The steps build on one another and cannot be reordered
  // or run alone.
  struct Step {
    const char* name;
    Json changes;
    std::function<void()> same_on_lines;
    std::size_t errors;
  };
  const std::string planted = "\\+2&4&3&\\ref{Planted 2026}\\cr";
  // Index 38 follows 2,3 and 3,4, whose chain the planted line contradicts. Changing the digit at
  // character 6 to 9 adds a second error, which outlives the planted line. The fourth step
  // replaces from that digit to character 3 of the next line: "\+2&3&" stays in front, "&4&1&" and
  // the rest stay behind, and the new text supplies what is between, the second line's "\+3"
  // included.
  std::vector<Step> steps = {
      {"a contradiction typed in", Json::array({edit(38, 0, 38, 0, planted + "\n")}),
       [&] { lines.insert(lines.begin() + 38, planted); }, 1},
      {"a code digit changed", Json::array({edit(36, 6, 36, 7, "9")}),
       // Line 74 gives 2,3 too: the contradiction stays.
       [&] { lines[36][6] = '9'; }, 2},
      {"the planted line removed", Json::array({edit(38, 0, 39, 0, "")}),
       [&] { lines.erase(lines.begin() + 38); }, 1},
      {"an edit across two lines", Json::array({edit(36, 6, 37, 3, "1&x\\cr\n\\+3")}),
       [&] {
         lines[36] = "\\+2&3&1&x\\cr";
         lines[37] = "\\+3&4&1&\\ref{Abel 1958}, Corollary 3\\cr";
       },
       0},
      {"two edits in one change", Json::array({edit(36, 2, 36, 3, "4"), edit(37, 4, 37, 5, "2")}),
       [&] {
         // The lines now begin "\+4&3&1" and "\+3&2&1", that is, 4 implies 3 and 3 implies 2.
         lines[36][2] = '4';
         lines[37][4] = '2';
       },
       1},
  };
  // The opening above used version 1.
  int version = 2;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    published = s.change(uri, step.changes, version);
    // Has to run before text_of() below, which reads the edited lines.
    step.same_on_lines();
    // The macro evaluates its arguments once, so the version goes up by one a step, after the
    // comparison.
    EXPECT_EQ(published["version"], version++);
    std::vector<std::string> expected = checked(text_of());
    EXPECT_EQ(published_as_checked(published), expected);
    std::size_t errors = 0;
    for (const Json& d : published["diagnostics"]) errors += d["severity"] == 1;
    // Agreement with the check would also hold for an edit that changes no diagnostic; the count
    // shows that the step had its effect.
    EXPECT_EQ(errors, step.errors);
  }
}

// The same entry line after other characters: the range counts UTF-16
// units of the editor's text, the diagnostics the bytes tabfill reads.
TEST(LanguageServer, GivesRangesInUtf16Units) {
  struct Case {
    const char* name;
    std::string text;
    Json range;
  };
  const std::vector<Case> cases = {
      {"ASCII", "\\+2&3&x9\\cr\n", range(0, 7, 8)},
      {"Latin-1, one byte",
       "\\+2&3&\xc3\xa9"
       "9\\cr\n",
       range(0, 7, 8)},
      {"UTF-8 text, two bytes",
       "\xe2\x82\xac\n\\+2&3&\xc3\xa9"
       "9\\cr\n",
       range(1, 7, 8)},
      {"beyond U+FFFF, two units",
       "\\+2&3&\xf0\x9d\x94\xb8"
       "9\\cr\n",
       range(0, 8, 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case, as they all open the same uri.
    Session s;
    Json published = s.open("file:///data/rfb1.tex", c.text);
    ASSERT_EQ(published["diagnostics"].size(), 1u) << published.dump();
    EXPECT_EQ(published["diagnostics"][0]["range"], c.range);
  }
}

// A data folder with forms.tex beside the reference file.
class WithForms : public ::testing::Test {
 protected:
  WithForms() {
    folder.write("forms.tex",
                 "\\form{2}{AC} The axiom of choice.\n\\form{3}{PW}\nEvery set can be well "
                 "ordered.\n\\form{4}{DC} Dependent choice.\n");
    uri = uri_of_path(folder.path() / "rfb1.tex");
    forms_uri = uri_of_path(folder.path() / "forms.tex");
  }
  TempFolder folder;
  std::string uri, forms_uri;
};

TEST_F(WithForms, HoversWithTheStatusWhatTheLineAddsAndTheNames) {
  Session s;
  s.open(uri, "\\+2&3&1&\\ref{A}\\cr\n\\+3&4&1&\\ref{B}\\cr\n\\+2&4&1&\\ref{C}\\cr\n% end\n");
  struct Case {
    int line, character;
    Json contents;
  };
  auto text = [](const std::string& value) {
    return Json{{"kind", "plaintext"}, {"value", value}};
  };
  // Character 6 is the code digit and 8 is in the reference, and both give the status of the whole
  // line; 2 and 4 are the form numbers and give that form's entry. The first line adds just 2,3,
  // because the third gives 2,4 as well.
  const std::vector<Case> cases = {
      {0, 6,
       text("form 2 implies form 3\n"
            "This line settles 1 pair that the other lines do not: 2,3\n"
            "form 2: AC\nform 3: PW")},
      // Line 3 gives what lines 1 and 2 give.
      {2, 8,
       text("form 2 implies form 4\n"
            "This line settles no pair that the other lines do not.\n"
            "form 2: AC\nform 4: DC")},
      {0, 2, text("form 2: AC\n\nThe axiom of choice.")},
      {1, 4, text("form 4: DC\n\nDependent choice.")},
      {3, 2, nullptr},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.character));
    Json result = s.at(id++, "textDocument/hover", uri, c.line, c.character);
    // On the comment line the result itself is null, not an object with null contents.
    EXPECT_EQ(c.contents.is_null() ? result : result["contents"], c.contents);
  }
  // forms.tex as edited, not as saved.
  s.open(forms_uri, "\\form{2}{Choice} Every family of nonempty sets has a choice function.\n");
  EXPECT_EQ(s.at(id++, "textDocument/hover", uri, 0, 2)["contents"]["value"],
            "form 2: Choice\n\nEvery family of nonempty sets has a choice function.");
  // The saved file still has form 3, so this answer shows that the opened text replaces the file
  // as a whole.
  EXPECT_EQ(s.at(id++, "textDocument/hover", uri, 0, 4)["contents"]["value"],
            "form 3 is not in forms.tex");
}

TEST_F(WithForms, GoesFromAFormNumberToItsEntryAndFromADiagnosticToItsNotes) {
  Session s;
  s.open(uri, kContradicted);
  // An empty range at the start of a line, as the target is the line and not a span in it.
  auto location = [](const std::string& where, int line) {
    return Json{{"uri", where}, {"range", range(line, 0, 0)}};
  };
  EXPECT_EQ(s.at(1, "textDocument/definition", uri, 1, 2), Json::array({location(forms_uri, 0)}));
  EXPECT_EQ(s.at(2, "textDocument/definition", uri, 3, 4), Json::array({location(forms_uri, 3)}));
  // Character 9 is inside the reference, past the diagnostic's own range of 2 to 7, and still
  // leads to both lines of the chain.
  EXPECT_EQ(s.at(3, "textDocument/definition", uri, 3, 9),
            Json::array({location(uri, 1), location(uri, 2)}));
  EXPECT_EQ(s.at(4, "textDocument/definition", uri, 0, 0), Json::array());
}

TEST_F(WithForms, CompletesFormNumbersAfterTheMarkAndTheFirstAmpersand) {
  Session s;
  s.open(uri, "\\+\n\\+2&\n\\+2&3&\n  \\+1\n");
  const Json named = Json::parse(R"([{"label": "2", "kind": 12, "detail": "AC"},
    {"label": "3", "kind": 12, "detail": "PW"}, {"label": "4", "kind": 12, "detail": "DC"}])");
  EXPECT_EQ(s.at(1, "textDocument/completion", uri, 0, 2), named);
  EXPECT_EQ(s.at(2, "textDocument/completion", uri, 1, 4), named);
  // After the second ampersand a code is due, not a form number.
  EXPECT_EQ(s.at(3, "textDocument/completion", uri, 2, 6), Json::array());
  // The mark may be indented, and the digit already typed does not narrow the list: no label
  // begins with 1, yet all three forms are offered.
  EXPECT_EQ(s.at(4, "textDocument/completion", uri, 3, 5), named);
  // Character 1 is between the backslash and the plus, before the mark is complete.
  EXPECT_EQ(s.at(5, "textDocument/completion", uri, 1, 1), Json::array());
}

TEST(LanguageServer, OffersToRemoveAFixedEntryAndALineThatRepeatsACode) {
  Session s;
  const std::string uri = "file:///data/rfb1.tex";
  // The first and third lines agree on 2,3, so the later one can go. The last line gives 2,3
  // another code, and no removal is offered for it.
  s.open(uri, "\\+2&3&1\\cr\n\\+3&0&1\\cr\n\\+2&3&1\\cr\n\\+2&3&3\\cr");
  Json result = s.answer(
      1, "textDocument/codeAction",
      {{"textDocument", {{"uri", uri}}},
       {"range",
        {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 3}, {"character", 0}}}}},
       {"context", {{"diagnostics", Json::array()}}}})["result"];
  // The edit runs from the start of the line to the start of the next, so the line break goes too
  // and no empty line is left.
  auto removal = [&uri](const std::string& title, Json from, Json to) {
    Json edit = {{"range", {{"start", from}, {"end", to}}}, {"newText", ""}};
    return Json{{"title", title},
                {"kind", "quickfix"},
                {"edit", {{"changes", {{uri, Json::array({edit})}}}}}};
  };
  auto at = [](int line, int character) { return Json{{"line", line}, {"character", character}}; };
  EXPECT_EQ(
      result,
      Json::array(
          {removal("Remove line 2: 3,0 is a fixed entry, which replaces it", at(1, 0), at(2, 0)),
           removal("Remove line 3: line 1 gives 2,3 the same code", at(2, 0), at(3, 0))}));
}

TEST(LanguageServer, AnswersEveryMalformedMessageAsTheProtocolSays) {
  struct Case {
    const char* name;
    std::string body;
    Json id;
    int code;
  };
  // JSON-RPC's codes: -32700 for text that does not parse, -32600 for an invalid request, -32601
  // for an unknown method, -32602 for bad parameters. A usable id is returned as it came, number
  // or string; otherwise the answer has a null id.
  const std::vector<Case> cases = {
      {"not JSON", "{\"jsonrpc\":", nullptr, -32700},
      {"not UTF-8", "{\"a\":\"\xff\"}", nullptr, -32700},
      {"no object", "[1,2]", nullptr, -32600},
      {"no method", R"({"jsonrpc":"2.0","id":7})", 7, -32600},
      {"an id that is an object", R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})", nullptr,
       -32600},
      {"an unknown method", R"({"jsonrpc":"2.0","id":"a","method":"workspace/foo"})", "a", -32601},
      {"no position", R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover",
         "params":{"textDocument":{"uri":"file:///x"}}})",
       3, -32602},
      {"no document", R"({"jsonrpc":"2.0","id":4,"method":"textDocument/definition","params":{}})",
       4, -32602},
  };
  Session s;
  // Opened so that the hover below lacks nothing but its position. For a document that is not
  // open, a hover gives a null result.
  s.open("file:///x", "\\+2&3&1\\cr\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Json> out = s.send_body(c.body);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["id"], c.id);
    EXPECT_EQ(out[0]["error"]["code"], c.code);
  }
  // Notifications with bad parameters, and responses, get no answer.
  EXPECT_TRUE(
      s.send_body(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})").empty());
  // Like the "no method" case it has an id and no method, but its "result" marks it as a response.
  EXPECT_TRUE(s.send_body(R"({"jsonrpc":"2.0","id":9,"result":null})").empty());
  EXPECT_TRUE(
      s.send_body(R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":1}})").empty());
}

TEST(LanguageServer, GivesAnEmptyResultForADocumentNeverOpened) {
  Session s;
  const std::string uri = "file:///data/never.tex";
  // Hover answers null, while the requests that return lists answer an empty array.
  EXPECT_EQ(s.at(1, "textDocument/hover", uri, 0, 0), nullptr);
  EXPECT_EQ(s.at(2, "textDocument/definition", uri, 0, 0), Json::array());
  EXPECT_EQ(s.at(3, "textDocument/completion", uri, 0, 0), Json::array());
  EXPECT_EQ(s.answer(4, "textDocument/codeAction",
                     {{"textDocument", {{"uri", uri}}}, {"range", range(0, 0, 0)}})["result"],
            Json::array());
  // A change to it is passed over: nothing is published.
  EXPECT_TRUE(s.send(Session::notice("textDocument/didChange",
                                     {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                      {"contentChanges", Json::array({{{"text", "x"}}})}}))
                  .empty());
}

TEST(LanguageServer, DiagnosesABinaryFileAndAHugeLine) {
  Session s;
  // Every byte, as the editor sends a file it reads as Latin-1, then a
  // broken entry line.
  std::string binary;
  // Encodes the values 0 to 255 as UTF-8: below 0x80 as they are, the rest in two bytes. 0xE9
  // gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < 0x80) {
      binary += static_cast<char>(byte);
    } else {
      binary += static_cast<char>(0xC0 | (byte >> 6));
      binary += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  binary += "\n\\+\x01\x02&\n";
  Json published = s.open("file:///data/binary.tex", binary);
  auto messages = [](const Json& diagnostics) {
    std::vector<std::string> texts;
    for (const Json& d : diagnostics)
      texts.push_back(d["range"]["start"].dump() + " " + d["message"].get<std::string>());
    return texts;
  };
  EXPECT_EQ(messages(published["diagnostics"]),
            (std::vector<std::string>{
                R"({"character":0,"line":0} no form number above 0; tabfill needs the forms 0 )"
                "and 1 and builds no tables",
                R"({"character":0,"line":2} entry line without two form numbers and a code )"
                "digit; tabfill stores nothing for it"}));
  // One line of a million characters, an entry every 99 of them.
  std::string huge;
  while (huge.size() < 1000000) huge += "\\+2&3&9" + std::string(92, ' ');
  // An entry and its 92 spaces make 99 characters. 10101 of them are 999999, one short of the
  // million, so the loop adds the 10102nd.
  published = s.open("file:///data/huge.tex", huge);
  // The warning of the line, then an error for each of its 10102 pieces.
  ASSERT_EQ(published["diagnostics"].size(), 10103u);
  // The first five pieces are named, their columns 99 apart, and the rest are counted: 10102 less
  // 5 is 10097.
  EXPECT_EQ(published["diagnostics"][0]["message"],
            "line longer than 99 characters: tabfill reads it in pieces of 99 characters, as 2,3 "
            "with code 9 from column 1; 2,3 with code 9 from column 100; 2,3 with code 9 from "
            "column 199; 2,3 with code 9 from column 298; 2,3 with code 9 from column 397; and "
            "10097 more entry pieces");
  EXPECT_EQ(published["diagnostics"][1]["range"], range(0, 6, 7));
}

// Through the base protocol: framing, the order of the lifecycle, and the
// exit statuses.
TEST(LanguageServer, EndsWithZeroOnlyForExitAfterShutdown) {
  // size() counts bytes, and so does Content-Length.
  auto framed = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const std::string initialize = framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})");
  const std::string shutdown = framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})");
  const std::string exit = framed(R"({"jsonrpc":"2.0","method":"exit"})");
  // Its params are empty, yet the cases expect -32002 and -32600 and not -32602: the stage of the
  // lifecycle is judged before the parameters.
  const std::string hover =
      framed(R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":{}})");
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::vector<std::string> answers;  // each answer's "id" and "error" code or "result"
  };
  // exit is a notification without an answer, so it shows in the status alone: 0 after a shutdown,
  // else 1. In the last case the header without a length is answered with a null id, and reading
  // goes on with the next message.
  const std::vector<Case> cases = {
      {"shutdown, exit", initialize + shutdown + exit, 0, {"1 result", "2 result"}},
      {"exit alone", initialize + exit, 1, {"1 result"}},
      {"the input ends", initialize, 1, {"1 result"}},
      {"a request before initialize",
       hover + initialize + shutdown + exit,
       0,
       {"3 -32002", "1 result", "2 result"}},
      {"a request after shutdown",
       initialize + shutdown + hover + exit,
       0,
       {"1 result", "2 result", "3 -32600"}},
      {"a header without length",
       "Content-Type: x\r\n\r\n" + initialize + shutdown + exit,
       0,
       {"null -32700", "1 result", "2 result"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(run_language_server(in, out), c.status);
    std::istringstream written(out.str());
    std::vector<std::string> answers;
    // Reads the output back through the same framing and stops at the first outcome that is not a
    // body, such as the end of the output.
    for (ReadMessage m = read_message(written); m.kind == ReadMessage::Kind::body;
         m = read_message(written)) {
      Json answer = Json::parse(m.body);
      answers.push_back(answer["id"].dump() + " " +
                        (answer.contains("error") ? answer["error"]["code"].dump() : "result"));
    }
    EXPECT_EQ(answers, c.answers);
  }
}

}  // namespace
