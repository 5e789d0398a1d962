/*
 * Feeds whole input streams to the message reader and compares the sequence of messages that comes
 * out, then checks the header the writer puts before a body. Where a good message follows a
 * malformed one, reading it proves that the reader stopped at the right byte. Input that breaks
 * off gives an empty list.
 */
#include "lsp/message_stream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<ReadMessage> all_messages(const std::string& input) {
  std::istringstream in(input);
  std::vector<ReadMessage> messages;
  // Malformed messages are kept in the list, but the end is not, so input cut short inside a
  // message adds nothing for it.
  for (ReadMessage m = read_message(in); m.kind != ReadMessage::Kind::end; m = read_message(in))
    messages.push_back(m);
  return messages;
}

TEST(MessageStream, ReadsEachBodyByItsLengthAndGoesOnAfterAMalformedHeader) {
  using Kind = ReadMessage::Kind;
  struct Expected {
    Kind kind;
    std::string body_or_why;
  };
  struct Case {
    const char* name;
    std::string input;
    std::vector<Expected> messages;
  };
  // One byte past the limit, with the body really present: the reader has to consume all of it to
  // find the next header.
  const std::string huge = "Content-Length: " + std::to_string(kMaxMessageBody + 1) + "\r\n\r\n" +
                           std::string(kMaxMessageBody + 1, 'x');
  const std::vector<Case> cases = {
      {"two messages",
       "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]",
       {{Kind::body, "{}"}, {Kind::body, "[1]"}}},
      {"other headers, any case, LF alone",
       "content-type: application/vscode-jsonrpc; charset=utf-8\nCONTENT-LENGTH:  4 \n\nnull",
       {{Kind::body, "null"}}},
      {"the body holds CR LF", "Content-Length: 6\r\n\r\n\r\n\r\n{}", {{Kind::body, "\r\n\r\n{}"}}},
      {"no length",
       "Content-Type: x\r\n\r\nContent-Length: 2\r\n\r\n{}",
       {{Kind::malformed, "no Content-Length in the header"}, {Kind::body, "{}"}}},
      {"a length that is no number",
       "Content-Length: -2\r\n\r\nContent-Length: 2\r\n\r\n{}",
       {{Kind::malformed, "Content-Length is not a number"}, {Kind::body, "{}"}}},
      {"a length past every size",
       "Content-Length: 99999999999999999999999\r\n\r\n",
       {{Kind::malformed, "Content-Length is not a number"}}},
      {"a body too long is passed over",
       huge + "Content-Length: 2\r\n\r\n{}",
       {{Kind::malformed, "the message is longer than the server takes"}, {Kind::body, "{}"}}},
      {"the input ends inside a body", "Content-Length: 10\r\n\r\n{}", {}},
      {"the input ends inside a header", "Content-Length: 10\r\n", {}},
      {"a header line without end", std::string(100000, 'a'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ReadMessage> read = all_messages(c.input);
    ASSERT_EQ(read.size(), c.messages.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].kind, c.messages[i].kind);
      // One expected string serves both kinds: the body of a good message, the reason for a
      // malformed one.
      EXPECT_EQ(read[i].kind == Kind::body ? read[i].body : read[i].why, c.messages[i].body_or_why);
    }
  }
}

TEST(MessageStream, WritesTheLengthInBytes) {
  std::ostringstream out;
  write_message(out, "{\"a\":\"\xc3\xa9\"}");
  // The accented letter is one character but two bytes: 6 before it, 2 for it and 2 after it make
  // 10.
  EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"\xc3\xa9\"}");
}

}  // namespace
