// Fuzzes the server's answers on arbitrary documents: the bytes are opened
// as rfb1.tex (as the editor would send them, bytes that are no UTF-8
// replaced), then hovered, defined and completed at several places of
// each line and asked for code actions over the whole text. Every request
// must get a result, never an error, and every range and location must lie
// within the document's lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "lsp/editor_text.h"
#include "lsp/server.h"

namespace {

// The lines looked at and the characters asked about in each, so that a
// long input stays quick.
constexpr int kLinesAsked = 8;
constexpr int kCharacters[] = {0, 3, 6, 9, 99};

Json request(int id, const char* method, Json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

std::string dumped(const Json& message) {
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void check_lines(const Json& value, int lines) {
  if (value.is_object()) {
    if (value.contains("line") && value["line"].is_number_integer())
      check(value["line"] >= 0 && value["line"] <= lines, "a line of the document");
    for (const auto& item : value.items()) check_lines(item.value(), lines);
  } else if (value.is_array()) {
    for (const Json& item : value) check_lines(item, lines);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string uri = "file:///nonexistent/rfb1.tex";
  LanguageServer server;
  server.handle(dumped(request(0, "initialize", Json::object())));
  Json open = {
      {"jsonrpc", "2.0"},
      {"method", "textDocument/didOpen"},
      {"params",
       {{"textDocument", {{"uri", uri}, {"languageId", "tex"}, {"version", 1}, {"text", bytes}}}}}};
  std::vector<std::string> published = server.handle(dumped(open));
  check(published.size() == 1, "the diagnostics are published");
  const int lines = TextLines(bytes).count();
  Json diagnostics = Json::parse(published[0], nullptr, false);
  check(!diagnostics.is_discarded(), "the diagnostics are JSON");
  check_lines(diagnostics, lines);
  int id = 1;
  auto ask = [&](const char* method, Json params) {
    std::vector<std::string> answers =
        server.handle(dumped(request(id++, method, std::move(params))));
    check(answers.size() == 1, "a request gets one answer");
    Json answer = Json::parse(answers[0], nullptr, false);
    check(answer.is_object() && answer.contains("result"), "a request gets a result");
    check_lines(answer["result"], lines);
  };
  for (int line = 0; line < std::min(lines, kLinesAsked); ++line) {
    for (int character : kCharacters) {
      Json at = {{"textDocument", {{"uri", uri}}},
                 {"position", {{"line", line}, {"character", character}}}};
      ask("textDocument/hover", at);
      ask("textDocument/definition", at);
      ask("textDocument/completion", at);
    }
  }
  ask("textDocument/codeAction",
      {{"textDocument", {{"uri", uri}}},
       {"range",
        {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", lines}, {"character", 0}}}}},
       {"context", {{"diagnostics", Json::array()}}}});
  return 0;
}
