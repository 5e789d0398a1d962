#include "typeset/tex_document.h"

#include <array>

#include "common/crlf.h"
#include "common/printf.h"

namespace {

constexpr int kBlockRows = 48;
constexpr int kBlockColumns = 25;
constexpr int kRowsBetweenSpacers = 6;
constexpr int kLargestShown = 999;
constexpr size_t kChunkSize = 1 << 20;

// The lines of a block from "\medskip" to the end of the alignment preamble:
// 27 columns, the row label, the rule and 25 data columns.
constexpr std::string_view kAlignmentStart =
    "\\medskip\n"
    "{\\offinterlineskip \n"
    "\\tabskip 0pt\n"
    "\\halign{\\strut \\hfil # & \\vrule # &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil# \\cr\n";

// The widths row, which sets the data columns off in groups of five, and the
// rule under it.
constexpr std::string_view kWidthsRow =
    "\\hskip7mm&&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm \\cr\n"
    "\\noalign{\\hrule}\n";

constexpr std::string_view kSpacerRow = "&& \\cr\n";
constexpr std::string_view kBlockEnd = "}}\n\\par\\vfill \\eject\n";
constexpr std::string_view kDocumentEnd = "\\end\n";

// The row lines are the bulk of the document and are put together from
// these pieces directly in file form.
constexpr std::string_view kRowEnd = "\\cr\r\n";
constexpr std::string_view kEmptyCell = "&-";

// How a row label, a column number or a table entry is written: 0 to 9 with
// "%1d", 10 to 99 with "%2d", 100 to 999 with "%3d"; any other value writes
// nothing. Each text is made once, and once more after an ampersand for the
// cells.
struct NumberTexts {
  std::array<std::string, kLargestShown + 1> plain;
  std::array<std::string, kLargestShown + 1> cell;
};

NumberTexts make_number_texts() {
  NumberTexts texts;
  for (int value = 0; value <= kLargestShown; ++value) {
    const char* format = value < 10 ? "%1d" : value < 100 ? "%2d" : "%3d";
    texts.plain[value] = strprintf(format, value);
    texts.cell[value] = "&" + texts.plain[value];
  }
  return texts;
}

std::string_view plain_text(const NumberTexts& texts, int value) {
  if (value < 0 || value > kLargestShown) return {};
  return texts.plain[value];
}

std::string_view cell_text(const NumberTexts& texts, int value) {
  if (value < 0 || value > kLargestShown) return "&";
  return texts.cell[value];
}

// Gathers the document and hands it on a chunk at a time.
struct ChunkedOutput {
  const ChunkSink& sink;
  std::string buffer;
  bool ok = true;

  void put(std::string_view bytes) { buffer.append(bytes); }
  void put_lines(std::string_view text) { append_crlf(buffer, text); }
  void flush() {
    if (ok && !buffer.empty()) ok = sink(buffer);
    buffer.clear();
  }
  void flush_when_full() {
    if (buffer.size() >= kChunkSize) flush();
  }
};

struct Block {
  int firstrow = 0;
  int lastrow = 0;
  int firstcol = 0;
  int lastcol = 0;
};

void put_caption(ChunkedOutput& out, const Block& block) {
  out.put_lines(strprintf("%s%d%s%d%s%s%d%s%d%s\n", "ROWS ", block.firstrow, " TO ",
                          block.lastrow, " \\hskip.5in ", "COLUMNS ", block.firstcol, " TO ",
                          block.lastcol, "\\par"));
}

void put_header_row(ChunkedOutput& out, const NumberTexts& texts, const Block& block) {
  out.put("&");
  for (int col = block.firstcol; col <= block.lastcol; ++col) out.put(cell_text(texts, col));
  out.put(kRowEnd);
}

// A row line: the label, the empty rule cell, then each entry, or "-" where
// the row or the column lies beyond `last`.
void put_row(ChunkedOutput& out, const NumberTable& im, const NumberTexts& texts,
             const Block& block, int row) {
  int last = static_cast<int>(im.size()) - 1;
  out.put(plain_text(texts, row));
  out.put("&");
  for (int col = block.firstcol; col <= block.lastcol; ++col) {
    out.put(row <= last && col <= last ? cell_text(texts, im[row][col]) : kEmptyCell);
  }
  out.put(kRowEnd);
}

void put_block(ChunkedOutput& out, const NumberTable& im, const NumberTexts& texts,
               const Block& block) {
  put_caption(out, block);
  out.put_lines(kAlignmentStart);
  put_header_row(out, texts, block);
  out.put_lines(kWidthsRow);
  // A spacer row after every sixth row sets the rows off in groups of six;
  // none closes the block.
  int count = 0;
  for (int row = block.firstrow; row <= block.lastrow; ++row) {
    put_row(out, im, texts, block, row);
    if (++count == kRowsBetweenSpacers) {
      if (row != block.lastrow) out.put_lines(kSpacerRow);
      count = 0;
    }
  }
  out.put_lines(kBlockEnd);
}

}  // namespace

bool write_tex_document(const NumberTable& im, int16_t tableno, const std::string& date,
                        const ChunkSink& sink) {
  const NumberTexts texts = make_number_texts();
  ChunkedOutput out{sink, {}};
  out.buffer.reserve(kChunkSize + kChunkSize / 8);
  out.put_lines(strprintf("%s%d%s%s%s\n", "\\headline={\\centerline{\\rm TABLE ", tableno,
                          " \\hskip.5in ", date.c_str(), "}}"));
  out.put_lines(strprintf("%s%s\n", "\\vsize 9.65in  \\voffset -.3in ",
                          "\\hsize7.5in \\hoffset-.5in"));
  int last = static_cast<int>(im.size()) - 1;
  int lprow = last / kBlockRows + 1;
  int lpcol = last / kBlockColumns + 1;
  for (int prow = 1; prow <= lprow && out.ok; ++prow) {
    for (int pcol = 1; pcol <= lpcol && out.ok; ++pcol) {
      Block block;
      block.firstrow = (prow - 1) * kBlockRows;
      block.lastrow = prow * kBlockRows - 1;
      block.firstcol = (pcol - 1) * kBlockColumns;
      block.lastcol = pcol * kBlockColumns - 1;
      put_block(out, im, texts, block);
      out.flush_when_full();
    }
  }
  out.put_lines(kDocumentEnd);
  out.flush();
  return out.ok;
}
