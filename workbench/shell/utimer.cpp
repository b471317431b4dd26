#include "workbench/shell/utimer.h"

#include "platform/system/clock.h"
#include "textio/ulogfile.h"

namespace vt {

void timer::reset() {
  nmarks = 0;
  last_ = -1;
  mark("Begin");
}

// After mark 10 the marks go on at 1, keeping "Begin". The interval is taken
// from the latest mark, not from the one below in the table: after the wrap
// that one is "Begin", and the interval would be the elapsed time.
void timer::mark(const std::string& name) {
  const std::int32_t i = nmarks;
  labels[i] = name.empty() ? std::to_string(i) : name;
  times[i] = datetimeserial(sys::now());
  if (i > 0 && last_ >= 0) interval[i] = times[i] - times[last_];
  elapsed[i] = times[i] - times[0];
  last_ = i;
  ++nmarks;
  if (nmarks > 10) nmarks = 1;
}

}  // namespace vt
