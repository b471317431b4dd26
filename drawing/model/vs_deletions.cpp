#include "drawing/model/vs_deletions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"

namespace vt::drawing {

std::int32_t hideisolates(TGraph& g) {
  g.setdeg();
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available() && g.node(i).deg == 0) {
      g.node(i).active = false;
      ++c;
    }
  return c;
}

std::int32_t deletependants(TGraph& g) {
  g.setdeg();
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available() && g.node(i).deg == 1) {
      g.node(i).alive = false;
      ++c;
    }
  return c;
}

void hideselfloops(TGraph& g, bool down) {
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.link(k).f == g.link(k).t) g.link(k).active = !down;
}

void restorealldeletions(TGraph& g) {
  for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).setavailable(true);
  for (std::int32_t k = 1; k <= g.nl; ++k) g.link(k).active = g.link(k).alive = true;
}

void reversevalues(TGraph& g, std::vector<std::int32_t> relations) {
  std::sort(relations.begin(), relations.end());
  for (std::int32_t r : relations)
    if (r >= 1 && r <= g.nr) g.reverseweights(r);
}

namespace {

// One status row of the table for either nodes or links.
template <class Item>
void vsdeletions_apply(Item& x, bool selected, std::int32_t which, std::int32_t to) {
  switch (which) {
    case statusselected:
      if (!selected) return;
      if (to == todead) x.alive = false;
      else if (to == toinactive) x.active = false;
      return;
    case statusactive:
      if (!(x.active && x.alive)) return;
      if (to == todead) x.alive = false;
      else if (to == toinactive) x.active = false;
      return;
    case statusinactive:
      if (x.active) return;
      if (to == todead) x.alive = false;
      else if (to == toactive) x.active = x.alive = true;
      return;
    default:
      if (x.alive) return;
      if (to == toinactive) {
        x.alive = true;
        x.active = false;
      } else if (to == toactive) {
        x.active = x.alive = true;
      }
  }
}

std::string vsdeletions_message(std::int32_t which, std::int32_t to, const std::string& what) {
  if (which == statusselected && to == toactive) return "Dude, the selected " + what + " are already active.";
  if (which == statusactive && to == toactive) return "Dude, active " + what + " are already active.";
  if (which == statusinactive && to == toinactive) return "Dude, inactive " + what + " are already inactive.";
  if (which == statusdead && to == todead) return "Dude, dead " + what + " are already dead.";
  return {};
}

}  // namespace

std::string changenodestatus(TGraph& g, std::int32_t which, std::int32_t to) {
  const std::string m = vsdeletions_message(which, to, "nodes");
  if (m.empty())
    for (std::int32_t i = 1; i <= g.np; ++i) vsdeletions_apply(g.node(i), g.node(i).selected(), which, to);
  g.unselectall(false);
  return m;
}

std::string changetiestatus(TGraph& g, std::int32_t which, std::int32_t to) {
  const std::string m = vsdeletions_message(which, to, "ties");
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (m.empty()) vsdeletions_apply(l, l.selected, which, to);
    if (which == statusselected && m.empty()) l.selected = false;
  }
  g.unselectall(false);
  return m;
}

// ---- the two lists ------------------------------------------------------------

void tkeepdeletelists::sortsrc() {
  std::stable_sort(src.begin(), src.end(), [](const tkeepentry& a, const tkeepentry& b) { return a.text < b.text; });
}

void tkeepdeletelists::move(std::vector<tkeepentry>& from, std::vector<tkeepentry>& to, bool tosorted) {
  std::int32_t first = -1;
  for (std::int32_t i = static_cast<std::int32_t>(from.size()) - 1; i >= 0; --i) {
    if (!from[static_cast<std::size_t>(i)].selected) continue;
    tkeepentry e = from[static_cast<std::size_t>(i)];
    e.selected = false;
    from.erase(from.begin() + i);
    to.push_back(e);
    first = i;
  }
  if (!tosorted) sortsrc();
  for (auto& e : from) e.selected = false;
  focus = from.empty() ? -1 : std::min(std::max(first, 0), static_cast<std::int32_t>(from.size()) - 1);
  if (focus >= 0) from[static_cast<std::size_t>(focus)].selected = true;
}

void tkeepdeletelists::moveall(std::vector<tkeepentry>& from, std::vector<tkeepentry>& to, bool tosorted) {
  for (auto& e : from) {
    e.selected = false;
    to.push_back(e);
  }
  from.clear();
  if (!tosorted) sortsrc();
  focus = -1;
}

tkeepdeletelists keepdeletenodes(const TGraph& g) {
  tkeepdeletelists l;
  for (std::int32_t i = 1; i <= g.np; ++i)
    (g.node(i).alive ? l.src : l.dst).push_back({std::to_string(i) + ") " + g.node(i).labeltext, i});
  l.sortsrc();
  return l;
}

tkeepdeletelists keepdeleteties(const TGraph& g) {
  tkeepdeletelists l;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& x = g.link(k);
    const std::string f = g.validnode(x.f) ? g.node(x.f).labeltext : "",
                      t = g.validnode(x.t) ? g.node(x.t).labeltext : "";
    (x.alive ? l.src : l.dst).push_back({f + " - " + t, k});
  }
  l.sortsrc();
  return l;
}

void applykeepdeletenodes(TGraph& g, const tkeepdeletelists& l) {
  for (const auto& e : l.dst)
    if (g.validnode(e.id)) g.node(e.id).alive = false;
  for (const auto& e : l.src)
    if (g.validnode(e.id)) g.node(e.id).alive = true;
}

void applykeepdeleteties(TGraph& g, const tkeepdeletelists& l) {
  for (const auto& e : l.dst)
    if (e.id >= 1 && e.id <= g.nl) g.link(e.id).alive = false;
  for (const auto& e : l.src)
    if (e.id >= 1 && e.id <= g.nl) g.link(e.id).alive = true;
}

}  // namespace vt::drawing
