/*
 * Follows real pipe descriptors through moves and resets, asking the system whether they are still
 * open.
 */
#include "common/owned_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace {

// F_GETFD changes nothing and fails on a closed descriptor.
bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(OwnedFd, MovingHandsTheDescriptorOnAndTheLastOwnerClosesIt) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ::close(ends[1]);
  {
    OwnedFd first(ends[0]);
    OwnedFd second(std::move(first));
    EXPECT_EQ(first.get(), -1);
    EXPECT_EQ(second.get(), ends[0]);
    OwnedFd third;
    third = std::move(second);
    EXPECT_EQ(second.get(), -1);
    EXPECT_TRUE(is_open(ends[0]));
  }
  // Descriptor numbers are reused, so this holds because nothing is opened in between.
  EXPECT_FALSE(is_open(ends[0]));
}

TEST(OwnedFd, ResetClosesWhatItHeld) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  OwnedFd reader(ends[0]);
  // The reader owns both ends in turn, so neither is closed by hand.
  reader.reset(ends[1]);
  EXPECT_FALSE(is_open(ends[0]));
  EXPECT_EQ(reader.get(), ends[1]);
  reader.reset();
  EXPECT_FALSE(is_open(ends[1]));
  EXPECT_EQ(reader.get(), -1);
}

}  // namespace
