#include "tabset/tex_document.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/crlf.h"
#include "common/printf.h"
#include "common/tables.h"

namespace {

constexpr int kBlockRows = 48;
constexpr int kBlockColumns = 25;
constexpr int kRowsBetweenSpacers = 6;
constexpr int kLargestShown = kMaxForms - 1;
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
constexpr std::string_view kRowEnd = "\\cr\r\n";

// How a row label, a column number or a table entry is written: 0 to 9 with
// "%1d", 10 to 99 with "%2d", 100 to 999 with "%3d"; any other value writes
// nothing. The row lines are the bulk of the document, so each text is made
// once, also with the ampersand before it that opens a cell, and copied as a
// whole.
constexpr size_t kPieceSize = 1 + kFormDigits;

struct Piece {
  std::array<char, kPieceSize> bytes{};
  uint32_t size = 0;
};

Piece make_piece(std::string_view text) {
  Piece piece;
  text.copy(piece.bytes.data(), piece.bytes.size());
  piece.size = static_cast<uint32_t>(text.size());
  return piece;
}

struct NumberTexts {
  std::array<Piece, kLargestShown + 1> plain;
  std::array<Piece, kLargestShown + 1> cell;
  Piece empty_cell = make_piece("&");
  Piece beyond_last = make_piece("&-");
};

NumberTexts make_number_texts() {
  NumberTexts texts;
  for (int value = 0; value <= kLargestShown; ++value) {
    const char* format = value < 10 ? "%1d" : value < 100 ? "%2d" : "%3d";
    std::string text = strprintf(format, value);
    texts.plain[value] = make_piece(text);
    texts.cell[value] = make_piece("&" + text);
  }
  return texts;
}

Piece plain_text(const NumberTexts& texts, int value) {
  if (value < 0 || value > kLargestShown) return {};
  return texts.plain[value];
}

const Piece& cell_text(const NumberTexts& texts, int value) {
  if (value < 0 || value > kLargestShown) return texts.empty_cell;
  return texts.cell[value];
}

// Gathers the document and hands it on a chunk at a time. The buffer is
// kept larger than it needs to be, so that a whole row line can be copied in
// without a test for each piece.
struct ChunkedOutput {
  const ChunkSink& sink;
  std::string buffer;
  size_t used = 0;
  bool ok = true;

  // Room for `size` more bytes at `used`.
  char* room(size_t size) {
    if (used + size > buffer.size()) buffer.resize(std::max(buffer.size() * 2, used + size));
    return buffer.data() + used;
  }
  void put(std::string_view bytes) {
    bytes.copy(room(bytes.size()), bytes.size());
    used += bytes.size();
  }
  void put_lines(std::string_view text) { put(to_crlf(text)); }
  void flush() {
    if (ok && used > 0) ok = sink(std::string_view(buffer.data(), used));
    used = 0;
  }
  void flush_when_full() {
    if (used >= kChunkSize) flush();
  }
};

// Copies a piece to `at`; all its bytes go, only `size` of them count.
char* copy_piece(char* at, const Piece& piece) {
  std::memcpy(at, piece.bytes.data(), piece.bytes.size());
  return at + piece.size;
}

struct Block {
  int firstrow = 0;
  int lastrow = 0;
  int firstcol = 0;
  int lastcol = 0;
};

void put_caption(ChunkedOutput& out, const Block& block) {
  out.put_lines(strprintf("%s%d%s%d%s%s%d%s%d%s\n", "ROWS ", block.firstrow, " TO ", block.lastrow,
                          " \\hskip.5in ", "COLUMNS ", block.firstcol, " TO ", block.lastcol,
                          "\\par"));
}

void put_header_row(ChunkedOutput& out, const NumberTexts& texts, const Block& block) {
  out.put("&");
  for (int col = block.firstcol; col <= block.lastcol; ++col) {
    const Piece& number = cell_text(texts, col);
    out.put(std::string_view(number.bytes.data(), number.size));
  }
  out.put(kRowEnd);
}

// A row line: the label, the empty rule cell, then each entry, or "-" where
// the row or the column lies beyond `last`.
void put_row(ChunkedOutput& out, const NumberTable& table, const NumberTexts& texts,
             const Block& block, int row) {
  int last = static_cast<int>(table.size()) - 1;
  int lastshown = row <= last ? std::min(block.lastcol, last) : block.firstcol - 1;
  // The label, "&", a whole piece for each of the columns, the row end.
  char* start = out.room(kPieceSize + 1 + kPieceSize * kBlockColumns + kRowEnd.size());
  char* at = copy_piece(start, plain_text(texts, row));
  *at++ = '&';
  // Writing through `at` may touch anything as far as the compiler knows, so
  // the row and the texts are held in locals.
  const int16_t* entries = row <= last ? table[row].data() : nullptr;
  const Piece* cells = texts.cell.data();
  const Piece beyond = texts.beyond_last;
  const Piece empty = texts.empty_cell;
  int col = block.firstcol;
  for (; col <= lastshown; ++col) {
    int e = entries[col];
    at = copy_piece(at, e >= 0 && e <= kLargestShown ? cells[e] : empty);
  }
  for (; col <= block.lastcol; ++col) at = copy_piece(at, beyond);
  at = std::copy(kRowEnd.begin(), kRowEnd.end(), at);
  out.used += static_cast<size_t>(at - start);
}

void put_block(ChunkedOutput& out, const NumberTable& table, const NumberTexts& texts,
               const Block& block) {
  put_caption(out, block);
  out.put_lines(kAlignmentStart);
  put_header_row(out, texts, block);
  out.put_lines(kWidthsRow);
  // A spacer row after every sixth row sets the rows off in groups of six;
  // none closes the block.
  int count = 0;
  for (int row = block.firstrow; row <= block.lastrow; ++row) {
    put_row(out, table, texts, block, row);
    if (++count == kRowsBetweenSpacers) {
      if (row != block.lastrow) out.put_lines(kSpacerRow);
      count = 0;
    }
  }
  out.put_lines(kBlockEnd);
}

}  // namespace

bool write_tex_document(const NumberTable& table, int16_t tableno, const std::string& date,
                        const ChunkSink& sink) {
  const NumberTexts texts = make_number_texts();
  ChunkedOutput out{sink, std::string(kChunkSize + kChunkSize / 8, '\0')};
  out.put_lines(strprintf("%s%d%s%s%s\n", "\\headline={\\centerline{\\rm TABLE ", tableno,
                          " \\hskip.5in ", date.c_str(), "}}"));
  out.put_lines(
      strprintf("%s%s\n", "\\vsize 9.65in  \\voffset -.3in ", "\\hsize7.5in \\hoffset-.5in"));
  int last = static_cast<int>(table.size()) - 1;
  int lprow = last / kBlockRows + 1;
  int lpcol = last / kBlockColumns + 1;
  for (int prow = 1; prow <= lprow && out.ok; ++prow) {
    for (int pcol = 1; pcol <= lpcol && out.ok; ++pcol) {
      Block block;
      block.firstrow = (prow - 1) * kBlockRows;
      block.lastrow = prow * kBlockRows - 1;
      block.firstcol = (pcol - 1) * kBlockColumns;
      block.lastcol = pcol * kBlockColumns - 1;
      put_block(out, table, texts, block);
      out.flush_when_full();
    }
  }
  out.put_lines(kDocumentEnd);
  out.flush();
  return out.ok;
}
