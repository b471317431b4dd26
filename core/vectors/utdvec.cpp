/*
 * Converts, copies, sums and orients double-precision values. Missing cells are left out of sums
 * and sign changes, since their stored 1E38 is a marker and not a quantity.
 */
#include "core/vectors/utdvec.h"

#include <algorithm>
#include <cstring>

#include "core/general/uconverterror.h"
#include "core/general/ugeneral.h"
#include "core/vectors/eigensign.h"

namespace vt {

std::string tdvec::sget(std::int32_t j) const { return floattostr(at(j)); }

void tdvec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  double v = 0;
  // A result of 0 means the text was read; e is tried only after s fails, and the cell is still
  // untouched when failnotreal is called.
  if (strtodouble(s, v, false, 0) != 0 && strtodouble(e, v, false, 0) != 0) failnotreal(e);
  at(j) = v;
}

void tdvec::put(std::int32_t j, const void* x) { std::memcpy(&at(j), x, sizeof(double)); }

bool tdvec::copy(const tvec& x) { return copycells<tdvec>(x, false, true); }

void tdvec::copyvals(const tvec& x) {
  if (&x == this) return;
  if (auto d = dynamic_cast<const tdvec*>(&x)) {
    // Bounded by both storages, so the block copy stays inside each.
    std::int32_t m = std::min({d->n, getallocn(), d->getallocn()});
    if (m > 0) std::memcpy(cell.data() + 1, d->cell.data() + 1, sizeof(double) * m);
    return;
  }
  std::int32_t m = std::min({n, getallocn(), x.getallocn()});
  for (std::int32_t i = 1; i <= m; ++i) cell[i] = static_cast<double>(x.vget(i).toextended());
}

tvariant tdvec::getsum(std::int32_t lw, std::int32_t hg) const {
  hg = upper(hg);
  double s = 0;
  for (std::int32_t j = lw; j <= hg; ++j)
    if (!ismissing(at(j))) s += at(j);
  return tvariant(s);
}

void tdvec::positivize() {
  if (!majoritynegative(n, [this](std::int64_t i) { return at(static_cast<std::int32_t>(i)); })) return;
  // A negated 1E38 would no longer read as missing, hence the test. For (-0.5, 0.5, -0.7) two
  // negatives outvote one positive, giving (0.5, -0.5, 0.7).
  for (std::int32_t i = 1; i <= n; ++i)
    if (!ismissing(at(i))) at(i) = -at(i);
}

}  // namespace vt
