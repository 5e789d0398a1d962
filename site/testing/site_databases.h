#ifndef SITE_TESTING_SITE_DATABASES_H_
#define SITE_TESTING_SITE_DATABASES_H_

// A large database for the web site's tests and benchmark, built as a
// researcher builds one: a reference file, then tabfill's run.

#include <string>

#include "common/testing/transcript.h"

// The folder for a generated reference file over the forms 0 to `last`
// (layered, with equivalent forms, non-implications of both kinds and open
// questions) after tabfill built it, with the sample's models.tex, or with
// `models` generated models when that is more than 0.
Files generated_database(int last, int models = 0);

// A models.tex of `count` models, each stating a few forms up to `last`
// true and a few false (CR LF line ends).
std::string generated_models(int last, int count);

#endif  // SITE_TESTING_SITE_DATABASES_H_
