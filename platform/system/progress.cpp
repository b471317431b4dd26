#include "platform/system/progress.h"

namespace vt::sys {

void progressmonitor::start(const std::string& message, std::int64_t maximum, std::int64_t steps) {
  if (steps < 1) steps = 1;
  maximum_ = maximum;
  interval_ = maximum < steps ? 1 : maximum / steps;
  running_ = true;
  onstart(message, maximum);
}

void progressmonitor::settext(const std::string& message) { ontext(message); }

void progressmonitor::setposition(std::int64_t value) { onposition(value); }

bool progressmonitor::step(std::int64_t value) {
  if (value % interval_ != 0) return false;
  bool stop = checkstop();
  onposition(value);
  return stop;
}

bool progressmonitor::checkstop() { return onstop(); }

void progressmonitor::done() {
  if (!running_) return;
  running_ = false;
  ondone();
}

namespace {
progressmonitor& silent() {
  static progressmonitor m;
  return m;
}
progressmonitor* installedmonitor = nullptr;
}  // namespace

progressmonitor& progress() { return installedmonitor ? *installedmonitor : silent(); }
void setprogress(progressmonitor* m) { installedmonitor = m; }

testprogress::testprogress(int k) : stopat(k), previous_(installedmonitor) { installedmonitor = this; }
testprogress::~testprogress() {
  if (installedmonitor == this) installedmonitor = previous_;
}
void testprogress::onstart(const std::string& message, std::int64_t) {
  ++starts;
  messages.push_back(message);
}
void testprogress::ontext(const std::string& message) { messages.push_back(message); }
void testprogress::onposition(std::int64_t value) { positions.push_back(value); }
bool testprogress::onstop() { return ++checks == stopat; }
void testprogress::ondone() { ++dones; }

}  // namespace vt::sys
