#include "workbench/analysis/ego/utindividualhomophily.h"

#include <cmath>

namespace vt {

namespace {
constexpr double homophilymissing = 1E38;
}

void tIndividualHomophily::clear() {
  a = b = c = d = n = 0;
  corr = match = jac = ht = ei = coverage = yules = odds = logodds = cohen = homophilymissing;
}

void tIndividualHomophily::addcase(bool istie, bool samegroup) {
  if (istie) ++(samegroup ? a : b);
  else ++(samegroup ? c : d);
}

void tIndividualHomophily::calc() {
  const double xa = a, xb = b, xc = c, xd = d;
  if (a + b > 0) {
    ht = xa / (xa + xb);
    ei = (xb - xa) / (xa + xb);
  }
  if (a + c > 0) coverage = xa / (xa + xc);
  n = a + b + c + d;
  if (n > 0) match = (xa + xd) / n;
  if (a + b + c > 0) jac = xa / (xa + xb + xc);
  if (xb * xc > 0) {
    odds = xa * xd / (xb * xc);
    if (odds > 0) logodds = std::log(odds);
  }
  if (xa * xd + xb * xc > 0) yules = (xa * xd - xb * xc) / (xa * xd + xb * xc);
  calckappa();
}

void tIndividualHomophily::calckappa() {
  const double xa = a, xb = b, xc = c, xd = d, xn = n;
  if (n > 0) {
    const double pe = ((xa + xb) * (xa + xc) + (xc + xd) * (xb + xd)) / (xn * xn);
    if (pe < 1) cohen = ((xa + xd) / xn - pe) / (1 - pe);
  }
  const double den = (xa + xc) * (xb + xd) * (xa + xb) * (xc + xd);
  if (den > 0) corr = (xa * xd - xb * xc) / std::sqrt(den);
}

}  // namespace vt
