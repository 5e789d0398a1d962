/*
 * Carries the dialogue's input and output: report writes to the screen and, while copying is on,
 * to the copy file, whereas show reaches the screen alone. The read functions throw InputEnded
 * once the input runs out, which run_kestan catches to end the program, so callers need no check
 * of their own.
 */
#include "query/session.h"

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
  // Only the copy file gets CRLF line ends; the screen takes the text as it is.
  std::string bytes = to_crlf(text);
  s.copy.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void report(Session& s, std::string_view text) {
  for (Sink sink : sinks(s)) write_to(s, sink, text);
}

void show(Session& s, std::string_view text) { s.screen << text; }

NumberAnswer read_number(Session& s) {
  NumberAnswer answer = s.answers.number();
  if (answer.ended()) throw InputEnded{};
  return answer;
}

std::string read_line(Session& s) {
  std::optional<std::string> line = s.answers.line();
  if (!line) throw InputEnded{};
  return *line;
}

std::string read_word(Session& s) {
  std::optional<std::string> word = s.answers.word();
  if (!word) throw InputEnded{};
  return *word;
}

char read_char(Session& s) {
  std::optional<char> c = s.answers.character();
  if (!c) throw InputEnded{};
  return *c;
}

bool is_form(const Session& s, const NumberAnswer& answer) { return answer.within(0, s.last); }

void refuse_form_number(Session& s) {
  show(s, strprintf("\n%s\n%s%d", "Form numbers must be non-negative integers", "less than ",
                    s.last + 1));
}
