/*
 * Builds a large database by running the real program: a generated reference file and a models
 * file go into a temporary folder, tabfill's dialogue runs there with its answer prepared, and the
 * resulting files are returned in memory. The seeds are constants, so that a test or benchmark can
 * be repeated on the same input.
 */
#include "site/testing/site_databases.h"

#include <random>
#include <sstream>
#include <stdexcept>

#include "tabfill/tabfill.h"
#include "kestan/testing/command_fixture.h"
#include "tools/reference_generator.h"

std::string generated_models(int last, int count) {
  std::mt19937 random(7);
  // The range starts at 2, so last must be at least 2 here.
  std::uniform_int_distribution<int> form(2, last);
  std::string text;
  for (int m = 1; m <= count; ++m) {
    std::string name = "M" + std::to_string(m);
    text += "\\bigskip\\noindent\r\n$\\Cal " + name + "$ A generated model.\r\n";
    text += "$\\Cal " + name + "\\models$ " + std::to_string(form(random)) + ", " +
            std::to_string(form(random)) + " but forms " + std::to_string(form(random)) + " and " +
            std::to_string(form(random)) + " are false.\r\n";
  }
  return text;
}

Files generated_database(int last, int models) {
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
  folder.write("models.tex",
               models > 0 ? generated_models(last, models) : sample_database().at("models.tex"));
  // The dialogue's question is answered in advance, so nothing waits for a keyboard.
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder.path());
  Files files = folder.files();
  // Success is judged by whether book1 exists. The exception carries the dialogue's screen text,
  // which would otherwise be lost with the folder.
  if (!files.contains("book1")) throw std::runtime_error("tabfill did not build:\n" + screen.str());
  return files;
}
