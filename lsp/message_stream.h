#ifndef LSP_MESSAGE_STREAM_H_
#define LSP_MESSAGE_STREAM_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The base protocol of the language server: each message a header of
// "Name: value" lines, each ended by CR LF, an empty line, then a body of
// exactly Content-Length bytes (UTF-8 JSON).

// The largest body taken; a longer one is skipped and answered as malformed,
// so that a wrong length cannot make the server hold gigabytes.
constexpr std::size_t kMaxMessageBody = std::size_t{64} << 20;

struct ReadMessage {
  enum class Kind {
    body,       // `body` holds the message
    malformed,  // a header without a usable Content-Length, or a body too long
    end         // the input ended (before or inside a message)
  };
  Kind kind = Kind::end;
  std::string body;
  std::string why;  // for malformed: what was wrong
};

// Reads the next message. After a malformed header the stream stands after
// its empty line, after a body too long after that body, so that reading
// goes on with the next message.
ReadMessage read_message(std::istream& in);

// Writes `body` with its header and flushes.
void write_message(std::ostream& out, std::string_view body);

#endif  // LSP_MESSAGE_STREAM_H_
