/*
 * Checks the JSON string writer twice over, by its exact bytes and by parsing them back, with text
 * that is copied as it stands and text that needs escapes.
 */
#include "lsp/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

TEST(JsonText, WritesStringsThatParseBackToTheText) {
  struct Case {
    // `parsed` is kept apart from `text` because a replaced byte does not come back: \xff parses
    // to the three bytes of U+FFFD.
    std::string text, json, parsed;
  };
  const std::vector<Case> cases = {
      {"2 implies 3", "\"2 implies 3\"", "2 implies 3"},
      {"a \"b\" \\+", R"("a \"b\" \\+")", "a \"b\" \\+"},
      {"line\nend\t\x01", R"("line\nend\t\u0001")", "line\nend\t\x01"},
      {"G\xc3\xb6"
       "del",
       "\"G\xc3\xb6"
       "del\"",
       "G\xc3\xb6"
       "del"},
      // A byte that is no UTF-8 becomes U+FFFD.
      {"\xff", "\"\xef\xbf\xbd\"", "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.json);
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), c.parsed);
  }
  std::string key;
  append_json_key(key, "uri");
  EXPECT_EQ(key, "\"uri\":");
}

}  // namespace
