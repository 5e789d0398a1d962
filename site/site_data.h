#ifndef SITE_SITE_DATA_H_
#define SITE_SITE_DATA_H_

// The data script of the web site, data.js: what the pair view and the
// table picture work from, since pages opened from the disk may not fetch
// files. It sets window.KESTAN_DATA to an object with table 1 (one string of
// codes per row), the citations of the referenced entries ("n k": [line,
// rest of the line, [continuation lines], [[key, page name], ...]]), the
// forms' names and statements ("names", "statements"), kestan's status
// sentences cut round their two forms, the names and colours of the codes,
// and the order of the classes: "classes" (each form's class), "covers"
// (the edges of the transitive reduction, flat: from, to, 1 where
// referenced else 0) and "order" (the forms in a linear extension).

#include <string>
#include <vector>

#include "common/tables.h"
#include "kestan/command_data.h"
#include "site/site_order.h"
#include "kestan/form_texts.h"

// How the site shows one code: its colour and the words beside it.
struct CodeStyle {
  char code;
  const char* colour;  // "#rrggbb"
  const char* name;
};

// The eight codes, "0" to "7".
const std::vector<CodeStyle>& code_styles();

// The colour of an entry that holds no code.
constexpr const char* kNoCodeColour = "#000000";

// Appends "key": [n, n, ...] to a script, a number at a time, through a
// buffer that is appended a block at a time; a line ends before every
// 32nd number.
class NumberList {
 public:
  NumberList(std::string& script, const char* key);
  NumberList(const NumberList&) = delete;
  NumberList& operator=(const NumberList&) = delete;
  ~NumberList();
  void add(int number);

 private:
  static constexpr std::size_t kBlock = 1024;
  std::string& script_;
  std::size_t count_ = 0;
  char* out_;
  char buffer_[kBlock * 13];  // each number at most 11 characters, a comma and a line end
};

// Appends "key": [n, n, ...] to a script, the numbers of `numbers`.
void append_numbers(std::string& script, const char* key, const std::vector<int>& numbers);

// `citations` may be null (no rfb1.tex). A citation is kept for each
// referenced entry off the fixed entries whose line gives the code that
// table 1 holds, which is what kestan why cites.
// "names" and "statements" map each form of `texts` that has one to its
// TeX and its HTML. The citations are readable text, each with the keys it
// cites and the names of their pages.
std::string site_data_script(const CodeTable& table1, const Citations* citations,
                             const SiteOrder& order, const FormTexts& texts);

#endif  // SITE_SITE_DATA_H_
