#include "kernels/graphs/utedgelist.h"

#include <cmath>

namespace vt {

bool tedgelist::allocate(std::int32_t num, bool zero) {
  try {
    const bool a = tsvec::allocate(num, zero);
    const bool b = id.allocate(num, zero);
    const bool c = jd.allocate(num, zero);
    return a && b && c;
  } catch (const eallocerror&) {
    return false;
  }
}

void tedgelist::addtie(double i, double j, double x) {
  ++n;
  id.setvalue(n, static_cast<std::int32_t>(std::lround(i)));
  jd.setvalue(n, static_cast<std::int32_t>(std::lround(j)));
  setvalue(n, x);
  if (id.n < n) id.n = n;
  if (jd.n < n) jd.n = n;
}

void tedgelist::dealloc() {
  tsvec::dealloc();
  id.dealloc();
  jd.dealloc();
}

}  // namespace vt
