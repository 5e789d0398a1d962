#ifndef LSP_ENTRY_AT_H_
#define LSP_ENTRY_AT_H_

#include <cstddef>

#include "check/check_reading.h"

// Which entry of a reference file a position stands on, and in which part.

enum class EntryField { row, col, rest };

struct EntryAt {
  const PlacedEntry* entry = nullptr;  // nullptr: no entry on the line
  EntryField field = EntryField::rest;
};

// The entry of line `line` (from 0) whose piece holds byte `byte`, or the
// line's first entry; and whether the byte is in its first form number,
// its second, or elsewhere.
EntryAt entry_at(const ReadReference& read, int line, std::size_t byte);

#endif  // LSP_ENTRY_AT_H_
