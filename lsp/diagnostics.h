#ifndef LSP_DIAGNOSTICS_H_
#define LSP_DIAGNOSTICS_H_

#include "lsp/document.h"
#include "lsp/protocol.h"

// The parameters of textDocument/publishDiagnostics for a document: for a
// reference file the diagnostics of tabfill --check, each with the range it
// is about and its notes as related information; for forms.tex the entries
// that are not as the file's format states.
Json publish_diagnostics_params(const Document& document);

#endif  // LSP_DIAGNOSTICS_H_
