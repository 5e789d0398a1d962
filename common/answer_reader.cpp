#include "common/answer_reader.h"

#include <climits>

#include "common/number_scanner.h"

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

std::string decimal_text(bool negative, const std::string& digits) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  return (negative ? "-" : "") + digits.substr(first);
}

}  // namespace

void AnswerReader::flush_screen() {
  if (in_.tie() != nullptr) in_.tie()->flush();
}

int AnswerReader::peek() { return in_.rdbuf() ? in_.rdbuf()->sgetc() : kEnd; }

int AnswerReader::get() { return in_.rdbuf() ? in_.rdbuf()->sbumpc() : kEnd; }

bool AnswerReader::skip_space() {
  flush_screen();
  for (int c = peek(); c != kEnd; c = peek()) {
    if (!is_space_char(static_cast<char>(c))) return true;
    get();
  }
  return false;
}

bool AnswerReader::take(char c) {
  if (peek() != std::char_traits<char>::to_int_type(c)) return false;
  get();
  return true;
}

NumberAnswer AnswerReader::number() {
  flush_screen();
  NumberAnswer answer;
  if (!skip_space()) return answer;
  bool negative = false;
  std::string word;
  int c = peek();
  if (c == '-' || c == '+') {
    negative = c == '-';
    word.push_back(static_cast<char>(get()));
    c = peek();
  }
  if (c == kEnd || c < '0' || c > '9') {
    // Not a number: the word is what stands up to the next blank or line end.
    for (c = peek(); c != kEnd && !is_space_char(static_cast<char>(c)); c = peek()) {
      word.push_back(static_cast<char>(get()));
    }
    line();
    answer.kind = NumberAnswer::Kind::not_number;
    answer.text = word;
    return answer;
  }
  std::string digits;
  for (; c != kEnd && c >= '0' && c <= '9'; c = peek()) digits.push_back(static_cast<char>(get()));
  answer.kind = NumberAnswer::Kind::number;
  answer.text = decimal_text(negative, digits);
  unsigned long long magnitude = 0;
  for (char d : digits) {
    unsigned digit = static_cast<unsigned>(d - '0');
    if (magnitude > (ULLONG_MAX - digit) / 10) {
      answer.huge = true;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  unsigned long long limit = negative ? 1ULL + static_cast<unsigned long long>(LLONG_MAX)
                                      : static_cast<unsigned long long>(LLONG_MAX);
  if (answer.huge || magnitude > limit) {
    answer.huge = true;
    answer.value = negative ? LLONG_MIN : LLONG_MAX;
  } else if (negative) {
    answer.value = magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
  } else {
    answer.value = static_cast<long long>(magnitude);
  }
  return answer;
}

std::optional<std::string> AnswerReader::line() {
  flush_screen();
  int c = peek();
  if (c == kEnd) return std::nullopt;
  std::string text;
  for (c = get(); c != kEnd && c != '\n'; c = get()) text.push_back(static_cast<char>(c));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::optional<std::string> AnswerReader::word() {
  flush_screen();
  if (!skip_space()) return std::nullopt;
  std::string text;
  for (int c = peek(); c != kEnd && !is_space_char(static_cast<char>(c)); c = peek()) {
    text.push_back(static_cast<char>(get()));
  }
  return text;
}

std::optional<char> AnswerReader::character() {
  flush_screen();
  int c = get();
  if (c == kEnd) return std::nullopt;
  return static_cast<char>(c);
}
