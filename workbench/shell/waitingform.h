#pragma once
// The waiting window of long computations: a message, a gauge and " STOP!".
// Everything runs on the user-interface thread; checkstop pumps the message
// queue so the window repaints and the button can be pressed. Kernels reach
// it through the progress monitor of platform/system (waitingmonitor).
// Scripted, the window is recorded but never shown, and no messages are pumped.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/controls.h"
#include "platform/system/progress.h"

namespace vt {

class TWaitingForm : public forms::tform {
 public:
  TWaitingForm();
  forms::tedit* Box;  // disabled; the message
  forms::tprogressbar* Gauge1;
  forms::tbutton* StopBtn;  // " STOP!"
  void StopBtnClick();

  // The gauge holds int positions; larger maxima are scaled down.
  void setgauge(std::int64_t maximum);
  void setgaugeposition(std::int64_t value);
  void repaint();
  void closewindow();  // the one way to close it

 private:
  std::int64_t scale_ = 1;
  bool closing_ = false;
};

// Module state of the waiting window. waitingshown is the setting of
// core/general/ucommon.h; stoprequest is set by " STOP!" and cleared when read.
extern TWaitingForm* waitingform;  // the open window, or nullptr
extern bool stoprequest;
extern std::int64_t waitingstep;  // the interval of stepwaiting, at least 1

// Opens the one waiting window (a window still open is closed first).
// steps below 1 count as 1.
void showwaiting(const std::string& message, std::int64_t maximum, bool showgauge, std::int64_t steps);
void showwaitinggauge(const std::string& message, std::int64_t maximum, std::int64_t steps);
void setwaitingprogress(std::int64_t value);  // no message pumping
// False at once unless value is a multiple of waitingstep; then checkstop,
// the gauge to value, a repaint, and what checkstop said.
bool stepwaiting(std::int64_t value);
void setwaitingtext(const std::string& message);
void closewaiting();  // does nothing when no window is open
bool checkstop();     // pumps messages, then true once per press of " STOP!"

// The log line of a run that " STOP!" (or Esc) ended before it saved its
// results, for the commands whose own report names no stop of its own.
inline constexpr const char* stoppedlogline = "Stopped before the end: no dataset was saved.";

// Scripted runs press " STOP!" at the k-th checkstop of the next waiting
// window, once (0: never). Tests and the test driver use it to stop a run.
void scriptwaitingstop(int k);

// The waiting window as the progress monitor that kernels report through.
// When a caller already opened a window, the monitor reports into it and
// leaves it open at the end. On screen it opens its own window only once
// the computation has run showdelayms, then reports and pumps paint events
// every pacems of wall time (step and poll of the monitor); scripted, it
// opens at start and reports at every interval-th unit.
class twaitingmonitor : public sys::progressmonitor {
 public:
  static constexpr std::int64_t showdelayms = 400;
  static constexpr std::int64_t pacems = 100;

 protected:
  void onstart(const std::string& message, std::int64_t maximum) override;
  void ontext(const std::string& message) override;
  void onposition(std::int64_t value) override;
  void onmaximum(std::int64_t maximum) override;
  bool onstop() override;
  void ondone() override;
  void onblocking() override;

 private:
  bool ownswindow_ = false;
  bool opened_ = false;  // the window of this computation is open
  std::string pending_;  // its message until it opens
  void openpending();
};

twaitingmonitor& waitingmonitor();
void installwaitingmonitor();  // makes it the current monitor

// The passive progress form that some computations fill themselves: lines
// into Memo1, ProgressBar1 stepped. It is a monitor too, so a kernel can
// report into it: start and settext add lines, positions move the bar.
class TProgressDlg : public forms::tform, public sys::progressmonitor {
 public:
  TProgressDlg();
  forms::tprogressbar* ProgressBar1;
  forms::tmemo* Memo1;
  int step = 1;
  void stepit();  // the bar one step on

 protected:
  void onstart(const std::string& message, std::int64_t maximum) override;
  void ontext(const std::string& message) override;
  void onposition(std::int64_t value) override;
};

// A small "Message" window with one line; its caller shows, changes and closes it.
class TMessDlg : public forms::tform {
 public:
  TMessDlg();
  forms::tlabel* MessLine;
};

}  // namespace vt
