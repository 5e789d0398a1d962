/*
 * Builds the data script as one string: an assignment of a single object literal, whose members
 * are appended one after another in a fixed order. The row count of table 1 is the number of
 * forms, and it bounds which texts and citations get in. The helpers append to that same string,
 * or return a piece that is already script text. The flat number arrays go through a list object
 * that closes its array only when it is destroyed, so what follows an array may be appended only
 * once that object is gone.
 */
#include "site/site_data.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/tex_text.h"
#include "common/utf8.h"
#include "kestan/menu/implication_status.h"
#include "kestan/references.h"
#include "site/site_escape.h"
#include "site/site_tex.h"

namespace {

// Form numbers that no table holds, so that they can be found again in a
// sentence written for them.
constexpr int kMarkN = 100000;
constexpr int kMarkK = 200000;

// kestan's sentence for `code` cut round its two forms: the text before
// "form n", between it and "form k", and after it (line end dropped), so
// that the page can put links in their places.
std::string sentence_pieces(char code) {
  // The sentence must name form n before form k, since the second search starts just past the
  // first match. A sentence such as "form 100000 implies form 200000." gives the pieces "", "
  // implies " and ".".
  std::string sentence = status_sentence(code, kMarkN, kMarkK);
  if (!sentence.empty() && sentence.back() == '\n') sentence.pop_back();
  std::string n = "form " + std::to_string(kMarkN);
  std::string k = "form " + std::to_string(kMarkK);
  std::size_t at_n = sentence.find(n);
  std::size_t at_k = sentence.find(k, at_n + n.size());
  std::string_view s = sentence;
  // The middle piece's length leaves out the first mark: in that sentence the marks stand at 0 and
  // 20 and "form 100000" has 11 characters, so 20 - 0 - 11 = 9 characters remain.
  return "[" + script_string(s.substr(0, at_n)) + ", " +
         script_string(s.substr(at_n + n.size(), at_k - at_n - n.size())) + ", " +
         script_string(s.substr(at_k + k.size())) + "]";
}

// A row of table 1 with every entry that is not a code as "?", so that each
// entry stays one character of the script string.
std::string row_codes(const std::vector<char>& row) {
  std::string codes(row.begin(), row.end());
  for (char& c : codes) {
    if (!is_code(c)) c = '?';
  }
  return codes;
}

// "KEY": {"N": [TeX, HTML], ...} for each form below `forms` with a text.
void append_texts(std::string& script, const char* key, const FormTexts& texts,
                  std::string FormText::*part, int forms) {
  script += std::string("\"") + key + "\": {";
  // Changes to a comma only after an entry is written, so forms skipped at the start leave no
  // stray comma.
  const char* between = "\n";
  for (const auto& [form, text] : texts) {
    const std::string& tex = text.*part;
    if (form >= forms || tex.empty()) continue;
    script += between;
    script += "\"" + std::to_string(form) + "\": [" + script_string(tex) + ", " +
              script_string(tex_html(tex)) + "]";
    between = ",\n";
  }
  script += "\n},\n";
}

// The keys that an entry line and its continuation lines cite, each with
// the name of its page: [[KEY, NAME], ...].
std::string cited_keys(const ReferenceEntry& entry) {
  std::vector<std::string> keys = cited_keys_of(entry);
  std::string list = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A key is skipped when it already stands among the keys before it, so A, B, A gives A, B in
    // the order first cited.
    if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), keys[i]) !=
        keys.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    std::string key = valid_utf8(keys[i]);
    list += (list.size() > 1 ? ", [" : "[") + script_string(readable_tex(key)) + ", " +
            script_string(reference_file_name(key)) + "]";
  }
  return list + "]";
}

std::string readable(std::string_view tex) { return readable_tex(valid_utf8(tex)); }

// With null citations the loop ends at once and an empty object is written, so the member is there
// either way. Each row of the table must have at least as many entries as there are rows.
void append_citations(std::string& script, const CodeTable& table1, const Citations* citations) {
  script += "\"citations\": {";
  const char* separator = "\n";
  int forms = static_cast<int>(table1.size());
  for (int n = 0; citations != nullptr && n < forms; ++n) {
    for (int k = 0; k < forms; ++k) {
      char c = table1[n][k];
      if (!is_referenced(c) || is_fixed_entry(n, k)) continue;
      const ReferenceEntry* entry = citations->find(n, k);
      if (entry == nullptr || entry->code != c) continue;
      std::string more;
      for (std::string_view line : entry->continuations)
        more += (more.empty() ? "" : ", ") + script_string(readable(line));
      script += separator;
      // The blank keeps pairs apart: forms 3 and 45 give "3 45", forms 34 and 5 give "34 5".
      script += "\"" + std::to_string(n) + " " + std::to_string(k) + "\": [" +
                std::to_string(entry->line_number) + ", " + script_string(readable(entry->rest)) +
                ", [" + more + "], " + cited_keys(*entry) + "]";
      separator = ",\n";
    }
  }
  script += "\n},\n";
}

}  // namespace

NumberList::NumberList(std::string& script, const char* key) : script_(script), out_(buffer_) {
  script_ += "\"";
  script_ += key;
  script_ += "\": [";
}

// Flushes what add left in the buffer and closes the array. The script must therefore outlive the
// list, and a comma after the array is left to the caller.
NumberList::~NumberList() {
  script_.append(buffer_, out_);
  script_ += "]";
}

// Commas and line ends go before a number, so the list has no trailing comma. The count runs on
// across flushes: the 33rd number starts a new line.
void NumberList::add(int number) {
  if (count_ > 0) *out_++ = ',';
  if (count_ > 0 && count_ % 32 == 0) *out_++ = '\n';
  // The longest 32-bit int, -2147483648, has 11 characters, so the conversion has room and its
  // error is not checked. With a comma and a line end that makes 13 bytes a number, and the flush
  // after each 1024 numbers keeps within the buffer.
  out_ = std::to_chars(out_, out_ + 11, number).ptr;
  if (++count_ % kBlock == 0) {
    script_.append(buffer_, out_);
    out_ = buffer_;
  }
}

void append_numbers(std::string& script, const char* key, const std::vector<int>& numbers) {
  NumberList list(script, key);
  for (int number : numbers) list.add(number);
}

// The unknown code must stay first: site_data_script leaves out the comma before that code and
// puts one before the others.
const std::vector<CodeStyle>& code_styles() {
  static const std::vector<CodeStyle> styles{
      {code::kUnknown, "#dcdcdc", "unknown"},
      {code::kImplies, "#1b5e20", "implies, referenced"},
      {code::kDerivedImplies, "#7cc47f", "implies, derived"},
      {code::kNotZf, "#a31515", "does not imply in ZF, referenced"},
      {code::kDerivedNotZf, "#f0a0a0", "does not imply in ZF, derived"},
      {code::kNotZf0, "#0d3f8f", "does not imply in ZF^0, referenced"},
      {code::kDerivedNotZf0, "#94c4ee", "does not imply in ZF^0, derived"},
      {code::kOpen, "#f28c00", "open question, referenced"},
  };
  return styles;
}

std::string site_data_script(const CodeTable& table1, const Citations* citations,
                             const SiteOrder& order, const FormTexts& texts) {
  std::size_t forms = table1.size();
  std::string script;
  // An estimate for table 1, the texts and citations growing the string further: 1000 forms
  // reserve 1000 * 1008 + 4096 = 1012096 bytes.
  script.reserve(forms * (forms + 8) + 4096);
  script += "// Written by kestan site: the database for the pages' scripts.\n";
  script += "window.KESTAN_DATA = {\n";
  script += "\"last\": " + std::to_string(static_cast<int>(forms) - 1) + ",\n";
  script += "\"references\": " + std::string(citations != nullptr ? "true" : "false") + ",\n";
  // Also false when there are no citations, so "stale" has a meaning only beside "references".
  bool stale = citations != nullptr && citations->stale_entry().has_value();
  script += "\"stale\": " + std::string(stale ? "true" : "false") + ",\n";
  script += "\"table1\": [";
  for (std::size_t n = 0; n < forms; ++n) {
    script += n == 0 ? "\n" : ",\n";
    script += script_string(row_codes(table1[n]));
  }
  script += "\n],\n";
  append_citations(script, table1, citations);
  append_texts(script, "names", texts, &FormText::name, static_cast<int>(forms));
  append_texts(script, "statements", texts, &FormText::statement, static_cast<int>(forms));
  std::string sentences, names, colours;
  for (const CodeStyle& style : code_styles()) {
    const char* separator = style.code == code::kUnknown ? "\n" : ",\n";
    // The code is a char, so it is appended as the character itself and not as a number.
    std::string key = std::string("\"") + style.code + "\": ";
    sentences += separator + key + sentence_pieces(style.code);
    names += separator + key + script_string(style.name);
    colours += separator + key + script_string(style.colour);
  }
  script += "\"sentences\": {" + sentences + "\n},\n";
  script += "\"code_names\": {" + names + "\n},\n";
  script += "\"colours\": {" + colours + "\n},\n";
  script += "\"other_colour\": " + script_string(kNoCodeColour) + ",\n";
  append_numbers(script, "classes", order.class_of);
  script += ",\n";
  std::vector<int> covers;
  for (const DiagramEdge& edge : order.covers.edges) {
    // Three numbers an edge, to be read back in threes: a referenced edge from 4 to 7 adds 4, 7,
    // 1.
    covers.insert(covers.end(), {edge.from, edge.to, edge.referenced ? 1 : 0});
  }
  append_numbers(script, "covers", covers);
  script += ",\n";
  append_numbers(script, "order", order.forms);
  script += "\n";
  script += "};\n";
  return script;
}
