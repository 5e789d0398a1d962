/*
 * Draws in three steps: the DOT text goes into a temporary file, a child process runs the program
 * on it with the SVG as output, and the child's result becomes a message or success. That result
 * travels as one int: zero or more is an exit status, below zero an errno from before the program
 * ran. The temporary file belongs to an object in draw_svg, so it outlasts the child that reads
 * it.
 */
#include "site/svg_drawing.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/file_io.h"

namespace {

// The DOT text in a temporary file, removed when done.
class TemporaryInput {
 public:
  TemporaryInput() {
    // mkstemp overwrites the six X's in place, so it gets a writable copy that ends in a null. If
    // it fails, fd_ stays -1, and write() then returns false.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestan-dot-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ >= 0) path_ = name.data();
  }
  ~TemporaryInput() {
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
  }
  // A copy would close the same descriptor and unlink the same file a second time.
  TemporaryInput(const TemporaryInput&) = delete;
  TemporaryInput& operator=(const TemporaryInput&) = delete;

  bool write(std::string_view text) const { return fd_ >= 0 && write_all(fd_, text); }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Runs the program; its exit status, or -errno when it could not be started.
int run_program(const std::vector<std::string>& args) {
  // The pointers lead into the strings of args, which must stay unchanged until the exec. execvp
  // finds the end of the list by the null.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // The child reports a failed exec through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return -errno;
  pid_t child = fork();
  if (child < 0) {
    // Saved first, because close may change errno.
    int error = errno;
    close(report[0]);
    close(report[1]);
    return -error;
  }
  if (child == 0) {
    close(report[0]);
    execvp(argv[0], argv.data());
    int error = errno;
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    // _exit leaves out the exit handlers and stream flushes that the child has inherited from the
    // parent.
    _exit(127);
  }
  // While the parent holds this end open, the read below would never see the end of the pipe after
  // a successful exec.
  close(report[1]);
  int exec_error = 0;
  ssize_t got;
  do {
    got = read(report[0], &exec_error, sizeof exec_error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A whole int means that exec failed: for a missing program ENOENT comes back negated, and the
  // child's own 127 is ignored.
  if (got == static_cast<ssize_t>(sizeof exec_error)) return -exec_error;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A signal is counted as shells do it: SIGKILL, 9, gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

bool draw_svg(std::string_view dot_text, const std::filesystem::path& svg, std::ostream& err,
              const std::string& program) {
  TemporaryInput input;
  if (!input.write(dot_text)) {
    err << "kestan: error: cannot write the diagram to a temporary file\n";
    return false;
  }
  int status = run_program({program, "-Tsvg", "-o", svg.string(), input.path()});
  // Tested before the other negative results, to name the package that is needed.
  if (status == -ENOENT) {
    err << "kestan: error: cannot draw " << svg.string() << ": Graphviz's " << program
        << " is not installed (Debian's package graphviz has it)\n";
    return false;
  }
  if (status < 0) {
    err << "kestan: error: cannot run " << program << ": " << std::strerror(-status) << "\n";
    return false;
  }
  if (status != 0) {
    err << "kestan: error: " << program << " failed (exit status " << status << ") drawing "
        << svg.string() << "\n";
    return false;
  }
  return true;
}
