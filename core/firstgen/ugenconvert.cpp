/*
 * Carries labels and cells from one container generation to the other. matrixtotsmat sizes its
 * target, passes three label vectors through lvectortotstrvec and copies the cells last, so a
 * failure on the way can leave the target partly changed.
 */
#include "core/firstgen/ugenconvert.h"

#include <algorithm>

namespace vt {

bool lvectortotstrvec(tstrvec& strvec, const lvector& labels) {
  if (!labels.hasval()) return true;
  const std::int32_t count = std::max(labels.n, 0);
  // Positions past the block read as the default labels; they are copied too.
  if (!strvec.allocsize(std::max(labels.allocn, count), true)) return false;
  for (std::int32_t i = 1; i <= count; ++i) strvec.setvalue(i, labels.sget(i));
  strvec.n = count;
  return true;
}

bool tstrvectolvector(lvector& labels, const tstrvec& strvec) {
  if (!strvec.hasval(0)) return true;
  // n may exceed the storage: with n 10 and 6 allocated, 6 labels are copied.
  const std::int32_t count = std::min(std::max(strvec.n, 0), strvec.getallocn());
  if (labels.allocsize(strvec.getallocn()) != 0) return false;
  for (std::int32_t i = 1; i <= count; ++i) labels.sput(i, strvec.getvalue(i));
  labels.n = count;
  return true;
}

bool matrixtotsmat(tsmat& t, const matrix& m) {
  statuscode = 0;
  const std::int32_t r = std::max(m.nr, 0), c = std::max(m.nc, 0);
  // Each dimension keeps the larger of old and needed: 5 x 20 asked to hold 10 x 4 becomes 10 x
  // 20.
  if ((t.allocnr < r || t.allocnc < c) && !t.allocate(std::max(r, t.allocnr), std::max(c, t.allocnc), 1, false, true))
    return false;
  t.nr = r;
  t.nc = c;
  t.nm = std::max(m.df.nl, 1);
  if (!lvectortotstrvec(t.rdvn, m.rdvn) || !lvectortotstrvec(t.cdvn, m.cdvn) || !lvectortotstrvec(t.mdvn, m.df.ldvn)) {
    statuscode = 1;
    return false;
  }
  t.title = m.title;
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) t.fput(i, j, m.fget(i, j));
  return statuscode == 0;
}

}  // namespace vt
