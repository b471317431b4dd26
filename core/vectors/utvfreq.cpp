/*
 * Turns a list of variants into counts per distinct value by sorting it and walking the runs of
 * equal values. A category's position in map is also its index in vals, both counted from 1. run
 * has to come first, because calcheterogeneity and saveasmatrix only read the vals and n it left
 * behind.
 */
#include "core/vectors/utvfreq.h"

#include <new>

#include "core/matrices/utsmat.h"

namespace vt {

void tvfreq::addcasewtd(const tvariant& x, std::int32_t wt) {
  for (std::int32_t k = 0; k < wt; ++k) attrib.append(x);
}

void tvfreq::run(tvvec& v, bool sortdescending, bool reset) {
  bign = v.n;
  if (bign < 1) return;
  if (reset) {
    map.allocate(bign, true);
    map.n = 0;
  }
  // Room for the worst case, where each value is a new category besides those kept; entry 0 is
  // unused and the tail is cut off at the end.
  vals.assign(static_cast<std::size_t>(map.n) + static_cast<std::size_t>(bign) + 1, tcat{});
  v.sort(sortdescending ? 'd' : 'a');
  stats.clear();
  // Sorted, so a value is the last one's category or, from a fresh map, a new
  // one; only categories kept from earlier runs need a search.
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= bign; ++i) {
    const tvariant& x = v.getvalue(i);
    if (k == 0 || map.getvalue(k) != x) k = reset ? map.append(x) : map.appendifnew(x);
    // Ascending, 3, 1, 3 is walked as 1, 3, 3 and gives counts 1 and 2.
    ++vals[static_cast<std::size_t>(k)].f;
    stats.addcase(x.hasnumber() ? x.toextended() : missingvalue);
  }
  stats.calc();
  n = map.n;
  for (std::int32_t i = 1; i <= n; ++i) {
    tcat& c = vals[static_cast<std::size_t>(i)];
    c.p = static_cast<float>(static_cast<double>(c.f) / bign);
    c.l = map.getvalue(i);
  }
  vals.resize(static_cast<std::size_t>(n) + 1);
}

void tvfreq::calcheterogeneity() {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    double p = vals[static_cast<std::size_t>(i)].p;
    s += p * p;
  }
  het = 1 - s;
  // Two equal halves give het 0.5 and iqv 2 x 0.5 / 1 = 1; with one category the divisor would be
  // 0.
  iqv = n >= 2 ? n * het / (n - 1) : 0;
}

bool savefrequencytable(tsmat& m, std::int32_t n, const std::function<frequencyrow(std::int32_t)>& row) {
  failflag = 1;
  try {
    if (!m.allocsize(n, 2) || !m.alloclabels(2)) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      frequencyrow r = row(i);
      m.fput(i, 1, r.f);
      m.fput(i, 2, r.p);
      m.rdvn.setvalue(i, r.label);
    }
    // Column labels are optional: unlike the row labels above, failing to get them does not fail
    // the table.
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

bool tvfreq::saveasmatrix(tsmat& m) const {
  return savefrequencytable(m, n, [this](std::int32_t i) {
    const tcat& c = vals[static_cast<std::size_t>(i)];
    return frequencyrow{c.f, c.p, c.l.tostring()};
  });
}

}  // namespace vt
