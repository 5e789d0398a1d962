/*
 * Keeps one owner per descriptor: a move leaves -1 behind, and reset closes the old one before
 * taking another.
 */
#include "common/owned_fd.h"

#include <unistd.h>

#include <utility>

OwnedFd::~OwnedFd() { reset(); }

OwnedFd::OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) reset(std::exchange(other.fd_, -1));
  return *this;
}

void OwnedFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}
