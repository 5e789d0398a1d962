/*
 * Closes table 1 in place under the implication rules and records in table 2 the form through
 * which each derived entry follows. literal_sweep walks the entries and hands each "1" to
 * Sweep::implication and each "3" or "5" to Sweep::non_implication; implication in turn calls
 * passes for each pair of forms it joins. All of them share the two tables, so what one entry
 * derives is seen by the entries after it. The order of the loops therefore decides which reason
 * is recorded and which contradiction is met first.
 */
#include "closure/testing/literal_sweep.h"

#include <utility>
#include <vector>

#include "common/codes.h"

namespace {

// What a derived ZF non-implication writes over: an unknown entry or a ZF^0
// non-implication.
bool below_zf(char c) { return is_unknown(c) || is_zf0_non_implication(c); }
// What the rules started by a "5" write a "6" over: an unknown entry, or a
// "6" again.
bool below_zf0(char c) { return is_unknown(c) || c == code::kDerivedNotZf0; }

// The forms read as ordered pairs: first the non-implication, then the implications that
// contradict it. {m, k, m, n, n, k} says that m does not imply k, yet m implies n and n implies k.
Problem problem(Rule rule, std::vector<int> forms) { return Problem{rule, std::move(forms)}; }

struct Sweep {
  CodeTable& table1;
  NumberTable& table2;
  int last;
  // The forms m and the forms m' of the entry being processed.
  std::vector<int> m_forms;
  // Refilled for each entry before any rule writes, so entries derived while the rules run do not
  // lengthen the lists being walked.
  std::vector<int> m_prime_forms;

  // Code and reason are written together, so table 2 matches the derived code. The form number
  // must fit in 16 bits.
  void set(int n, int k, char code, int via) {
    table1[n][k] = code;
    table2[n][k] = static_cast<int16_t>(via);
  }

  std::optional<Problem> implication(int n, int k);
  std::optional<Problem> passes(int m, int m_prime);
  std::optional<Problem> non_implication(int n, int k);
};

std::optional<Problem> Sweep::implication(int n, int k) {
  m_forms.clear();
  m_prime_forms.clear();
  for (int x = 0; x <= last; ++x) {
    if (is_implication(table1[x][n])) m_forms.push_back(x);
    if (is_implication(table1[k][x])) m_prime_forms.push_back(x);
  }
  for (int m : m_forms) {
    char v = table1[m][k];
    // v is the code from before the write. An entry that is already an implication keeps its code
    // and its reason.
    if (is_unknown(v)) set(m, k, code::kDerivedImplies, n);
    if (is_non_implication(v)) {
      return problem(Rule::implication_through_first_form, {m, k, m, n, n, k});
    }
  }
  // Runs after the loop above has finished, so that m implies k already stands for each m when k
  // is recorded as the reason for (m, m').
  for (int m : m_forms) {
    for (int m_prime : m_prime_forms) {
      char v = table1[m][m_prime];
      if (is_unknown(v)) set(m, m_prime, code::kDerivedImplies, k);
      if (is_non_implication(v)) {
        return problem(Rule::implication_through_both_forms, {m, m_prime, m, k, k, m_prime});
      }
      // The passes run even when m was already known to imply m', since either form may have
      // gained non-implications since then.
      if (auto found = passes(m, m_prime)) return found;
    }
  }
  return std::nullopt;
}

// The four passes over the third forms e for a pair in which m implies m'.
std::optional<Problem> Sweep::passes(int m, int m_prime) {
  for (int e = 0; e <= last; ++e) {
    if (is_zf_non_implication(table1[m][e])) {
      char v = table1[m_prime][e];
      // A ZF result is the stronger one and replaces a "5" or "6" as well as an unknown entry; the
      // ZF^0 step below fills unknown entries only. If (m, e) is "3" and (m', e) is "6", the
      // latter becomes "4".
      if (below_zf(v)) set(m_prime, e, code::kDerivedNotZf, m);
      if (is_implication(v)) {
        return problem(Rule::zf_non_implication_on_to_implied_form, {m, e, m, m_prime, m_prime, e});
      }
    }
    if (is_zf0_non_implication(table1[m][e])) {
      char v = table1[m_prime][e];
      if (is_unknown(v)) set(m_prime, e, code::kDerivedNotZf0, m);
      if (is_implication(v)) {
        return problem(Rule::zf0_non_implication_on_to_implied_form,
                       {m, e, m, m_prime, m_prime, e});
      }
    }
    if (is_zf_non_implication(table1[e][m_prime])) {
      char v = table1[e][m];
      if (below_zf(v)) set(e, m, code::kDerivedNotZf, m_prime);
      if (is_implication(v)) {
        return problem(Rule::zf_non_implication_back_to_implying_form,
                       {e, m_prime, e, m, m, m_prime});
      }
    }
    if (is_zf0_non_implication(table1[e][m_prime])) {
      char v = table1[e][m];
      if (is_unknown(v)) set(e, m, code::kDerivedNotZf0, m_prime);
      if (is_implication(v)) {
        return problem(Rule::zf0_non_implication_back_to_implying_form,
                       {e, m_prime, e, m, m, m_prime});
      }
    }
  }
  return std::nullopt;
}

std::optional<Problem> Sweep::non_implication(int n, int k) {
  char given = table1[n][k];
  bool zf = given == code::kNotZf;
  char derived = derived_of(given);
  // A "4" already in place is not rewritten and keeps its first reason, while a "6" may be written
  // again by a "5" and then takes the latest reason.
  auto may_write = [&](char v) { return zf ? below_zf(v) : below_zf0(v); };
  m_forms.clear();
  m_prime_forms.clear();
  for (int x = 0; x <= last; ++x) {
    if (is_implication(table1[n][x])) m_forms.push_back(x);
    if (is_implication(table1[x][k])) m_prime_forms.push_back(x);
  }
  // If m implied k, then n would imply k through m. When n itself is among the m, v is the given
  // code, which may_write refuses, so the referenced entry stays.
  for (int m : m_forms) {
    char v = table1[m][k];
    if (is_implication(v)) {
      return problem(Rule::non_implication_from_implied_form, {n, k, m, k, n, m});
    }
    if (may_write(v)) set(m, k, derived, n);
  }
  for (int m : m_forms) {
    for (int m_prime : m_prime_forms) {
      char v = table1[m][m_prime];
      if (is_implication(v)) {
        return problem(Rule::non_implication_between_implied_and_implying_forms,
                       {n, k, n, m, m, m_prime, m_prime, k});
      }
      // When k implies itself it is among the m', and the loop above has already settled (m, k)
      // with reason n; without this test a "6" there would get reason k instead. The contradiction
      // check still covers that pair.
      if (m_prime != k && may_write(v)) set(m, m_prime, derived, k);
    }
  }
  return std::nullopt;
}

}  // namespace

// On a contradiction the tables keep what was written up to then. An empty table gives last = -1,
// so no loop runs and there is no problem to report.
std::optional<Problem> literal_sweep(CodeTable& table1, NumberTable& table2) {
  Sweep sweep{table1, table2, static_cast<int>(table1.size()) - 1, {}, {}};
  for (int n = 0; n <= sweep.last; ++n) {
    for (int k = 0; k <= sweep.last; ++k) {
      // Read only when the sweep arrives here: a "5" that an earlier entry turned into "4" no
      // longer starts rules of its own. Derived codes and "7" start none either.
      char code = table1[n][k];
      std::optional<Problem> found;
      if (code == code::kImplies) found = sweep.implication(n, k);
      if (is_referenced_non_implication(code)) found = sweep.non_implication(n, k);
      if (found) return found;
    }
  }
  return std::nullopt;
}
