#ifndef COMMON_SIGNALS_H_
#define COMMON_SIGNALS_H_

#include <signal.h>

#include <filesystem>

// While it lives, SIGINT, SIGHUP and SIGTERM remove the file `path` (a
// temporary file that no other program needs) before they end the program
// as they would have. A signal the program ignores stays ignored. A few
// files can be registered at once; more are not removed on a signal.
class RemoveOnInterrupt {
 public:
  explicit RemoveOnInterrupt(const std::filesystem::path& path);
  ~RemoveOnInterrupt();
  RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
  RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

 private:
  int slot_;
};

// Holds SIGINT, SIGHUP and SIGTERM back while it lives: a step that must not
// be cut (a replacement that a synced record promises) runs to its end, and
// a signal that came meanwhile takes effect afterwards.
class HoldInterrupts {
 public:
  HoldInterrupts();
  ~HoldInterrupts();
  HoldInterrupts(const HoldInterrupts&) = delete;
  HoldInterrupts& operator=(const HoldInterrupts&) = delete;

 private:
  sigset_t previous_;
  bool held_;
};

// A file-size limit gives a write error instead of ending the program, and
// a closed screen (a pipe whose reader has gone) a failed screen stream:
// each program then ends with its own message and its files in order.
void keep_running_on_write_errors();

// The command-line modes: a file-size limit gives a write error, which the
// command reports; a closed pipe ends the command as it ends Unix tools.
void keep_running_past_file_size_limits();

#endif  // COMMON_SIGNALS_H_
