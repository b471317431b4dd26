#include "kernels/utifreq.h"

#include <new>
#include <string>

#include "core/utsmat.h"

namespace vt {

void tifreq::run(tivec& v) {
  bign = v.n;
  if (bign <= 0) return;
  map.allocate(bign, true);
  map.n = 0;
  vals.assign(static_cast<std::size_t>(bign) + 1, tcat{});
  v.sort('A');
  for (std::int32_t i = 1; i <= bign; ++i) {
    // Sorted, so a code is new exactly when it differs from the last category.
    if (map.n == 0 || map.last() != v[i]) map.iappend(v[i]);
    ++vals[static_cast<std::size_t>(map.n)].f;
  }
  ncats = map.n;
  for (std::int32_t c = 1; c <= ncats; ++c) {
    tcat& x = vals[static_cast<std::size_t>(c)];
    x.p = static_cast<float>(static_cast<double>(x.f) / bign);
  }
  vals.resize(static_cast<std::size_t>(ncats) + 1);
}

void tifreq::calcheterogeneity() {
  extended s = 0;
  for (std::int32_t c = 1; c <= ncats; ++c) {
    extended p = vals[static_cast<std::size_t>(c)].p;
    s += p * p;
  }
  het = static_cast<float>(1 - s);
}

bool tifreq::saveasmatrix(tsmat& m) const {
  failflag = 1;
  try {
    if (!m.allocsize(ncats, 2) || !m.alloclabels(2)) return false;
    for (std::int32_t c = 1; c <= ncats; ++c) {
      const tcat& x = vals[static_cast<std::size_t>(c)];
      m.fput(c, 1, x.f);
      m.fput(c, 2, x.p);
      m.rdvn.setvalue(c, std::to_string(map[c]));
    }
    if (m.alloclabels(1)) {
      m.cdvn.setvalue(1, "Frequency");
      m.cdvn.setvalue(2, "Proportion");
    }
    m.title = "Frequencies";
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const eallocerror&) {
    return false;
  }
  failflag = 0;
  return true;
}

}  // namespace vt
