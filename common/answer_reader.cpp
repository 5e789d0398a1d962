/*
 * Turns a character stream into answers, one character of lookahead at a time. Everything goes
 * through peek and get, which work on the stream buffer and share ended_, so the end of the input,
 * once met, stays met. Reads that may wait for a new answer flush the tied output first, then look
 * at the input. An answer over its bound is still consumed to its end, which leaves the next read
 * at the right place.
 */
#include "common/answer_reader.h"

#include <ios>

#include "common/decimal.h"

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// Appends while the answer is within its bound; the rest is dropped.
void keep(std::string& text, int c) {
  if (text.size() < kLongestAnswer) text.push_back(static_cast<char>(c));
}

}  // namespace

void AnswerReader::flush_screen() {
  if (in_.tie() != nullptr) in_.tie()->flush();
}

// The stream buffer is read directly; its errors (a closed descriptor, a
// folder given as input) come as exceptions and mean the input has ended.
int AnswerReader::peek() {
  // Once the end is seen the buffer is not asked again; a terminal could otherwise deliver more
  // characters after its end-of-file key.
  if (ended_ || in_.rdbuf() == nullptr) return kEnd;
  try {
    int c = in_.rdbuf()->sgetc();
    if (c == kEnd) ended_ = true;
    return c;
  } catch (const std::ios_base::failure&) {
    ended_ = true;
    return kEnd;
  }
}

int AnswerReader::get() {
  int c = peek();
  if (c != kEnd) in_.rdbuf()->sbumpc();
  return c;
}

bool AnswerReader::at_end() { return peek() == kEnd; }

bool AnswerReader::skip_space() {
  flush_screen();
  for (int c = peek(); c != kEnd; c = peek()) {
    if (!is_space_char(static_cast<char>(c))) return true;
    get();
  }
  return false;
}

bool AnswerReader::take(char c) {
  // to_int_type maps a char to the non-negative value that peek returns; a plain comparison would
  // miss bytes above 127 where char is signed.
  if (peek() != std::char_traits<char>::to_int_type(c)) return false;
  get();
  return true;
}

NumberAnswer AnswerReader::number() {
  if (!skip_space()) throw InputEnded{};
  NumberAnswer answer;
  bool negative = false;
  std::string word;
  int c = peek();
  if (c == '-' || c == '+') {
    negative = c == '-';
    // The sign is kept because it may turn out to be the whole word: "+ 5" gives the word "+", and
    // the 5 goes with the rest of the line.
    keep(word, get());
    c = peek();
  }
  if (c == kEnd || !is_decimal_digit(static_cast<char>(c))) {
    // Not a number: the word is what stands up to the next blank or line end.
    for (c = peek(); c != kEnd && !is_space_char(static_cast<char>(c)); c = peek()) {
      keep(word, get());
    }
    if (c == kEnd) throw InputEnded{};
    discard_line();
    answer.text = word;
    return answer;
  }
  Decimal<long long> number(negative);
  std::string digits;
  for (; c != kEnd && is_decimal_digit(static_cast<char>(c)); c = peek()) {
    get();
    // Leading zeros use up none of the kept digits: "007" leaves "7". "000" and "-0" leave
    // nothing, which becomes "0" below.
    if (c == '0' && digits.empty()) continue;
    // Each digit counts towards the value, even those that keep drops from the text, so a very
    // long number is still found to be huge.
    number.add(static_cast<char>(c));
    keep(digits, c);
  }
  answer.kind = NumberAnswer::Kind::number;
  answer.value = number.value();
  answer.huge = number.exceeded();
  answer.text = digits.empty() ? "0" : (negative ? "-" : "") + digits;
  return answer;
}

std::string AnswerReader::line() {
  flush_screen();
  if (peek() == kEnd) throw InputEnded{};
  std::string text;
  for (int c = get(); c != kEnd && c != '\n'; c = get()) keep(text, c);
  // Also drops a CR that stands last in the input with no LF after it.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

void AnswerReader::discard_line() {
  for (int c = get(); c != kEnd && c != '\n'; c = get()) {
  }
}

std::string AnswerReader::word() {
  if (!skip_space()) throw InputEnded{};
  std::string text;
  for (int c = peek(); c != kEnd && !is_space_char(static_cast<char>(c)); c = peek()) {
    keep(text, get());
  }
  return text;
}

char AnswerReader::character() {
  flush_screen();
  int c = get();
  if (c == kEnd) throw InputEnded{};
  return static_cast<char>(c);
}
