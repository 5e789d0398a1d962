#ifndef COMMON_TESTING_TRANSCRIPT_H_
#define COMMON_TESTING_TRANSCRIPT_H_

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/tables.h"

// The files of a folder: name -> exact bytes.
using Files = std::map<std::string, std::string>;

// How a program's library is run: its input stream, its screen stream and
// the folder it works in; it returns the exit status.
using Program = std::function<int(std::istream&, std::ostream&, const std::filesystem::path&)>;

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, std::string_view bytes) const;
  void write(const Files& files) const;
  // Every regular file of the folder with its bytes.
  Files files() const;

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int status = 0;
  std::string screen;
  Files files;  // every file of the folder after the run
};

// Lays `fixtures` in a fresh folder, runs `program` there with `input` as
// its standard input and returns what it showed, its status and the folder.
RunResult run_program(const Program& program, std::string_view input, const Files& fixtures = {});

// Runs in an existing folder (for runs that follow one another).
RunResult run_in(const Program& program, std::string_view input, const TempFolder& folder);
// ... with standard input from a stream of the caller's.
RunResult run_in(const Program& program, std::istream& in, const TempFolder& folder);

// `base` with the files of `changes` added or replaced: the folder a run is
// expected to leave.
Files with(Files base, const Files& changes);

// book1 and book2 as tabfill writes them, with their stamp.
Files table_pair(const std::string& book1, const std::string& book2);

// "\n" to "\r\n": expected file bytes written readably.
std::string crlf(std::string_view text);

// Compact table fixtures. Codes: one string per row, each non-blank
// character one code ("140" or "1 4 0"). Numbers: one list per row.
CodeTable code_table(std::initializer_list<std::string_view> rows);
NumberTable number_table(std::initializer_list<std::vector<int>> rows);
std::string book1_text(std::initializer_list<std::string_view> rows);
std::string book2_text(std::initializer_list<std::vector<int>> rows);

#endif  // COMMON_TESTING_TRANSCRIPT_H_
