/*
 * Finds the entry under a position by comparing lines first and pieces second, then tells its two
 * form numbers apart by their spans. The result points into the reading passed in, which must
 * outlive it.
 */
#include "lsp/entry_at.h"

#include "common/reference_entries.h"

namespace {

// Columns count from 1 and both ends belong to the span; a start of 0 or less holds nothing.
bool holds(const Span& span, int column) {
  return span.column > 0 && span.column <= column && column <= span.end_column;
}

}  // namespace

EntryAt entry_at(const ReadReference& read, int line, std::size_t byte) {
  const int column = static_cast<int>(byte) + 1;
  const PlacedEntry* found = nullptr;
  for (const PlacedEntry& entry : read.entries) {
    if (entry.line != line + 1) continue;
    // Pieces of a long line are each kReferencePieceLength bytes.
    int piece = (entry.whole.column - 1) / static_cast<int>(kReferencePieceLength);
    // The line's first entry is taken provisionally, and an entry in the position's own piece
    // replaces it.
    if (!found || piece == (column - 1) / static_cast<int>(kReferencePieceLength)) found = &entry;
  }
  if (!found) return {};
  if (holds(found->row_span, column)) return {found, EntryField::row};
  if (holds(found->col_span, column)) return {found, EntryField::col};
  return {found, EntryField::rest};
}
