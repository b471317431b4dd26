/*
 * Each case moves the mean first, then multiplies the deviation from the old mean by the one from
 * the new, so the centred sums build up in one pass with no data kept. calc divides those sums in
 * place, so adding more cases or calling it again needs a clear first.
 */
#include "kernels/stats/utcorr.h"
#include "kernels/stats/ustats.h"

#include <cmath>

namespace vt {

void tcorr::addcase(double x, double y) {
  d.n += 1;
  d.dx = x - d.mx;
  d.mx += d.dx / d.n;
  d.vx += d.dx * (x - d.mx);
  d.dy = y - d.my;
  d.my += d.dy / d.n;
  d.vy += d.dy * (y - d.my);
  d.cov += d.dx * (y - d.my);
}

void tcorr::addcasena(double x, double y) {
  if (x < 1E37 && y < 1E37) addcase(x, y);
}

void tcorr::wtdaddcase(double x, double y, double wt) {
  const double n = d.n + wt;
  if (n == 0) return;
  d.n = n;
  d.dx = x - d.mx;
  d.mx += wt * d.dx / d.n;
  d.vx += wt * d.dx * (x - d.mx);
  d.dy = y - d.my;
  d.my += wt * d.dy / d.n;
  d.vy += wt * d.dy * (y - d.my);
  d.cov += wt * d.dx * (y - d.my);
}

void tcorr::freqaddcase(double x, double y, std::int64_t wt) {
  for (std::int64_t k = 0; k < wt; ++k) addcase(x, y);
}

// Pairs (1, 2) and (3, 6) leave vx 2, vy 8 and cov 4; divided by n = 2 they become 1, 4 and 2, so
// corr = 2 / (1 * 2) = 1.
void tcorr::calc(tcorrrec& r) {
  if (d.n >= 1) {
    d.cov /= d.n;
    d.vx /= d.n;
    d.vy /= d.n;
    d.sx = std::sqrt(d.vx);
    d.sy = std::sqrt(d.vy);
    d.corr = nospread(d.vx, d.mx) || nospread(d.vy, d.my) ? 1E38 : d.cov / (d.sx * d.sy);
  } else {
    d.corr = 1E38;
  }
  r = d;
}

}  // namespace vt
