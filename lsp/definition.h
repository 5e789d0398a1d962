#ifndef LSP_DEFINITION_H_
#define LSP_DEFINITION_H_

#include <optional>

#include "lsp/document.h"
#include "lsp/protocol.h"

// textDocument/definition in a reference file: on a form number its entry
// in forms.tex; on the line of a diagnostic, the lines its notes name.
// Locations as an array, empty when there are none.
Json definition_result(const Document& document, const BytePosition& at,
                       const std::optional<DataForms>& forms);

#endif  // LSP_DEFINITION_H_
