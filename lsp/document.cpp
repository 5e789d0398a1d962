/*
 * Builds the read form of a document from the editor's text and finds the forms file that belongs
 * to it. Opening a document settles its path and kind first, since the kind decides how the text
 * is converted and parsed. The results sit behind shared pointers to const, so copies of a
 * document and the looked-up forms share one reading. The URI functions convert in both directions
 * and work on bytes, not characters.
 */
#include "lsp/document.h"

#include <utility>

#include "check/check.h"
#include "common/regular_file.h"

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The characters a path keeps unescaped in a URI.
bool is_unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

Document open_document(std::string uri, std::string_view utf8) {
  Document document;
  document.uri = std::move(uri);
  if (std::optional<std::filesystem::path> path = path_of_uri(document.uri)) document.path = *path;
  // Without a local path the URI itself is taken as a path, so its last part still decides the
  // kind.
  std::filesystem::path named =
      document.path.empty() ? std::filesystem::path(document.uri) : document.path;
  if (named.filename() == kFormsFile) document.kind = DocumentKind::forms;
  document.utf8 = std::string(utf8);
  if (document.kind == DocumentKind::forms) {
    document.text = {std::string(utf8), false};
    document.forms = std::make_shared<const FormsFile>(read_forms_file(document.text.bytes));
  } else {
    document.text = reference_bytes(utf8);
    // The constructor also closes the entries, which check_diagnostics needs beside the reading.
    // The pointer is to non-const until the groups are filled in.
    auto analysis = std::make_shared<ReferenceAnalysis>(read_reference(document.text.bytes));
    analysis->groups =
        shown_groups(check_diagnostics(analysis->read, analysis->closure, false), std::nullopt);
    document.reference = std::move(analysis);
  }
  return document;
}

std::optional<std::filesystem::path> path_of_uri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // "file://host/path": only the local host is taken.
  if (uri.starts_with("localhost/")) uri.remove_prefix(9);
  // Of "localhost/" just the 9 letters were removed, so its slash is still there to pass this
  // test. Another host name fails it.
  if (!uri.starts_with('/')) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // Both digits must exist: in "/a%20b" the "%" is at 2 and the last digit at 4, within the size
    // of 6. The digits 2 and 0 give 32, a space, and the loop goes on at "b".
    if (i + 2 >= uri.size()) return std::nullopt;
    int high = hex_value(uri[i + 1]), low = hex_value(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return std::filesystem::path(path);
}

std::string uri_of_path(const std::filesystem::path& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char c : path.string()) {
    // Unsigned, so that a byte of 0x80 or more gives indexes from 0 to 15 below: 0xC3 becomes
    // "%C3".
    auto byte = static_cast<unsigned char>(c);
    if (is_unreserved(byte)) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri;
}

std::optional<DataForms> data_forms(const Document& document, const Documents& open) {
  if (document.path.empty()) return std::nullopt;
  std::filesystem::path file = document.path.parent_path() / kFormsFile;
  std::string uri = uri_of_path(file);
  // Paths are compared, not URIs, since two URIs can escape the same path differently. The open
  // document comes before the file so that unsaved edits count.
  for (const auto& [other_uri, other] : open) {
    if (other.kind == DocumentKind::forms && other.path == file) return DataForms{uri, other.forms};
  }
  FileText text = read_regular_file(file);
  if (text.status != OpenStatus::opened) return std::nullopt;
  return DataForms{uri, std::make_shared<const FormsFile>(read_forms_file(text.bytes))};
}

// The first entry without a fault wins when a form is given twice. The pointer leads into `forms`
// and is valid no longer than its entries are.
const FormsEntry* forms_entry(const FormsFile& forms, int form) {
  for (const FormsEntry& entry : forms.entries) {
    if (entry.form == form && entry.fault == FormsFault::none) return &entry;
  }
  return nullptr;
}
