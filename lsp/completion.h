#ifndef LSP_COMPLETION_H_
#define LSP_COMPLETION_H_

#include "lsp/document.h"
#include "lsp/protocol.h"

// textDocument/completion in a reference file, where a form number goes:
// after the "\+" of an entry line, or after its first "&". The forms of
// forms.tex with their names, or without that file the form numbers up to
// the largest one read. An empty list elsewhere.
Json completion_items(const Document& document, const BytePosition& at, const FormsFile* forms);

#endif  // LSP_COMPLETION_H_
