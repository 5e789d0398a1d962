/*
 * Runs the language server: a loop reads framed messages, hands each body to `handle`, writes what
 * comes back and stops once an exit status is set or the input ends. `handle` checks the envelope
 * first and then splits on the id: with a valid one, exactly one answer goes out; without one,
 * `notified` may add diagnostics but no error. The open documents are the state both sides share:
 * notifications open, change and close them, and requests look them up by URI. Requests other than
 * "initialize" are refused until it has come, and all are refused after "shutdown".
 */
#include "lsp/server.h"

#include <exception>
#include <utility>

#include "common/version.h"
#include "lsp/code_actions.h"
#include "lsp/completion.h"
#include "lsp/definition.h"
#include "lsp/diagnostics.h"
#include "lsp/hover.h"
#include "lsp/message_stream.h"

namespace {

// The protocol's full document sync.
constexpr int kFullSync = 1;

Json capabilities() {
  return {{"positionEncoding", "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", kFullSync}}},
          {"hoverProvider", true},
          {"definitionProvider", true},
          {"codeActionProvider", true},
          {"completionProvider", {{"triggerCharacters", {"+", "&"}}}}};
}

// An empty result of each request on a document never opened.
Json empty_result(const std::string& method) {
  // Hover has a single result, so null stands for none; the other three requests answer with
  // lists.
  if (method == "textDocument/hover") return nullptr;
  return Json::array();
}

// Asked before the parameters are looked at, so that an unknown method is reported as such and not
// as invalid parameters.
bool is_document_request(const std::string& method) {
  return method == "textDocument/hover" || method == "textDocument/definition" ||
         method == "textDocument/codeAction" || method == "textDocument/completion";
}

// `utf8` with the change applied: a whole text, or a range replaced.
std::string changed(const std::string& utf8, const Json& change) {
  std::string text = change.at("text").get<std::string>();
  if (!change.contains("range")) return text;
  // The lines are split anew for each change, because a range counts in the text that the changes
  // before it left.
  TextLines lines(utf8);
  const Json& range = change.at("range");
  BytePosition from = byte_position(lines, range.at("start"), false);
  BytePosition to = byte_position(lines, range.at("end"), false);
  // A byte offset past the end of its line is cut to the line's length, so the range cannot run on
  // into the next line.
  std::size_t start = lines.start(from.line) + std::min(from.byte, lines.line(from.line).size());
  std::size_t end = lines.start(to.line) + std::min(to.byte, lines.line(to.line).size());
  // Equal ends pass: they make a pure insertion.
  if (end < start) throw std::invalid_argument("range ends before it starts");
  return utf8.substr(0, start) + text + utf8.substr(end);
}

// By default `dump` throws on bytes that are not UTF-8; here they are replaced, so a message can
// always be written.
std::string dumped(const Json& message) {
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::vector<std::string> LanguageServer::handle(std::string_view body) {
  std::vector<std::string> out;
  // With exceptions turned off, a failed parse gives a discarded value, tested next.
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    out.push_back(
        dumped(error_response(nullptr, rpc_error::kParseError, "the message is not JSON")));
    return out;
  }
  if (!message.is_object()) {
    out.push_back(
        dumped(error_response(nullptr, rpc_error::kInvalidRequest, "not a request object")));
    return out;
  }
  // A pointer, so that a missing id (a notification) stays distinct from an id that is present but
  // null, which is refused below.
  const Json* id = message.contains("id") ? &message["id"] : nullptr;
  bool good_id = id && (id->is_number_integer() || id->is_string());
  Json answer_id = good_id ? *id : Json(nullptr);
  auto method = message.find("method");
  if (method == message.end() || !method->is_string()) {
    // A response to a request of the server's: it sends none, so nothing
    // waits for one.
    if (message.contains("result") || message.contains("error")) return out;
    out.push_back(dumped(error_response(answer_id, rpc_error::kInvalidRequest, "no method")));
    return out;
  }
  if (id && !good_id) {
    out.push_back(dumped(
        error_response(nullptr, rpc_error::kInvalidRequest, "the id is no number or string")));
    return out;
  }
  const std::string name = method->get<std::string>();
  Json params = message.contains("params") ? message["params"] : Json::object();
  if (!id) {
    try {
      notified(name, params, out);
    } catch (const std::exception&) {
      // A notification is never answered; one with bad parameters changes
      // nothing.
    }
    return out;
  }
  // "initialize" alone passes before initialization. The order matters: before it, even "shutdown"
  // gets the not-initialized error and leaves `shut_down_` unset.
  if (!initialized_ && name != "initialize") {
    out.push_back(dumped(error_response(answer_id, rpc_error::kServerNotInitialized,
                                        "the server is not initialized")));
  } else if (shut_down_) {
    out.push_back(dumped(
        error_response(answer_id, rpc_error::kInvalidRequest, "the server is shutting down")));
  } else {
    try {
      // An empty optional means an unknown method; a JSON null inside it is a real result, as for
      // "shutdown". Anything thrown while the parameters are read ends up as invalid params in the
      // handler below.
      if (std::optional<Json> result = request(name, params)) {
        out.push_back(dumped(response(answer_id, std::move(*result))));
      } else {
        out.push_back(
            dumped(error_response(answer_id, rpc_error::kMethodNotFound, "no method " + name)));
      }
    } catch (const std::exception& e) {
      out.push_back(dumped(error_response(answer_id, rpc_error::kInvalidParams,
                                          std::string("invalid params: ") + e.what())));
    }
  }
  return out;
}

// Null for a document that is not open; throws when the parameters name no URI. The pointer leads
// into `documents_`, so it must not be kept past a close of that document.
const Document* LanguageServer::document(const Json& params) const {
  const std::string& uri = params.at("textDocument").at("uri").get_ref<const std::string&>();
  auto found = documents_.find(uri);
  return found == documents_.end() ? nullptr : &found->second;
}

std::optional<Json> LanguageServer::request(const std::string& method, const Json& params) {
  if (method == "initialize") {
    initialized_ = true;
    return Json{{"capabilities", capabilities()},
                {"serverInfo", {{"name", "tabfill"}, {"version", std::string(kToolkitVersion)}}}};
  }
  if (method == "shutdown") {
    shut_down_ = true;
    return Json(nullptr);
  }
  if (!is_document_request(method)) return std::nullopt;
  const Document* doc = document(params);
  if (!doc) return empty_result(method);
  if (method == "textDocument/codeAction") {
    const Json& range = params.at("range");
    return code_actions(*doc, range.at("start").at("line").get<int>(),
                        range.at("end").at("line").get<int>());
  }
  // The position is resolved against the document's own bytes, not its UTF-8 text, and the Latin-1
  // flag says how those bytes count as UTF-16 units.
  BytePosition at =
      byte_position(TextLines(doc->text.bytes), params.at("position"), doc->text.latin1);
  std::optional<DataForms> forms = data_forms(*doc, documents_);
  // Borrowed from `forms`, which therefore has to live until the handlers below return.
  const FormsFile* forms_file = forms ? forms->forms.get() : nullptr;
  if (method == "textDocument/hover") return hover_result(*doc, at, forms_file);
  if (method == "textDocument/definition") return definition_result(*doc, at, forms);
  return completion_items(*doc, at, forms_file);
}

void LanguageServer::notified(const std::string& method, const Json& params,
                              std::vector<std::string>& out) {
  // Handled before the initialization check, so that "exit" ends the server even when "initialize"
  // never came.
  if (method == "exit") {
    exit_status_ = shut_down_ ? 0 : 1;
    return;
  }
  if (!initialized_) return;
  if (method == "textDocument/didOpen") {
    const Json& item = params.at("textDocument");
    std::string uri = item.at("uri").get<std::string>();
    Document doc = open_document(uri, item.at("text").get<std::string>());
    std::optional<int> version;
    if (item.contains("version")) version = item["version"].get<int>();
    // The message is built first because the next line moves the document into the map. Opening a
    // URI again replaces the document held there.
    out.push_back(publish_diagnostics_message(doc, version));
    documents_.insert_or_assign(uri, std::move(doc));
  } else if (method == "textDocument/didChange") {
    const Json& item = params.at("textDocument");
    auto found = documents_.find(item.at("uri").get_ref<const std::string&>());
    if (found == documents_.end()) return;
    std::string text = std::move(found->second.utf8);  // replaced below
    // Changes apply in order, each to the result of the one before; one without a range replaces
    // the whole text.
    for (const Json& change : params.at("contentChanges")) text = changed(text, change);
    found->second = open_document(found->first, text);
    std::optional<int> version;
    if (item.contains("version") && item["version"].is_number_integer())
      version = item["version"].get<int>();
    out.push_back(publish_diagnostics_message(found->second, version));
  } else if (method == "textDocument/didClose") {
    auto found = documents_.find(params.at("textDocument").at("uri").get_ref<const std::string&>());
    if (found == documents_.end()) return;
    // The empty list clears what the client still shows for the file. It is built before the erase
    // because `found->first` is gone afterwards.
    out.push_back(dumped(notification("textDocument/publishDiagnostics",
                                      {{"uri", found->first}, {"diagnostics", Json::array()}})));
    documents_.erase(found);
  }
  // Every other notification ("initialized", "didSave", "$/..." and the
  // rest) needs nothing.
}

int run_language_server(std::istream& in, std::ostream& out) {
  LanguageServer server;
  for (;;) {
    ReadMessage message = read_message(in);
    // Input that ends without "exit" counts as a failure, even after "shutdown".
    if (message.kind == ReadMessage::Kind::end) return 1;
    std::vector<std::string> answers;
    if (message.kind == ReadMessage::Kind::malformed) {
      // No id could be read, so the error carries null. The loop goes on, since the reader already
      // stands at the next message.
      answers.push_back(dumped(error_response(nullptr, rpc_error::kParseError, message.why)));
    } else {
      answers = server.handle(message.body);
    }
    // Answers are written before the status is checked, so nothing already produced is lost on the
    // way out.
    for (const std::string& answer : answers) write_message(out, answer);
    if (std::optional<int> status = server.exit_status()) return *status;
  }
}
