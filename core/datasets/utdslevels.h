#pragma once
// Whole saves of the dataset-bound two-dimensional kinds. Such a matrix holds
// one level, whatever the header it was read with said (a stack read level
// by level keeps its nm), so a whole save must declare one level or the
// header would promise levels the body does not hold. For the length of the
// save the matrix shows nm = 1 with no level labels and no level selection;
// it gets its own back afterwards, so reading on level by level still knows
// the levels. Level-by-level saves (savedat per level, then savehdr) declare
// the matrix's nm as it stands. A dataset of several levels is read whole
// into the stack kind, tsmat3ds.
#include <cstdint>

#include "core/matrices/utmat.h"

namespace vt {

class tonelevelsave {
 public:
  explicit tonelevelsave(tmat& m) : m_(m), active_(m.nm > 1) {
    if (!active_) return;
    nm_ = m.nm;
    m.nm = 1;
    mdvn_.swapwith(m.mdvn);
    mdsl_.swapwith(m.mdsl);
  }
  ~tonelevelsave() {
    if (!active_) return;
    m_.nm = nm_;
    m_.mdvn.swapwith(mdvn_);
    m_.mdsl.swapwith(mdsl_);
  }
  tonelevelsave(const tonelevelsave&) = delete;
  tonelevelsave& operator=(const tonelevelsave&) = delete;

 private:
  tmat& m_;
  bool active_;
  std::int32_t nm_ = 1;
  tstrvec mdvn_;
  tdsl mdsl_;
};

}  // namespace vt
