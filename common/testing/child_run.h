#ifndef COMMON_TESTING_CHILD_RUN_H_
#define COMMON_TESTING_CHILD_RUN_H_

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// An output stream buffer that writes every character straight to a file
// descriptor: what the child shows reaches the parent at once, and a write
// error (a closed pipe) fails the stream as it fails the screen.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  int fd_;
};

// A function run in a forked child process, for what only a process can
// show: signals, kills, limits, locks between processes. The child's
// standard input is a pipe from the parent (send()); what it writes to
// `out` reaches the parent through another pipe. Its return value is the
// child's exit status.
class ChildRun {
 public:
  explicit ChildRun(const std::function<int(std::ostream& out)>& body);
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // Reads the child's output until it holds `text` or ends; true when it
  // holds it.
  bool wait_for(std::string_view text);
  // Sends bytes to the child's standard input; nothing when it has ended.
  void send(std::string_view bytes);
  // Closes the parent's ends of the pipes: the child's input ends and its
  // output has no reader.
  void close_input();
  void close_output();
  void signal(int number);

  struct End {
    bool exited = false;  // by exit, with `status`; else by `signal`
    int status = 0;
    int signal = 0;
    std::string output;  // all that the child wrote
  };
  End wait();

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string output_;
};

#endif  // COMMON_TESTING_CHILD_RUN_H_
