#ifndef LSP_PROTOCOL_H_
#define LSP_PROTOCOL_H_

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "lsp/editor_text.h"

// The JSON-RPC 2.0 messages of the language server protocol (3.17) that
// the server sends, and its positions.

using Json = nlohmann::json;

// The protocol's error codes.
namespace rpc_error {
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
}  // namespace rpc_error

Json response(const Json& id, Json result);
Json error_response(const Json& id, int code, std::string message);
Json notification(std::string method, Json params);

// The protocol's position of byte `byte` of line `line` (from 0).
Json position(const TextLines& lines, int line, std::size_t byte, bool latin1);

// A position the client sends, as a line and a byte offset within it.
struct BytePosition {
  int line = 0;
  std::size_t byte = 0;
};
BytePosition byte_position(const TextLines& lines, const Json& position, bool latin1);

#endif  // LSP_PROTOCOL_H_
