/*
 * Runs tabfill in a temporary folder on a copy of rfb1.tex and returns the two tables it leaves
 * there.
 */
#include "tabset/testing/sample_database.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/file_io.h"
#include "tabfill/tabfill.h"

Files sample_database_pair() {
  std::filesystem::path rfb1 = std::filesystem::path(KESTAN_SOURCE_DIR) / "sample" / "rfb1.tex";
  std::optional<std::string> text = read_file(rfb1);
  if (!text) throw std::runtime_error("no sample database at " + rfb1.string());
  TempFolder folder;
  folder.write("rfb1.tex", *text);
  // tabfill gets this one answer; any further read meets end of input.
  std::istringstream answers("y\n");
  std::ostringstream screen;
  run_tabfill(answers, screen, folder.path());
  Files files = folder.files();
  // The captured screen text would otherwise vanish with the stream.
  if (files.count("book1") == 0) throw std::runtime_error("tabfill did not build: " + screen.str());
  return {{"book1", files.at("book1")}, {"book2", files.at("book2")}};
}
