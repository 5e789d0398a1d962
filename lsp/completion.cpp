/*
 * Offers form numbers when the text before the cursor shows that one is being typed, and an empty
 * list otherwise. The cursor test looks at the line's raw text and not at the parsed entries, so
 * it also works on an entry that is still incomplete.
 */
#include "lsp/completion.h"

#include <string>
#include <string_view>

#include "common/decimal.h"
#include "common/reference_entries.h"

namespace {

// Whether the line up to the cursor is "\+" (after blanks), then at most
// one field and "&", then digits or nothing.
bool at_form_number(std::string_view before) {
  while (!before.empty() && is_decimal_digit(before.back())) before.remove_suffix(1);
  // With the digits gone, "\+12" has become "\+" and is accepted at once. "\+2&1&" loses nothing
  // and fails below, as its first "&" is not its last character.
  std::size_t start = before.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string_view entry = before.substr(start);
  if (!is_entry_mark(entry) && entry != "\\+") return false;
  if (entry == "\\+") return true;
  std::size_t amp = entry.find('&');
  return amp != std::string_view::npos && amp + 1 == entry.size();
}

// The protocol's item kind for a value.
constexpr int kValueKind = 12;

}  // namespace

Json completion_items(const Document& document, const BytePosition& at, const FormsFile* forms) {
  Json items = Json::array();
  if (!document.reference) return items;
  TextLines lines(document.text.bytes);
  std::string_view line = lines.line(at.line);
  if (!at_form_number(line.substr(0, std::min(at.byte, line.size())))) return items;
  if (forms) {
    for (const FormsEntry& entry : forms->entries) {
      // Entries without a usable number or with a fault are left out.
      if (entry.form < 0 || entry.fault != FormsFault::none) continue;
      items.push_back(
          {{"label", std::to_string(entry.form)}, {"kind", kValueKind}, {"detail", entry.name}});
    }
    // A forms file without usable entries gives an empty list; the plain numbers below are no
    // fallback for it.
    return items;
  }
  // The table's size is one more than its largest index, so a size of 4 offers 0 to 3.
  int forms_read = static_cast<int>(document.reference->read.table1.size());
  for (int form = 0; form < forms_read; ++form)
    items.push_back({{"label", std::to_string(form)}, {"kind", kValueKind}});
  return items;
}
