#ifndef LSP_DOCUMENT_H_
#define LSP_DOCUMENT_H_

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check_diagnostics.h"
#include "check/check_reading.h"
#include "closure/final_closure.h"
#include "common/forms_file.h"
#include "lsp/editor_text.h"

// An open document, as edited, and what the server has read of it. A
// document named forms.tex is a file of the forms' names and statements;
// any other is a reference file as rfb1.tex is.

enum class DocumentKind { reference, forms };

// A reference file read as tabfill reads it, its entries closed, with the
// diagnostics of --check.
struct ReferenceAnalysis {
  explicit ReferenceAnalysis(ReadReference read_reference)
      : read(std::move(read_reference)), closure(read.table1) {}
  ReadReference read;
  FinalClosure closure;                 // of read.table1
  std::vector<DiagnosticGroup> groups;  // as --check shows them
};

struct Document {
  std::string uri;
  std::filesystem::path path;  // empty for a URI that names no local file
  DocumentKind kind = DocumentKind::reference;
  std::string utf8;  // as the editor holds it
  EditorText text;   // as the programs would read it
  // Read once per version.
  std::shared_ptr<const ReferenceAnalysis> reference;  // for a reference file
  std::shared_ptr<const FormsFile> forms;              // for forms.tex
};

// The document of `uri` with the editor's `utf8` text, read.
Document open_document(std::string uri, std::string_view utf8);

// The local path a "file://" URI names (percent escapes decoded); nothing
// for another scheme or a malformed escape.
std::optional<std::filesystem::path> path_of_uri(std::string_view uri);

// The "file://" URI of an absolute path.
std::string uri_of_path(const std::filesystem::path& path);

// The open documents by URI.
using Documents = std::map<std::string, Document, std::less<>>;

// The forms.tex of the document's data folder (its own folder): the open
// document when there is one, as edited, otherwise the file; nothing when
// there is neither.
struct DataForms {
  std::string uri;
  std::shared_ptr<const FormsFile> forms;
};
std::optional<DataForms> data_forms(const Document& document, const Documents& open);

// The entry of form `form` in forms.tex, or nullptr.
const FormsEntry* forms_entry(const FormsFile& forms, int form);

#endif  // LSP_DOCUMENT_H_
