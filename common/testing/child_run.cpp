/*
 * Forks a child that runs the body with one pipe as its standard input and another behind its
 * output stream, while the parent keeps the opposite ends. What the parent reads gathers in
 * output_, which wait_for() searches and wait() fills to the end before it reaps the child. A pid
 * of -1 marks a child already reaped, so the destructor kills only one that was not waited for.
 */
#include "common/testing/child_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// The -1 makes a second close do nothing; the old number may by then belong to another file.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    ssize_t written = ::write(fd_, s + done, static_cast<size_t>(n - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += written;
  }
  return done;
}

ChildRun::ChildRun(const std::function<int(std::ostream& out)>& body) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no fork");
  if (pid_ == 0) {
    dup2(to_child[0], 0);
    ::close(to_child[0]);
    ::close(to_child[1]);
    ::close(from_child[0]);
    FdOutputBuffer buffer(from_child[1]);
    std::ostream out(&buffer);
    // _exit skips the exit handlers and stdio buffers that the fork copied from the parent, which
    // would otherwise run or be flushed twice.
    _exit(body(out));
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  // Sending to a child that has ended already must not end the tests.
  ::signal(SIGPIPE, SIG_IGN);
  to_child_ = to_child[1];
  from_child_ = from_child[0];
}

ChildRun::~ChildRun() {
  close_input();
  close_output();
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ChildRun::wait_for(std::string_view text) {
  char buffer[4096];
  // The search covers all output so far, so text that arrived during an earlier call matches
  // without a read.
  while (output_.find(text) == std::string::npos) {
    if (from_child_ < 0) return false;
    ssize_t n = ::read(from_child_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

void ChildRun::send(std::string_view bytes) {
  while (!bytes.empty() && to_child_ >= 0) {
    ssize_t n = ::write(to_child_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void ChildRun::close_input() { close_fd(to_child_); }

void ChildRun::close_output() { close_fd(from_child_); }

void ChildRun::signal(int number) { kill(pid_, number); }

// The child's input stays open here, so a child that reads to the end of its input needs
// close_input() first.
ChildRun::End ChildRun::wait() {
  // The rest of the output first: a child that writes much would else wait
  // on a full pipe.
  wait_for(std::string_view("\0\0never", 7));
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  End end;
  end.exited = WIFEXITED(status);
  end.status = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.output = output_;
  return end;
}
