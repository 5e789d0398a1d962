#ifndef TABSET_TEX_DOCUMENT_H_
#define TABSET_TEX_DOCUMENT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/tables.h"

// Takes the next piece of the document; false on a write error.
using ChunkSink = std::function<bool(std::string_view)>;

// Writes the plain TeX document that typesets `table` (last + 1 rows of last + 1
// entries) in blocks of 48 rows by 25 columns, one block to a page, under the
// headline "TABLE `tableno`" and `date`. Line ends are CR LF. The document is
// handed to `sink` in pieces of about a megabyte; returns false as soon as
// the sink fails.
bool write_tex_document(const NumberTable& table, int16_t tableno, const std::string& date,
                        const ChunkSink& sink);

#endif  // TABSET_TEX_DOCUMENT_H_
