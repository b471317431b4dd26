// The styling operations of the property windows and dialogs.
#include "drawing/model/vs_styling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "drawing/model/ushape.h"
#include "textio/uquickparser.h"

namespace vt::drawing {

namespace {

// The number of a numeric text; false for any other (a missing word too).
bool vsstyling_number(const std::string& s, extended& v) {
  // v is written only on success. Callers reuse one variable from node to node, so after false it
  // still holds an earlier node's number and must not be used.
  const std::string t = trimcontrols(s);
  if (!isnumeric(t)) return false;
  v = 0;
  strtoextended(t, v, false, 0);
  return true;
}

// Position 0 is accepted here; colorlinesbygroups and recolorgrouplines turn it away themselves.
bool vsstyling_valid(const TGraph& g, std::int32_t a) { return a >= 0 && a < g.attributecount(); }

// checked is indexed by the relation number itself, with entry 0 unused, unlike the selector's
// ticked list, which starts at relation 1. A relation beyond the end counts as unchecked.
bool vsstyling_checked(const std::vector<bool>& checked, std::int32_t r) {
  return r >= 0 && static_cast<std::size_t>(r) < checked.size() && checked[static_cast<std::size_t>(r)];
}

// A link's weight in rel is missing: it keeps the default style and stays
// out of the range, which its 1E38 would otherwise swamp.
bool vsstyling_missingweight(const TLink& l, std::int32_t rel) { return ismissing(l.getweight(rel)); }

// Smallest and largest known weight in rel over the available links; false
// when there are none or they do not differ (valuesdiffer).
bool vsstyling_weightrange(const TGraph& g, std::int32_t rel, double& lo, double& hi) {
  // The bounds start crossed, so when no weight is found hi - lo is negative and valuesdiffer
  // returns false.
  lo = 1E38;
  hi = -1E36;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k) || vsstyling_missingweight(g.link(k), rel)) continue;
    const double w = g.link(k).getweight(rel);
    lo = std::min(lo, w);
    hi = std::max(hi, w);
  }
  return valuesdiffer(lo, hi);
}

}  // namespace

bool valuesdiffer(double lo, double hi) {
  // Relative, so values of 1e-8 spread as those of 1 do; at most a part in
  // 1e7 apart is a single-precision value's rounding, not a spread.
  return hi - lo > 1e-7 * std::max(std::fabs(lo), std::fabs(hi));
}

// ---- node groups -------------------------------------------------------------------

std::vector<tvaluegroup> groupsinorder(const TGraph& g, std::int32_t a) {
  // Groups come in the order in which their values first appear, hidden nodes included, and texts
  // must match exactly. Values b, a, b give group b with nodes 1 and 3, then group a with node 2.
  // Nodes without a known value join no group.
  std::vector<tvaluegroup> groups;
  if (!vsstyling_valid(g, a)) return groups;
  std::unordered_map<std::string, std::size_t> at;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.knownattribute(i, a)) continue;
    const std::string& v = g.attribute(i, a);
    // emplace keeps an existing entry, so r.first leads to the value's group whether it is new or
    // old; the group itself must be added before the node is put in.
    const auto r = at.emplace(v, groups.size());
    if (r.second) groups.push_back({v, {}});
    groups[r.first->second].nodes.push_back(i);
  }
  return groups;
}

// Takes available nodes only, unlike groupsinorder. The map orders the values as text, so "10"
// comes before "2".
std::vector<tvaluegroup> groupssorted(const TGraph& g, std::int32_t a) {
  std::vector<tvaluegroup> groups;
  if (!vsstyling_valid(g, a)) return groups;
  std::map<std::string, std::vector<std::int32_t>> byvalue;
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available() && g.knownattribute(i, a)) byvalue[g.attribute(i, a)].push_back(i);
  groups.reserve(byvalue.size());
  for (auto& [v, nodes] : byvalue) groups.push_back({v, std::move(nodes)});
  return groups;
}

// The colour number is the group's place by first appearance. Since hidden nodes are grouped too,
// hiding some does not shift the colours of the others. The returned groups can go to colorgroup
// to change a single one.
std::vector<tvaluegroup> colornodegroups(TGraph& g, std::int32_t a) {
  std::vector<tvaluegroup> groups = groupsinorder(g, a);
  for (std::size_t k = 0; k < groups.size(); ++k)
    colorgroup(g, groups[k], partitioncolor(static_cast<std::int32_t>(k) + 1));
  return groups;
}

// A group holds node numbers from the time it was built, so each is checked against the graph
// before use.
void colorgroup(TGraph& g, const tvaluegroup& group, tcolorref c) {
  for (std::int32_t i : group.nodes)
    if (g.validnode(i)) g.node(i).color = c;
}

// The shorter list sets the end: groups without a shape of their own keep the one they have.
void shapegroups(TGraph& g, const std::vector<tvaluegroup>& groups, const std::vector<tshape>& shapes) {
  for (std::size_t k = 0; k < groups.size() && k < shapes.size(); ++k)
    for (std::int32_t i : groups[k].nodes)
      if (g.validnode(i)) g.node(i).shape = shapes[k];
}

// Pairs groups and colours by position as shapegroups does, and changes the label's font, not the
// node's colour.
void labelcolorgroups(TGraph& g, const std::vector<tvaluegroup>& groups, const std::vector<tcolorref>& colors) {
  for (std::size_t k = 0; k < groups.size() && k < colors.size(); ++k)
    for (std::int32_t i : groups[k].nodes)
      if (g.validnode(i)) g.node(i).font.color = colors[k];
}

// ---- sizes ---------------------------------------------------------------------------

void sizenodes(TGraph& g, std::int32_t a, tsizesettings& s, std::int32_t nodesize) {
  // A negative attribute means one size for all available nodes; the settings are then neither
  // read nor changed.
  if (a < 0) {
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).available()) g.node(i).size = nodesize;
    return;
  }
  // Bounds of 30 and 10 become 10 and 30 with reverse set, and the caller's settings keep that
  // form. reverse is set, not toggled, so a second call with the same settings gives the same
  // scale.
  if (s.minsize > s.maxsize) {
    std::swap(s.minsize, s.maxsize);
    s.reverse = true;
  }
  // sizebyattrib reverses the scale when handed the bounds the other way round.
  if (s.reverse) g.sizebyattrib(a, s.maxsize, s.minsize);
  else g.sizebyattrib(a, s.minsize, s.maxsize);
}

void labelsizebyattrib(TGraph& g, std::int32_t a, std::int32_t minsize, std::int32_t maxsize) {
  // Without an attribute the available nodes' labels go back to font size 10.
  if (a < 0) {
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).available()) g.node(i).font.size = 10;
    return;
  }
  if (!vsstyling_valid(g, a)) return;
  extended lo = 1E38L, hi = -1E36L, v = 0;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    // The order of the tests matters: v is fresh only once vsstyling_number has returned true.
    // Values from 1E37 up are left out, since one such number would flatten the scale for the
    // rest.
    if (!g.node(i).available() || !vsstyling_number(g.attribute(i, a), v) || v >= 1E37L) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Equal values, or no numbers at all, leave every font size as it was; this also keeps the
  // division below from having a zero divisor.
  if (!(hi - lo > 0)) return;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.node(i).available()) continue;
    const bool numeric = vsstyling_number(g.attribute(i, a), v) && v < 1E37L;
    // An available node without a usable number gets font size 0, not the smallest size of the
    // scale.
    g.node(i).font.size = numeric ? minsize + roundhalfeven(static_cast<double>(maxsize * (v - lo) / (hi - lo))) : 0;
  }
}

// ---- labels --------------------------------------------------------------------------

void labeltextsbyattrib(const TGraph& g, std::int32_t a, std::int32_t decimals, std::vector<std::string>& texts) {
  // Entry i belongs to node i and entry 0 is unused. resize keeps what texts already held, so
  // entries of nodes that are not available are not cleared.
  texts.resize(static_cast<std::size_t>(std::max(g.np, 0)) + 1);
  if (!vsstyling_valid(g, a)) return;
  // Decimals apply only when the attribute as a whole is numeric. A text within such an attribute
  // that is no number is copied trimmed.
  const bool numeric = g.isnumericattr(a);
  extended v = 0;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.node(i).available()) continue;
    const std::string& s = g.attribute(i, a);
    texts[static_cast<std::size_t>(i)] =
        numeric && vsstyling_number(s, v) ? trimcontrols(realstr(0, decimals, v)) : trimcontrols(s);
  }
}

// Takes the list in the layout of labeltextsbyattrib, entry i for node i. A shorter list leaves
// the later nodes' labels alone.
void applylabeltexts(TGraph& g, const std::vector<std::string>& texts) {
  for (std::int32_t i = 1; i <= g.np && static_cast<std::size_t>(i) < texts.size(); ++i)
    if (g.node(i).available()) g.node(i).labeltext = texts[static_cast<std::size_t>(i)];
}

// ---- the property of a set of nodes ----------------------------------------------------

std::vector<std::int32_t> propertytargets(TGraph& g, bool always) {
  std::vector<std::int32_t> r;
  // With any node selected the targets are the selected ones, otherwise the available ones; always
  // skips the question about the selection.
  const bool selection = !always && g.getanyselected();
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (selection ? g.node(i).selected() : g.node(i).available()) r.push_back(i);
  return r;
}

// The targets are collected before set runs, so a set that changes selection or visibility does
// not change which nodes are reached.
void applytonodes(TGraph& g, bool always, const std::function<void(tnode&)>& set) {
  for (std::int32_t i : propertytargets(g, always)) set(g.node(i));
}

// ---- line colours and styles by relation -----------------------------------------------

std::int32_t uniquerelation(const TGraph& g, std::int32_t k, const std::vector<bool>& checked, std::int32_t op,
                            double cut) {
  // A link passing in relations 2 and 5 ends with found 5 but count 2 and so gives 0, the same
  // answer as for a link that passes in none.
  std::int32_t found = 0, count = 0;
  for (std::int32_t r = 1; r <= g.nr; ++r) {
    if (!vsstyling_checked(checked, r) || !g.link(k).istie(r, op, cut)) continue;
    found = r;
    ++count;
  }
  return count == 1 ? found : 0;
}

void colorlinesbyrelation(TGraph& g, const std::vector<bool>& checked, const std::vector<tcolorref>& colors,
                          std::int32_t op, double cut, tcolorref multiplex, std::int32_t multiplexsize) {
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    // The end nodes are tested, not the link's own active flag, so a link that the relation
    // selector hid takes its colour too.
    if (!g.nodeavail(l.f) || !g.nodeavail(l.t)) continue;
    const std::int32_t r = uniquerelation(g, k, checked, op, cut);
    if (r > 0 && static_cast<std::size_t>(r) < colors.size()) {
      l.color = l.headcolor = colors[static_cast<std::size_t>(r)];
    } else {
      // Reached for every link without a single relation and for relations beyond the end of
      // colors. A multiplexsize of 0 leaves the width alone.
      l.color = l.headcolor = multiplex;
      if (multiplexsize > 0) l.size = multiplexsize;
    }
  }
}

tgroupcounts colorlinesbygroups(TGraph& g, std::int32_t a, tcolorref within, tcolorref between, bool showwithin,
                                bool showbetween) {
  tgroupcounts c;
  if (a <= 0 || !vsstyling_valid(g, a)) return c;
  // Has to come before the loop: an earlier call may have set links inactive through showwithin or
  // showbetween, and linkavail below decides what is counted.
  g.restoreactivelinks();
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    // With an unknown value at either end the link is neither within nor between: it is not
    // counted and keeps its colour and activity.
    if (!g.knownattribute(l.f, a) || !g.knownattribute(l.t, a)) continue;
    if (g.attribute(l.f, a) == g.attribute(l.t, a)) {
      l.active = showwithin;
      l.color = within;
      // Counted whether or not the kind is shown, so the E-I index does not depend on the two show
      // switches.
      ++c.within;
    } else {
      l.active = showbetween;
      l.color = between;
      ++c.between;
    }
  }
  return c;
}

// Changes the colour of one kind of link after colorlinesbygroups, by the same rule for values and
// unknown ends, but leaves activity alone and counts nothing.
void recolorgrouplines(TGraph& g, std::int32_t a, bool within, tcolorref c) {
  if (a <= 0 || !vsstyling_valid(g, a)) return;
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    if (!g.knownattribute(l.f, a) || !g.knownattribute(l.t, a)) continue;
    if ((g.attribute(l.f, a) == g.attribute(l.t, a)) == within) l.color = c;
  }
}

std::string eiindextext(const tgroupcounts& c) {
  const std::int32_t n = c.within + c.between;
  if (n < 1) return {};
  // The cast comes before the division, which would otherwise drop the fraction. 6 between and 2
  // within give 4 / 8 = 0.5; the index runs from -1, all within, to 1, all between.
  const extended ei = static_cast<extended>(c.between - c.within) / n;
  return "E-I Index = " + realstr(7, 3, ei);
}

// Rounds and then wraps into 0 to 18. The second remainder is for negative weights, whose first
// one is negative in C++: -1 gives 18, and 20 gives 1.
std::int32_t strengthpaletteentry(double weight) {
  const auto r = static_cast<std::int64_t>(std::llround(weight));
  return static_cast<std::int32_t>(((r % 19) + 19) % 19);
}

void colorlinesbystrength(TGraph& g, std::int32_t rel) {
  const auto& pal = partitionpalette();
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    // The missing test must come before the palette look-up, because 1E38 does not fit the integer
    // that the rounding in strengthpaletteentry returns.
    l.color = rel <= 0 || vsstyling_missingweight(l, rel)
                  ? g.settings.defaultlinkcolor
                  : pal[static_cast<std::size_t>(strengthpaletteentry(l.getweight(rel)))];
  }
}

// The order is the code: entry 0 is style 0, and so on up to 5, as in linestylecode and in the
// casts to tpenstyle.
const std::vector<std::string>& linestylenames() {
  static const std::vector<std::string> names = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
  return names;
}

// The patterns stand in the order of linestylenames and the first match wins, so the index is the
// style code. 8 means that the text names no style.
std::int32_t linestylecode(const std::string& name) {
  static const char* const patterns[] = {"sol", "@dash", "@dot", "@dashdot", "@dashdotdot", "clear"};
  for (std::int32_t c = 0; c < 6; ++c)
    if (matchesany(name, patterns[c], true)) return c;
  return 8;
}

void fillrelationstyles(const std::vector<bool>& checked, std::vector<std::string>& cells) {
  static const char* const cycle[] = {"Dash", "Dot", "Dashdot", "Dashdotdot"};
  std::int32_t c = 0;
  for (std::size_t r = 1; r < cells.size(); ++r) {
    if (!vsstyling_checked(checked, static_cast<std::int32_t>(r))) continue;
    // The cycle moves on for each checked relation, also for one that has a style. With relations
    // 1 to 3 checked and a style already in cell 2, cell 1 gets Dash and cell 3 gets Dashdot; a
    // fifth checked relation starts again at Dash.
    c = c % 4 + 1;
    if (linestylecode(cells[r]) == 8) cells[r] = cycle[c - 1];
  }
}

void stylelinesbyrelation(TGraph& g, const std::vector<bool>& checked, const std::vector<std::string>& cells,
                          std::int32_t op, double cut, std::int32_t multiplexcode) {
  // Code 8 (no style) leaves a line as it is.
  auto put = [](TLink& l, std::int32_t code) {
    if (code >= 0 && code <= 5) l.style = static_cast<tpenstyle>(code);
  };
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (!g.nodeavail(l.f) || !g.nodeavail(l.t)) continue;
    const std::int32_t r = uniquerelation(g, k, checked, op, cut);
    // A single relation whose cell names no style gives 8 and leaves the line alone; it does not
    // fall back to multiplexcode.
    put(l, r > 0 && static_cast<std::size_t>(r) < cells.size() ? linestylecode(cells[static_cast<std::size_t>(r)])
                                                               : multiplexcode);
  }
}

void stylealllines(TGraph& g, std::int32_t code) {
  // Codes outside 0 to 5 are refused before the cast to tpenstyle, so linestylecode's 8 changes
  // nothing.
  if (code < 0 || code > 5) return;
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) g.link(k).style = static_cast<tpenstyle>(code);
}

// ---- widths and arrow heads by tie strength ------------------------------------------

void linewidthbystrength(TGraph& g, std::int32_t rel, std::int32_t minwidth, std::int32_t maxwidth) {
  // Without a relation the default width goes to every alive link, hidden ones too, while the
  // scaling below touches available links only.
  if (rel <= 0) {
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.link(k).alive) g.link(k).size = g.settings.defaultlinksize;
    return;
  }
  double lo = 0, hi = 0;
  // Without a spread, as when all weights are equal, each available link gets the default width,
  // and the division by hi - lo is not reached.
  const bool spread = vsstyling_weightrange(g, rel, lo, hi);
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    l.size = spread && !vsstyling_missingweight(l, rel)
                 ? roundhalfeven((l.getweight(rel) - lo) * maxwidth / (hi - lo)) + minwidth
                 : g.settings.defaultlinksize;
  }
}

void arrowsizebystrength(TGraph& g, std::int32_t rel, std::int32_t minsize, std::int32_t maxsize) {
  if (rel <= 0) {
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.link(k).alive) g.link(k).headsize = g.settings.defaultheadsize;
    return;
  }
  double lo = 0, hi = 0;
  const bool spread = vsstyling_weightrange(g, rel, lo, hi);
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    TLink& l = g.link(k);
    // With weights from 1 to 5 and sizes 4 to 12, a link of weight 3 gets 4 + 2 * 8 / 4 = 8. Links
    // of missing weight get the default head size.
    l.headsize = spread && !vsstyling_missingweight(l, rel)
                     ? minsize + roundhalfeven((l.getweight(rel) - lo) * (maxsize - minsize) / (hi - lo))
                     : g.settings.defaultheadsize;
  }
}

void setlinewidth(TGraph& g, std::int32_t width) {
  // The default changes along with the lines, so linewidthbystrength later falls back to this
  // width.
  g.settings.defaultlinksize = width;
  // The answer is dropped here; the call stands ahead of the loop, which asks nodeavailorselected
  // about both ends of each link.
  g.getanyselected();
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (l.active && l.alive && g.nodeavailorselected(l.f) && g.nodeavailorselected(l.t)) l.size = width;
  }
}

// ---- the on/off switches ---------------------------------------------------------------

void setarrowheads(TGraph& g, bool on, bool all) {
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (all || g.linkavail(k)) g.link(k).usearrows = on;
  // Set even when on is false: the heads just switched off are then held by the links' own
  // usearrows flags, not by this graph-wide switch.
  g.settings.showarrowheads = true;
}

// With all the flag is set on hidden links too, so it already holds when they are shown again.
void setlinkweights(TGraph& g, bool on, bool all) {
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (all || g.linkavail(k)) g.link(k).labelvisible = on;
}

void setnodelabels(TGraph& g, bool on, bool all) {
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (all || g.node(i).available()) g.node(i).labelvisible = on;
}

// ---- one node's attributes and links as text ---------------------------------------------

bool attributerows(const TGraph& g, std::int32_t node, std::vector<std::pair<std::string, std::string>>& rows) {
  // An invalid node leaves rows as the caller passed them; they are cleared only after this check.
  if (!g.validnode(node)) return false;
  rows.clear();
  for (std::int32_t a = 0; a < g.attributecount(); ++a) {
    std::string name = g.alist[static_cast<std::size_t>(a)];
    // Works on a copy, so the attribute keeps its name in the graph: a=b is listed as a:b. Values
    // are passed on unchanged.
    std::replace(name.begin(), name.end(), '=', ':');
    rows.emplace_back(std::move(name), g.attribute(node, a));
  }
  return true;
}

std::string addlinkline(const std::string& from, const std::string& to, const std::string& value) {
  auto quoted = [](std::string s) {
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    // Once an opening quote is gone, a closing one is dropped only if it is the last quote left.
    // "Ann" thus loses both and is quoted afresh, while the end quote of Bob "Al" stays because it
    // has a partner.
    if (!s.empty() && s.back() == '"' && std::count(s.begin(), s.end(), '"') == 1) s.pop_back();
    return "\"" + s + "\"";
  };
  return quoted(from) + " " + quoted(to) + " " + value;
}

std::int32_t addlinksfromtext(TGraph& g, const std::vector<std::string>& lines) {
  std::int32_t added = 0;
  Tquickparser words;
  for (const std::string& line : lines) {
    // Each line is read as addlinkline writes it: from, to, value. The three getnextword calls
    // must keep that order, since each takes the next word.
    words.setbuffer(line);
    const std::string from = words.getnextword();
    const std::string to = words.getnextword();
    extended v = 0;
    // A value that is absent or no number becomes 0, which the test below turns away along with
    // negative values and unknown nodes; the line is skipped without a message.
    if (!vsstyling_number(words.getnextword(), v)) v = 0;
    const std::int32_t i = g.findid(from, false), j = g.findid(to, false);
    if (i < 1 || j < 1 || !(v > 0)) continue;
    // The tie goes into the last relation, g.nr, and counts only when addlink returns a positive
    // number, so the result can be lower than the number of valid lines.
    if (g.addlink(i, j, g.nr, static_cast<float>(v)) > 0) ++added;
  }
  return added;
}

}  // namespace vt::drawing
