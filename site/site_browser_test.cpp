// The web site as a reader sees it in a real browser: headless Chromium
// loads the pages from the disk, runs their scripts, and the tests read the
// DOM back and compare it with what kestan's commands print.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "common/codes.h"
#include "common/tex_text.h"
#include "common/implication_graph.h"
#include "common/testing/transcript.h"
#include "kestan/command_data.h"
#include "kestan/commands.h"
#include "site/testing/site_browser.h"
#include "kestan/testing/command_fixture.h"
#include "site/site_diagram.h"
#include "site/site_tex.h"
#include "site/testing/site_databases.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Chromium is among what the tests need (./test.sh and CI install it): on a
// machine without it the browser tests say so and are skipped, and in CI
// (where CI is set) they fail.
#define REQUIRE_CHROMIUM()                                                               \
  do {                                                                                   \
    if (!chromium_installed()) {                                                         \
      if (std::getenv("CI") != nullptr) FAIL() << "chromium is not installed";           \
      GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)"; \
    }                                                                                    \
  } while (false)

// A data folder, the site that kestan site wrote from it beside it, and
// kestan's commands answered there.
class Site {
 public:
  explicit Site(const Files& files) {
    fs::create_directories(data_);
    for (const auto& [name, bytes] : files) std::ofstream(data_ / name, std::ios::binary) << bytes;
    std::string out = kestan({"site", "../site"});
    std::ostringstream err;
    im_ = load_database(data_, err).value().table1;
  }

  const fs::path& folder() const { return folder_.path(); }
  const CodeTable& table1() const { return im_; }

  // kestan ARGS in the data folder: what it prints.
  std::string kestan(const std::vector<std::string>& args) const {
    std::ostringstream out, err;
    int status = run_kestan_command(args, out, err, data_);
    if (status != 0) throw std::runtime_error("kestan failed: " + err.str());
    return out.str();
  }

 private:
  TempFolder folder_;
  fs::path data_ = folder_.path() / "data";
  CodeTable im_;
};

// The script errors a page shows, each frame's; and asTex(node), the text
// of a node with each formula that KaTeX rendered as its TeX.
const std::string kErrors = R"(
var errors = doc.getElementById('script-errors').textContent;
function asTex(node) {
  var copy = node.cloneNode(true);
  copy.querySelectorAll('.math[data-tex]').forEach(function (m) { m.replaceWith(m.getAttribute('data-tex')); });
  return copy.textContent;
}
)";

// A form page's lists: the form numbers as shown, the pages and pair views
// their links lead to; the model names of the two model lists; the name and
// statement in TeX, and how many formulas of theirs KaTeX rendered, and
// with how many errors.
const std::string kFormLists = kErrors + R"(
var lists = {};
doc.querySelectorAll('main ul[data-list]').forEach(function (ul) {
  lists[ul.getAttribute('data-list')] = Array.prototype.map.call(ul.children, function (li) {
    var links = li.querySelectorAll('a');
    return { text: asTex(links[0]), href: links[0].getAttribute('href'),
             pairs: Array.prototype.slice.call(links, 1).map(function (a) { return a.getAttribute('href'); }) };
  });
});
function tex(selector) {
  var node = doc.querySelector(selector);
  return node ? node.getAttribute('data-tex') : null;
}
return { heading: doc.querySelector('h1').textContent, lists: lists, errors: errors,
         name: tex('main .form-name'), statement: tex('main .form-statement'),
         katex: doc.querySelectorAll('main .form-name .katex, main .form-statement .katex').length,
         katex_errors: doc.querySelectorAll('.katex-error').length };
)";

// The pair view's answer laid out as kestan why prints it, in `text`: the
// names in TeX as written, then the status and the steps.
const std::string kPairText = kErrors + R"(
var text = '';
doc.querySelectorAll('.form-name').forEach(function (p) {
  text += 'form ' + p.getAttribute('data-form') + ': ' + p.querySelector('.tex').getAttribute('data-tex') + '\n';
});
text += doc.getElementById('status').textContent + '\n' + doc.getElementById('summary').textContent + '\n';
doc.querySelectorAll('#steps > li').forEach(function (li) {
  var source = li.querySelector('.source');
  text += '  ' + li.querySelector('.statement').textContent + (source ? source.textContent : '') + '\n';
  li.querySelectorAll('.more').forEach(function (more) { text += '    ' + more.textContent + '\n'; });
});
)";
const std::string kPairAnswer = kPairText + "return { text: text, errors: errors };";

// Types the text after "#type=" in the frame's address into the index's
// search box, one character at a time through the page's own handler, and
// reads which forms are marked in view, by number.
const std::string kSearch = kErrors + R"(
var box = doc.getElementById('search');
decodeURIComponent(win.location.hash.slice(6)).split('').forEach(function (c) {
  box.value += c;
  box.dispatchEvent(new win.Event('input', { bubbles: true }));
});
var shown = Array.prototype.filter.call(doc.querySelectorAll('#forms a.match'), function (a) {
  return win.getComputedStyle(a.parentNode).display !== 'none';
}).map(function (a) { return Number(a.getAttribute('data-form')); }).sort(function (a, b) { return a - b; });
var hidden = Array.prototype.filter.call(doc.querySelectorAll('#forms > li'), function (li) {
  return win.getComputedStyle(li).display === 'none';
}).length;
if (hidden + doc.querySelectorAll('#forms > li:has(a.match)').length !== doc.querySelectorAll('#forms > li').length)
  return { shown: 'a class without a match stays shown', errors: errors };
return { shown: shown, status: doc.getElementById('search-status').textContent, errors: errors };
)";

// The codes the table's canvas shows at the pairs "n,k;n,k" after
// "#pairs=" in the frame's address, read back from its pixels.
const std::string kCanvas = kErrors + R"(
var codes = win.location.hash.slice(7).split(';').map(function (pair) {
  var nk = pair.split(',');
  return win.codeShownAt(Number(nk[0]), Number(nk[1]));
});
return { codes: codes, forms: win.formsShown(), errors: errors };
)";

// Zooms through the table page's form to the block "r0,table2,c0,c1" after
// "#zoom=", then points at the pairs "n,k;n,k" after "&pairs=": what the
// page names under the pointer, where its link leads, and the code the
// canvas shows there.
const std::string kPointAt = kErrors + R"(
var parts = win.location.hash.slice(6).split('&pairs=');
var block = parts[0].split(',');
['row-from', 'row-to', 'col-from', 'col-to'].forEach(function (id, i) { doc.getElementById(id).value = block[i]; });
doc.getElementById('zoom').requestSubmit();
var canvas = doc.getElementById('table');
var pointed = parts[1].split(';').map(function (pair) {
  var nk = pair.split(',').map(Number);
  var box = canvas.getBoundingClientRect();
  var x = box.left + (nk[1] - Number(block[2]) + 0.5) * box.width / (Number(block[3]) - Number(block[2]) + 1);
  var y = box.top + (nk[0] - Number(block[0]) + 0.5) * box.height / (Number(block[1]) - Number(block[0]) + 1);
  canvas.dispatchEvent(new win.MouseEvent('mousemove', { clientX: x, clientY: y, bubbles: true }));
  var hover = doc.getElementById('hover');
  return { text: hover.textContent, link: hover.querySelector('a').getAttribute('href'),
           shown: win.codeShownAt(nk[0], nk[1]) };
});
return { pointed: pointed, errors: errors };
)";

std::string pair_url(int n, int k) {
  return "site/pair.html?n=" + std::to_string(n) + "&k=" + std::to_string(k);
}

// Pairs of every kind: for each code, `per_code` pairs off the fixed entries
// that hold it, spread evenly over the table; and fixed entries.
std::vector<std::pair<int, int>> sampled_pairs(const CodeTable& table1, std::size_t per_code = 2) {
  std::vector<std::pair<int, int>> pairs{{5, 0}, {1, 7}, {9, 9}};
  int forms = static_cast<int>(table1.size());
  for (char code = code::kUnknown; code <= code::kOpen; ++code) {
    std::vector<std::pair<int, int>> holding;
    for (int n = 0; n < forms; ++n) {
      for (int k = 0; k < forms; ++k) {
        if (!is_fixed_entry(n, k) && table1[n][k] == code) holding.emplace_back(n, k);
      }
    }
    for (std::size_t i = 0; i < per_code && i < holding.size(); ++i) {
      pairs.push_back(holding[i * holding.size() / per_code]);
    }
  }
  return pairs;
}

void expect_no_errors(const json& results) {
  for (const json& result : results) {
    EXPECT_FALSE(result.contains("harness_error")) << result.dump();
    EXPECT_EQ(result.value("errors", std::string("<none read>")), "") << result.dump();
  }
}

void expect_pair_views_as_why(const Site& site, const std::vector<std::pair<int, int>>& pairs) {
  std::vector<std::string> pages;
  for (auto [n, k] : pairs) pages.push_back(pair_url(n, k));
  json results = in_frames(site.folder(), pages, kPairAnswer);
  expect_no_errors(results);
  ASSERT_EQ(results.size(), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto [n, k] = pairs[i];
    EXPECT_EQ(results[i].value("text", ""),
              site.kestan({"why", std::to_string(n), std::to_string(k)}))
        << "pair " << n << "," << k << " (code " << site.table1()[n][k] << ")";
  }
}

void expect_form_pages_as_form(const Site& site, const std::vector<int>& forms) {
  std::vector<std::string> pages;
  for (int form : forms) pages.push_back("site/form/" + std::to_string(form) + ".html");
  json results = in_frames(site.folder(), pages, kFormLists);
  expect_no_errors(results);
  ASSERT_EQ(results.size(), forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    int n = forms[i];
    json expected = json::parse(site.kestan({"form", std::to_string(n), "--json"}));
    EXPECT_EQ(results[i].value("heading", ""), "Form " + std::to_string(n));
    // The name and statement as kestan form gives them (an empty one is
    // left out), every formula rendered, none in error.
    for (const char* text : {"name", "statement"}) {
      json shown = results[i][text];
      EXPECT_EQ(shown, expected[text] == "" ? json(nullptr) : expected[text]) << "form " << n;
    }
    std::string tex = expected["name"].is_string() ? expected["name"].get<std::string>() : "";
    tex += expected["statement"].is_string() ? expected["statement"].get<std::string>() : "";
    EXPECT_EQ(results[i]["katex"].get<int>() > 0, tex.find('$') != std::string::npos)
        << "form " << n;
    EXPECT_EQ(results[i]["katex_errors"], 0) << "form " << n;
    for (const auto& [key, list] : expected.items()) {
      if (key == "form" || key == "name" || key == "statement") continue;
      json shown = results[i]["lists"].value(key, json::array());
      ASSERT_EQ(shown.size(), list.size()) << "form " << n << ", " << key;
      for (std::size_t j = 0; j < list.size(); ++j) {
        bool models = key == "true_in" || key == "false_in";
        std::string text = models ? list[j].get<std::string>() : std::to_string(list[j].get<int>());
        EXPECT_EQ(shown[j]["text"], text) << "form " << n << ", " << key;
        if (models) continue;
        int k = list[j].get<int>();
        EXPECT_EQ(shown[j]["href"], text + ".html");
        bool inward = key.find("implied_by") != std::string::npos;
        std::string why = inward ? "../pair.html?n=" + text + "&k=" + std::to_string(n)
                                 : "../pair.html?n=" + std::to_string(n) + "&k=" + text;
        if (key == "open" || key == "unknown") {
          EXPECT_FALSE(shown[j]["pairs"].empty()) << "form " << n << ", " << key << " " << k;
        } else {
          EXPECT_EQ(shown[j]["pairs"], json::array({why})) << "form " << n << ", " << key;
        }
      }
    }
  }
}

void expect_canvas_shows_book1(const Site& site, const std::string& view,
                               const std::vector<std::pair<int, int>>& pairs) {
  std::string list;
  for (auto [n, k] : pairs)
    list += (list.empty() ? "" : ";") + std::to_string(n) + "," + std::to_string(k);
  json results = in_frames(site.folder(), {"site/table.html" + view + "#pairs=" + list}, kCanvas);
  expect_no_errors(results);
  json expected = json::array();
  for (auto [n, k] : pairs) expected.push_back(std::string(1, site.table1()[n][k]));
  EXPECT_EQ(results.at(0).value("codes", json()), expected) << view;
  // The order shown: every form once, numbers ascending or else a class
  // before each class it implies, its forms together.
  std::vector<int> forms = results.at(0).value("forms", std::vector<int>());
  const CodeTable& t = site.table1();
  ASSERT_EQ(forms.size(), t.size()) << view;
  bool numbered = view.find("order=number") != std::string::npos;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (numbered) {
      EXPECT_EQ(forms[i], static_cast<int>(i));
      continue;
    }
    for (std::size_t j = 0; j < i; ++j) {
      int a = forms[j], b = forms[i];
      bool same_class = is_implication(t[a][b]) && is_implication(t[b][a]);
      EXPECT_FALSE(is_implication(t[b][a]) && !same_class) << b << " implies " << a << " after it";
      if (same_class) {
        EXPECT_TRUE(j + 1 == i ||
                    (is_implication(t[forms[i - 1]][b]) && is_implication(t[b][forms[i - 1]])));
      }
    }
  }
}

// open.html with the form and the order chosen through its controls, read
// page by page with its Next button: the first `pages` pages (all when 0)
// and the last, against kestan open --json --all, sorted as chosen (the
// count larger first, kestan open's order among equals).
struct OpenView {
  std::string form;
  std::string sort;
  int pages;
};

const std::string kOpenPages = kErrors + R"(
var ask = {};
win.location.hash.slice(1).split('&').forEach(function (kv) { var p = kv.split('='); ask[p[0]] = p[1] || ''; });
doc.getElementById('wanted-form').value = ask.form;
doc.getElementById('wanted-form').dispatchEvent(new win.Event('input'));
doc.getElementById('wanted-sort').value = ask.sort;
doc.getElementById('wanted-sort').dispatchEvent(new win.Event('change'));
function rows() {
  return Array.prototype.map.call(doc.querySelectorAll('#wanted-rows tr'), function (tr) {
    var cells = tr.querySelectorAll('td');
    return { n: Number(cells[1].textContent), k: Number(cells[2].textContent),
             if_implies: Number(cells[3].textContent), if_not: Number(cells[4].textContent),
             asked: cells[5].textContent === 'yes' };
  });
}
var count = Number(doc.getElementById('page-count').textContent);
var wanted = Number(ask.pages) || count, read = [];
for (var page = 0; page < Math.min(wanted, count); page++) {
  read = read.concat(rows());
  doc.getElementById('page-next').click();
}
doc.getElementById('page-last').click();
return { rows: read, last: rows(), pages: count, status: doc.getElementById('wanted-status').textContent,
         errors: errors };
)";

void expect_open_pages(const Site& site, const std::vector<OpenView>& views) {
  std::vector<std::string> pages;
  for (const OpenView& v : views) {
    pages.push_back("site/open.html#form=" + v.form + "&sort=" + v.sort +
                    "&pages=" + std::to_string(v.pages));
  }
  json results = in_frames(site.folder(), pages, kOpenPages);
  expect_no_errors(results);
  int forms = static_cast<int>(site.table1().size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    const OpenView& v = views[i];
    bool no_form = !v.form.empty() && std::stoi(v.form) >= forms;
    std::vector<std::string> args{"open", "--json", "--all"};
    if (!v.form.empty() && !no_form) args.insert(args.begin() + 1, v.form);
    json expected = json::parse(site.kestan(args))["pairs"];
    if (v.sort != "rank") {
      std::stable_sort(expected.begin(), expected.end(), [&](const json& a, const json& b) {
        return a[v.sort].get<long>() > b[v.sort].get<long>();
      });
    }
    std::size_t per_page = 100;
    std::size_t page_count = std::max<std::size_t>(1, (expected.size() + per_page - 1) / per_page);
    EXPECT_EQ(results[i]["pages"], page_count) << pages[i];
    std::size_t read =
        v.pages == 0 ? expected.size() : std::min(expected.size(), per_page * v.pages);
    EXPECT_EQ(results[i]["rows"],
              json(std::vector<json>(expected.begin(), expected.begin() + read)))
        << pages[i];
    std::size_t last = (page_count - 1) * per_page;
    EXPECT_EQ(
        results[i]["last"],
        json(std::vector<json>(expected.begin() + std::min(last, expected.size()), expected.end())))
        << pages[i];
    if (no_form) {
      EXPECT_EQ(results[i]["status"], "There is no form " + v.form + ".");
    }
  }
}

// The nearest neighbours a form page names: the classes it implies and
// those that imply it with no class between, by their smallest forms,
// against the transitive reduction of the classes counted out here; and
// the neighbourhood drawing holds the form's class and those.
void expect_nearest_neighbours(const Site& site, const std::vector<int>& forms) {
  const CodeTable& t = site.table1();
  int count = static_cast<int>(t.size());
  auto implies = [&](int a, int b) { return a == b || is_implication(t[a][b]); };
  std::vector<int> name(count);
  for (int a = 0; a < count; ++a) {
    name[a] = a;
    for (int b = 0; b < a && name[a] == a; ++b) {
      if (implies(a, b) && implies(b, a)) name[a] = b;
    }
  }
  auto covers = [&](int x, int y) {
    if (name[x] == name[y] || !implies(x, y)) return false;
    for (int z = 0; z < count; ++z) {
      if (name[z] == z && name[z] != name[x] && name[z] != name[y] && implies(x, z) &&
          implies(z, y))
        return false;
    }
    return true;
  };
  std::vector<std::string> pages;
  for (int form : forms) pages.push_back("site/form/" + std::to_string(form) + ".html");
  json results = in_frames(site.folder(), pages, kErrors + R"(
var read = function (key) {
  return Array.prototype.map.call(doc.querySelectorAll('[data-nearest=' + key + '] > li'), function (li) {
    return Number(li.querySelector('a').textContent);
  });
};
var drawn = Array.prototype.map.call(doc.querySelectorAll('#neighbourhood svg a[data-class]'), function (a) {
  return Number(a.getAttribute('data-class'));
});
var tops = Array.prototype.map.call(doc.querySelectorAll('#neighbourhood svg a[data-class] rect'), function (r) {
  return Number(r.getAttribute('y'));
});
var arrows = Array.prototype.map.call(doc.querySelectorAll('#neighbourhood svg polyline'), function (p) {
  return [Number(p.getAttribute('data-from')), Number(p.getAttribute('data-to'))];
});
return { implies: read('implies'), implied_by: read('implied_by'), drawn: drawn, tops: tops,
         arrows: arrows, errors: errors };
)");
  expect_no_errors(results);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    int n = forms[i];
    json down = json::array(), up = json::array();
    for (int c = 0; c < count; ++c) {
      if (name[c] != c) continue;
      if (covers(n, c)) down.push_back(c);
      if (covers(c, n)) up.push_back(c);
    }
    EXPECT_EQ(results[i]["implies"], down) << "form " << n;
    EXPECT_EQ(results[i]["implied_by"], up) << "form " << n;
    // The drawing shows at most 24 classes of a layer.
    std::vector<int> drawn = results[i].value("drawn", std::vector<int>());
    for (const json& layer : {down, up, json::array({name[n]})}) {
      if (layer.size() > 24) continue;
      for (const json& c : layer) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.get<int>()), drawn.end())
            << "form " << n << ", class " << c;
      }
    }
    // The arrows are the covers between the classes drawn, each from a box
    // above to a box below.
    std::vector<int> tops = results[i].value("tops", std::vector<int>());
    ASSERT_EQ(tops.size(), drawn.size()) << "form " << n;
    std::map<int, int> top;
    for (std::size_t d = 0; d < drawn.size(); ++d) top[drawn[d]] = tops[d];
    std::set<std::pair<int, int>> expected;
    for (int a : drawn) {
      for (int b : drawn) {
        if (covers(a, b)) expected.emplace(a, b);
      }
    }
    std::set<std::pair<int, int>> arrows;
    for (const json& arrow : results[i]["arrows"]) {
      auto [from, to] = arrow.get<std::pair<int, int>>();
      arrows.emplace(from, to);
      EXPECT_LT(top[from], top[to]) << "form " << n << ", arrow " << from << " to " << to;
    }
    EXPECT_EQ(arrows, expected) << "form " << n;
  }
}

// At the width of a phone (390 by 844) no page is wider than its window.
void expect_phone_width(const Site& site, const std::vector<std::string>& pages) {
  json results = in_frames(
      site.folder(), pages,
      kErrors + "return { width: doc.documentElement.scrollWidth, errors: errors };", 390, 844);
  expect_no_errors(results);
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_LE(results[i].value("width", 9999), 390) << pages[i];
}

class SampleSite : public testing::Test {
 protected:
  void SetUp() override { REQUIRE_CHROMIUM(); }
  static void SetUpTestSuite() { site_ = new Site(sample_database()); }
  static void TearDownTestSuite() { delete site_; }
  static Site* site_;
};

Site* SampleSite::site_ = nullptr;

TEST_F(SampleSite, FormPagesListWhatKestanFormSays) {
  expect_form_pages_as_form(*site_, {0, 1, 2, 5, 12, 23, 36});
}

TEST_F(SampleSite, FormPagesNameTheNearestNeighboursOfTheTransitiveReduction) {
  expect_nearest_neighbours(*site_, {0, 1, 2, 5, 12, 23, 31, 36});
}

TEST_F(SampleSite, NoPageIsWiderThanAPhone) {
  expect_phone_width(*site_, {"site/index.html", "site/form/2.html", "site/form/0.html",
                              "site/table.html", "site/open.html", "site/models.html",
                              "site/pair.html?n=2&k=12", "site/pair.html?n=500&k=x"});
}

TEST_F(SampleSite, PairViewsGiveWhatKestanWhySays) {
  expect_pair_views_as_why(*site_, sampled_pairs(site_->table1()));
}

// The search box finds what kestan search finds (the list keeps the order
// of the classes).
TEST_F(SampleSite, SearchBoxFindsFormsAsKestanSearchDoes) {
  const std::vector<std::string> typed{
      "3", "choice pairs", "Well-Ordered", "countable CHOICE", "$\\aleph_1$ chain", "function 12"};
  std::vector<std::string> pages;
  for (const std::string& words : typed) {
    std::string escaped;
    for (unsigned char c : words) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      escaped += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    pages.push_back("site/index.html#type=" + escaped);
  }
  pages.push_back("site/index.html#type=nowhere");
  json results = in_frames(site_->folder(), pages, kSearch);
  expect_no_errors(results);
  ASSERT_EQ(results.size(), typed.size() + 1);
  for (std::size_t i = 0; i < typed.size(); ++i) {
    std::vector<std::string> args{"search", "--json"};
    std::istringstream words(typed[i]);
    for (std::string word; words >> word;) args.push_back(word);
    json expected = json::array();
    json found = json::parse(site_->kestan(args));
    std::vector<int> numbers;
    for (const json& form : found["forms"]) numbers.push_back(form["n"]);
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers) expected.push_back(n);
    ASSERT_FALSE(expected.empty()) << typed[i];
    EXPECT_EQ(results[i]["shown"], expected) << typed[i];
    EXPECT_EQ(results[i]["status"], std::to_string(expected.size()) +
                                        (expected.size() == 1 ? " form shown." : " forms shown."))
        << typed[i];
  }
  EXPECT_EQ(results[typed.size()]["shown"], json::array());
  EXPECT_EQ(results[typed.size()]["status"], "No form has every word of nowhere.");
}

// refs.html lists every key that kestan refs lists, each a link to its
// page, and each page the entries that kestan refs KEY lists for it, each a
// link to its pair view.
TEST_F(SampleSite, ReferencePagesListWhatKestanRefsLists) {
  json all = json::parse(site_->kestan({"refs", "--json"}))["references"];
  ASSERT_FALSE(all.empty());
  std::vector<std::string> pages{"site/refs.html"};
  for (const json& reference : all) {
    pages.push_back("site/ref/" + reference_file_name(reference["key"].get<std::string>()) +
                    ".html");
  }
  json results = in_frames(site_->folder(), pages, kErrors + R"(
var keys = Array.prototype.map.call(doc.querySelectorAll('#references > li'), function (li) {
  return { key: li.getAttribute('data-key'), href: li.querySelector('a').getAttribute('href') };
});
var heading = doc.querySelector('h1[data-key]');
var entries = Array.prototype.map.call(doc.querySelectorAll('#entries > li'), function (li) {
  return { n: Number(li.getAttribute('data-n')), k: Number(li.getAttribute('data-k')),
           code: li.getAttribute('data-code'), line: Number(li.getAttribute('data-line')),
           href: li.querySelector('a').getAttribute('href') };
});
return { keys: keys, key: heading ? heading.getAttribute('data-key') : null, entries: entries,
         errors: errors };
)");
  expect_no_errors(results);
  ASSERT_EQ(results.size(), all.size() + 1);
  ASSERT_EQ(results[0]["keys"].size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string key = all[i]["key"];
    EXPECT_EQ(results[0]["keys"][i]["key"], key);
    EXPECT_EQ(results[0]["keys"][i]["href"], pages[i + 1].substr(5));
    // kestan refs KEY lists the keys that hold KEY; this one among them.
    json holding = json::parse(site_->kestan({"refs", key, "--json"}))["references"];
    json own;
    for (const json& reference : holding) {
      if (reference["key"] == key) own = reference;
    }
    const json& page = results[i + 1];
    EXPECT_EQ(page["key"], key);
    ASSERT_EQ(page["entries"].size(), own["entries"].size()) << key;
    for (std::size_t j = 0; j < own["entries"].size(); ++j) {
      const json& entry = own["entries"][j];
      const json& shown = page["entries"][j];
      for (const char* field : {"n", "k", "code", "line"}) {
        EXPECT_EQ(shown[field], entry[field]) << key << " " << field;
      }
      EXPECT_EQ(shown["href"], "../pair.html?n=" + std::to_string(entry["n"].get<int>()) +
                                   "&k=" + std::to_string(entry["k"].get<int>()));
    }
  }
}

TEST_F(SampleSite, TableCanvasShowsTheCodeOfBook1AtEveryPair) {
  std::vector<std::pair<int, int>> all;
  int forms = static_cast<int>(site_->table1().size());
  for (int n = 0; n < forms; ++n) {
    for (int k = 0; k < forms; ++k) all.emplace_back(n, k);
  }
  expect_canvas_shows_book1(*site_, "", all);
  expect_canvas_shows_book1(*site_, "?order=number", all);
  expect_canvas_shows_book1(*site_, "?order=number&rows=20-30&cols=2-9",
                            {{20, 2}, {25, 5}, {30, 9}, {22, 8}});
}

TEST_F(SampleSite, TablePageNamesThePairUnderThePointerAfterZooming) {
  std::vector<std::pair<int, int>> pairs{{20, 2}, {25, 5}, {30, 9}, {22, 8}};
  json results = in_frames(
      site_->folder(), {"site/table.html?order=number#zoom=20,30,2,9&pairs=20,2;25,5;30,9;22,8"},
      kPointAt);
  expect_no_errors(results);
  json pointed = results.at(0).value("pointed", json::array());
  ASSERT_EQ(pointed.size(), pairs.size()) << results.dump();
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    auto [n, k] = pairs[i];
    std::string code(1, site_->table1()[n][k]);
    std::string where =
        "Row " + std::to_string(n) + ", column " + std::to_string(k) + ": code " + code;
    EXPECT_EQ(pointed[i]["text"].get<std::string>().substr(0, where.size()), where);
    EXPECT_EQ(pointed[i]["link"], "pair.html?n=" + std::to_string(n) + "&k=" + std::to_string(k));
    EXPECT_EQ(pointed[i]["shown"], code);
  }
}

// The index's diagram is kestan export dot's, each class a link to its
// form's page whose tooltip names its forms.
TEST_F(SampleSite, IndexDiagramDrawsTheClassesAndArrowsOfExportDot) {
  json results = in_frames(site_->folder(), {"site/index.html"}, kErrors + R"(
var nodes = Array.prototype.map.call(doc.querySelectorAll('#diagram svg g.node'), function (node) {
  var link = node.querySelector('a');
  return { title: node.querySelector('title').textContent, label: node.querySelector('text').textContent,
           href: link.getAttribute('href') || link.getAttribute('xlink:href'),
           tooltip: link.getAttribute('xlink:title') || link.getAttribute('title'),
           name: Array.prototype.slice.call(node.querySelectorAll('text'), 1).map(function (t) {
             return t.textContent; }).join(' ') };
});
var edges = Array.prototype.map.call(doc.querySelectorAll('#diagram svg g.edge title'), function (t) {
  return t.textContent;
});
return { nodes: nodes, edges: edges, errors: errors };
)");
  expect_no_errors(results);
  // The DOT's node lines ("3" [label="3 = 4"];) and edge lines ("3" -> "5";).
  json nodes = json::array(), edges = json::array();
  std::istringstream dot(site_->kestan({"export", "dot"}));
  for (std::string line; std::getline(dot, line);) {
    std::vector<std::string> quoted;
    for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1)) {
      std::size_t end = line.find('"', at + 1);
      quoted.push_back(line.substr(at + 1, end - at - 1));
      at = end;
    }
    if (line.find("[label=") != std::string::npos && quoted.size() == 2) {
      // The tooltip names each form of the class, as kestan form names it;
      // the box shows the names as read where they are short and hold no
      // mathematics.
      std::string tooltip, name;
      bool math = false;
      std::istringstream label(quoted[1]);
      for (std::string form; label >> form;) {
        if (form == "=") continue;
        json named = json::parse(site_->kestan({"form", form, "--json"}));
        tooltip += (tooltip.empty() ? "Form " : "; form ") + form;
        if (named["name"].is_string() && named["name"] != "") {
          std::string tex = named["name"].get<std::string>();
          tooltip += ": " + tex;
          math = math || tex.find('$') != std::string::npos;
          name += (name.empty() ? "" : "; ") + readable_tex(tex);
        }
      }
      auto characters = std::count_if(name.begin(), name.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      if (math || static_cast<std::size_t>(characters) > kMaxBoxName) name.clear();
      nodes.push_back({{"title", quoted[0]},
                       {"label", quoted[1]},
                       {"href", "form/" + quoted[0] + ".html"},
                       {"tooltip", tooltip},
                       {"name", name}});
    } else if (line.find(" -> ") != std::string::npos && quoted.size() >= 2) {
      edges.push_back(quoted[0] + "->" + quoted[1]);
    }
  }
  ASSERT_FALSE(nodes.empty());
  // Graphviz lays the nodes and arrows out in an order of its own.
  json shown_nodes = results.at(0)["nodes"], shown_edges = results.at(0)["edges"];
  for (json* list : {&nodes, &edges, &shown_nodes, &shown_edges})
    std::sort(list->begin(), list->end());
  EXPECT_EQ(shown_nodes, nodes);
  EXPECT_EQ(shown_edges, edges);
  // Both kinds are there: form 13's box shows "Choice for pairs"; form 5's
  // name, 41 characters, is left to its tooltip.
  auto shown = [&](const std::string& form) {
    for (const json& node : shown_nodes) {
      if (node["href"] == "form/" + form + ".html") return node;
    }
    return json();
  };
  EXPECT_EQ(shown("13")["name"], "Choice for pairs") << shown("13");
  EXPECT_EQ(shown("5")["name"], "") << shown("5");
  EXPECT_NE(shown("5")["tooltip"], "Form 5") << shown("5");
}

TEST_F(SampleSite, IndexCountsTheDatabase) {
  json results = in_frames(site_->folder(), {"site/index.html"}, kErrors + R"(
var counts = {};
['forms', 'referenced', 'derived', 'open', 'models'].forEach(function (key) {
  counts[key] = doc.getElementById('count-' + key).textContent;
});
return { counts: counts, errors: errors };
)");
  expect_no_errors(results);
  const CodeTable& table1 = site_->table1();
  int forms = static_cast<int>(table1.size());
  long referenced = 0, derived = 0, open = 0;
  for (int n = 0; n < forms; ++n) {
    for (int k = 0; k < forms; ++k) {
      if (is_fixed_entry(n, k)) continue;
      referenced += is_referenced(table1[n][k]);
      derived += is_derived(table1[n][k]);
      open += table1[n][k] == code::kOpen;
    }
  }
  std::size_t models = json::parse(site_->kestan({"export", "json"}))["models"].size();
  EXPECT_EQ(results.at(0)["counts"],
            (json{{"forms", std::to_string(forms) + " (0 to " + std::to_string(forms - 1) + ")"},
                  {"referenced", std::to_string(referenced)},
                  {"derived", std::to_string(derived)},
                  {"open", std::to_string(open)},
                  {"models", std::to_string(models)}}));
}

TEST_F(SampleSite, OpenPagePagesFiltersAndSortsThePairsOfKestanOpen) {
  expect_open_pages(*site_, {{"", "rank", 0},
                             {"32", "rank", 0},
                             {"", "if_implies", 0},
                             {"5", "if_not", 0},
                             {"99", "rank", 0}});
}

// A form is listed true (false) in a model on the models page exactly when
// kestan form lists the model among those it is true (false) in.
TEST_F(SampleSite, ModelsPageAgreesWithKestanFormOnEveryForm) {
  json results = in_frames(site_->folder(), {"site/models.html"}, kErrors + R"(
var models = Array.prototype.map.call(doc.querySelectorAll('main section[data-model]'), function (section) {
  var forms = function (key) {
    return Array.prototype.map.call(section.querySelectorAll('dd[data-list=' + key + '] a'),
                                    function (a) { return Number(a.textContent); });
  };
  return { name: asTex(section.querySelector('h2')), true_forms: forms('true'), false_forms: forms('false') };
});
return { models: models, errors: errors };
)");
  expect_no_errors(results);
  json expected = json::array();
  json database = json::parse(site_->kestan({"export", "json"}));
  for (const json& model : database["models"]) {
    expected.push_back(
        {{"name", model["name"]}, {"true_forms", json::array()}, {"false_forms", json::array()}});
  }
  for (int form = 0; form < static_cast<int>(site_->table1().size()); ++form) {
    json facts = json::parse(site_->kestan({"form", std::to_string(form), "--json"}));
    for (json& model : expected) {
      for (auto [list, key] :
           {std::pair{"true_in", "true_forms"}, std::pair{"false_in", "false_forms"}}) {
        if (std::find(facts[list].begin(), facts[list].end(), model["name"]) != facts[list].end()) {
          model[key].push_back(form);
        }
      }
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(results.at(0)["models"], expected);
}

TEST_F(SampleSite, OtherPagesLoadWithoutScriptErrors) {
  json results = in_frames(
      site_->folder(),
      {"site/index.html", "site/table.html", "site/open.html", "site/models.html", "site/pair.html",
       "site/pair.html?n=x&k=2"},
      kErrors + "return { errors: errors, main: doc.querySelector('main').textContent };");
  expect_no_errors(results);
}

// A pair view asked for something that is not two forms says what is
// wrong, and answers nothing.
TEST_F(SampleSite, PairViewSaysWhatIsWrongWithTheNumbers) {
  struct Case {
    std::string query;
    std::string error;
  };
  const std::string help =
      "Type two form numbers above to see whether the first implies the second, and why.";
  std::vector<Case> cases{
      {"", ""},
      {"?n=500&k=x",
       "There is no form 500: the forms go from 0 to 36. \u201cx\u201d is not a form number."},
      {"?n=3", "No number is given for the second form."},
      {"?n=&k=37",
       "No number is given for the first form. There is no form 37: the forms go from 0 to 36."},
      {"?n=-1&k=2", "\u201c-1\u201d is not a form number."},
  };
  std::vector<std::string> pages;
  for (const Case& c : cases) pages.push_back("site/pair.html" + c.query);
  json results = in_frames(site_->folder(), pages, kErrors + R"(
var error = doc.getElementById('pair-error');
return { error: error ? error.textContent : '', ask: doc.getElementById('ask').textContent,
         answered: doc.getElementById('status') !== null, errors: errors };
)");
  expect_no_errors(results);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(results[i]["error"], cases[i].error) << cases[i].query;
    EXPECT_EQ(results[i]["ask"], help) << cases[i].query;
    EXPECT_EQ(results[i]["answered"], false) << cases[i].query;
  }
}

// The pages take texts from the data files as text: a reference that holds
// markup, the end of a script and a line separator reaches the pair view
// as kestan why prints it.
TEST(SiteTexts, ReachThePagesAsWrittenInTheDataFiles) {
  REQUIRE_CHROMIUM();
  Site site(database_from(
      "\\+2&3&1&\\ref{A} </script><script>alert(1)</script> <b>&amp;\xE2\x80\xA8x\\cr\n"
      "\\+&&&'quoted' \"twice\" \\u2028 <!-- -->\\cr\n"
      "\\+3&4&3&caf\xC3\xA9\\cr\n"));
  expect_pair_views_as_why(site, {{2, 3}, {2, 4}});
}

// Tables older than rfb1.tex: the pair view warns, and still explains as
// kestan why does.
TEST(SiteTexts, PairViewWarnsOfTablesOlderThanTheReferenceFile) {
  REQUIRE_CHROMIUM();
  Files files = database_from("\\+2&3&1&\\ref{Abel 1958}\\cr\n\\+3&4&1&\\ref{Brandt 1962}\\cr\n");
  files["rfb1.tex"] = crlf("\\+2&3&1&\\ref{Abel 1958}\\cr\n");
  Site site(files);
  json results = in_frames(
      site.folder(), {pair_url(2, 4)},
      kPairText +
          "var warning = doc.querySelector('#answer .warning');\n"
          "return { text: text, warning: warning ? warning.textContent : '', errors: errors };");
  expect_no_errors(results);
  EXPECT_EQ(results.at(0).value("text", ""), site.kestan({"why", "2", "4"}));
  EXPECT_EQ(
      results.at(0).value("warning", ""),
      "Table 1 holds a referenced entry that no line of rfb1.tex gives: the tables are older than "
      "rfb1.tex. Run tabfill to rebuild them, then write the site again.");
}

class GeneratedSite : public testing::Test {
 protected:
  void SetUp() override { REQUIRE_CHROMIUM(); }
  static void SetUpTestSuite() { site_ = new Site(generated_database(999)); }
  static void TearDownTestSuite() { delete site_; }
  static Site* site_;
};

Site* GeneratedSite::site_ = nullptr;

TEST_F(GeneratedSite, FormPagesAndPairViewsGiveWhatTheCommandsSay) {
  expect_form_pages_as_form(*site_, {0, 1, 2, 314, 777, 999});
  expect_pair_views_as_why(*site_, sampled_pairs(site_->table1(), 8));
}

TEST_F(GeneratedSite, FormPagesNameTheNearestNeighboursOfTheTransitiveReduction) {
  expect_nearest_neighbours(*site_, {0, 1, 2, 314, 777, 999});
}

TEST_F(GeneratedSite, NoPageIsWiderThanAPhone) {
  expect_phone_width(
      *site_, {"site/index.html", "site/form/1.html", "site/form/314.html", "site/table.html",
               "site/open.html", "site/models.html", "site/pair.html?n=314&k=777"});
}

// The index lists every class once, by its forms, each before every class
// it implies.
TEST_F(GeneratedSite, IndexListsEachClassBeforeTheClassesItImplies) {
  json results = in_frames(site_->folder(), {"site/index.html"}, kErrors + R"(
var classes = Array.prototype.map.call(doc.querySelectorAll('#forms > li'), function (li) {
  return Array.prototype.map.call(li.querySelectorAll('a'), function (a) { return Number(a.textContent); });
});
return { classes: classes, errors: errors };
)");
  expect_no_errors(results);
  const CodeTable& t = site_->table1();
  std::vector<std::vector<int>> classes =
      results.at(0).value("classes", std::vector<std::vector<int>>());
  std::vector<int> seen(t.size(), 0);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    ASSERT_FALSE(classes[i].empty());
    for (int form : classes[i]) {
      ++seen[static_cast<std::size_t>(form)];
      EXPECT_TRUE(is_implication(t[form][classes[i][0]]) && is_implication(t[classes[i][0]][form]))
          << form << " beside " << classes[i][0];
    }
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(is_implication(t[classes[i][0]][classes[j][0]]))
          << classes[i][0] << " implies " << classes[j][0] << ", listed before it";
    }
  }
  EXPECT_EQ(seen, std::vector<int>(t.size(), 1));
}

TEST_F(GeneratedSite, OpenPagePagesFiltersAndSortsThePairsOfKestanOpen) {
  expect_open_pages(*site_, {{"", "rank", 2}, {"314", "if_implies", 1}, {"777", "rank", 0}});
}

TEST_F(GeneratedSite, TableCanvasShowsTheCodesOfBook1) {
  std::vector<std::pair<int, int>> pairs = sampled_pairs(site_->table1());
  for (int i = 0; i < 1000; i += 37) pairs.emplace_back(i, (i * 7 + 3) % 1000);
  expect_canvas_shows_book1(*site_, "", pairs);
  expect_canvas_shows_book1(*site_, "?order=number", pairs);
  expect_canvas_shows_book1(*site_, "?order=number&rows=500-540&cols=900-999",
                            {{500, 900}, {540, 999}, {517, 950}});
}

// How long the pair view takes to answer after the page started loading,
// with the data script of a thousand forms: printed, not asserted.
TEST_F(GeneratedSite, PairViewAnswerTimeIsPrinted) {
  for (auto [n, k] : sampled_pairs(site_->table1(), 1)) {
    std::string dom = dump_dom(file_url(site_->folder() / "site" / "pair.html") +
                               "?n=" + std::to_string(n) + "&k=" + std::to_string(k));
    std::size_t at = dom.find("data-ms=\"");
    ASSERT_NE(at, std::string::npos) << dom;
    at += 9;
    std::string ms = dom.substr(at, dom.find('"', at) - at);
    std::cout << "pair view " << n << "," << k << " (code " << site_->table1()[n][k]
              << "): answered " << ms << " ms after the page started loading\n";
  }
}

}  // namespace
