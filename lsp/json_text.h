#ifndef LSP_JSON_TEXT_H_
#define LSP_JSON_TEXT_H_

#include <string>
#include <string_view>

// JSON text written straight into a string, for the one message that can
// be megabytes: the diagnostics of a long file, whose notes each name a
// place. Built as a tree first it would cost many times what --check costs.

// Appends `text` as a JSON string: quoted, with '"', '\' and control
// characters escaped, and bytes that are no UTF-8 replaced by U+FFFD.
void append_json_string(std::string& out, std::string_view text);

// Appends "\"key\":".
void append_json_key(std::string& out, std::string_view key);

#endif  // LSP_JSON_TEXT_H_
