/*
 * Starts a child program with its three standard streams on pipes, feeds it, collects what it
 * prints and waits for its exit. run_process makes the pipes, spawns the child and closes its own
 * copies of the child's ends; only then can exchange see the outputs end, which is what stops its
 * loop. The Pipe objects close whatever is still open on every return.
 */
#include "site/site_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  bool open() {
    int ends[2];
    // With close-on-exec the child keeps only the copies that dup2 makes on 0, 1 and 2; an
    // inherited write end of its own input would keep end of file from reaching it.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  static void close(int& fd) {
    // The descriptor comes by reference and is set to -1 below, so a second close, such as the
    // destructor's, does nothing.
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~Pipe() {
    close(read);
    close(write);
  }
};

// Feeds `input` to the child and drains both outputs until the child has
// closed them, with poll so that neither side waits on a full pipe.
void exchange(Pipe& in, Pipe& out, Pipe& err, std::string_view input, ProcessResult& result) {
  std::size_t sent = 0;
  if (input.empty()) Pipe::close(in.write);
  std::array<char, 65536> buffer;
  while (out.read >= 0 || err.read >= 0) {
    // poll passes over a negative descriptor and reports no events for it, so a closed end can
    // stay in its slot.
    std::array<pollfd, 3> fds{pollfd{in.write, POLLOUT, 0}, pollfd{out.read, POLLIN, 0},
                              pollfd{err.read, POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (in.write >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = ::write(in.write, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 || sent == input.size()) Pipe::close(in.write);
    }
    auto drain = [&](const pollfd& fd, Pipe& pipe, std::string& text) {
      if (pipe.read < 0 || !(fd.revents & (POLLIN | POLLERR | POLLHUP))) return;
      ssize_t n = ::read(pipe.read, buffer.data(), buffer.size());
      if (n > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // A read of 0 is end of file; an interrupted read leaves the pipe open for the next round.
        Pipe::close(pipe.read);
      }
    };
    drain(fds[1], out, result.out);
    drain(fds[2], err, result.err);
  }
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, std::string_view input) {
  ProcessResult result;
  Pipe in, out, err;
  if (argv.empty() || !in.open() || !out.open() || !err.open()) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  result.started = true;
  Pipe::close(in.read);
  Pipe::close(out.write);
  Pipe::close(err.write);
  // A child that stops reading must not end this program with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  exchange(in, out, err, input, result);
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
