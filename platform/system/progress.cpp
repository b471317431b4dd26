#include "platform/system/progress.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vt::sys {

std::atomic<std::uint32_t> progressticks{0};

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
// The helper that counts progressticks: a millisecond at a time while at
// least one paced computation runs, asleep otherwise. It is made at the
// first such computation and never ends (nothing is left to free at exit,
// and no monitor can outlive it).
class ticker {
 public:
  static ticker& get() {
    static ticker* t = new ticker;
    return *t;
  }
  void add() {
    {
      std::lock_guard<std::mutex> lock(m_);
      ++running_;
    }
    wake_.notify_one();
  }
  void remove() {
    std::lock_guard<std::mutex> lock(m_);
    --running_;
  }

 private:
  ticker() {
    std::thread([this] { run(); }).detach();
  }
  void run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return running_ > 0; });
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      progressticks.fetch_add(1, std::memory_order_relaxed);
      lock.lock();
    }
  }
  std::mutex m_;
  std::condition_variable wake_;
  int running_ = 0;
};

}  // namespace

progressmonitor::~progressmonitor() { stopticking(); }

void progressmonitor::stopticking() {
  if (!ticking_) return;
  ticking_ = false;
  ticker::get().remove();
}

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
  seentick_ = progressticks.load(std::memory_order_relaxed);
  onstart(message, maximum);
  // A monitor sets its pace in onstart.
  if (pacems_ > 0 && !ticking_) {
    ticking_ = true;
    ticker::get().add();
  }
}

void progressmonitor::settext(const std::string& message) { ontext(message); }

void progressmonitor::setposition(std::int64_t value) { onposition(value); }

void progressmonitor::setgauge(std::int64_t maximum, std::int64_t steps) {
  if (!running_) return;
  if (steps < 1) steps = 1;
  maximum_ = maximum;
  interval_ = maximum < steps ? 1 : maximum / steps;
  value_ = 0;
  onmaximum(maximum);
}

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
  seentick_ = progressticks.load(std::memory_order_relaxed);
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
  stopticking();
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
