#include "drawing/model/vs_egoviews.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_fields.h"

namespace vt::drawing {

const char* const egoopnames[5] = {">", ">=", "=", "<=", "<"};
const char* const noegorowsmessage = "No non-isolated nodes to work with.";

namespace {

bool vsegoviews_ticked(const std::vector<bool>& t, std::int32_t i) {
  return i >= 1 && static_cast<std::size_t>(i) <= t.size() && t[static_cast<std::size_t>(i - 1)];
}

}  // namespace

// ---- simple ego net ------------------------------------------------------------------

std::int32_t applyegonet(TGraph& g, const std::vector<bool>& ticked, std::int32_t distance) {
  std::int32_t ego = -1;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    g.node(i).active = vsegoviews_ticked(ticked, i);
    if (g.node(i).active) ego = i - 1;
  }
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& l = g.link(k);
    if (!l.active || !g.validnode(l.f) || !g.validnode(l.t)) continue;
    if (vsegoviews_ticked(ticked, l.f)) g.node(l.t).active = true;
    if (vsegoviews_ticked(ticked, l.t)) g.node(l.f).active = true;
  }
  if (distance == 2) {
    std::vector<std::int32_t> more;
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      const TLink& l = g.link(k);
      if (!l.active || !g.validnode(l.f) || !g.validnode(l.t)) continue;
      if (g.node(l.f).active) more.push_back(l.t);
      if (g.node(l.t).active) more.push_back(l.f);
    }
    for (std::int32_t i : more) g.node(i).active = true;
  }
  return ego;
}

// ---- ego network viewer ---------------------------------------------------------------

bool egocompare(std::int32_t distance, egoop op, std::int32_t value) {
  switch (op) {
    case egoop::greater:
      return distance > value;
    case egoop::atleast:
      return distance >= value;
    case egoop::equal:
      return distance == value;
    case egoop::atmost:
      return distance <= value;
    case egoop::less:
      return distance < value;
  }
  return false;
}

bool egoviewdata::refresh(const TGraph& g) {
  if (!g.buildactiveadjlist(a, false)) return false;
  std::int32_t unreached = 0;
  if (a.nr == 0) return true;
  return a.getdistances(d, unreached, -2147483647);
}

void runegoview(TGraph& g, const egoviewdata& data, const std::vector<bool>& ticked, const egoviewsettings& s) {
  const std::int32_t n = data.rows();
  std::int32_t from = 1, to = 1, egosize = 0, altersize = 0;
  if (!vsfieldinteger(s.fromvalue, from)) from = 1;
  if (!vsfieldinteger(s.tovalue, to)) to = 1;
  const bool egosized = s.usesize && vsfieldinteger(s.egosize, egosize);
  const bool altersized = s.usesize && vsfieldinteger(s.altersize, altersize);
  auto nodeof = [&](std::int32_t r) -> tnode& { return g.node(data.a.rdsl.getvalue(r)); };
  for (std::int32_t r = 1; r <= n; ++r) {
    tnode& v = nodeof(r);
    const bool ego = vsegoviews_ticked(ticked, r);
    v.active = ego;
    if (ego ? egosized : altersized) v.size = ego ? egosize : altersize;
    if (s.usecolor) v.color = ego ? s.egocolor : s.altercolor;
  }
  for (std::int32_t e = 1; e <= n; ++e) {
    if (!vsegoviews_ticked(ticked, e)) continue;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == e) continue;
      const bool fromok = egocompare(data.d.getvalue(e, j), s.fromop, from);
      const bool took = egocompare(data.d.getvalue(j, e), s.toop, to);
      if (s.both ? fromok && took : fromok || took) nodeof(j).active = true;
    }
  }
}

// ---- Pemby's chart ----------------------------------------------------------------------

void pembychart::snapshot(const TGraph& g) {
  nodeavail.assign(static_cast<std::size_t>(g.np) + 1, false);
  linkavail.assign(static_cast<std::size_t>(g.nl) + 1, false);
  for (std::int32_t i = 1; i <= g.np; ++i) nodeavail[static_cast<std::size_t>(i)] = g.nodeavail(i);
  for (std::int32_t k = 1; k <= g.nl; ++k) linkavail[static_cast<std::size_t>(k)] = g.linkavail(k);
}

void pembychart::groups(const TGraph& g, std::int32_t a, std::vector<std::string>& values, std::vector<bool>& ticked) {
  values.clear();
  ticked.clear();
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.knownattribute(i, a)) continue;  // a missing value is no group to tick
    const std::string& v = g.attribute(i, a);
    auto it = std::find(values.begin(), values.end(), v);
    std::size_t at = static_cast<std::size_t>(it - values.begin());
    if (it == values.end()) {
      values.push_back(v);
      ticked.push_back(false);
    }
    if (g.nodeavail(i)) ticked[at] = true;
  }
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return values[x] < values[y]; });
  std::vector<std::string> v2;
  std::vector<bool> t2;
  for (std::size_t k : order) {
    v2.push_back(values[k]);
    t2.push_back(ticked[k]);
  }
  values = std::move(v2);
  ticked = std::move(t2);
}

void pembychart::apply(TGraph& g, std::int32_t a, const std::vector<std::string>& values,
                       const std::vector<bool>& ticked, const pembyoptions& o) {
  const auto np = static_cast<std::size_t>(g.np);
  isego.assign(np + 1, false);
  isalter.assign(np + 1, false);
  for (std::int32_t i = 1; i <= g.np; ++i) {
    g.node(i).active = true;
    g.node(i).alive = false;
  }
  auto wasavail = [&](const std::vector<bool>& v, std::int32_t i) {
    return i >= 1 && static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)];
  };
  for (std::size_t e = 0; e < values.size(); ++e)
    for (std::int32_t i = 1; i <= g.np; ++i) {
      if (!wasavail(nodeavail, i) || g.attribute(i, a) != values[e]) continue;
      const bool ego = e < ticked.size() && ticked[e];
      isego[static_cast<std::size_t>(i)] = ego;
      g.node(i).alive = ego;
      if (ego && o.recolor) g.node(i).color = 0;
    }
  auto makealter = [&](std::int32_t i) {
    isalter[static_cast<std::size_t>(i)] = true;
    g.node(i).alive = true;
    if (o.recolor) g.node(i).color = 255;
  };
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!wasavail(linkavail, k)) continue;
    TLink& l = g.link(k);
    l.alive = false;
    const bool fe = isego[static_cast<std::size_t>(l.f)], te = isego[static_cast<std::size_t>(l.t)];
    if (fe && te) {
      l.alive = o.amongegos;
    } else if (fe) {
      makealter(l.t);
      l.alive = o.egostoalters;
    } else if (te) {
      makealter(l.f);
      l.alive = o.alterstoegos;
    }
  }
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!wasavail(linkavail, k)) continue;
    TLink& l = g.link(k);
    if (isalter[static_cast<std::size_t>(l.f)] && isalter[static_cast<std::size_t>(l.t)]) l.alive = o.amongalters;
  }
}

std::vector<bool> pembycumulative(std::int32_t& step, std::int32_t count) {
  step = step + 1 >= count ? 0 : step + 1;
  std::vector<bool> t(static_cast<std::size_t>(std::max(count, 0)), false);
  for (std::int32_t i = 0; i <= step && i < count; ++i) t[static_cast<std::size_t>(i)] = true;
  return t;
}

}  // namespace vt::drawing
