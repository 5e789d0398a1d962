#include "site/testing/site_databases.h"

#include <sstream>
#include <stdexcept>

#include "tabfill/tabfill.h"
#include "kestan/testing/command_fixture.h"
#include "tools/reference_generator.h"

Files generated_database(int last) {
  ReferenceOptions options;
  options.last = last;
  options.shape = OrderShape::layered;
  options.layers = 6;
  options.layer_density = 0.02;
  options.equivalent = 0.1;
  options.listed = 0.7;
  options.shortcuts = 0.2;
  options.non_implications = 1.0;
  options.open_questions = 0.2;
  options.seed = 14;
  TempFolder folder;
  folder.write("rfb1.tex", generate_reference(options).text);
  folder.write("models.tex", sample_database().at("models.tex"));
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder.path());
  Files files = folder.files();
  if (!files.contains("book1")) throw std::runtime_error("tabfill did not build:\n" + screen.str());
  return files;
}
