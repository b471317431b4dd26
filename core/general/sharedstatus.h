#pragma once
// The one place where code that keeps no shared status of its own calls a
// routine of core/ or textio/ that says its failure only through the
// process-wide statuscode (the matrix printers): the code is cleared, the
// routine runs, and the answer is whether it is still 0. The caller then
// passes a result of its own on, so the code is read right after the call
// and nowhere else.
#include <utility>

#include "core/general/ucommon.h"

namespace vt {

template <class F>
bool sharedstatusok(F&& call) {
  statuscode = 0;
  std::forward<F>(call)();
  return statuscode == 0;
}

}  // namespace vt
