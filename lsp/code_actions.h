#ifndef LSP_CODE_ACTIONS_H_
#define LSP_CODE_ACTIONS_H_

#include "lsp/document.h"
#include "lsp/protocol.h"

// textDocument/codeAction in a reference file, for the entry lines from
// line `first` to line `last` (from 0): removing a line that a fixed entry
// replaces, and a line that gives a pair the same code as an earlier line.
Json code_actions(const Document& document, int first, int last);

#endif  // LSP_CODE_ACTIONS_H_
