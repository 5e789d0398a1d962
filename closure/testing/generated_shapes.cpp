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
