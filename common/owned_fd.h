#ifndef COMMON_OWNED_FD_H_
#define COMMON_OWNED_FD_H_

// A file descriptor that is closed when its owner goes; moving hands it on
// and leaves the source holding nothing.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd();
  OwnedFd(OwnedFd&& other) noexcept;
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  // Closes what it holds, then holds `fd` (nothing when -1).
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

#endif  // COMMON_OWNED_FD_H_
