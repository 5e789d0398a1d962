/*
 * Runs a program against a temporary folder and captures its status, screen text and the files it
 * leaves, and builds the fixture texts for such runs. run_program() makes a fresh folder, writes
 * the fixtures and passes through both run_in() overloads; calling run_in() directly lets several
 * runs share one folder.
 */
#include "common/testing/transcript.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/crlf.h"
#include "common/file_io.h"
#include "common/pair/pair_stamp.h"
#include "common/table_file.h"

// mkdtemp replaces the X's in place, so it gets a writable copy that ends in a null character.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestan-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = name.data();
}

// The error code keeps remove_all from throwing out of the destructor.
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + name);
}

void TempFolder::write(const Files& files) const {
  for (const auto& [name, bytes] : files) write(name, bytes);
}

Files TempFolder::files() const {
  Files result;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (!entry.is_regular_file()) continue;
    // An unreadable file keeps its name in the result, so a comparison shows it instead of missing
    // it.
    result[entry.path().filename().string()] = read_file(entry.path()).value_or("<unreadable>");
  }
  return result;
}

RunResult run_in(const Program& program, std::string_view input, const TempFolder& folder) {
  std::istringstream in{std::string(input)};
  return run_in(program, in, folder);
}

RunResult run_in(const Program& program, std::istream& in, const TempFolder& folder) {
  std::ostringstream screen;
  RunResult run;
  run.status = program(in, screen, folder.path());
  run.screen = screen.str();
  // The files are read only after the program has returned, so they show its final state.
  run.files = folder.files();
  return run;
}

RunResult run_program(const Program& program, std::string_view input, const Files& fixtures) {
  TempFolder folder;
  folder.write(fixtures);
  return run_in(program, input, folder);
}

// Changes win over the base and may add names, but cannot remove one.
Files with(Files base, const Files& changes) {
  for (const auto& [name, bytes] : changes) base[name] = bytes;
  return base;
}

// The stamp is made from these two texts; replacing one later through with() keeps the old stamp.
Files table_pair(const std::string& book1, const std::string& book2) {
  return {{"book1", book1}, {"book2", book2}, {kPairStamp, stamp_text(book1, book2)}};
}

std::string crlf(std::string_view text) { return to_crlf(text); }

CodeTable code_table(std::initializer_list<std::string_view> rows) {
  CodeTable table;
  for (std::string_view row : rows) {
    std::vector<char> codes;
    for (char c : row) {
      // Spaces only group the codes: "14 0" and "140" give the same row of three.
      if (c != ' ') codes.push_back(c);
    }
    table.push_back(codes);
  }
  return table;
}

NumberTable number_table(std::initializer_list<std::vector<int>> rows) {
  NumberTable table;
  // The iterator pair converts each int to the 16-bit entry type, so values must fit in it.
  for (const auto& row : rows) table.emplace_back(row.begin(), row.end());
  return table;
}

std::string book1_text(std::initializer_list<std::string_view> rows) {
  return format_code_table(code_table(rows));
}

std::string book2_text(std::initializer_list<std::vector<int>> rows) {
  return format_number_table(number_table(rows));
}
