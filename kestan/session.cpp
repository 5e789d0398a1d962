#include "kestan/session.h"

#include "common/crlf.h"
#include "common/printf.h"

std::vector<Sink> sinks(const Session& s) {
  if (s.copying) return {Sink::screen, Sink::copy};
  return {Sink::screen};
}

void write_to(Session& s, Sink sink, std::string_view text) {
  if (sink == Sink::screen) {
    s.screen << text;
    return;
  }
  if (!s.copying) return;
  std::string bytes = to_crlf(text);
  s.copy.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Written through: a report that has been shown is in the copy file even
  // when SIGINT, SIGHUP or SIGTERM ends the program before its normal end.
  s.copy.flush();
}

void report(Session& s, std::string_view text) {
  for (Sink sink : sinks(s)) write_to(s, sink, text);
}

void show(Session& s, std::string_view text) { s.screen << text; }

namespace {

// What was shown must be on the screen before the program waits for the
// answer, whether or not the screen is tied to the input.
AnswerReader& answers(Session& s) {
  s.screen.flush();
  // A screen that is gone (a pipe whose reader ended) ends the run as the
  // end of the input does: nobody sees the questions any more.
  if (!s.screen) throw InputEnded{};
  return s.answers;
}

}  // namespace

NumberAnswer read_number(Session& s) { return answers(s).number(); }

std::string read_line(Session& s) { return answers(s).line(); }

std::string read_word(Session& s) { return answers(s).word(); }

char read_char(Session& s) { return answers(s).character(); }

void discard_line(Session& s) { s.answers.discard_line(); }

bool take_char(Session& s, char c) {
  if (s.answers.at_end()) throw InputEnded{};
  return s.answers.take(c);
}

bool is_form(const Session& s, const NumberAnswer& answer) { return answer.within(0, s.last); }

void refuse_form_number(Session& s) {
  show(s, strprintf("\n%s\n%s%d", "Form numbers must be non-negative integers", "less than ",
                    s.last + 1));
}
