#include "lsp/message_stream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

// A header line is short; a longer one is read no further than this.
constexpr std::size_t kMaxHeaderLine = 4096;

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// One header line without its line end (CR LF, or LF alone); nothing at the
// end of the input. A line longer than kMaxHeaderLine is cut there and the
// rest passed over.
std::optional<std::string> header_line(std::istream& in) {
  std::string line;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (line.size() < kMaxHeaderLine) line += static_cast<char>(c);
  }
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The length a Content-Length value gives; nothing for anything but digits.
std::optional<std::size_t> length_of(std::string_view value) {
  std::size_t length = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (value.empty() || error != std::errc() || end != value.data() + value.size())
    return std::nullopt;
  return length;
}

// Passes over `length` bytes; false when the input ends first.
bool skip(std::istream& in, std::size_t length) {
  char buffer[4096];
  while (length > 0) {
    std::size_t n = std::min(length, sizeof buffer);
    in.read(buffer, static_cast<std::streamsize>(n));
    if (static_cast<std::size_t>(in.gcount()) != n) return false;
    length -= n;
  }
  return true;
}

}  // namespace

ReadMessage read_message(std::istream& in) {
  std::optional<std::size_t> length;
  bool bad_length = false;
  bool any_line = false;
  for (;;) {
    std::optional<std::string> line = header_line(in);
    if (!line) return {};
    if (line->empty()) {
      // Blank lines between messages are passed over.
      if (!any_line) continue;
      break;
    }
    any_line = true;
    std::string_view text = *line;
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    if (same_name(trimmed(text.substr(0, colon)), "Content-Length")) {
      length = length_of(trimmed(text.substr(colon + 1)));
      bad_length = !length;
    }
  }
  if (bad_length || !length) {
    return {ReadMessage::Kind::malformed,
            {},
            bad_length ? "Content-Length is not a number" : "no Content-Length in the header"};
  }
  if (*length > kMaxMessageBody) {
    if (!skip(in, *length)) return {};
    return {ReadMessage::Kind::malformed, {}, "the message is longer than the server takes"};
  }
  ReadMessage message{ReadMessage::Kind::body, std::string(*length, '\0'), {}};
  in.read(message.body.data(), static_cast<std::streamsize>(*length));
  if (static_cast<std::size_t>(in.gcount()) != *length) return {};
  return message;
}

void write_message(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}
