#pragma once
// The frame of the newer commands. A command is a form made on first use
// and kept for the program run (its controls are the settings), shown
// modally by its handler; OK moves the controls into a settings struct and
// calls a run routine that needs no window, then closes the form unless the
// command keeps it open. While the routine runs, the form's progress bar
// shows its progress and Esc (the form's Cancel) asks it to stop: both
// through the progress monitor of platform/system/progress.h, which long
// loops poll, so a test stops a run with sys::testprogress as it would any
// kernel.
//
// A routine that fails may simply throw: what escapes OK becomes the error
// box naming the command (the menu table's handler, or the forms layer's
// event dispatch while the form is up), then the log it cut short opens
// (platform/system/failures.h). The form stays usable and the command
// repeatable.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/keptforms.h"
#include "platform/system/progress.h"
#include "workbench/shell/formrows.h"

namespace vt {

// The one form of its class, made at the first call and kept with its
// answers; OK is its default button (okondefault). forms::dropkeptforms
// releases it.
template <class F>
F& keptform() {
  static std::unique_ptr<F> the;
  if (!the) {
    the = std::make_unique<F>();
    okondefault(*the);
    forms::registerkeptform([] { the.reset(); });
  }
  return *the;
}

// The output name a command proposes for an input: its bare name (no
// folder, no extension) followed by the command's suffix.
std::string suffixedname(const std::string& input, const std::string& suffix);
// The same with the folder kept: the input without its extension + suffix.
std::string suffixedpath(const std::string& input, const std::string& suffix);

// A form's run in progress: the current progress monitor for its lifetime
// (the previous one comes back after), moving the bar (may be null); a
// press of cancel (may be null), which Esc presses, sets the stop flag and
// keeps the form open. The flag stays set until the run ends, so every
// later poll sees it.
class formrun : public sys::progressmonitor {
 public:
  formrun(forms::tform& form, forms::tprogressbar* bar, forms::tbutton* cancel);
  ~formrun() override;
  formrun(const formrun&) = delete;
  formrun& operator=(const formrun&) = delete;
  void requeststop() { stop_ = true; }
  bool stoprequested() const { return stop_; }

 protected:
  void onstart(const std::string& message, std::int64_t maximum) override;
  void onposition(std::int64_t value) override;
  bool onstop() override;

 private:
  forms::tform& form_;
  forms::tprogressbar* bar_;
  forms::tbutton* cancel_;
  std::function<void()> cancelclick_;
  sys::progressmonitor* previous_;
  std::int64_t scale_ = 1;
  int checks_ = 0;
  bool stop_ = false;
};

// Scripted runs press Esc at the k-th stop poll of the next form run, once
// (0: never).
void scriptformstop(int k);

}  // namespace vt
