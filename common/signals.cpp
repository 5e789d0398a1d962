#include "common/signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace {

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGHUP, SIGTERM};
constexpr int kSlots = 4;

// What the signal handler reads. A handler can reach nothing else, so this
// is the one state of the process outside the objects that own it: each
// RemoveOnInterrupt fills one slot and empties it again.
struct Registry {
  std::array<std::array<char, PATH_MAX>, kSlots> paths{};
  std::array<volatile sig_atomic_t, kSlots> used{};
  std::array<struct sigaction, kInterrupts.size()> previous{};
  int registered = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

void on_interrupt(int signal_number) {
  Registry& r = registry();
  for (int slot = 0; slot < kSlots; ++slot) {
    if (r.used[slot]) unlink(r.paths[slot].data());
  }
  // Ends the program as the signal would have: the handler that was there
  // before (as a rule the default), then the signal again once this handler
  // returns.
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    if (kInterrupts[i] == signal_number) sigaction(signal_number, &r.previous[i], nullptr);
  }
  raise(signal_number);
}

void install_handlers(Registry& r) {
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    sigaction(kInterrupts[i], nullptr, &r.previous[i]);
    if (r.previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    for (int s : kInterrupts) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    sigaction(kInterrupts[i], &action, nullptr);
  }
}

void restore_handlers(Registry& r) {
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    if (r.previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kInterrupts[i], &r.previous[i], nullptr);
  }
}

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kInterrupts) sigaddset(&set, s);
  return set;
}

}  // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const std::filesystem::path& path) : slot_(-1) {
  Registry& r = registry();
  const std::string& name = path.native();
  if (name.size() >= PATH_MAX) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (r.used[slot]) continue;
    if (r.registered++ == 0) install_handlers(r);
    std::memcpy(r.paths[slot].data(), name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    r.used[slot] = 1;
    slot_ = slot;
    return;
  }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
  if (slot_ < 0) return;
  Registry& r = registry();
  r.used[slot_] = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (--r.registered == 0) restore_handlers(r);
}

HoldInterrupts::HoldInterrupts() {
  sigset_t set = interrupt_set();
  held_ = sigprocmask(SIG_BLOCK, &set, &previous_) == 0;
}

HoldInterrupts::~HoldInterrupts() {
  if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void keep_running_on_write_errors() {
  keep_running_past_file_size_limits();
  signal(SIGPIPE, SIG_IGN);
}

void keep_running_past_file_size_limits() { signal(SIGXFSZ, SIG_IGN); }
