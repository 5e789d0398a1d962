#ifndef COMMON_CODES_H_
#define COMMON_CODES_H_

// The implication codes of table 1, one character per ordered pair (n, k),
// about the statement "form n implies form k", and the groups they fall in.
// Every program, test and generator speaks of the codes through these names.

namespace code {
constexpr char kUnknown = '0';         // nothing is known
constexpr char kImplies = '1';         // implies, with a reference
constexpr char kDerivedImplies = '2';  // implies, follows from referenced entries
constexpr char kNotZf = '3';           // a ZF model shows n true, k false; referenced
constexpr char kDerivedNotZf = '4';    // as kNotZf, derived
constexpr char kNotZf0 = '5';          // a ZF^0 model shows n true, k false; referenced
constexpr char kDerivedNotZf0 = '6';   // as kNotZf0, derived
constexpr char kOpen = '7';            // asked in the literature, still open; referenced
}  // namespace code

// "1" or "2": form n implies form k.
constexpr bool is_implication(char c) { return c == code::kImplies || c == code::kDerivedImplies; }
// "3" or "4": form n does not imply form k in ZF.
constexpr bool is_zf_non_implication(char c) {
  return c == code::kNotZf || c == code::kDerivedNotZf;
}
// "5" or "6": form n does not imply form k in ZF^0 (and nothing is known in ZF).
constexpr bool is_zf0_non_implication(char c) {
  return c == code::kNotZf0 || c == code::kDerivedNotZf0;
}
// "3" to "6": form n does not imply form k.
constexpr bool is_non_implication(char c) {
  return is_zf_non_implication(c) || is_zf0_non_implication(c);
}
// "3" or "5": a non-implication that the reference file gives.
constexpr bool is_referenced_non_implication(char c) {
  return c == code::kNotZf || c == code::kNotZf0;
}
// "0" or "7": whether n implies k is not known.
constexpr bool is_unknown(char c) { return c == code::kUnknown || c == code::kOpen; }
// "1", "3", "5", "7": the codes that the reference file gives.
constexpr bool is_referenced(char c) {
  return c == code::kImplies || c == code::kNotZf || c == code::kNotZf0 || c == code::kOpen;
}
// "2", "4", "6": the codes that only the closure sets.
constexpr bool is_derived(char c) {
  return c == code::kDerivedImplies || c == code::kDerivedNotZf || c == code::kDerivedNotZf0;
}
// "4" or "6": a non-implication that the closure set.
constexpr bool is_derived_non_implication(char c) { return is_derived(c) && is_non_implication(c); }
// "0" to "7": a code at all.
constexpr bool is_code(char c) { return c >= code::kUnknown && c <= code::kOpen; }

// How many codes there are, "0" to "7".
constexpr int kCodeCount = code::kOpen - code::kUnknown + 1;

// The derived code of the same kind as a referenced "1", "3" or "5".
constexpr char derived_of(char referenced) { return static_cast<char>(referenced + 1); }

#endif  // COMMON_CODES_H_
