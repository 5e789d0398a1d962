/*
 * Builds the envelopes of outgoing JSON-RPC messages and converts positions between the protocol's
 * UTF-16 characters and byte offsets within a line.
 */
#include "lsp/protocol.h"

#include <utility>

Json response(const Json& id, Json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Json error_response(const Json& id, int code, std::string message) {
  return {
      {"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::move(message)}}}};
}

Json notification(std::string method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", std::move(method)}, {"params", std::move(params)}};
}

Json position(const TextLines& lines, int line, std::size_t byte, bool latin1) {
  return {{"line", line}, {"character", utf16_units(lines.line(line), byte, latin1)}};
}

BytePosition byte_position(const TextLines& lines, const Json& position, bool latin1) {
  // `at` throws on a missing field; the server answers a request with invalid params then, and
  // leaves a notification unanswered.
  int line = position.at("line").get<int>();
  int character = position.at("character").get<int>();
  return {line, byte_offset(lines.line(line), character, latin1)};
}
