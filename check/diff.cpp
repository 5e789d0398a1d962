#include "check/diff.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/diff_explanations.h"
#include "closure/final_closure.h"
#include "common/codes.h"
#include "common/command_line.h"

namespace {

constexpr std::size_t kGroups = static_cast<std::size_t>(ChangeGroup::newly_asked) + 1;

// The lines named for one pair at most; the others are counted.
constexpr int kListedLines = 3;

// A version that has been read and closed.
struct Closed {
  ReadReference read;
  FinalClosure closure;

  int forms() const { return closure.forms(); }
};

// Held for up to every pair of the table at once, so kept small: a form
// number fits in 16 bits, and so does the number of lines of an
// explanation (a stored line and two chains, each shorter than the forms).
struct Change {
  std::int16_t x = 0, y = 0;
  char from = code::kUnknown, to = code::kUnknown;
  ChangeGroup group = ChangeGroup::settled;
  bool newer_knows = true;  // which version explains it
  std::uint8_t count = 0;   // its listed lines in the list of all lines, from `first`
  std::int16_t total = 0;   // the lacking lines of its explanation
  std::uint32_t first = 0;
};
static_assert(2 * kMaxForms + 1 <= INT16_MAX && sizeof(Change) <= 16);

// Whether the new version explains the change: the one whose code says more.
bool newer_knows(ChangeGroup group, char to) {
  switch (group) {
    case ChangeGroup::changed_strength:
      return is_zf_non_implication(to);
    case ChangeGroup::lost:
      return false;
    default:
      return true;
  }
}

// The version read and closed; nothing when it cannot be compared, and then
// it is reported as --check reports it.
std::unique_ptr<Closed> closed_version(const DiffInput& input, std::ostream& out) {
  if (input.text.status != OpenStatus::opened) {
    run_check(input.name, input.text, CheckOptions{}, out);
    return nullptr;
  }
  ReadReference read = read_reference(input.text.bytes);
  FinalClosure closure(read.table1);
  if (!read.builds || !closure.consistent()) {
    run_check(input.name, input.text, CheckOptions{}, out);
    return nullptr;
  }
  return std::make_unique<Closed>(Closed{std::move(read), std::move(closure)});
}

// A version compared although --check finds errors in it (a pair given
// again with another code, a line tabfill stores nothing for): named with
// their count, since the comparison alone would not show them. A version
// that builds and holds no contradiction has no errors but its reading's.
void name_check_errors(const std::string& name, const ReadReference& read, std::ostream& err) {
  int errors = 0;
  for (const DiagnosticGroup& group : read.diagnostics) {
    errors += group.head.severity == Severity::error;
  }
  if (errors == 0) return;
  err << name << ": " << errors << (errors == 1 ? " error" : " errors") << " (run tabfill --check "
      << name << ")\n";
}

// The codes of row x after the closure, as final_code gives them; "0"
// beyond the version's forms.
void closed_row(const Closed& version, int x, std::vector<char>& row) {
  std::fill(row.begin(), row.end(), code::kUnknown);
  if (x < version.forms()) version.closure.final_codes(x, row.data());
}

// The changed pairs, group after group, row by row within a group: counted
// by group from the rows of both versions, then placed from those rows
// made again.
std::vector<Change> changes(const Closed& old_version, const Closed& new_version) {
  // Per pair of codes, the group of the change, or kNone for no change; and
  // which version explains it. Looked up for every pair of the table, so
  // that neither pass branches on the codes.
  constexpr std::size_t kNone = kGroups;
  struct Kind {
    std::uint8_t slot = kNone;
    bool newer_knows = false;
  };
  std::array<std::array<Kind, kCodeCount>, kCodeCount> kind_of{};
  for (char from = code::kUnknown; from <= code::kOpen; ++from) {
    for (char to = code::kUnknown; to <= code::kOpen; ++to) {
      std::optional<ChangeGroup> group = change_group(from, to);
      if (!group) continue;
      kind_of[from - code::kUnknown][to - code::kUnknown] = {static_cast<std::uint8_t>(*group),
                                                             newer_knows(*group, to)};
    }
  }
  auto kind = [&kind_of](char from, char to) {
    return kind_of[from - code::kUnknown][to - code::kUnknown];
  };
  std::size_t forms = static_cast<std::size_t>(std::max(old_version.forms(), new_version.forms()));
  std::array<std::size_t, kGroups + 1> counts{};
  std::vector<char> from(forms), to(forms);
  std::vector<char> row_changes(forms, 0);
  for (std::size_t x = 0; x < forms; ++x) {
    closed_row(old_version, static_cast<int>(x), from);
    closed_row(new_version, static_cast<int>(x), to);
    std::size_t unchanged = counts[kNone];
    for (std::size_t y = 0; y < forms; ++y) ++counts[kind(from[y], to[y]).slot];
    row_changes[x] = counts[kNone] - unchanged < forms;
  }
  // Where each group's changes go, in group order, row by row; a pair
  // without a change is written to one place past them and not kept.
  std::array<std::size_t, kGroups + 1> at{};
  for (std::size_t g = 1; g < kGroups; ++g) at[g] = at[g - 1] + counts[g - 1];
  const std::size_t changed = at[kGroups - 1] + counts[kGroups - 1];
  at[kNone] = changed;
  std::vector<Change> all(changed + 1);
  for (std::size_t x = 0; x < forms; ++x) {
    if (!row_changes[x]) continue;
    closed_row(old_version, static_cast<int>(x), from);
    closed_row(new_version, static_cast<int>(x), to);
    for (std::size_t y = 0; y < forms; ++y) {
      Kind k = kind(from[y], to[y]);
      all[at[k.slot]] = Change{static_cast<std::int16_t>(x),
                               static_cast<std::int16_t>(y),
                               from[y],
                               to[y],
                               static_cast<ChangeGroup>(k.slot),
                               k.newer_knows};
      at[k.slot] += k.slot != kNone;
    }
  }
  all.pop_back();
  return all;
}

// The code that explains the change in the version that knows more.
char known_code(const Change& change) { return change.newer_knows ? change.to : change.from; }

// A change as the search that explains it needs it, so that the changes
// are only written to, not read, in the searches' order.
struct Entry {
  std::uint32_t change;
  int other;  // the form at the chain's or the route's other end
  char known;
};

// The changes one version explains: those explained by chains, by column,
// and by routes, by row, each in table order; and those explained by their
// own stored line.
struct Buckets {
  std::vector<std::size_t> column_first, row_first;  // per form, then the end
  std::vector<Entry> by_column, by_row;
  std::vector<std::uint32_t> own_line;

  std::span<const Entry> column(int form) const { return of(by_column, column_first, form); }
  std::span<const Entry> row(int form) const { return of(by_row, row_first, form); }

 private:
  static std::span<const Entry> of(const std::vector<Entry>& entries,
                                   const std::vector<std::size_t>& first, int form) {
    std::size_t f = static_cast<std::size_t>(form);
    return {entries.data() + first[f], entries.data() + first[f + 1]};
  }
};

// The buckets of the new version ([1]) and the old one ([0]), counted in one
// pass over the changes and placed in another.
std::array<Buckets, 2> bucket_changes(const std::vector<Change>& all, std::size_t forms) {
  std::array<Buckets, 2> buckets;
  for (Buckets& b : buckets) {
    b.column_first.assign(forms + 1, 0);
    b.row_first.assign(forms + 1, 0);
  }
  for (std::uint32_t i = 0; i < all.size(); ++i) {
    const Change& change = all[i];
    Buckets& b = buckets[change.newer_knows];
    char known = known_code(change);
    if (is_implication(known)) {
      ++b.column_first[static_cast<std::size_t>(change.y) + 1];
    } else if (is_non_implication(known)) {
      ++b.row_first[static_cast<std::size_t>(change.x) + 1];
    } else {
      b.own_line.push_back(i);
    }
  }
  std::array<std::vector<std::size_t>, 2> column_at, row_at;
  for (std::size_t v = 0; v < 2; ++v) {
    Buckets& b = buckets[v];
    for (std::size_t f = 1; f <= forms; ++f) {
      b.column_first[f] += b.column_first[f - 1];
      b.row_first[f] += b.row_first[f - 1];
    }
    b.by_column.resize(b.column_first.back());
    b.by_row.resize(b.row_first.back());
    column_at[v] = b.column_first;
    row_at[v] = b.row_first;
  }
  for (std::uint32_t i = 0; i < all.size(); ++i) {
    const Change& change = all[i];
    std::size_t v = change.newer_knows;
    char known = known_code(change);
    if (is_implication(known)) {
      buckets[v].by_column[column_at[v][static_cast<std::size_t>(change.y)]++] = {i, change.x,
                                                                                  known};
    } else if (is_non_implication(known)) {
      buckets[v].by_row[row_at[v][static_cast<std::size_t>(change.x)]++] = {i, change.y, known};
    }
  }
  return buckets;
}

// Fills in the lacking lines of every change that `version` explains, as
// `buckets` holds them: chains column by column, routes row by row, so that
// each search serves a whole column or row.
void explain(const Version& version, const Buckets& buckets, std::vector<Change>& all,
             std::vector<int>& lines) {
  for (std::uint32_t i : buckets.own_line) {
    Change& change = all[i];
    if (!version.lacks(change.x, change.y)) continue;
    change.first = static_cast<std::uint32_t>(lines.size());
    change.count = 1;
    change.total = 1;
    lines.push_back(version.line(change.x, change.y));
  }
  auto record = [&lines, &all](const Entry& entry, auto&& append) {
    Listing listing{lines, kListedLines};
    Change& change = all[entry.change];
    change.first = static_cast<std::uint32_t>(lines.size());
    append(listing);
    change.count = static_cast<std::uint8_t>(lines.size() - change.first);
    change.total = static_cast<std::int16_t>(listing.total);
  };
  // The chains to a form serve the changes of its column and the routes of
  // its row alike.
  int forms = static_cast<int>(version.read.table1.size());
  for (int form = 0; form < forms; ++form) {
    std::span<const Entry> column = buckets.column(form);
    std::span<const Entry> row = buckets.row(form);
    if (column.empty() && row.empty()) continue;
    ChainLines chains(version, form);
    for (const Entry& entry : column) {
      record(entry, [&](Listing& listing) { chains.append(entry.other, listing); });
    }
    std::unique_ptr<RouteLines> zf, zf0;
    for (const Entry& entry : row) {
      bool in_zf = is_zf_non_implication(entry.known);
      std::unique_ptr<RouteLines>& routes = in_zf ? zf : zf0;
      if (!routes)
        routes =
            std::make_unique<RouteLines>(version, chains, in_zf ? code::kNotZf : code::kNotZf0);
      record(entry, [&](Listing& listing) { routes->append(entry.other, listing); });
    }
  }
}

// Output of up to a million lines, built in a buffer that goes to the
// stream a block at a time. A line makes room for its longest form once;
// its pieces are then copied at an end kept in hand.
class Printer {
 public:
  static constexpr std::size_t kPieceBlock = 32;

  // `longest_line`: the most bytes a line may take; a piece's block may
  // reach past it.
  Printer(std::ostream& out, std::size_t longest_line)
      : out_(out), buffer_(kBlock + longest_line + kPieceBlock), end_(buffer_.data()) {}
  ~Printer() { flush(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Passes the buffer on when it is full; at most the longest line follows.
  void start_line() {
    if (static_cast<std::size_t>(end_ - buffer_.data()) >= kBlock) flush();
  }
  Printer& operator<<(std::string_view text) {
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
    return *this;
  }
  // A text that recurs on every line, copied as a whole block of fixed
  // size when it is short: a copy of a size known beforehand takes a few
  // moves, not a call.
  class Piece {
   public:
    explicit Piece(std::string text) : text_(std::move(text)) {
      std::memcpy(block_.data(), text_.data(), std::min(text_.size(), block_.size()));
    }
    std::size_t size() const { return text_.size(); }

   private:
    friend class Printer;
    std::string text_;
    std::array<char, kPieceBlock> block_{};
  };
  Printer& operator<<(const Piece& piece) {
    if (piece.size() <= piece.block_.size()) {
      std::memcpy(end_, piece.block_.data(), piece.block_.size());
    } else {
      std::memcpy(end_, piece.text_.data(), piece.size());
    }
    end_ += piece.size();
    return *this;
  }
  Printer& operator<<(char c) {
    *end_++ = c;
    return *this;
  }
  Printer& number(long long value) {
    end_ = value >= 0 && value < 10000 ? small_number(end_, static_cast<int>(value))
                                       : std::to_chars(end_, end_ + kDigits, value).ptr;
    return *this;
  }

  static constexpr std::size_t kDigits = 20;

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  // The form numbers and most line numbers: under 10000, by pairs of digits.
  static char* small_number(char* at, int value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto pair = [&at](int two) {
      std::memcpy(at, kPairs + 2 * two, 2);
      at += 2;
    };
    if (value < 10) {
      *at++ = static_cast<char>('0' + value);
    } else if (value < 100) {
      pair(value);
    } else if (value < 1000) {
      *at++ = static_cast<char>('0' + value / 100);
      pair(value % 100);
    } else {
      pair(value / 100);
      pair(value % 100);
    }
    return at;
  }
  void flush() {
    out_.write(buffer_.data(), end_ - buffer_.data());
    end_ = buffer_.data();
  }
  std::ostream& out_;
  std::vector<char> buffer_;
  char* end_;
};

void print_changes(const DiffInput& old_input, const DiffInput& new_input,
                   const std::vector<Change>& all, const std::vector<int>& lines,
                   std::ostream& out) {
  // The texts that recur on every line, made once: each group's name after
  // its codes, and each file's name before a line number.
  std::vector<Printer::Piece> group_texts;
  for (std::size_t g = 0; g < kGroups; ++g) {
    group_texts.emplace_back(std::string(" ") + group_name(static_cast<ChangeGroup>(g)));
  }
  const Printer::Piece added_in(", added"), removed_in(", removed");
  const Printer::Piece new_line(' ' + new_input.name + ':'), old_line(' ' + old_input.name + ':');
  // "N,K: O -> C" and the group, the side, the listed lines, " and M more",
  // the line end; the count lines are shorter.
  const std::size_t longest_group =
      std::max_element(
          group_texts.begin(), group_texts.end(),
          [](const Printer::Piece& a, const Printer::Piece& b) { return a.size() < b.size(); })
          ->size();
  const std::size_t longest_line =
      2 * Printer::kDigits + 16 + longest_group + removed_in.size() +
      kListedLines * (std::max(new_line.size(), old_line.size()) + Printer::kDigits) +
      Printer::kDigits + 16;
  Printer print(out, longest_line);
  std::array<std::size_t, kGroups> counts{};
  for (const Change& change : all) ++counts[static_cast<std::size_t>(change.group)];
  for (std::size_t g = 0; g < kGroups; ++g) {
    print.start_line();
    (print << group_name(static_cast<ChangeGroup>(g)) << ": ")
            .number(static_cast<long long>(counts[g]))
        << '\n';
  }
  for (const Change& change : all) {
    print.start_line();
    const char codes[] = {':', ' ', change.from, ' ', '-', '>', ' ', change.to};
    print.number(change.x) << ',';
    print.number(change.y) << std::string_view(codes, sizeof codes)
                           << group_texts[static_cast<std::size_t>(change.group)];
    if (change.total > 0) {
      print << (change.newer_knows ? added_in : removed_in);
      const Printer::Piece& file = change.newer_knows ? new_line : old_line;
      for (std::uint32_t i = 0; i < change.count; ++i)
        (print << file).number(lines[change.first + i]);
      if (change.total > static_cast<int>(change.count)) {
        (print << " and ").number(change.total - static_cast<int>(change.count)) << " more";
      }
    }
    print << '\n';
  }
}

}  // namespace

std::optional<ChangeGroup> change_group(char from, char to) {
  auto same_class = [](char a, char b) {
    return a == b || (is_implication(a) && is_implication(b)) ||
           (is_zf_non_implication(a) && is_zf_non_implication(b)) ||
           (is_zf0_non_implication(a) && is_zf0_non_implication(b));
  };
  if (same_class(from, to)) return std::nullopt;
  // An open question whose line is gone is no longer recorded as asked:
  // it is lost, not settled.
  if (from == code::kOpen) return is_unknown(to) ? ChangeGroup::lost : ChangeGroup::settled;
  if (is_implication(to)) return ChangeGroup::newly_implied;
  if (is_non_implication(to) && (is_unknown(from) || is_implication(from)))
    return ChangeGroup::newly_not_implied;
  if (is_non_implication(from) && is_non_implication(to)) return ChangeGroup::changed_strength;
  if (is_unknown(to) && (is_implication(from) || is_non_implication(from)))
    return ChangeGroup::lost;
  return ChangeGroup::newly_asked;  // "0" to "7", all that is left
}

const char* group_name(ChangeGroup group) {
  switch (group) {
    case ChangeGroup::settled:
      return "settled";
    case ChangeGroup::newly_implied:
      return "newly implied";
    case ChangeGroup::newly_not_implied:
      return "newly not implied";
    case ChangeGroup::changed_strength:
      return "changed strength";
    case ChangeGroup::lost:
      return "lost";
    case ChangeGroup::newly_asked:
      return "newly asked";
  }
  return "";
}

int run_diff(const DiffInput& old_input, const DiffInput& new_input, const DiffOptions& options,
             std::ostream& out, std::ostream& err) {
  std::unique_ptr<Closed> old_version = closed_version(old_input, out);
  std::unique_ptr<Closed> new_version = closed_version(new_input, out);
  if (!old_version || !new_version) return options.exit_code ? kDiffTrouble : kExitDataFailed;
  name_check_errors(old_input.name, old_version->read, err);
  name_check_errors(new_input.name, new_version->read, err);
  std::vector<Change> all = changes(*old_version, *new_version);
  // At most kListedLines for each change, whichever version explains it.
  std::vector<int> lines;
  lines.reserve(kListedLines * all.size());
  std::size_t forms =
      static_cast<std::size_t>(std::max(old_version->forms(), new_version->forms()));
  std::array<Buckets, 2> buckets = bucket_changes(all, forms);
  explain(Version(new_version->read, old_version->read), buckets[1], all, lines);
  explain(Version(old_version->read, new_version->read), buckets[0], all, lines);
  print_changes(old_input, new_input, all, lines, out);
  if (!options.exit_code) return kExitSuccess;
  return all.empty() ? kExitSuccess : kDiffChanged;
}
