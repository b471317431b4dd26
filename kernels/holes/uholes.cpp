#include "kernels/holes/uholes.h"

#include <filesystem>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utmat.h"

namespace vt {

tstructuralholes::tstructuralholes(std::int32_t nodes) : p(core_.p), m(core_.m) {
  if (nodes > 0) allocate(nodes);
}

std::int32_t tstructuralholes::allocate(std::int32_t nn) {
  n = nn;
  bool ok = p.allocsize(nn, nn) && m.allocsize(nn, nn) && r.allocsize(nn, nn) && con.allocsize(nn, nn);
  for (tsvec* v : {&rconstraint, &constraint, &indeg, &outdeg, &deg, &density, &effsize, &effic, &hier})
    ok = ok && v->allocsize(nn, true);
  if (!ok) return 1;
  // A matrix's resizing keeps its cells: zero them, so one object serves
  // ego network after ego network.
  for (tsmat* x : {&p, &m, &r, &con}) x->zerofill(true);
  allocn = nn;
  return 0;
}

std::int32_t tstructuralholes::getpm(const tmat& z) {
  // The single-precision copy the pass reads lives in r, which the
  // redundancy step fills afresh: no fifth n x n matrix.
  tsmat& s = r;
  if (s.nr != n || s.nc != n) return 1;
  for (std::int32_t i = 1; i <= n; ++i) indeg.setvalue(i, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t out = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double x = z.fget(i, j);
      s.setvalue(i, j, static_cast<float>(x));
      if (iscelltie(x)) {
        ++out;
        indeg.setvalue(j, indeg.getvalue(j) + 1);
      }
    }
    outdeg.setvalue(i, out);
  }
  if (!core_.build(s)) return 1;
  for (std::int32_t i = 1; i <= n; ++i) deg.setvalue(i, core_.degree[static_cast<std::size_t>(i)]);
  return 0;
}

std::int32_t tstructuralholes::getredundancy() {
  r.copydef(p);
  if (!core_.redundancy(r)) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Ordered pairs of alters (j, q) tied in either direction.
    std::vector<std::int32_t> alters;
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && p.getvalue(i, j) > 0) alters.push_back(j);
    double pairs = 0;
    for (const std::int32_t j : alters)
      for (const std::int32_t q : alters)
        if (q != j && m.getvalue(j, q) > 0) pairs += 1;
    const double d = deg.getvalue(i);
    density.setvalue(i, d > 1 ? pairs / (d * (d - 1)) : 0);
    effsize.setvalue(i, core_.effsize[static_cast<std::size_t>(i)]);
    effic.setvalue(i, core_.efficiency[static_cast<std::size_t>(i)]);
  }
  return 0;
}

std::int32_t tstructuralholes::getconstraint() {
  con.copydef(p);
  if (!core_.constrain(con)) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double c = core_.constraint[static_cast<std::size_t>(i)];
    constraint.setvalue(i, c);
    rconstraint.setvalue(i, -c);
    hier.setvalue(i, core_.hierarchy[static_cast<std::size_t>(i)]);
  }
  return 0;
}

std::int32_t tstructuralholes::run(const tmat& z) {
  if (allocate(z.nr) != 0) return 1;
  if (getpm(z) != 0 || getredundancy() != 0) return 1;
  return getconstraint();
}

void tstructuralholes::egoretrieve(float& degree, float& esize, float& efficiency, float& egoconstraint,
                                   float& hierarchy, std::int32_t ego) const {
  const std::int32_t i = ego == 0 ? allocn : ego;
  degree = static_cast<float>(deg.getvalue(i));
  esize = static_cast<float>(effsize.getvalue(i));
  efficiency = static_cast<float>(effic.getvalue(i));
  egoconstraint = static_cast<float>(constraint.getvalue(i));
  hierarchy = static_cast<float>(hier.getvalue(i));
}

bool tstructuralholes::savepr(const std::string& folder) const {
  const std::filesystem::path f(folder);
  return p.displayasmatrix((f / "p.txt").string(), -1, -1) && r.displayasmatrix((f / "r.txt").string(), -1, -1);
}

}  // namespace vt
