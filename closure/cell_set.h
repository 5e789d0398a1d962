/*
 * Keeps each cell (x, y) in a row copy and a column copy, so that either line reads as one run of
 * words. Both add and remove write the two copies through put and take, which also keep the
 * summaries in step: a line's mask has a bit for each word that is not zero, and rows_with_ or
 * cols_with_ a bit for each line whose mask is not zero. A reader can thus pass over empty lines
 * first and empty words next.
 */
#ifndef CLOSURE_CELL_SET_H_
#define CLOSURE_CELL_SET_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "closure/bit_rows.h"

// A set of cells held twice, as one bit row per row and one per column,
// with the words of each that hold any cell, and the rows and the columns
// that hold any.
class CellSet {
 public:
  explicit CellSet(int forms)
      : words_(bit_rows::words_for(static_cast<size_t>(forms))),
        rows_(static_cast<size_t>(forms) * words_, 0),
        cols_(static_cast<size_t>(forms) * words_, 0),
        row_masks_(static_cast<size_t>(forms), 0),
        col_masks_(static_cast<size_t>(forms), 0),
        rows_with_(words_, 0),
        cols_with_(words_, 0) {}

  const bit_rows::Word* row(int x) const { return &rows_[at(x)]; }
  const bit_rows::Word* col(int y) const { return &cols_[at(y)]; }
  bit_rows::WordMask row_mask(int x) const { return row_masks_[static_cast<size_t>(x)]; }
  bit_rows::WordMask col_mask(int y) const { return col_masks_[static_cast<size_t>(y)]; }
  const bit_rows::Word* rows_with() const { return rows_with_.data(); }
  const bit_rows::Word* cols_with() const { return cols_with_.data(); }
  bool has(int x, int y) const { return bit_rows::has(row(x), y); }

  // Makes an empty set the cells of `rows`, one bit row per row.
  void assign(std::vector<bit_rows::Word> rows) {
    // The summaries below only gain bits, so a set that already had cells would keep stale ones.
    // `rows` must hold forms times words_ words, and pointers taken from row() before this call
    // must not be used after it.
    rows_ = std::move(rows);
    int forms = static_cast<int>(row_masks_.size());
    bit_rows::transpose(rows_.data(), cols_.data(), forms, words_);
    for (int f = 0; f < forms; ++f) {
      row_masks_[static_cast<size_t>(f)] = bit_rows::mask_of(row(f), words_);
      col_masks_[static_cast<size_t>(f)] = bit_rows::mask_of(col(f), words_);
      if (row_mask(f) != 0) bit_rows::add(rows_with_.data(), f);
      if (col_mask(f) != 0) bit_rows::add(cols_with_.data(), f);
    }
  }

  void add(int x, int y) {
    put(&rows_[at(x)], row_masks_[static_cast<size_t>(x)], rows_with_.data(), x, y);
    put(&cols_[at(y)], col_masks_[static_cast<size_t>(y)], cols_with_.data(), y, x);
  }
  void remove(int x, int y) {
    take(&rows_[at(x)], row_masks_[static_cast<size_t>(x)], rows_with_.data(), x, y);
    take(&cols_[at(y)], col_masks_[static_cast<size_t>(y)], cols_with_.data(), y, x);
  }

 private:
  size_t at(int form) const { return static_cast<size_t>(form) * words_; }
  static void put(bit_rows::Word* line, bit_rows::WordMask& mask, bit_rows::Word* with, int which,
                  int form) {
    // Tested before the mask gains its bit: zero here means that the line was empty and has yet to
    // enter `with`.
    if (mask == 0) bit_rows::add(with, which);
    bit_rows::add(line, form);
    // Form kWordBits + 3 lies in word 1 and sets bit 1, so a WordMask needs at least words_ bits.
    mask |= bit_rows::WordMask{1} << (form / bit_rows::kWordBits);
  }
  static void take(bit_rows::Word* line, bit_rows::WordMask& mask, bit_rows::Word* with, int which,
                   int form) {
    bit_rows::remove(line, form);
    // Other cells may share the word, so its mask bit goes only when the whole word is zero.
    if (line[form / bit_rows::kWordBits] == 0)
      mask &= ~(bit_rows::WordMask{1} << (form / bit_rows::kWordBits));
    if (mask == 0) bit_rows::remove(with, which);
  }

  // Declared first, as the sizes of the vectors below are computed from it during construction.
  size_t words_;
  std::vector<bit_rows::Word> rows_;
  std::vector<bit_rows::Word> cols_;
  std::vector<bit_rows::WordMask> row_masks_;
  std::vector<bit_rows::WordMask> col_masks_;
  std::vector<bit_rows::Word> rows_with_;
  std::vector<bit_rows::Word> cols_with_;
};

#endif  // CLOSURE_CELL_SET_H_
