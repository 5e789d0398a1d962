#include "kestan/form_facts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "kestan/command_data.h"
#include "kestan/model_truths.h"
#include "kestan/testing/command_fixture.h"

namespace {

auto lists(const FormFacts& f) {
  return std::tie(f.form, f.equivalent, f.implies, f.implied_by, f.not_implies_zf,
                  f.not_implies_zf0, f.not_implied_by_zf, f.not_implied_by_zf0, f.open, f.unknown,
                  f.true_in, f.false_in);
}

// The facts from the models' truths worked out once are those from the
// model file's entries, for every form of the sample, whose models make
// some forms true and some false.
TEST(FormFacts, FromTheModelsTruthsAreThoseFromTheirEntries) {
  TempFolder folder;
  for (const auto& [name, bytes] : sample_database()) folder.write(name, bytes);
  std::ostringstream err;
  CodeTable table1 = load_database(folder.path(), err).value().table1;
  std::vector<ModelEntry> models =
      read_models(folder.path(), static_cast<int>(table1.size()) - 1).value();
  std::vector<ModelTruth> truths = model_truths(table1, models);
  std::size_t listed = 0;
  for (int form = 0; form < static_cast<int>(table1.size()); ++form) {
    FormFacts expected = form_facts(table1, models, form);
    listed += expected.true_in.size() + expected.false_in.size();
    EXPECT_EQ(lists(form_facts(table1, truths, form)), lists(expected)) << form;
  }
  EXPECT_GT(listed, 0u);
}

}  // namespace
