/*
 * Counts text values in two parallel columns, dvn and f, while map records for each counted case
 * the position its value had. Both ways of adding a case settle the position in dvn first, then
 * make room in f, and only then count. The sorts carry both columns together and drop the hash
 * index, which the hashed way rebuilds from dvn on its next call.
 */
#include "kernels/stats/utfreq.h"

#include <algorithm>
#include <new>

#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"

namespace vt {

void tfreq::clearall() {
  clearvals();
  dvn.n = 0;
  // Needed because a table refilled to its former size would pass the size test in addcasehashed
  // with stale positions.
  indexed_ = false;
}

void tfreq::clearvals() {
  f.clear();
  tot = 0;
}

bool tfreq::alloc(std::int32_t num) {
  try {
    return dvn.allocate(num, true) && f.allocate(num, true);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const eallocerror&) {
    return false;
  }
}

std::int32_t tfreq::addcase(const std::string& s, bool existingonly) {
  try {
    std::int32_t pos;
    if (existingonly) {
      pos = dvn.lookupstr(s);
      if (pos <= 0) return pos;
    } else {
      pos = dvn.appendifnewstr(s);
    }
    const std::int32_t k = dvn.n;
    if (pos > 0) {
      // dvn may just have grown, so f needs room for the new position before it is indexed.
      if (f.getallocn() < k) f.reallocate(k, true);
      f[pos] += 1;
      ++tot;
      map.iappend(pos);
    }
    f.n = k;
    return pos;
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const eallocerror&) {
    return -1;
  }
}

std::int32_t tfreq::addcasehashed(const std::string& s, bool existingonly) {
  try {
    // The size test notices values appended through addcase, but not a change that keeps the
    // number of values.
    if (!indexed_ || static_cast<std::int32_t>(index_.size()) != dvn.n) {
      index_.clear();
      index_.reserve(static_cast<std::size_t>(dvn.n));
      for (std::int32_t i = 1; i <= dvn.n; ++i) index_.emplace(dvn.getvalue(i), i);
      indexed_ = true;
    }
    std::int32_t pos;
    if (const auto it = index_.find(s); it != index_.end()) {
      pos = it->second;
    } else {
      // Returns before f, tot and map are touched, so map holds counted cases only.
      if (existingonly) return 0;
      pos = dvn.appendstr(s);
      index_.emplace(s, pos);
    }
    const std::int32_t k = dvn.n;
    // Room at least doubles, so many new values cause few reallocations: with room for 100, value
    // 101 raises it to 200.
    if (f.getallocn() < k) f.reallocate(std::max(k, 2 * f.getallocn()), true);
    f[pos] += 1;
    ++tot;
    map.iappend(pos);
    f.n = k;
    return pos;
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const eallocerror&) {
    return -1;
  }
}

void tfreq::codevector(const tstrvec& v) {
  for (std::int32_t i = 1; i <= v.n; ++i) addcase(v.getvalue(i), false);
}

std::int32_t tfreq::gettot() const {
  std::int64_t s = 0;
  for (std::int32_t i = 1; i <= f.n; ++i) s += f[i];
  return static_cast<std::int32_t>(s);
}

float tfreq::prop(std::int32_t i) const {
  return tot <= 0 ? 0.0f : static_cast<float>(static_cast<double>(f[i]) / tot);
}

float tfreq::pct(std::int32_t i) const {
  return tot <= 0 ? 0.0f : static_cast<float>(static_cast<double>(f[i]) * 100.0 / tot);
}

void tfreq::sortbyfreq(char direction) {
  // A sort moves values to other positions but keeps their number, so the index has to be dropped
  // explicitly.
  indexed_ = false;
  f.n = dvn.n;
  f.sort(direction == 'D' ? 'D' : 'A', &dvn);
}

void tfreq::sortbyvalue(char direction) {
  indexed_ = false;
  f.n = dvn.n;
  dvn.sort(direction == 'D' ? 'D' : 'A', &f);
}

void tfreq::getheterogeneity(double& het, double& iqv) const {
  const std::int32_t k = dvn.n;
  if (k <= 0 || tot <= 0) {
    het = iqv = static_cast<double>(missingvalue);
    return;
  }
  // Counts 3 and 1 give p = 0.75 and 0.25, ssq = 0.625, het = 0.375 and iqv = 0.375 / (1 - 1/2) =
  // 0.75.
  extended ssq = 0;
  for (std::int32_t i = 1; i <= k; ++i) {
    extended p = static_cast<extended>(f[i]) / tot;
    ssq += p * p;
  }
  het = static_cast<double>(1 - ssq);
  // With one value 1 - 1/k is 0, so the division is avoided.
  iqv = k == 1 ? 0.0 : static_cast<double>((1 - ssq) / (1 - 1.0L / k));
}

bool tfreq::save(const std::string& name) const {
  const std::int32_t k = dvn.n;
  tsmatds m;
  try {
    if (!m.allocsize(k, 2) || !m.alloclabels(0)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const eallocerror&) {
    return false;
  }
  m.cdvn.setvalue(1, "Freq");
  m.cdvn.setvalue(2, "Prop");
  for (std::int32_t i = 1; i <= k; ++i) {
    m.rdvn.setvalue(i, dvn.getvalue(i));
    m.fput(i, 1, f[i]);
    if (tot > 0) m.fput(i, 2, static_cast<extended>(f[i]) / tot);
  }
  return m.save(name);
}

}  // namespace vt
