/*
 * Counts how often each distinct text occurs, using a hash index from the text to its slot in
 * vals, then turns the counts into proportions and heterogeneity. Slot 0 of vals is a placeholder,
 * so category k has its count in vals[k] and its text in map[k - 1]. run makes a whole table from
 * a list in one call.
 */
#include "egonet/orb_freq.h"

#include "core/general/ucommon.h"

namespace vt::egonet {

void tfreq::starttab(std::int32_t n) {
  bign = 0;
  same.f = 0;
  different.f = 0;
  map.clear();
  index_.clear();
  vals.assign(1, tcat{});
  if (n > 0) vals.reserve(static_cast<std::size_t>(n) + 1);
}

void tfreq::tabasyougo(const std::string& s) {
  // The slot is worked out before map grows: the first new text gets 0 + 1 = 1.
  auto [it, added] = index_.emplace(s, static_cast<std::int32_t>(map.size()) + 1);
  if (added) {
    map.push_back(s);
    vals.push_back(tcat{});
  }
  vals[static_cast<std::size_t>(it->second)].f += 1;
  bign += 1;
}

void tfreq::buildhomophily(const std::string& s1, const std::string& s2) {
  if (s1 == s2) same.f += 1;
  else different.f += 1;
  bign += 1;
}

void tfreq::endtab() {
  ncats = static_cast<std::int32_t>(map.size());
  if (bign > 0) {
    for (std::size_t k = 1; k < vals.size(); ++k) vals[k].p = static_cast<float>(vals[k].f) / static_cast<float>(bign);
    same.p = static_cast<float>(same.f) / static_cast<float>(bign);
    different.p = static_cast<float>(different.f) / static_cast<float>(bign);
  }
  vals.resize(static_cast<std::size_t>(ncats) + 1);
}

void tfreq::addcase(const std::string& s, std::int32_t wt) {
  for (std::int32_t i = 0; i < wt; ++i) attrib.push_back(s);
}

void tfreq::run(const std::vector<std::string>& v) {
  const std::vector<std::string> cases = v;  // v may be attrib
  starttab(static_cast<std::int32_t>(cases.size()));
  if (cases.empty()) {
    ncats = 0;
    return;
  }
  for (const std::string& s : cases) tabasyougo(s);
  endtab();
}

void tfreq::calcheterogeneity() {
  if (ncats <= 0) {
    het = iqv = static_cast<float>(missingvalue);
    return;
  }
  double sum = 0;
  for (std::int32_t k = 1; k <= ncats; ++k) {
    const double p = vals[static_cast<std::size_t>(k)].p;
    sum += p * p;
  }
  // Shares 0.5, 0.25 and 0.25 sum to 0.375, so het is 0.625 and iqv 0.625 / (2/3) = 0.9375.
  het = static_cast<float>(1 - sum);
  iqv = ncats >= 2 ? static_cast<float>((1 - sum) / (1 - 1.0 / ncats)) : 0.0F;
}

}  // namespace vt::egonet
