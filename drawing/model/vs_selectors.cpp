/*
 * Turns the panel's plain state into what a network shows, and back. ts_refresh and
 * NS_setcheckboxes fill the lists from the graph, the stepping and comparison routines change just
 * the panel state, and ts_apply and NS_Apply write it to the graph's links and nodes and redraw.
 * Ticks belong to relations by position and to attribute values by their text without letter case,
 * so a list has to be rebuilt when the relations, the attribute or its values change. ts_opening,
 * ts_saveasrelation and NS_deletehidden change the graph without a redraw of their own.
 */
#include "drawing/model/vs_selectors.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "drawing/model/ushape.h"

namespace vt::drawing {

namespace {

// Text as a number; text that is no number gives def.
double vsselectors_number(const std::string& s, double def) {
  // A nonzero result of strtoextended means the text was not read; infinities and NaN are turned
  // away too, so callers can calculate with the result unchecked.
  extended x = 0;
  if (strtoextended(trimblanks(s), x, false, def) != 0 || !std::isfinite(static_cast<double>(x))) return def;
  return static_cast<double>(x);
}

bool vsselectors_isnumber(const std::string& s, double& v) {
  const std::string t = trimblanks(s);
  // Missing text succeeds with 1E38, so true alone does not mean a usable value: NS_Apply also
  // asks for less than 1E37 before it lets a value into the size scale.
  if (ismissingstr(t)) {
    v = 1E38;
    return true;
  }
  extended x = 0;
  if (t.empty() || strtoextended(t, x, false, 0) != 0 || !std::isfinite(static_cast<double>(x))) return false;
  v = static_cast<double>(x);
  return true;
}

// Distinct values are looked up by their text ignoring letter case.
std::string vsselectors_fold(const std::string& s) { return asciilower(s); }

}  // namespace

// ---- relation selector ---------------------------------------------------------------

std::int32_t ts_apply(TGraph& g, ttieselector& s, tnetworkfilestate& files) {
  const double cut = vsselectors_number(s.cutoff, 0);
  std::int32_t dec = 0;
  if (strtoint(trimblanks(s.decimals), dec, false, 0) != 0) dec = 0;
  std::vector<std::int32_t> rels;
  for (std::size_t r = 0; r < s.ticked.size(); ++r)
    if (s.ticked[r]) rels.push_back(static_cast<std::int32_t>(r) + 1);
  // The range of the values the shown ties take; none seen: no range.
  bool seen = false;
  double hi = 0, lo = 0;
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (!l.alive) continue;
    // Every alive link starts hidden with value 0, so one that fails the test below needs no
    // further handling. Links not alive keep their old state.
    l.weight = 0;
    l.active = false;
    std::int32_t passes = 0;
    double sum = 0;
    for (std::int32_t r : rels) {
      if (!l.istie(r, s.op, cut)) continue;
      ++passes;
      sum += l.getweight(r);
      // When several relations pass, the last one in relation order decides the colour.
      if (s.color) l.color = partitioncolor(r);
    }
    if (s.andmode) {
      if (passes == static_cast<std::int32_t>(rels.size())) {
        l.active = true;
        ++count;
      }
    } else if (passes > 0) {
      // The mean runs over the passing relations, not all ticked ones: values 2 and 4 that pass
      // give 3, whatever a third, failing relation holds.
      l.weight = static_cast<float>(sum / passes);
      if (s.linkweights != linkweightsundecided) {
        l.labelvisible = s.linkweights == linkweightson;
        l.labeldecimals = dec;
      }
      l.active = true;
      ++count;
    }
    // The bounds scale the widths below: with values from 1 to 5 and maxlinewidth 4, a link of
    // value 3 gets (3 - 1) * 4 / (5 - 1) + 1 = 3, and the widths run from 1 to 5.
    hi = seen ? std::max(hi, static_cast<double>(l.weight)) : l.weight;
    lo = seen ? std::min(lo, static_cast<double>(l.weight)) : l.weight;
    seen = true;
  }
  files.tiestatus = std::to_string(count) + " ties.";
  // 0 records that no single relation is shown; ts_refresh later turns it into relation 1.
  g.currentrel = rels.size() == 1 ? rels.front() : 0;
  g.currentop = s.op;
  g.currentcut = s.cutoff;
  // Equal values (every AND pass gives 0) leave the widths alone.
  if (s.width && hi - lo > 0)
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.linkavail(k)) g.link(k).size = roundhalfeven((g.link(k).weight - lo) * s.maxlinewidth / (hi - lo)) + 1;
  g.draw(true);
  return count;
}

// With keephidden the test is put to active links alone, so it can hide a link but not bring one
// back. Link values, colours and widths stay as they are.
std::int32_t ts_opening(TGraph& g, bool keephidden) {
  const double cut = vsselectors_number(g.currentcut, 0);
  std::int32_t count = 0;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (!l.alive) continue;
    if (l.active || !keephidden) l.active = l.istie(g.currentrel, g.currentop, cut);
    if (l.active) ++count;
  }
  return count;
}

bool ts_refresh(TGraph& g, ttieselector& s) {
  if (g.rlist.empty()) return false;
  s.ticked.assign(g.rlist.size(), false);
  // This is written back to the graph, not just to the panel. A current relation beyond the end of
  // the list leaves every entry unticked.
  if (g.currentrel <= 0) g.currentrel = 1;
  if (static_cast<std::size_t>(g.currentrel) <= s.ticked.size())
    s.ticked[static_cast<std::size_t>(g.currentrel) - 1] = true;
  s.rdx = 0;
  s.op = g.currentop;
  return true;
}

void ts_down(ttieselector& s) {
  const auto n = static_cast<std::int32_t>(s.ticked.size());
  if (n == 0) return;
  std::fill(s.ticked.begin(), s.ticked.end(), false);
  ++s.rdx;
  // The check on both bounds covers the step past the end and an rdx left over from a longer list.
  // After ts_clear or ts_all rdx is -1, so the first step lands on entry 0.
  if (s.rdx >= n || s.rdx < 0) s.rdx = 0;
  s.ticked[static_cast<std::size_t>(s.rdx)] = true;
}

void ts_up(ttieselector& s) {
  const auto n = static_cast<std::int32_t>(s.ticked.size());
  if (n == 0) return;
  std::fill(s.ticked.begin(), s.ticked.end(), false);
  --s.rdx;
  // From entry 0 the step wraps to the last one, and so it does from the -1 that ts_clear and
  // ts_all leave.
  if (s.rdx < 0 || s.rdx >= n) s.rdx = n - 1;
  s.ticked[static_cast<std::size_t>(s.rdx)] = true;
}

void ts_clear(ttieselector& s) {
  std::fill(s.ticked.begin(), s.ticked.end(), false);
  s.rdx = -1;
}

void ts_all(ttieselector& s) {
  std::fill(s.ticked.begin(), s.ticked.end(), true);
  s.rdx = -1;
}

void ts_step(ttieselector& s, std::int32_t sign) {
  const double v = vsselectors_number(s.cutoff, 0) + sign * vsselectors_number(s.increment, 0);
  // Below 1E15 a whole double converts exactly to a 64-bit integer. A cut-off of 0.5 moved by 0.5
  // is written as a whole 1, while 1 moved by 0.25 keeps three decimals.
  s.cutoff = v == std::floor(v) && std::fabs(v) < 1E15 ? intstr(static_cast<std::int64_t>(v)) : realstr(1, 3, v);
}

std::int32_t ts_saveasrelation(TGraph& g, const std::string& name) {
  // The number must be known before the loop writes to it. The loop covers all links, so under an
  // existing name every old value is replaced.
  const std::int32_t r = g.getrelationid(name, true);
  for (std::int32_t k = 1; k <= g.nl; ++k) g.link(k).safeputweight(r, g.linkavail(k) ? 1.0f : 0.0f);
  return r;
}

// ---- node selector ---------------------------------------------------------------

void NS_setcheckboxes(const TGraph& g, tnodeselector& s) {
  std::vector<std::string> values;
  std::vector<bool> ticks;
  std::unordered_map<std::string, std::size_t> at;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const std::string& v = g.attribute(i, s.attribute);
    // The map holds each value's place in values and ticks; try_emplace leaves an existing entry
    // alone, which keeps the first spelling.
    const auto [it, added] = at.try_emplace(vsselectors_fold(v), values.size());
    if (added) {
      values.push_back(v);
      ticks.push_back(false);
    }
    if (g.node(i).available()) ticks[it->second] = true;
  }
  // Positions are sorted instead of the texts, so that values and ticks can be copied out in the
  // same order.
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return vsselectors_fold(values[a]) < vsselectors_fold(values[b]);
  });
  s.values.clear();
  s.ticked.clear();
  for (std::size_t k : order) {
    s.values.push_back(values[k]);
    s.ticked.push_back(ticks[k]);
  }
}

void NS_Apply(TGraph& g, const tnodeselector& s, tnetworkfilestate& files) {
  std::unordered_map<std::string, std::int32_t> entry;
  for (std::size_t k = 0; k < s.values.size(); ++k)
    entry.try_emplace(vsselectors_fold(s.values[k]), static_cast<std::int32_t>(k));
  double hi = 1.5E-45, lo = 3.4E38;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    tnode& n = g.node(i);
    if (!n.alive) continue;
    const std::string& v = g.attribute(i, s.attribute);
    const auto it = entry.find(vsselectors_fold(v));
    // A value that is not in the list, as after an edit since NS_setcheckboxes, leaves the node's
    // visibility and style alone.
    if (it == entry.end()) continue;
    const std::int32_t k = it->second;
    const bool t = static_cast<std::size_t>(k) < s.ticked.size() && s.ticked[static_cast<std::size_t>(k)];
    // Another spelling of the value keeps its node's visibility.
    if (v == s.values[static_cast<std::size_t>(k)]) {
      if (s.mode == nsnew) n.active = t;
      else if (s.mode == nsand) n.active = n.active && t;
      else n.active = n.active || t;
    }
    if (!n.active) continue;
    // Colour and shape follow the value's place in the whole list, not among the ticked ones: the
    // third value gets colour 3 even when the first two are hidden.
    if (s.color) n.color = partitioncolor(k + 1);
    if (s.shape) n.shape = shapeforvalue(k + 1);
    if (s.label) n.labeltext = trimblanks(v);
    if (s.size) {
      double x = 0;
      if (!vsselectors_isnumber(v, x)) x = 1E38;
      if (x < 1E37) {
        hi = std::max(hi, x);
        lo = std::min(lo, x);
      }
    }
  }
  // Comes after the loop because the visibility of the nodes is final only then.
  setnetworkstatus(g, files);
  if (s.size) {
    if (s.zerobase) lo = 0;
    for (std::int32_t i = 1; i <= g.np; ++i) {
      tnode& n = g.node(i);
      if (!n.available()) continue;
      // Sizes run from 4 to 34: with values from 10 to 20, a node of 15 gets 5 * 30 / 10 + 4 = 19.
      // Nodes with missing or non-numeric values keep their size.
      if (hi - lo > 0) {
        double x = 0;
        if (vsselectors_isnumber(g.attribute(i, s.attribute), x) && x < 1E37)
          n.size = roundhalfeven((x - lo) * 30 / (hi - lo)) + 4;
      } else {
        n.size = g.settings.defaultnodesize;
      }
    }
  }
  g.draw(true);
}

bool NS_dichotomize(tnodeselector& s) {
  double cut = 0;
  // The cut-off is read before the ticks are reset, so a failure leaves them intact.
  if (!vsselectors_isnumber(s.cutoff, cut)) return false;
  s.ticked.assign(s.values.size(), false);
  for (std::size_t k = 0; k < s.values.size(); ++k) {
    double v = 0;
    if (!vsselectors_isnumber(s.values[k], v)) continue;
    bool on = false;
    switch (s.op) {
      case 1:
        on = v > cut;
        break;
      case 2:
        on = v >= cut;
        break;
      case 3:
        // Equality has a tolerance: 2.0002 equals a cut-off of 2, 2.0004 does not.
        on = std::fabs(v - cut) < 0.0003;
        break;
      case 4:
        on = v <= cut;
        break;
      case 5:
        on = v < cut;
        break;
      default:
        break;
    }
    s.ticked[k] = on;
  }
  return true;
}

void NS_step(tnodeselector& s) {
  if (s.values.empty()) return;
  if (++s.stepindex >= static_cast<std::int32_t>(s.values.size()) || s.stepindex < 0) s.stepindex = 0;
  s.ticked.assign(s.values.size(), false);
  s.ticked[static_cast<std::size_t>(s.stepindex)] = true;
}

// Three values give the first, the first two, all three, then the first again. The index is shared
// with NS_step, so changing between the two goes on from the same place.
void NS_cumstep(tnodeselector& s) {
  if (s.values.empty()) return;
  if (++s.stepindex >= static_cast<std::int32_t>(s.values.size()) || s.stepindex < 0) s.stepindex = 0;
  s.ticked.assign(s.values.size(), false);
  for (std::int32_t k = 0; k <= s.stepindex; ++k) s.ticked[static_cast<std::size_t>(k)] = true;
}

void NS_all(tnodeselector& s) { s.ticked.assign(s.values.size(), true); }

void NS_inverse(tnodeselector& s) {
  // Values without a tick entry count as unticked and so come out ticked.
  s.ticked.resize(s.values.size(), false);
  for (std::size_t k = 0; k < s.ticked.size(); ++k) s.ticked[k] = !s.ticked[k];
}

// The nodes stay in the array and np is unchanged, so node numbers held elsewhere still fit.
void NS_deletehidden(TGraph& g) {
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (!g.node(i).available()) g.node(i).alive = false;
}

}  // namespace vt::drawing
