/*
 * Looks templates up by name in the built-in list and fills in their keys. fill_template copies
 * the text between keys and appends each value straight to the result, throwing where a key is
 * unclosed or has no value.
 */
#include "site/site_template.h"

#include <stdexcept>

std::string_view site_template(std::string_view name) {
  for (const SiteTemplateFile& file : site_template_files()) {
    if (file.name == name) return file.bytes;
  }
  throw std::out_of_range("no site template " + std::string(name));
}

std::string fill_template(std::string_view text, const std::map<std::string, std::string>& values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t at = 0;;) {
    std::size_t open = text.find("{{", at);
    if (open == std::string_view::npos) {
      // With no further key the rest goes out whole, so "no keys { } }}" comes back unchanged.
      filled.append(text.substr(at));
      return filled;
    }
    std::size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos) throw std::out_of_range("unclosed {{ in a site template");
    filled.append(text.substr(at, open - at));
    std::string key(text.substr(open + 2, close - open - 2));
    auto value = values.find(key);
    if (value == values.end()) throw std::out_of_range("no value for {{" + key + "}}");
    filled += value->second;
    at = close + 2;
  }
}
