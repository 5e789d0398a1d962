#ifndef KESTAN_JSON_OUTPUT_H_
#define KESTAN_JSON_OUTPUT_H_

#include <nlohmann/json.hpp>

#include <string>

#include "kestan/form_texts.h"

// A JSON document as the commands print it: two-blank indents, a final line
// end, and every text that is not valid UTF-8 mended with U+FFFD.
std::string json_text(const nlohmann::ordered_json& document);

// A part of a form's text (&FormText::name, say), or null for a form with
// none.
nlohmann::ordered_json text_or_null(const FormText* text, std::string FormText::*part);

#endif  // KESTAN_JSON_OUTPUT_H_
