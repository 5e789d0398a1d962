// Fuzzes the closure sweep on starting tables of every density, straight
// from the bytes: the fast sweep must give what the literal transcription
// gives (the same Problem report with the same forms, or the same table 1
// and table 2), table 1 must be the closure computed from chains of
// implications, with a Problem report exactly on a contradiction, and
// table 2 must explain every derived entry.
//
// Input: the number of forms, a density, then the bytes the codes are drawn
// from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "closure/sweep.h"
#include "closure/testing/closure_rules.h"
#include "closure/testing/literal_sweep.h"
#include "common/codes.h"
#include "common/fixed_entries.h"
#include "fuzz/fuzz_support.h"

namespace {

// Table 1 as the sweep finds it: referenced codes and "0", then the fixed
// entries. Of every 256 byte values, `ones` give "1", a few give "3", "5"
// or "7", the rest "0".
CodeTable starting_table(size_t forms, unsigned ones, std::string_view bytes) {
  constexpr char kRare[] = {code::kNotZf, code::kNotZf, code::kNotZf0, code::kOpen};
  CodeTable table1(forms, std::vector<char>(forms, code::kUnknown));
  for (size_t i = 0; i < forms * forms && !bytes.empty(); ++i) {
    unsigned b =
        static_cast<uint8_t>(bytes[i % bytes.size()]) ^ static_cast<unsigned>(i * 37 % 256);
    char& code = table1[i / forms][i % forms];
    if (b < ones) {
      code = code::kImplies;
    } else if (b < ones + 6) {
      code = kRare[b % 4];
    }
  }
  put_fixed_entries(table1);
  return table1;
}

// An upper bound on the steps of the literal sweep: for each entry it
// processes, the lengths of its two lists, which the closure bounds, times
// the forms of its inner loop.
double literal_steps(const CodeTable& start, const CodeTable& closed) {
  size_t n = start.size();
  std::vector<double> implying(n), implied(n);
  for (size_t x = 0; x < n; ++x) {
    for (size_t y = 0; y < n; ++y) {
      if (is_implication(closed[x][y])) {
        ++implied[x];
        ++implying[y];
      }
    }
  }
  double steps = 0;
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = 0; b < n; ++b) {
      if (start[a][b] == code::kImplies) steps += implying[a] * implied[b] * static_cast<double>(n);
      if (is_referenced_non_implication(start[a][b])) steps += implied[a] * implying[b];
    }
  }
  return steps;
}

// Beyond this the literal sweep takes seconds; the closure and the
// explanations are still checked.
constexpr double kMostLiteralSteps = 2e7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Mostly up to 48 forms, of any density; now and then 65 to 130 forms, rows
  // of two and three 64-bit words.
  size_t forms = data[0] < 224 ? 2 + data[0] % 47 : 65 + data[0] % 66;
  unsigned ones = data[1] % 64;
  CodeTable start = starting_table(
      forms, ones, std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));

  CodeTable fast = start;
  NumberTable fast_r1(forms, std::vector<int16_t>(forms, 0));
  std::optional<Problem> fast_problem = closure_sweep(fast, fast_r1);
  Closure closure = closure_of(start);
  check(fast_problem.has_value() == closure.contradiction,
        "a Problem report exactly on a contradiction");
  if (!fast_problem) {
    check(fast == closure.table1, "table 1 is the closure of the starting table");
    check(!explanation_fault(fast, fast_r1), "table 2 explains every derived entry");
  }

  if (literal_steps(start, closure.table1) > kMostLiteralSteps) return 0;
  CodeTable literal = start;
  NumberTable literal_r1(forms, std::vector<int16_t>(forms, 0));
  std::optional<Problem> literal_problem = literal_sweep(literal, literal_r1);
  if (fast_problem) {
    check(literal_problem && fast_problem->rule == literal_problem->rule &&
              fast_problem->forms == literal_problem->forms,
          "the same Problem report as the literal sweep");
  } else {
    check(!literal_problem && fast == literal && fast_r1 == literal_r1,
          "the tables of the literal sweep");
  }
  return 0;
}
