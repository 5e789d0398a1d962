/*
 * Makes JSON values from optional form texts and serialises finished documents.
 */
#include "kestan/json_output.h"

std::string json_text(const nlohmann::ordered_json& document) {
  // `false` keeps non-ASCII characters unescaped; the default strict handler would throw.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

nlohmann::ordered_json text_or_null(const FormText* text, std::string FormText::*part) {
  return text ? nlohmann::ordered_json(text->*part) : nlohmann::ordered_json(nullptr);
}
