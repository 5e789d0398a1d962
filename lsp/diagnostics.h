#ifndef LSP_DIAGNOSTICS_H_
#define LSP_DIAGNOSTICS_H_

#include <optional>
#include <string>

#include "lsp/document.h"

// The textDocument/publishDiagnostics notification for a document, as the
// JSON text of the message: for a reference file the diagnostics of
// tabfill --check, each with the range it is about and its notes as
// related information; for forms.tex the entries that are not as the
// file's format states. With the document's version when the editor gave
// one.
std::string publish_diagnostics_message(const Document& document, std::optional<int> version);

#endif  // LSP_DIAGNOSTICS_H_
