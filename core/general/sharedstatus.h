#pragma once
// The one place where code that keeps no shared status of its own calls an
// older routine of core/, textio/ or kernels/ that says its failure only
// through the process-wide statuscode: the code is cleared, the routine
// runs, and the answer is whether it is still 0 (and, for a routine that
// answers a truth value too, that value). The callers then pass a result of
// their own on, so the code is read right after the call and nowhere else.
#include <type_traits>
#include <utility>

#include "core/general/ucommon.h"

namespace vt {

template <class F>
bool sharedstatusok(F&& call) {
  statuscode = 0;
  if constexpr (std::is_same_v<std::invoke_result_t<F>, bool>) {
    const bool ok = std::forward<F>(call)();
    return ok && statuscode == 0;
  } else {
    std::forward<F>(call)();
    return statuscode == 0;
  }
}

}  // namespace vt
