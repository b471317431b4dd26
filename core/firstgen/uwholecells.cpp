/*
 * Reads a dataset into a whole-number matrix and refuses the load when a cell lies outside the
 * given range. Rows stream through a callback that stores the fitting cells, while the checker
 * counts the misfits and keeps the first one. Only after the whole read does the checker decide,
 * so one box covers all misfits.
 */
#include "core/firstgen/uwholecells.h"

#include <cmath>

#include "core/datasets/ufile.h"
#include "core/firstgen/uematrix.h"
#include "core/general/ugeneral.h"

namespace vt {

bool wholecellcheck::fits(std::int32_t i, std::int32_t j, extended v, std::int32_t level) {
  if (std::isnan(v) || ismissing(v)) return true;
  const extended r = std::nearbyint(v);
  if (r <= static_cast<extended>(hi_) && r >= static_cast<extended>(lo_)) return true;
  // Later misfits raise the count only, so the box names the first one met.
  if (past_++ == 0) {
    badi_ = i;
    badj_ = j;
    badlevel_ = level;
    badv_ = v;
  }
  return false;
}

bool wholecellcheck::passed(const std::string& name) const {
  if (past_ == 0) return true;
  std::string text = "ERROR: " + name + ": cell (" + intstr(badi_) + ", " + intstr(badj_) + ")" +
                     (badlevel_ > 0 ? " of matrix " + intstr(badlevel_) : std::string()) + " holds " +
                     realstr(0, badv_ == std::nearbyint(badv_) ? 0 : 3, badv_) + ", past the whole counts from " +
                     intstr(lo_) + " to " + intstr(hi_) + " that can be read";
  if (past_ > 1) text += " (and " + intstr(past_ - 1) + " more such " + (past_ == 2 ? "cell)" : "cells)");
  showerror(text + ".");
  return false;
}

smallint loadwholecells(const std::string& name, matrix& x, std::int64_t lo, std::int64_t hi) {
  x.dealloc();
  ematrix e;
  wholecellcheck check(lo, hi);
  bool sized = true;
  const smallint r = e.loadrows(name, [&](std::int32_t i, const extended* row) {
    // The matrix size is taken when row 1 arrives; after a failed allocation the remaining rows
    // are skipped.
    if (i == 1) sized = x.allocsize(e.nr, e.nc) == 0;
    if (!sized) return;
    for (std::int32_t j = 1; j <= e.nc; ++j) {
      const extended v = row[j - 1];
      if (check.fits(i, j, v)) x.iput(i, j, static_cast<std::int32_t>(clampreal(v, integerdt, false)));
    }
  });
  if (r != 0) {
    x.dealloc();
    return r;
  }
  if (!sized) {
    x.dealloc();
    return 1;
  }
  // Without rows the allocation in the callback is not reached, so x gets its column count here.
  if (e.nr <= 0 && x.allocsize(0, e.nc) != 0) return 1;
  if (!check.passed(name)) {
    x.dealloc();
    return 1;
  }
  if (x.copydef(e) != 0) {
    x.dealloc();
    return 1;
  }
  x.title = e.title;
  return 0;
}

}  // namespace vt
