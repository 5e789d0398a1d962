/*
 * Fills in generator options and generates no file itself; all randomness comes from the fixed
 * seeds, so a shape keeps its options from run to run. The named functions give one large file
 * each through shaped_file, and differential_shapes collects smaller ones in a list. Layered
 * shapes need layers and layer_density set after shaped_file returns, since it leaves those two at
 * their defaults.
 */
#include "closure/testing/generated_shapes.h"

#include "common/tables.h"

ReferenceOptions shaped_file(OrderShape shape, int last, double equivalent, double shortcuts,
                             double non_implications, uint64_t seed) {
  ReferenceOptions o;
  o.shape = shape;
  o.last = last;
  o.equivalent = equivalent;
  o.shortcuts = shortcuts;
  o.non_implications = non_implications;
  o.open_questions = 0.5;
  o.seed = seed;
  return o;
}

namespace {

// Forms are numbered from 0, so the last one is one below the count.
constexpr int kLast = kMaxForms - 1;

}  // namespace

ReferenceOptions sparse_file() { return shaped_file(OrderShape::sparse, kLast, 0.1, 0.3, 1.5, 11); }

ReferenceOptions layered_file() {
  ReferenceOptions o = shaped_file(OrderShape::layered, kLast, 0.0, 0.0, 1.0, 12);
  o.layers = 8;
  o.layer_density = 0.05;
  return o;
}

ReferenceOptions chain_file() { return shaped_file(OrderShape::chain, kLast, 0.0, 0.0, 1.0, 13); }

ReferenceOptions chain_with_classes_file() {
  return shaped_file(OrderShape::chain, kLast, 0.1, 1.0, 2.0, 14);
}

ReferenceOptions densest_chain_file() {
  return shaped_file(OrderShape::chain, kLast, 0.1, 6.0, 2.0, 15);
}

ReferenceOptions non_implication_chain_file() {
  return shaped_file(OrderShape::chain, kLast, 0.1, 1.0, 250.0, 16);
}

std::vector<GeneratedShape> differential_shapes() {
  std::vector<GeneratedShape> out;
  // Each shape takes the next seed, 500 to 516 in all. A shape inserted in the middle shifts the
  // seeds of those after it and so changes their files.
  uint64_t seed = 500;
  for (int last : {12, 45, 120}) {
    out.push_back({"sparse", shaped_file(OrderShape::sparse, last, 0.1, 0.3, 1.5, seed++)});
    ReferenceOptions layered = shaped_file(OrderShape::layered, last, 0.0, 0.0, 1.0, seed++);
    layered.layers = 5;
    layered.layer_density = 0.2;
    out.push_back({"layered", layered});
    out.push_back({"chain", shaped_file(OrderShape::chain, last, 0.0, 0.0, 1.0, seed++)});
    out.push_back(
        {"chain with classes", shaped_file(OrderShape::chain, last, 0.25, 1.0, 2.0, seed++)});
    out.push_back({"all ZF^0", shaped_file(OrderShape::layered, last, 0.1, 0.5, 3.0, seed++)});
  }
  out.push_back({"chain with many redundant implications",
                 shaped_file(OrderShape::chain, 220, 0.1, 6.0, 2.0, seed++)});
  // Forms 0 to 250 are 251 forms; at 62.5 lines each that makes about 15,700 of the 63,001 ordered
  // pairs, a quarter.
  out.push_back({"chain with a quarter of all pairs non-implications",
                 shaped_file(OrderShape::chain, 250, 0.1, 1.0, 62.5, seed++)});
  return out;
}
