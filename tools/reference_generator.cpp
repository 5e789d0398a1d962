/*
 * Makes a random reference file together with the table and the hidden order it can be checked
 * against. generate_reference sorts the forms into classes, links the classes and closes the
 * links, then collects one digit per pair in Entries and derives both the text and table1 from
 * those entries, so that the two agree. One Random runs through all the steps, so a draw added,
 * dropped or moved shifts the draws after it. The implications have to be in place before the
 * contradictions, which are put where chains of them lead.
 */
#include "tools/reference_generator.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/printf.h"

namespace {

// A small generator of its own, so that a seed gives the same file with
// every standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    // The state only moves on by a fixed odd step, wrapping at 64 bits; the shifts and
    // multiplications below mix a copy and leave the state alone.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1, for n > 0.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // The upper 53 bits, scaled by 2^-53, give an exact double from 0 up to but not including 1. So
  // p = 0 never succeeds and p = 1 always does, and a number is drawn in either case.
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1p-53 < p; }
  // Rounds to the nearest whole number: 0.2 per form with 31 forms is 6.2, plus 0.5 is 6.7, cut to
  // 6.
  int count(double per_form, int forms) { return static_cast<int>(per_form * forms + 0.5); }

 private:
  uint64_t state_;
};

using Pair = std::pair<int, int>;

// A square matrix of bits, rows as words, for the closures of orders.
class BitMatrix {
 public:
  explicit BitMatrix(int n)
      : words_((static_cast<size_t>(n) + 63) / 64), bits_(static_cast<size_t>(n) * words_, 0) {}
  bool get(int x, int y) const { return (word(x, y) >> (y % 64)) & 1; }
  void set(int x, int y) { word(x, y) |= uint64_t{1} << (y % 64); }
  // Also sets the spare bits behind the last column when n is not a multiple of 64; they do no
  // harm as long as get is asked only for columns below n.
  void set_row(int x) { std::fill_n(&bits_[x * words_], words_, ~uint64_t{0}); }
  // Row `to` gains every bit of row `from`.
  void add_row(int to, int from) {
    for (size_t w = 0; w < words_; ++w) bits_[to * words_ + w] |= bits_[from * words_ + w];
  }

 private:
  uint64_t& word(int x, int y) { return bits_[x * words_ + y / 64]; }
  const uint64_t& word(int x, int y) const { return bits_[x * words_ + y / 64]; }
  size_t words_;
  std::vector<uint64_t> bits_;
};

// The hidden order: classes of forms and the implications between classes.
struct HiddenOrder {
  std::vector<int> class_of;              // per form
  std::vector<std::vector<int>> members;  // per class, smallest first
  std::vector<Pair> edges;                // class implies class
  BitMatrix reaches{0};                   // per class: the classes it implies
};

constexpr int kBottom = 0;  // the class of form 0
constexpr int kTop = 1;     // the class of form 1

// Takes the forms in ascending order, so that a form joins only classes already filled in and each
// member list stays sorted. With `equivalent` 0 every form has a class of its own and the class
// number equals the form number.
void make_classes(int forms, double equivalent, Random& random, HiddenOrder& order) {
  order.class_of.assign(forms, 0);
  order.members = {{0}, {1}};
  order.class_of[1] = kTop;
  for (int x = 2; x < forms; ++x) {
    int c = -1;
    if (random.chance(equivalent)) {
      // Now and then with form 0 or form 1, otherwise with any smaller form.
      c = random.chance(0.25) ? random.below(2) : order.class_of[random.below(x)];
    } else {
      c = static_cast<int>(order.members.size());
      order.members.emplace_back();
    }
    order.class_of[x] = c;
    order.members[c].push_back(x);
  }
}

// Orders the classes other than those of forms 0 and 1 and links them in
// the chosen shape. Every edge goes from a class to a later one in `line`.
void make_edges(const ReferenceOptions& options, Random& random, HiddenOrder& order) {
  int classes = static_cast<int>(order.members.size());
  std::vector<int> line;
  for (int c = 2; c < classes; ++c) line.push_back(c);
  // Shuffles from the back, each place swapping with itself or an earlier one. The classes of
  // forms 1 and 0 are added afterwards, so they keep the two ends of the line.
  for (int i = static_cast<int>(line.size()) - 1; i > 0; --i) {
    std::swap(line[i], line[random.below(i + 1)]);
  }
  line.insert(line.begin(), kTop);
  line.push_back(kBottom);
  int length = static_cast<int>(line.size());
  switch (options.shape) {
    case OrderShape::chain:
      for (int i = 0; i + 1 < length; ++i) order.edges.emplace_back(line[i], line[i + 1]);
      break;
    case OrderShape::sparse:
      for (int i = 1; i + 1 < length; ++i) {
        // At most two edges, each to a place from i + 1 to length - 1, the bottom included. With
        // length 5 and i = 3 the draw is below(1), so the edge can only go to line[4]. The same
        // target may come up twice, which the closure tolerates.
        int out = random.below(3);
        for (int k = 0; k < out; ++k) {
          order.edges.emplace_back(line[i], line[i + 1 + random.below(length - i - 1)]);
        }
      }
      break;
    case OrderShape::layered: {
      // The line runs through the layers in turn.
      int layers = std::max(1, options.layers);
      std::vector<std::vector<int>> layer(layers);
      for (int i = 1; i + 1 < length; ++i) layer[random.below(layers)].push_back(line[i]);
      // The line is rebuilt layer by layer because the closure below needs each edge to lead to a
      // later place. The classes are the same as before, so `length` still holds. A layer may be
      // empty, and then no edge passes through it.
      line.assign(1, kTop);
      for (const std::vector<int>& classes_of_layer : layer) {
        line.insert(line.end(), classes_of_layer.begin(), classes_of_layer.end());
      }
      line.push_back(kBottom);
      for (int l = 0; l + 1 < layers; ++l) {
        for (int a : layer[l]) {
          for (int b : layer[l + 1]) {
            if (random.chance(options.layer_density)) order.edges.emplace_back(a, b);
          }
        }
      }
      break;
    }
  }
  // What each class implies, from the bottom of the line up.
  std::vector<std::vector<int>> below(classes);
  for (auto [a, b] : order.edges) below[a].push_back(b);
  order.reaches = BitMatrix(classes);
  // Going backwards, the rows of the classes that c leads to are already complete, so one pass
  // closes the order. In a chain of classes 1, 3, 2, 0, row 2 becomes {2, 0} first and row 3 then
  // takes it over as {3, 2, 0}. Going forwards would lose the longer chains.
  for (int i = length - 1; i >= 0; --i) {
    int c = line[i];
    order.reaches.set(c, c);
    // Set directly, since a class in the sparse or layered shape may have no edges that lead to
    // the bottom.
    order.reaches.set(c, kBottom);
    for (int b : below[c]) order.reaches.add_row(c, b);
  }
  // The sparse and layered shapes give the top class no edges, so its row is filled here.
  order.reaches.set_row(kTop);
}

// The digit of every pair given in the file; a pair is given once, so the
// file never holds one pair with two different codes.
class Entries {
 public:
  explicit Entries(int forms) : forms_(forms) {}
  bool given(int x, int y) const { return digits_.count({x, y}) != 0; }
  // A digit given again replaces the earlier one, so a caller that must keep the earlier one asks
  // `given` first.
  void give(int x, int y, char digit) { digits_[{x, y}] = digit; }
  const std::map<Pair, char>& all() const { return digits_; }

  // Draws up to `count` pairs not yet given that `fits`, each after a
  // bounded number of tries, and gives them the digit `digit_for` picks.
  template <typename Fits, typename Digit>
  void draw(int count, Random& random, Fits fits, Digit digit_for) {
    for (int i = 0; i < count; ++i) {
      for (int tries = 0; tries < 50; ++tries) {
        int x = random.below(forms_);
        int y = random.below(forms_);
        if (given(x, y) || !fits(x, y)) continue;
        give(x, y, digit_for());
        break;
      }
    }
  }

 private:
  int forms_;
  std::map<Pair, char> digits_;
};

void give_implications(const ReferenceOptions& options, const HiddenOrder& order, Random& random,
                       Entries& entries) {
  for (const std::vector<int>& m : order.members) {
    int size = static_cast<int>(m.size());
    // The members are listed as a ring: {2, 5, 9} gives 2 to 5, 5 to 9 and 9 to 2, which chains
    // each to the others when all three are listed. A class of one is skipped, as it would only
    // imply itself.
    for (int i = 0; size > 1 && i < size; ++i) {
      if (random.chance(options.listed)) entries.give(m[i], m[(i + 1) % size], code::kImplies);
    }
  }
  for (auto [a, b] : order.edges) {
    if (!random.chance(options.listed)) continue;
    // One randomly picked member speaks for each class; the rings carry the implication to the
    // other members.
    const std::vector<int>& from = order.members[a];
    const std::vector<int>& to = order.members[b];
    entries.give(from[random.below(static_cast<int>(from.size()))],
                 to[random.below(static_cast<int>(to.size()))], code::kImplies);
  }
}

// The pairs that the "1" lines and the fixed entries chain together.
BitMatrix chained(int forms, const Entries& entries) {
  BitMatrix reach(forms);
  for (int x = 0; x < forms; ++x) {
    reach.set(x, x);
    reach.set(x, 0);
    reach.set(1, x);
  }
  for (const auto& [pair, digit] : entries.all()) {
    if (digit == code::kImplies) reach.set(pair.first, pair.second);
  }
  // Warshall's closure: after round m, reach holds the chains whose inner forms are at most m. The
  // middle form must stay in the outermost loop for that to hold. Whole rows are merged at once, a
  // word at a time.
  for (int m = 0; m < forms; ++m) {
    for (int x = 0; x < forms; ++x) {
      if (reach.get(x, m)) reach.add_row(x, m);
    }
  }
  return reach;
}

void give_contradictions(int count, int forms, Random& random, Entries& entries) {
  // Computed once, before the loop: the codes given to candidates add no implications, so the
  // chains stay as they are.
  BitMatrix reach = chained(forms, entries);
  std::vector<Pair> candidates;
  for (int x = 0; x < forms; ++x) {
    for (int y = 0; y < forms; ++y) {
      // A pair with its own "1" line is passed over, because overwriting it could break the very
      // chain that contradicts the new code. A fixed entry would replace the code in the table.
      if (reach.get(x, y) && !is_fixed_entry(x, y) && !entries.given(x, y)) {
        candidates.emplace_back(x, y);
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    char code = random.chance(0.5) ? code::kNotZf : code::kNotZf0;
    // With no chained pair left, a contradiction is built from scratch: 2 implies 3, 3 implies 4,
    // yet 2 does not imply 4. This needs forms up to 4, which generate_reference ensures by
    // raising `last`.
    if (candidates.empty()) {
      entries.give(2, 3, code::kImplies);
      entries.give(3, 4, code::kImplies);
      entries.give(2, 4, code);
      continue;
    }
    int pick = random.below(static_cast<int>(candidates.size()));
    entries.give(candidates[pick].first, candidates[pick].second, code);
    // Keeps the pair from being picked again, which would leave fewer contradictions than
    // requested.
    candidates.erase(candidates.begin() + pick);
  }
}

// The codes the reference file gives, and digits that tabfill stores not.
constexpr char kReferenced[] = {code::kImplies, code::kNotZf, code::kNotZf0, code::kOpen};
constexpr char kNotStored[] = {
    code::kUnknown, code::kDerivedImplies, code::kDerivedNotZf, code::kDerivedNotZf0, '8', '9'};

const char* const kNames[] = {"Abel", "Brandt", "Castell", "Dorn", "Ekman", "Fahr"};

// Each layout has the two forms and then the code in that order, but several put more digits
// behind. Pair (3, 5) with code 1 can come out as "\+3 5 14", where the 4 is noise and only the
// first digit after the second form is the code.
std::string entry_line(int x, int y, char digit, Random& random) {
  switch (random.below(6)) {
    case 0:
      return strprintf("\\+%d %d %c", x, y, digit);
    case 1:
      return strprintf("\\+%d&%d&%c&\\cite{R%d}\\cr", x, y, digit, random.below(400));
    case 2:
      return strprintf("  \\+ %d & %d & %c & see note %d\\cr", x, y, digit, random.below(90));
    case 3:
      return strprintf("\\+{\\bf %d}\\quad %d\\quad %c\\quad [%s %d]", x, y, digit,
                       kNames[random.below(6)], 1900 + random.below(100));
    case 4:
      return strprintf("\\+%d %d %c%d", x, y, digit, random.below(10));
    default:
      return strprintf("   \\+%d&&%d&&%c\\cr", x, y, digit);
  }
}

// TeX lines that are not entry lines, digits and all.
std::string prose_line(int forms, Random& random) {
  int x = random.below(forms);
  switch (random.below(6)) {
    case 0:
      return strprintf("\\noindent Form %d is equivalent to a statement of %s %d.", x,
                       kNames[random.below(6)], 1900 + random.below(100));
    case 1:
      return strprintf("\\+&\\bf Form %d&\\bf Reference\\cr", x);
    case 2:
      // The leading tab sets this line apart from the entry lines, which begin with "\+" or with
      // spaces; otherwise its numbers would read as an entry.
      return strprintf("\t\\+%d %d 1", x, random.below(forms));
    case 3:
      return "";
    case 4:
      return strprintf("%% checked against note %d", x);
    default:
      return strprintf("{\\it Every set of %d elements can be well ordered.}", x);
  }
}

std::string write_text(const ReferenceOptions& options, int forms, const Entries& entries,
                       Random& random) {
  std::vector<std::string> lines;
  for (const auto& [pair, digit] : entries.all()) {
    lines.push_back(entry_line(pair.first, pair.second, digit, random));
    // A few entries appear twice, perhaps in different layouts but with the same digit, so they do
    // not conflict.
    if (random.chance(0.03)) lines.push_back(entry_line(pair.first, pair.second, digit, random));
  }
  for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) {
    std::swap(lines[i], lines[random.below(i + 1)]);
  }
  std::string text = strprintf("%% Generated reference file, seed %llu\r\n",
                               static_cast<unsigned long long>(options.seed));
  text += "\\input refmacros\r\n\\settabs 4 \\columns\r\n";
  for (const std::string& line : lines) {
    if (random.chance(0.2)) text += prose_line(forms, random) + "\r\n";
    text += line + "\r\n";
  }
  text += "\\bye\r\n";
  return text;
}

}  // namespace

GeneratedReference generate_reference(const ReferenceOptions& options) {
  int last = std::clamp(options.last, 1, kMaxForms - 1);
  // Makes room for forms 2, 3 and 4, which give_contradictions falls back on.
  if (options.contradictions > 0) last = std::max(last, 4);
  int forms = last + 1;
  Random random(options.seed);

  HiddenOrder order;
  make_classes(forms, options.equivalent, random, order);
  make_edges(options, random, order);
  GeneratedReference out;
  out.order.assign(forms, std::vector<bool>(forms, false));
  for (int x = 0; x < forms; ++x) {
    for (int y = 0; y < forms; ++y) {
      // Forms inherit the order of their classes, so two forms of one class imply each other.
      out.order[x][y] = order.reaches.get(order.class_of[x], order.class_of[y]);
    }
  }
  const std::vector<std::vector<bool>>& implies = out.order;

  Entries entries(forms);
  give_implications(options, order, random, entries);
  entries.draw(
      random.count(options.shortcuts, forms), random,
      [&](int x, int y) { return x != y && implies[x][y]; }, [] { return code::kImplies; });
  give_contradictions(options.contradictions, forms, random, entries);
  // The order holds for the diagonal, column 0 and row 1, so these codes cannot land on a fixed
  // entry and be lost from table1.
  entries.draw(
      random.count(options.non_implications, forms), random,
      [&](int x, int y) { return !implies[x][y]; },
      [&] { return random.chance(0.5) ? code::kNotZf : code::kNotZf0; });
  // The order is not consulted here: an open question may stand on a pair that the hidden order
  // does imply.
  entries.draw(
      random.count(options.open_questions, forms), random,
      [](int x, int y) { return !is_fixed_entry(x, y); }, [] { return code::kOpen; });
  int ignored = random.count(options.ignored, forms);
  // Half of the ignored lines, rounded down, carry referenced codes on fixed pairs; the rest carry
  // digits that are not stored. Of 3 lines, 1 is of the first kind and 2 are of the second.
  for (int i = 0; i < ignored / 2; ++i) {
    int x = random.below(forms);
    Pair fixed[] = {{x, 0}, {1, x}, {x, x}};
    auto [n, k] = fixed[random.below(3)];
    if (!entries.given(n, k)) entries.give(n, k, kReferenced[random.below(4)]);
  }
  entries.draw(
      ignored - ignored / 2, random, [](int, int) { return true; },
      [&] { return kNotStored[random.below(6)]; });
  bool names_last = false;
  for (const auto& [pair, digit] : entries.all()) {
    if (pair.first == last || pair.second == last) names_last = true;
  }
  // Without this the text might name only smaller forms while table1 still has last + 1 rows. The
  // pair is a fixed entry, so the line adds nothing to the table.
  if (!names_last) entries.give(last, 0, code::kImplies);

  out.text = write_text(options, forms, entries, random);
  out.table1.assign(forms, std::vector<char>(forms, code::kUnknown));
  for (const auto& [pair, digit] : entries.all()) {
    if (is_referenced(digit)) out.table1[pair.first][pair.second] = digit;
  }
  // Comes after the copying, so that codes given for fixed pairs are overwritten.
  put_fixed_entries(out.table1);
  return out;
}
