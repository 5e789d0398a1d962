#ifndef CLOSURE_TESTING_GENERATED_SHAPES_H_
#define CLOSURE_TESTING_GENERATED_SHAPES_H_

// The generated reference files that the builder's benchmarks time and its
// differential tests compare, so that both speak of the same shapes.

#include <cstdint>
#include <vector>

#include "tools/reference_generator.h"

// A file of forms 0 to `last` in the given order, with classes of
// equivalent forms, redundant implications and non-implication lines per
// form in the given proportions, and half an open question per form.
ReferenceOptions shaped_file(OrderShape shape, int last, double equivalent, double shortcuts,
                             double non_implications, uint64_t seed);

// The files of the largest size, 1000 forms:
// a few implications per form, as a young database has them;
ReferenceOptions sparse_file();
// eight layers, each class implying a twentieth of the next layer's: about
// a quarter of a million implied pairs;
ReferenceOptions layered_file();
// one line of forms: half a million implied pairs;
ReferenceOptions chain_file();
// the line with classes of equivalent forms and a shortcut per form;
ReferenceOptions chain_with_classes_file();
// the line with six redundant implications per form: the most entries to
// process;
ReferenceOptions densest_chain_file();
// the line with a quarter of a million non-implication lines.
ReferenceOptions non_implication_chain_file();

// A generated file of one shape, named for the test's messages.
struct GeneratedShape {
  const char* name;
  ReferenceOptions options;
};

// Every shape of generated file, small and up to a few hundred forms; the
// two densest (many redundant implications; a quarter of all pairs given as
// non-implications) at the size where the literal sweep is still quick. The
// differential tests run the builder on each of them.
std::vector<GeneratedShape> differential_shapes();

#endif  // CLOSURE_TESTING_GENERATED_SHAPES_H_
