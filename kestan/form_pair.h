#ifndef KESTAN_FORM_PAIR_H_
#define KESTAN_FORM_PAIR_H_

#include "kestan/session.h"

// Two form numbers typed as "n,k", as "%d,%d" reads them: white space and
// line ends may stand before n and after the comma, the comma must follow
// n directly, and whatever follows k stays for the next read. Items 2 and 6
// ask for one; what they do with an answer refused is theirs.
struct FormPair {
  enum class Kind {
    pair,          // both numbers from 0 to `last`
    malformed,     // not two numbers with a comma between
    out_of_range,  // two numbers, not both from 0 to `last`
  };
  Kind kind = Kind::malformed;
  int n = 0;
  int k = 0;
};

// After a missing comma the rest of the line goes too, so that it is not
// met again; an answer that does not begin with a number has lost its line
// already. The end of the input inside the answer ends the program there.
FormPair read_form_pair(Session& s);

#endif  // KESTAN_FORM_PAIR_H_
