#include "closure/final_closure.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "closure/bit_rows.h"
#include "common/codes.h"

namespace {

using bit_rows::for_each_form;
using bit_rows::kWordBits;
using bit_rows::or_into;
using bit_rows::Word;

}  // namespace

FinalClosure::FinalClosure(const CodeTable& start)
    : n_(static_cast<int>(start.size())),
      words_(bit_rows::words_for(start.size())),
      start_(start.size() * start.size()),
      component_(start.size(), -1) {
  size_t cells = static_cast<size_t>(n_) * words_;
  std::vector<Word> edges(cells, 0);
  std::vector<Word> zf_seeds(cells, 0);
  std::vector<Word> zf0_seeds(cells, 0);
  for (int a = 0; a < n_; ++a) {
    const std::vector<char>& row = start[static_cast<size_t>(a)];
    std::copy(row.begin(), row.end(), start_.begin() + static_cast<std::ptrdiff_t>(a) * n_);
    // Each kind a word at a time, a code and its derived one.
    for (size_t w = 0; w < words_; ++w) {
      size_t first = w * kWordBits;
      size_t size = std::min(row.size(), first + kWordBits) - first;
      auto kind = [&](char referenced, char derived) {
        return bit_rows::equal_bits(&row[first], size, referenced) |
               bit_rows::equal_bits(&row[first], size, derived);
      };
      edges[at(a) + w] = kind(code::kImplies, code::kDerivedImplies);
      zf_seeds[at(a) + w] = kind(code::kNotZf, code::kDerivedNotZf);
      zf0_seeds[at(a) + w] = kind(code::kNotZf0, code::kDerivedNotZf0);
    }
    bit_rows::remove(&edges[at(a)], a);
  }
  find_components(edges);
  chain_rows(edges);
  zf_rows_ = seeded_rows(zf_seeds);
  zf0_rows_ = seeded_rows(zf0_seeds);
  for (int a = 0; a < n_ && consistent_; ++a) {
    for (size_t w = 0; w < words_; ++w) {
      if ((zf_seeds[at(a) + w] | zf0_seeds[at(a) + w]) & implied_rows_[at(a) + w]) {
        consistent_ = false;
      }
    }
  }
}

// Tarjan's algorithm, without recursion. A component is complete only after
// every component it chains to, so the numbers come out sinks first.
void FinalClosure::find_components(const std::vector<Word>& edges) {
  struct Frame {
    int form;
    size_t word;  // the word of the form's edges being looked at
    Word left;    // its edges not yet followed
  };
  std::vector<int> index(static_cast<size_t>(n_), -1);
  std::vector<int> low(static_cast<size_t>(n_), 0);
  std::vector<bool> on_stack(static_cast<size_t>(n_), false);
  std::vector<int> stack;
  std::vector<Frame> calls;
  int next_index = 0;
  auto enter = [&](int v) {
    index[v] = low[v] = next_index++;
    stack.push_back(v);
    on_stack[v] = true;
    calls.push_back({v, 0, edges[at(v)]});
  };
  for (int root = 0; root < n_; ++root) {
    if (index[root] >= 0) continue;
    enter(root);
    while (!calls.empty()) {
      Frame& top = calls.back();
      int v = top.form;
      while (top.left == 0 && top.word + 1 < words_) top.left = edges[at(v) + ++top.word];
      if (top.left != 0) {
        int w = static_cast<int>(top.word * kWordBits) + std::countr_zero(top.left);
        top.left &= top.left - 1;
        if (index[w] < 0) {
          enter(w);  // `top` is not used after this
        } else if (on_stack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().form] = std::min(low[calls.back().form], low[v]);
      if (low[v] != index[v]) continue;
      std::vector<int> members;
      int x = -1;
      while (x != v) {
        x = stack.back();
        stack.pop_back();
        on_stack[x] = false;
        component_[x] = static_cast<int>(members_.size());
        members.push_back(x);
      }
      std::sort(members.begin(), members.end());
      members_.push_back(std::move(members));
    }
  }
}

// Reachability per component, sinks first (each component's successors are
// complete before it), and the forms that chain to each component, sources
// first; then both copied out to one row per form.
void FinalClosure::chain_rows(const std::vector<Word>& edges) {
  size_t count = members_.size();
  std::vector<Word> down(count * words_, 0);
  std::vector<Word> up(count * words_, 0);
  successors_.assign(count, {});
  std::vector<int> marked(count, -1);
  for (size_t c = 0; c < count; ++c) {
    Word* row = &down[c * words_];
    for (int x : members_[c]) {
      bit_rows::add(row, x);
      bit_rows::add(&up[c * words_], x);
      for_each_form(&edges[at(x)], words_, [&](int y) {
        int d = component_[y];
        if (static_cast<size_t>(d) == c || marked[d] == static_cast<int>(c)) return;
        marked[d] = static_cast<int>(c);
        successors_[c].push_back(d);
      });
    }
    for (int d : successors_[c]) or_into(row, &down[static_cast<size_t>(d) * words_], words_);
  }
  for (size_t c = count; c-- > 0;) {
    for (int d : successors_[c]) {
      or_into(&up[static_cast<size_t>(d) * words_], &up[c * words_], words_);
    }
  }
  implied_rows_.assign(static_cast<size_t>(n_) * words_, 0);
  implying_cols_.assign(static_cast<size_t>(n_) * words_, 0);
  for (int x = 0; x < n_; ++x) {
    size_t c = static_cast<size_t>(component_[x]);
    std::copy_n(&down[c * words_], words_, &implied_rows_[at(x)]);
    std::copy_n(&up[c * words_], words_, &implying_cols_[at(x)]);
  }
}

// For each form a, the forms that chain to one of a's seed columns; each
// component gathers those of its members, then passes them on down the
// condensed graph from its sources, so that every form x ends with those of
// every a that chains to x.
std::vector<Word> FinalClosure::seeded_rows(const std::vector<Word>& seeds) const {
  size_t count = members_.size();
  std::vector<Word> gathered(count * words_, 0);
  for (int a = 0; a < n_; ++a) {
    Word* into = &gathered[static_cast<size_t>(component_[a]) * words_];
    for_each_form(&seeds[at(a)], words_, [&](int b) { or_into(into, implying_column(b), words_); });
  }
  for (size_t c = count; c-- > 0;) {
    for (int d : successors_[c]) {
      or_into(&gathered[static_cast<size_t>(d) * words_], &gathered[c * words_], words_);
    }
  }
  std::vector<Word> rows(static_cast<size_t>(n_) * words_, 0);
  for (int x = 0; x < n_; ++x) {
    std::copy_n(&gathered[static_cast<size_t>(component_[x]) * words_], words_, &rows[at(x)]);
  }
  return rows;
}

FinalClosure::Class FinalClosure::final_class(int x, int y) const {
  if (implied(x, y)) return Class::implied;
  if (not_zf(x, y)) return Class::not_zf;
  if (not_zf0(x, y)) return Class::not_zf0;
  if (start_[static_cast<size_t>(x) * static_cast<size_t>(n_) + static_cast<size_t>(y)] ==
      code::kOpen) {
    return Class::open;
  }
  return Class::unknown;
}

namespace {

// The cells of one row of final codes: its starting codes and, per cell, one
// bit of each final set.
struct CodeRow {
  const char* start;
  const Word* implied;
  const Word* zf;
  const Word* zf0;
};

// final_code of the cell at `y`, without branches: the classes along a row
// follow no pattern that a processor could guess. A settled cell keeps its
// starting code if that is the referenced code of its class, else takes the
// derived one.
char final_code_at(const CodeRow& row, int y) {
  bool is_implied = bit_rows::has(row.implied, y);
  bool is_zf = bit_rows::has(row.zf, y);
  bool settled = is_implied | is_zf | bit_rows::has(row.zf0, y);
  char referenced = is_implied ? code::kImplies : is_zf ? code::kNotZf : code::kNotZf0;
  char s = row.start[y];
  char settled_code = s == referenced ? s : derived_of(referenced);
  return settled ? settled_code : s;
}

#if defined(__SSE2__)
// Sixteen bits as sixteen bytes, all ones where the bit is set.
__m128i byte_mask(uint32_t bits) {
  const __m128i each_bit =
      _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  __m128i low = _mm_set1_epi8(static_cast<char>(bits & 0xff));
  __m128i high = _mm_set1_epi8(static_cast<char>((bits >> 8) & 0xff));
  __m128i spread = _mm_and_si128(_mm_unpacklo_epi64(low, high), each_bit);
  return _mm_cmpeq_epi8(spread, each_bit);
}

__m128i choose(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// final_code_at for the sixteen cells from `y`, a multiple of 16.
void final_codes_16(const CodeRow& row, int y, char* codes) {
  size_t w = static_cast<size_t>(y / kWordBits);
  int shift = y % kWordBits;
  __m128i implied = byte_mask(static_cast<uint32_t>(row.implied[w] >> shift));
  __m128i zf = byte_mask(static_cast<uint32_t>(row.zf[w] >> shift));
  __m128i zf0 = byte_mask(static_cast<uint32_t>(row.zf0[w] >> shift));
  __m128i referenced = choose(zf, _mm_set1_epi8(code::kNotZf), _mm_set1_epi8(code::kNotZf0));
  referenced = choose(implied, _mm_set1_epi8(code::kImplies), referenced);
  __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.start + y));
  // The derived code is the referenced one plus one; equal adds minus one.
  __m128i settled_code =
      _mm_add_epi8(_mm_add_epi8(referenced, _mm_set1_epi8(1)), _mm_cmpeq_epi8(s, referenced));
  __m128i settled = _mm_or_si128(_mm_or_si128(implied, zf), zf0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + y), choose(settled, settled_code, s));
}
#endif

}  // namespace

char FinalClosure::final_code(int x, int y) const {
  return final_code_at(CodeRow{&start_[static_cast<size_t>(x) * static_cast<size_t>(n_)],
                               implied_row(x), not_zf_row(x), not_zf0_row(x)},
                       y);
}

bool FinalClosure::contradicted(int a, int b) const {
  char s = start_[static_cast<size_t>(a) * static_cast<size_t>(n_) + static_cast<size_t>(b)];
  return is_non_implication(s) && implied(a, b);
}

void FinalClosure::final_codes(int x, char* codes) const {
  static_assert(code::kDerivedImplies == derived_of(code::kImplies) &&
                code::kDerivedNotZf == derived_of(code::kNotZf) &&
                code::kDerivedNotZf0 == derived_of(code::kNotZf0));
  const CodeRow row{&start_[static_cast<size_t>(x) * static_cast<size_t>(n_)], implied_row(x),
                    not_zf_row(x), not_zf0_row(x)};
  int y = 0;
#if defined(__SSE2__)
  for (; y + 16 <= n_; y += 16) final_codes_16(row, y, codes);
#endif
  for (; y < n_; ++y) codes[y] = final_code_at(row, y);
}
