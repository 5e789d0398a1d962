/*
 * Reads "n,k" from the session, number by number, and sorts the answer into pair, malformed or out
 * of range.
 */
#include "kestan/form_pair.h"

FormPair read_form_pair(Session& s) {
  FormPair pair;
  NumberAnswer n = read_number(s);
  if (!n.is_number()) return pair;
  if (!take_char(s, ',')) {
    discard_line(s);
    return pair;
  }
  NumberAnswer k = read_number(s);
  if (!k.is_number()) return pair;
  // Checked only after both reads: "9,x" is malformed, not out of range.
  if (!is_form(s, n) || !is_form(s, k)) {
    pair.kind = FormPair::Kind::out_of_range;
    return pair;
  }
  return FormPair{FormPair::Kind::pair, static_cast<int>(n.value), static_cast<int>(k.value)};
}
