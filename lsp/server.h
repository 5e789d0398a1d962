#ifndef LSP_SERVER_H_
#define LSP_SERVER_H_

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document.h"
#include "lsp/protocol.h"

// tabfill --lsp: a language server for the reference files and forms.tex
// (JSON-RPC 2.0 over the base protocol, LSP 3.17, full document sync). The
// data folder of a document is its own folder.

class LanguageServer {
 public:
  // The messages to send for one message body as read, each as the JSON
  // text of its body.
  std::vector<std::string> handle(std::string_view body);
  // Whether "exit" came, and the status it ends with: 0 after "shutdown",
  // 1 without.
  std::optional<int> exit_status() const { return exit_status_; }

 private:
  // The result of a request; nothing for an unknown method.
  std::optional<Json> request(const std::string& method, const Json& params);
  void notified(const std::string& method, const Json& params, std::vector<std::string>& out);
  const Document* document(const Json& params) const;

  bool initialized_ = false;
  bool shut_down_ = false;
  std::optional<int> exit_status_;
  Documents documents_;
};

// Serves the messages of `in` on `out` until "exit" or the end of the
// input. Returns the exit status: 0 for "exit" after "shutdown", 1
// otherwise.
int run_language_server(std::istream& in, std::ostream& out);

#endif  // LSP_SERVER_H_
