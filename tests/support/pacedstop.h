#pragma once
// The waiting window on screen as a test sees it: paced by the clock, with
// Stop pressed at the stopat-th check (1: at once). Every check waits a
// little longer than the pace, so the next poll() reads the clock and checks
// again: the k-th check is the k-th poll, however fast the machine is.
// Installs itself for its lifetime.
#include <chrono>
#include <string>
#include <thread>

#include "platform/system/progress.h"

namespace vt::test {

class pacedstop : public sys::progressmonitor {
 public:
  explicit pacedstop(int stopat = 1) : stopat(stopat), previous_(&sys::progress()) {
    setpace(1);
    sys::setprogress(this);
  }
  ~pacedstop() override { sys::setprogress(previous_ == this ? nullptr : previous_); }
  pacedstop(const pacedstop&) = delete;
  pacedstop& operator=(const pacedstop&) = delete;
  int stopat;
  int checks = 0;

 protected:
  // The pace has passed by the first poll.
  void onstart(const std::string&, std::int64_t) override { beyondpace(); }
  bool onstop() override {
    beyondpace();
    return ++checks >= stopat;
  }

 private:
  static void beyondpace() { std::this_thread::sleep_for(std::chrono::microseconds(1100)); }
  sys::progressmonitor* previous_;
};

}  // namespace vt::test
