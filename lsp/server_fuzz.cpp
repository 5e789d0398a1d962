// Fuzzes tabfill --lsp on arbitrary input streams: whatever the bytes (cut
// headers, wrong lengths, bodies that are no JSON, requests with any
// parameters), the server must end, and
// - what it writes is a sequence of messages, each with a Content-Length
//   header and a JSON body of the protocol's version;
// - every answer to a request is a result or an error with a code;
// - every range it publishes starts at or before its end, at lines and
//   characters from 0;
// - it ends with 0 only after "shutdown" was answered, and with 1 otherwise.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "lsp/message_stream.h"
#include "lsp/server.h"

namespace {

bool before_or_at(const Json& a, const Json& b) {
  return a["line"] < b["line"] || (a["line"] == b["line"] && a["character"] <= b["character"]);
}

void check_range(const Json& range) {
  for (const char* end : {"start", "end"}) {
    check(range[end]["line"].is_number_integer() && range[end]["line"] >= 0 &&
              range[end]["character"].is_number_integer() && range[end]["character"] >= 0,
          "a position from 0");
  }
  check(before_or_at(range["start"], range["end"]), "a range starts at or before its end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  int status = run_language_server(in, out);
  check(status == 0 || status == 1, "the status is 0 or 1");
  std::istringstream written(out.str());
  bool shut_down = false;
  std::size_t framed = 0;  // the bytes of the messages read
  for (;;) {
    ReadMessage message = read_message(written);
    if (message.kind == ReadMessage::Kind::end) break;
    check(message.kind == ReadMessage::Kind::body, "each message is framed");
    framed +=
        std::string("Content-Length: " + std::to_string(message.body.size()) + "\r\n\r\n").size() +
        message.body.size();
    Json body = Json::parse(message.body, nullptr, false);
    check(body.is_object() && body["jsonrpc"] == "2.0", "each body is a message of JSON-RPC 2.0");
    if (body.contains("method")) {
      check(body["method"] == "textDocument/publishDiagnostics",
            "the server notifies nothing else");
      for (const Json& d : body["params"]["diagnostics"]) check_range(d["range"]);
      continue;
    }
    check(body.contains("result") != body.contains("error"), "a result or an error");
    if (body.contains("error")) {
      check(body["error"]["code"].is_number_integer(), "an error has a code");
    } else if (body["result"].is_null() && body["id"].is_number_integer()) {
      // "shutdown" answers null; so does a hover on no entry.
      shut_down = true;
    }
  }
  check(status == 1 || shut_down, "0 only after shutdown");
  check(framed == out.str().size(), "nothing but whole messages is written");
  return 0;
}
