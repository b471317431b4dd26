#include "platform/system/progress.h"

#include <chrono>

namespace vt::sys {

namespace {
std::int64_t nowns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// The address of a thread-local is the calling thread's own while it runs,
// and keeps <thread> out of a header that most of the tree includes.
const void* thisthread() {
  static thread_local const char token = 0;
  return &token;
}
}  // namespace

void progressmonitor::start(const std::string& message, std::int64_t maximum, std::int64_t steps) {
  if (steps < 1) steps = 1;
  maximum_ = maximum;
  interval_ = maximum < steps ? 1 : maximum / steps;
  running_ = true;
  stopped_ = false;
  value_ = 0;
  countdown_ = stride_ = 1;
  startns_ = lastreadns_ = lastreportns_ = nowns();
  owner_ = thisthread();
  onstart(message, maximum);
}

void progressmonitor::settext(const std::string& message) { ontext(message); }

void progressmonitor::setposition(std::int64_t value) { onposition(value); }

bool progressmonitor::step(std::int64_t value) {
  if (pacems_ > 0) {
    value_ = value;
    return poll();
  }
  if (value % interval_ != 0) return false;
  bool stop = checkstop();
  onposition(value);
  return stop;
}

bool progressmonitor::checkstop() {
  const bool s = onstop();
  if (s) stopped_ = true;
  return s;
}

std::int64_t progressmonitor::elapsedms() const { return (nowns() - startns_) / 1'000'000; }

bool progressmonitor::pollclock() {
  if (!running_) {
    countdown_ = std::int64_t{1} << 30;  // nothing runs: next to nothing until start()
    return false;
  }
  const std::int64_t now = nowns();
  // Aim at one clock read per millisecond or so, whatever a call costs.
  const std::int64_t since = now - lastreadns_;
  if (since < 500'000 && stride_ < (std::int64_t{1} << 20)) stride_ *= 2;
  else if (since > 4'000'000 && stride_ > 1) stride_ /= 2;
  lastreadns_ = now;
  countdown_ = stride_;
  if (now - lastreportns_ < pacems_ * 1'000'000) return false;
  lastreportns_ = now;
  onposition(value_);
  return checkstop();
}

void progressmonitor::showbeforeblocking() {
  if (pacems_ <= 0 || !running_ || thisthread() != owner_) return;
  onblocking();
}

bool progressmonitor::checknow() {
  if (pacems_ <= 0 || !running_) return false;
  lastreadns_ = lastreportns_ = nowns();
  countdown_ = stride_ = 1;
  onposition(value_);
  return checkstop();
}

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
