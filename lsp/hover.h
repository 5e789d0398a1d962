#ifndef LSP_HOVER_H_
#define LSP_HOVER_H_

#include <optional>
#include <string>

#include "lsp/document.h"
#include "lsp/protocol.h"

// textDocument/hover on an entry line of a reference file. On its first or
// second form number: that form's name and statement from forms.tex. Else
// where: the pair's status after the closure, what the line adds (the pairs
// it settles that the other lines do not, counted, the first few listed)
// and both forms' names.

// The hover text; nothing on a line that is no entry.
std::optional<std::string> hover_text(const Document& document, const BytePosition& at,
                                      const FormsFile* forms);

// The result of the request: {"contents": ...} or null.
Json hover_result(const Document& document, const BytePosition& at, const FormsFile* forms);

#endif  // LSP_HOVER_H_
