/*
 * Drives the --lsp mode in a child process and checks its replies and exit status. Messages are
 * framed and sent through the child's input, wait_for holds the test until an expected text has
 * come back, and the whole output is then reduced to short summaries for comparison.
 */
#include "tabfill/lsp_mode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/child_run.h"
#include "common/testing/transcript.h"
#include "lsp/document.h"
#include "lsp/message_stream.h"
#include "tabfill/tabfill_command.h"

namespace {

using Json = nlohmann::json;

std::string framed(const Json& message) {
  std::string body = message.dump();
  // The length counts the bytes of the body alone, not the header or the blank line.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Json request(int id, const std::string& method, Json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

Json notice(const std::string& method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// Each message the server wrote, as "id error-code", "id result" or the
// method of a notification.
std::vector<std::string> summaries(const std::string& output) {
  std::istringstream in(output);
  std::vector<std::string> found;
  // Stops at the first read that gives no body, the end of the output included.
  for (ReadMessage m = read_message(in); m.kind == ReadMessage::Kind::body; m = read_message(in)) {
    Json message = Json::parse(m.body);
    if (message.contains("method")) {
      found.push_back(message["method"].get<std::string>());
    } else {
      // An id is dumped as JSON, so a reply to a message whose id could not be read shows as
      // "null".
      found.push_back(message["id"].dump() + " " +
                      (message.contains("error") ? message["error"]["code"].dump() : "result"));
    }
  }
  return found;
}

// tabfill --lsp in a process of its own, its standard input and output
// pipes, as an editor starts it: one exchange at a time, messages cut
// anywhere by the pipe, malformed ones among them.
TEST(LspMode, ServesAnEditorOverPipes) {
  TempFolder folder;
  // The hover below can only get this text from the file, as the editor never opens forms.tex.
  folder.write("forms.tex", "\\form{2}{AC} The axiom of choice.\n");
  const std::string uri = uri_of_path(folder.path() / "rfb1.tex");
  ChildRun child([&](std::ostream& out) {
    std::ostringstream err;
    return run_tabfill_command({"--lsp"}, std::cin, out, err, folder.path());
  });
  child.send(framed(request(1, "initialize", {{"processId", nullptr}, {"capabilities", {}}})));
  ASSERT_TRUE(child.wait_for("\"serverInfo\""));
  child.send(framed(notice("initialized", Json::object())));
  child.send(framed(notice(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", uri},
         {"languageId", "tex"},
         {"version", 1},
         {"text", "\\+2&3&1&\\ref{A}\\cr\n\\+3&4&1&\\ref{B}\\cr\n\\+2&4&3&\\ref{C}\\cr\n"}}}})));
  // The first two entries lead from 2 to 3 and from 3 to 4 with code 1, a chain of two against the
  // third entry, 2 to 4 with code 3.
  ASSERT_TRUE(child.wait_for("is contradicted by a chain of 2 implications"));
  // A hover sent a byte at a time.
  std::string hover = framed(
      request(2, "textDocument/hover",
              {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 0}, {"character", 2}}}}));
  for (char c : hover) child.send(std::string(1, c));
  ASSERT_TRUE(child.wait_for("The axiom of choice."));
  // A header block without Content-Length: it gets an error with a null id, and reading goes on.
  child.send("Content-Type: text/plain\r\n\r\n");
  // The body has exactly the 5 bytes announced, so the framing holds and only the JSON is broken.
  child.send("Content-Length: 5\r\n\r\n{\"id\"");
  child.send(framed(request(3, "textDocument/rename", Json::object())));
  child.send(framed(request(4, "shutdown", nullptr)));
  child.send(framed(notice("exit", nullptr)));
  ChildRun::End end = child.wait();
  ASSERT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.status, 0);
  // The notifications "initialized" and "exit" get no reply, and didOpen shows only as its
  // published diagnostics.
  EXPECT_EQ(summaries(end.output),
            (std::vector<std::string>{"1 result", "textDocument/publishDiagnostics", "2 result",
                                      "null -32700", "null -32700", "3 -32601", "4 result"}));
}

TEST(LspMode, EndsWithOneWhenTheInputEndsWithoutExit) {
  TempFolder folder;
  ChildRun child([&](std::ostream& out) {
    std::ostringstream err;
    return run_tabfill_command({"--lsp"}, std::cin, out, err, folder.path());
  });
  child.send(framed(request(1, "initialize", Json::object())));
  // Promises 100 bytes but sends one before the input closes, so no further reply is expected and
  // the status is 1, as no exit was received.
  child.send("Content-Length: 100\r\n\r\n{");
  child.close_input();
  ChildRun::End end = child.wait();
  ASSERT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(summaries(end.output), std::vector<std::string>{"1 result"});
}

}  // namespace
