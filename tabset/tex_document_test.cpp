/*
 * Checks how write_tex_document hands its output to the sink: in pieces of just over a megabyte,
 * and with no further call once the sink has returned false.
 */
#include "tabset/tex_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

NumberTable square_table(int last, int16_t value) {
  return NumberTable(last + 1, std::vector<int16_t>(last + 1, value));
}

TEST(TexDocument, ALargeDocumentIsHandedOverInPiecesOfAboutAMegabyte) {
  std::vector<size_t> sizes;
  std::string whole;
  bool ok = write_tex_document(square_table(999, 7), 1, "d", [&](std::string_view bytes) {
    sizes.push_back(bytes.size());
    whole.append(bytes);
    return true;
  });
  EXPECT_TRUE(ok);
  ASSERT_GE(sizes.size(), 3u);
  // The last piece is left out, since it holds whatever remains and may be far shorter than a
  // megabyte.
  for (size_t i = 0; i + 1 < sizes.size(); ++i) {
    EXPECT_GE(sizes[i], size_t{1} << 20);
    EXPECT_LT(sizes[i], (size_t{1} << 20) + 16384);
  }
  EXPECT_TRUE(whole.ends_with("\\par\\vfill \\eject\r\n\\end\r\n"));
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'),
            std::count(whole.begin(), whole.end(), '\r'));
}

TEST(TexDocument, StopsAtTheFirstFailedWrite) {
  int calls = 0;
  bool ok = write_tex_document(square_table(999, 7), 1, "d", [&](std::string_view) {
    ++calls;
    return false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(calls, 1);
}

}  // namespace
