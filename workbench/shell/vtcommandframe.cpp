#include "workbench/shell/vtcommandframe.h"

#include <algorithm>
#include <climits>

#include "core/names/ufilenames.h"
#include "platform/forms/application.h"
#include "platform/system/scripted.h"

namespace vt {

using namespace vt::forms;

namespace {
int vtcommandframestopat = 0;
}

std::string suffixedname(const std::string& input, const std::string& suffix) { return barename(input) + suffix; }
std::string suffixedpath(const std::string& input, const std::string& suffix) { return stripext(input) + suffix; }

void scriptformstop(int k) { vtcommandframestopat = std::max(0, k); }

formrun::formrun(tform& form, tprogressbar* bar, tbutton* cancel)
    : form_(form), bar_(bar), cancel_(cancel), previous_(&sys::progress()) {
  if (cancel_) {
    cancelclick_ = cancel_->onclick;
    cancel_->onclick = [this] {
      stop_ = true;
      form_.modalresult = mrnone;  // the run ends first; OK decides what follows
    };
  }
  // On screen the bar moves and Cancel is seen by the clock; scripted runs count units.
  if (!sys::scriptedmode()) setpace(100);
  sys::setprogress(this);
}

formrun::~formrun() {
  done();
  if (cancel_) cancel_->onclick = cancelclick_;
  sys::setprogress(previous_);
}

void formrun::onstart(const std::string&, std::int64_t maximum) {
  if (!bar_) return;
  scale_ = std::max<std::int64_t>(1, maximum / INT_MAX + 1);
  bar_->setrange(0, static_cast<int>(maximum / scale_));
  bar_->setposition(0);
}

void formrun::onposition(std::int64_t value) {
  if (bar_) bar_->setposition(static_cast<int>(value / scale_));
}

bool formrun::onstop() {
  if (sys::scriptedmode()) {
    if (vtcommandframestopat > 0 && ++checks_ == vtcommandframestopat) {
      vtcommandframestopat = 0;
      if (cancel_) cancel_->click();
      else stop_ = true;
    }
  } else {
    // The form repaints and only its Cancel takes input (Esc presses it):
    // OK pressed again would start the run inside itself.
    application::processpaintonly(cancel_ ? cancel_->widget() : nullptr, [this] {
      if (cancel_) cancel_->click();
      else stop_ = true;
    });
  }
  return stop_;
}

}  // namespace vt
