#ifndef KESTAN_JSON_OUTPUT_H_
#define KESTAN_JSON_OUTPUT_H_

#include <nlohmann/json.hpp>

#include <string>

// A JSON document as the commands print it: two-blank indents, a final line
// end, and every text that is not valid UTF-8 mended with U+FFFD.
std::string json_text(const nlohmann::ordered_json& document);

#endif  // KESTAN_JSON_OUTPUT_H_
