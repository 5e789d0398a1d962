/*
 * Compares both escaping functions with expected output written out in full, for markup, quotes,
 * control characters and bytes that are not UTF-8.
 */
#include "site/site_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string text;
  std::string expected;
};

TEST(SiteEscape, HtmlEscapesMarkupAndQuotes) {
  for (const Case& c : std::vector<Case>{
           {"\\ref{Abel 1958} & <b>\"x\" 'y'</b>",
            "\\ref{Abel 1958} &amp; &lt;b&gt;&quot;x&quot; &#39;y&#39;&lt;/b&gt;"},
           {"bad \xFF", "bad \xEF\xBF\xBD"},
       }) {
    EXPECT_EQ(html_escape(c.text), c.expected) << c.text;
  }
}

TEST(SiteEscape, ScriptStringsCannotEndTheScriptOrItsLine) {
  // The literals with U+2028 and U+2029 are split because a hex escape takes in every hex digit
  // after it: an unsplit b would join the A8 before it.
  for (const Case& c : std::vector<Case>{
           {"", "\"\""},
           {"say \"hi\" \\cr", "\"say \\\"hi\\\" \\\\cr\""},
           {"</script><!--", "\"\\u003c/script>\\u003c!--\""},
           {"a\xE2\x80\xA8"
            "b\xE2\x80\xA9"
            "c",
            "\"a\\u2028b\\u2029c\""},
           {"tab\tline\r\n\x7F", "\"tab\\u0009line\\u000d\\u000a\\u007f\""},
           {"\xC3\xA9\xFF", "\"\xC3\xA9\xEF\xBF\xBD\""},
       }) {
    EXPECT_EQ(script_string(c.text), c.expected) << c.text;
  }
}

}  // namespace
