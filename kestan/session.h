#ifndef KESTAN_SESSION_H_
#define KESTAN_SESSION_H_

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/answer_reader.h"
#include "common/tables.h"

// Everything one run of the query program owns: the tables as loaded, the
// output sinks and the answer stream. Start-up fills it; no menu item
// changes the tables, and each item keeps its working state to itself.
struct Session {
  Session(std::istream& in, std::ostream& screen_stream, std::filesystem::path data_folder)
      : answers(in), screen(screen_stream), folder(std::move(data_folder)) {}

  Tables tables;
  int last = -1;  // the largest form number

  AnswerReader answers;
  std::ostream& screen;
  std::filesystem::path folder;

  // The copy file: the second output sink while `copying`.
  std::ofstream copy;
  std::string copy_name;
  bool copying = false;
};

// The output sinks, in the order every report is written to them.
enum class Sink { screen, copy };

// The sinks in use: the screen, then the copy file when one is open. Items
// that write a report in pieces (a page, a list with pauses between) write
// all of it to one sink before they turn to the next.
std::vector<Sink> sinks(const Session& s);

// Writes report text to one sink; the copy file gets CR LF line ends and
// is flushed at once.
void write_to(Session& s, Sink sink, std::string_view text);

// Writes a whole report to every sink in turn.
void report(Session& s, std::string_view text);

// Writes a text to the screen only: questions, messages, prompts.
void show(Session& s, std::string_view text);

// Answer reads, the screen flushed first; each throws InputEnded when the
// input has ended (caught by run_kestan only).
NumberAnswer read_number(Session& s);
std::string read_line(Session& s);
std::string read_word(Session& s);
char read_char(Session& s);

// Drops the rest of the current line, so that an answer refused is not met
// again. The end of the input is left for the next read to meet.
void discard_line(Session& s);

// Takes `c` when it is the next character; the end of the input there is
// the end of the answer that it cuts.
bool take_char(Session& s, char c);

// True for a form number from 0 to `last`.
bool is_form(const Session& s, const NumberAnswer& answer);

// The message for a typed form number outside 0 to `last`, on the screen.
void refuse_form_number(Session& s);

#endif  // KESTAN_SESSION_H_
