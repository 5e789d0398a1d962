/*
 * Checks that well-formed sequences pass unchanged and that each byte outside one gets its own
 * U+FFFD, so a three-byte surrogate yields three.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string text;
  std::string expected;
};

TEST(Utf8, ValidUtf8ReplacesEachStrayByte) {
  // The literal is split before "b" because a hex escape would otherwise take that letter as
  // another digit.
  for (const Case& c : std::vector<Case>{
           {"plain \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80",
            "plain \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80"},
           {"a\xFF"
            "b",
            "a\xEF\xBF\xBD"
            "b"},
           {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
           {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
           {"\xF4\x90\x80\x80",
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
           {"cut \xE2\x80", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(valid_utf8(c.text), c.expected) << c.text;
  }
}

}  // namespace
