#pragma once
// Progress and stop requests of long computations. Kernels report through the
// current monitor and never touch a window; the shell's waiting window is one
// monitor, and headless the current one does nothing and never asks to stop.
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::sys {

// Milliseconds counted by a helper thread while a computation paced by the
// clock runs (progress.cpp); poll() reads it to know that a millisecond has
// passed without reading the clock.
extern std::atomic<std::uint32_t> progressticks;

class progressmonitor {
 public:
  virtual ~progressmonitor();

  // Begins a computation of `maximum` units that reports about `steps` times:
  // step() acts at every maximum/steps-th unit (every unit when maximum < steps).
  void start(const std::string& message, std::int64_t maximum, std::int64_t steps = 10);
  void settext(const std::string& message);
  void setposition(std::int64_t value);
  // A gauge of its own for the phase that follows, in the computation that
  // runs (its window, open or not yet, stays): maximum units reported about
  // steps times, as start() sets them. Nothing when nothing runs.
  void setgauge(std::int64_t maximum, std::int64_t steps = 10);
  // At a reporting unit: moves the gauge and returns checkstop(); otherwise
  // returns false at once.
  bool step(std::int64_t value);
  // True once after a stop request; the request is then cleared.
  bool checkstop();
  // For loops whose units are uneven or far apart (a unit can take seconds):
  // free to call at any rate. A monitor paced by the clock (the waiting
  // window on screen) reports and asks checkstop() whenever its pace has
  // passed since the last report; any other monitor returns false at once,
  // so unit tests and scripted runs stop only at step().
  // The clock is read after a countdown that adapts to the calls' rate, and
  // at the latest once the helper's millisecond has passed: a countdown
  // learnt over quick calls (labels read one by one) cannot hold the window
  // back over slow ones (blocks read from a cold disk).
  bool poll() {
    if (pacems_ <= 0) return false;
    if (--countdown_ > 0 && progressticks.load(std::memory_order_relaxed) == seentick_) return false;
    return pollclock();
  }
  void done();  // also after a stop or a failure; harmless when nothing runs

  // A call that cannot be stopped and may run for seconds comes next (a
  // LAPACK routine on a large matrix): a monitor paced by the clock that
  // shows itself late shows itself now, drawn. Called from another thread
  // than start()'s, or with nothing running, it does nothing; nothing is
  // checked (a Stop pressed meanwhile counts at the next check).
  void showbeforeblocking();
  // A monitor paced by the clock reports and asks checkstop() now, however
  // little time has passed; any other returns false.
  bool checknow();

  // One unit of uneven length done: as poll() while a paced computation
  // runs, otherwise checkstop() (so a test's k-th check is the k-th unit,
  // and a window its caller opened is still asked).
  bool tick() { return pacems_ > 0 && running_ ? poll() : checkstop(); }

  bool running() const { return running_; }
  // A stop was reported since start(): the computation ended early.
  bool stopped() const { return stopped_; }
  bool paced() const { return pacems_ > 0; }
  std::int64_t interval() const { return interval_; }
  std::int64_t maximum() const { return maximum_; }

 protected:
  virtual void onstart(const std::string& message, std::int64_t maximum) {}
  virtual void ontext(const std::string& message) {}
  virtual void onposition(std::int64_t value) {}
  virtual void onmaximum(std::int64_t maximum) {}
  virtual bool onstop() { return false; }
  virtual void ondone() {}
  // A monitor that shows itself late shows itself now (showbeforeblocking).
  virtual void onblocking() {}
  // Paced by the clock: step() and poll() report every ms milliseconds of
  // wall time instead of at every interval-th unit (0: by units). Set it
  // before start().
  void setpace(std::int64_t ms) { pacems_ = ms; }
  // Milliseconds since start(), for monitors that show themselves late.
  std::int64_t elapsedms() const;

 private:
  bool running_ = false;
  bool stopped_ = false;
  std::int64_t maximum_ = 0;
  std::int64_t interval_ = 1;
  std::int64_t pacems_ = 0;
  std::int64_t value_ = 0;      // the last unit step() was given
  std::int64_t countdown_ = 1;  // poll() calls until the clock is read again
  std::int64_t stride_ = 1;     // adapts so the clock is read about every millisecond
  std::int64_t startns_ = 0, lastreadns_ = 0, lastreportns_ = 0;
  const void* owner_ = nullptr;  // a token of start()'s thread (progress.cpp)
  std::uint32_t seentick_ = 0;   // progressticks at the last clock read
  bool ticking_ = false;         // this computation keeps the helper counting
  bool pollclock();
  void stopticking();
};

// A stop asked for in the middle of work that has no early end of its own (a
// dataset being read): the command ends there as a stopped one. The frames
// that report failures show no error box for it, only the log so far.
class stoprequested : public std::runtime_error {
 public:
  stoprequested() : std::runtime_error("Stopped.") {}
};

// The monitor in use: the installed one, else one that does nothing.
progressmonitor& progress();
void setprogress(progressmonitor* m);  // nullptr restores the silent one

// A place where work with no early end of its own (a read, the set-up of a
// long command) answers Stop: poll() of m, a stop throwing stoprequested.
// A countdown between clock reads, nothing at all when no window is paced.
inline void stoppoint(progressmonitor& m = progress()) {
  if (m.poll()) throw stoprequested();
}

// On either side of a call that cannot be stopped: Stop is checked now,
// before the call begins and as soon as it returns (a press during it
// counts then), throwing stoprequested as stoppoint does.
inline void stoparoundblocking(progressmonitor& m = progress()) {
  if (m.checknow()) throw stoprequested();
}

// Runs start() now and done() when the scope ends, also on an exception.
class progressscope {
 public:
  progressscope(const std::string& message, std::int64_t maximum, std::int64_t steps = 10) : m_(progress()) {
    m_.start(message, maximum, steps);
  }
  ~progressscope() { m_.done(); }
  progressscope(const progressscope&) = delete;
  progressscope& operator=(const progressscope&) = delete;
  progressmonitor& monitor() { return m_; }

 private:
  progressmonitor& m_;
};

// For tests: records what is reported and asks to stop at the k-th checkstop
// (0: never). Installs itself for its lifetime.
class testprogress : public progressmonitor {
 public:
  explicit testprogress(int stopat = 0);
  ~testprogress() override;
  int stopat;
  int checks = 0;                       // checkstop calls so far
  std::vector<std::string> messages;    // start and settext texts, in order
  std::vector<std::int64_t> positions;  // gauge positions, in order
  int starts = 0, dones = 0;

 protected:
  void onstart(const std::string& message, std::int64_t maximum) override;
  void ontext(const std::string& message) override;
  void onposition(std::int64_t value) override;
  bool onstop() override;
  void ondone() override;

 private:
  progressmonitor* previous_;
};

}  // namespace vt::sys
