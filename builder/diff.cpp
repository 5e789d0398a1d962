/*
 * Compares two versions of the reference file by the codes that hold after closure, and names the
 * stored lines behind each difference. Both versions are read and closed first; one that fails is
 * reported as a check would report it, and nothing is compared. The changes are then listed group
 * by group, and two passes, one for each version, append line numbers to a list that all changes
 * share. Printing comes last, because each change holds only a span of that list.
 */
#include "builder/diff.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "builder/check.h"
#include "builder/diff_explanations.h"
#include "builder/final_closure.h"
#include "common/codes.h"
#include "common/command_line.h"

namespace {

// Group values serve as array indexes and are cast back from the numbers 0 to 5, so this count has
// to match the enumerators of ChangeGroup.
constexpr std::size_t kGroups = 6;

// With --exit-code, the statuses of diff(1).
constexpr int kDiffChanged = 1;
// Kept apart from 1, so that a script can tell a version that did not compare from one that
// differs.
constexpr int kDiffTrouble = 2;

// A version that has been read and closed.
struct Closed {
  ReadReference read;
  FinalClosure closure;

  int forms() const { return closure.forms(); }
  // Pairs beyond the version's forms count as "0".
  char code(int x, int y) const {
    // The bounds come first because the versions may differ in size: with 10 forms against 12, the
    // pair 11,3 reads as "0" in the smaller one.
    return x < forms() && y < forms() ? closure.final_code(x, y) : code::kUnknown;
  }
};

struct Change {
  int x = 0, y = 0;
  char from = '0', to = '0';
  ChangeGroup group = ChangeGroup::settled;
  bool newer_knows = true;  // which version explains it
  // The lines are those from `first` up to but not including `first + count`. A count of 0 means
  // that no line was found, and the change prints without a file name.
  std::uint32_t first = 0, count = 0;  // its lines in the list of all lines
};

// Whether the new version explains the change: the one whose code says more.
bool newer_knows(ChangeGroup group, char to) {
  switch (group) {
    case ChangeGroup::settled:
      // "7" to "1" is explained by the newer version, but "7" to "0" only by the older one, which
      // still holds the question.
      return to != code::kUnknown;
    case ChangeGroup::changed_strength:
      // A ZF code says more than a ZF^0 one: "5" to "3" is explained by the newer version, "3" to
      // "5" by the older.
      return is_zf_non_implication(to);
    case ChangeGroup::lost:
      return false;
    default:
      return true;
  }
}

// A version that does not compare: as --check reports it.
std::unique_ptr<Closed> closed_version(const DiffInput& input, std::ostream& out) {
  if (!input.text) {
    run_check(input.name, std::nullopt, CheckOptions{}, out);
    return nullptr;
  }
  ReadReference read = read_reference(*input.text);
  FinalClosure closure(read.im);
  if (!read.builds || !closure.consistent()) {
    run_check(input.name, input.text, CheckOptions{}, out);
    return nullptr;
  }
  return std::make_unique<Closed>(Closed{std::move(read), std::move(closure)});
}

// Each bucket fills by ascending x, then y, so the joined list is ordered by group, then x, then
// y, whatever order the pairs were met in.
std::vector<Change> changes(const Closed& old_version, const Closed& new_version) {
  std::array<std::vector<Change>, kGroups> by_group;
  int forms = std::max(old_version.forms(), new_version.forms());
  for (int x = 0; x < forms; ++x) {
    for (int y = 0; y < forms; ++y) {
      char from = old_version.code(x, y), to = new_version.code(x, y);
      if (from == to) continue;
      std::optional<ChangeGroup> group = change_group(from, to);
      // The codes differ but mean the same, such as "1" and "2", so this is no change.
      if (!group) continue;
      by_group[static_cast<std::size_t>(*group)].push_back(
          Change{x, y, from, to, *group, newer_knows(*group, to)});
    }
  }
  std::vector<Change> all;
  for (const std::vector<Change>& group : by_group) all.insert(all.end(), group.begin(), group.end());
  return all;
}

// The code that explains the change in the version that knows more.
char known_code(const Change& change) { return change.newer_knows ? change.to : change.from; }

// Fills in the lacking lines of every change that `version` explains:
// chains column by column, routes row by row, so that each search serves a
// whole column or row.
void explain(const Version& version, bool newer, std::vector<Change>& all, std::vector<int>& lines) {
  int forms = static_cast<int>(version.read.im.size());
  // These point into `all`, which must not grow or be reordered while they are in use. The known
  // code of a change is never "0", so its pair lies within the forms of the version that explains
  // it.
  std::vector<std::vector<Change*>> by_column(forms), by_row(forms);
  for (Change& change : all) {
    if (change.newer_knows != newer) continue;
    char known = known_code(change);
    if (is_implication(known)) {
      by_column[change.y].push_back(&change);
    } else if (is_non_implication(known)) {
      by_row[change.x].push_back(&change);
    } else if (version.lacks(change.x, change.y)) {
      // An open question does not follow from other entries, so only its own stored line can
      // explain it.
      change.first = static_cast<std::uint32_t>(lines.size());
      change.count = 1;
      lines.push_back(version.line(change.x, change.y));
    }
  }
  // Takes the span from the size of the list before and after, so `append` may only add at the
  // end: with 5 lines present and 2 added, `first` is 5 and `count` is 2.
  auto record = [&lines](Change& change, auto&& append) {
    change.first = static_cast<std::uint32_t>(lines.size());
    append();
    change.count = static_cast<std::uint32_t>(lines.size()) - change.first;
  };
  for (int y = 0; y < forms; ++y) {
    if (by_column[y].empty()) continue;
    ChainLines chains(version, y);
    for (Change* change : by_column[y]) record(*change, [&] { chains.append(change->x, lines); });
  }
  for (int x = 0; x < forms; ++x) {
    if (by_row[x].empty()) continue;
    // Made when first needed, since each one costs a search of its own and a row may hold changes
    // of one kind only.
    std::unique_ptr<RouteLines> zf, zf0;
    for (Change* change : by_row[x]) {
      bool in_zf = is_zf_non_implication(known_code(*change));
      std::unique_ptr<RouteLines>& routes = in_zf ? zf : zf0;
      if (!routes) routes = std::make_unique<RouteLines>(version, x, in_zf ? code::kNotZf : code::kNotZf0);
      record(*change, [&] { routes->append(change->y, lines); });
    }
  }
}

void print_changes(const DiffInput& old_input, const DiffInput& new_input, const std::vector<Change>& all,
                   const std::vector<int>& lines, std::ostream& out) {
  std::array<std::size_t, kGroups> counts{};
  for (const Change& change : all) ++counts[static_cast<std::size_t>(change.group)];
  // Groups without changes are printed too, with a count of 0.
  for (std::size_t g = 0; g < kGroups; ++g) {
    out << group_name(static_cast<ChangeGroup>(g)) << ": " << counts[g] << '\n';
  }
  for (const Change& change : all) {
    // A full line reads, for instance, "3,7: 0 -> 1 newly implied, added new:12 new:40", where
    // "new" is the name of the newer input.
    out << change.x << ',' << change.y << ": " << change.from << " -> " << change.to << ' '
        << group_name(change.group);
    if (change.count > 0) {
      out << (change.newer_knows ? ", added" : ", removed");
      const std::string& file = change.newer_knows ? new_input.name : old_input.name;
      for (std::uint32_t i = 0; i < change.count; ++i) out << ' ' << file << ':' << lines[change.first + i];
    }
    out << '\n';
  }
}

}  // namespace

// The order of the tests decides the group. "7" is looked at first, so "7" to "1" is settled and
// not newly implied. A reversal goes by the new code: "3" to "1" is newly implied, "1" to "3"
// newly not implied.
std::optional<ChangeGroup> change_group(char from, char to) {
  auto same_class = [](char a, char b) {
    return a == b || (is_implication(a) && is_implication(b)) ||
           (is_zf_non_implication(a) && is_zf_non_implication(b)) ||
           (is_zf0_non_implication(a) && is_zf0_non_implication(b));
  };
  if (same_class(from, to)) return std::nullopt;
  if (from == code::kOpen) return ChangeGroup::settled;
  if (is_implication(to)) return ChangeGroup::newly_implied;
  if (is_non_implication(to) && (is_unknown(from) || is_implication(from))) return ChangeGroup::newly_not_implied;
  if (is_non_implication(from) && is_non_implication(to)) return ChangeGroup::changed_strength;
  if (is_unknown(to) && (is_implication(from) || is_non_implication(from))) return ChangeGroup::lost;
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
             std::ostream& out) {
  // Both versions are tried before either result is tested, so that two bad inputs are both
  // reported in one run.
  std::unique_ptr<Closed> old_version = closed_version(old_input, out);
  std::unique_ptr<Closed> new_version = closed_version(new_input, out);
  if (!old_version || !new_version) return options.exit_code ? kDiffTrouble : kExitDataFailed;
  std::vector<Change> all = changes(*old_version, *new_version);
  std::vector<int> lines;
  // The argument order matters: the first version supplies the lines, the second is the one that
  // may lack them. The second pass appends after the first, which leaves the spans already
  // recorded valid.
  explain(Version(new_version->read, old_version->read), true, all, lines);
  explain(Version(old_version->read, new_version->read), false, all, lines);
  print_changes(old_input, new_input, all, lines, out);
  // Without the option, differences are a normal result and do not show in the status.
  if (!options.exit_code) return kExitSuccess;
  return all.empty() ? kExitSuccess : kDiffChanged;
}
