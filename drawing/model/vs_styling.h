#pragma once
// The styling operations behind the drawing program's property windows and
// dialogs: node groups by attribute value and their colours, shapes and label
// colours, node and label sizes, the property of a set of nodes, line colours,
// styles and widths by relation, node group and tie strength, arrow heads, the
// on/off switches, one node's attribute values and links typed as text. The
// windows call these, so the batch language and the tests run the same code.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model/utgraph2.h"

namespace vt::drawing {

// The nodes sharing one attribute value.
struct tvaluegroup {
  std::string value;
  std::vector<std::int32_t> nodes;
};

// ---- node groups -----------------------------------------------------------------

// Every node, available or not, grouped by its value of attribute a (exact
// texts) in order of first appearance; none for an attribute out of range.
// A node whose value is missing is in no group (knownattribute): it keeps
// its looks, and the groups are those of the network without its value.
std::vector<tvaluegroup> groupsinorder(const TGraph& g, std::int32_t a);
// The available nodes with a value grouped by it, the values sorted as text.
std::vector<tvaluegroup> groupssorted(const TGraph& g, std::int32_t a);

// The colour window's grouping: groupsinorder, group k coloured with
// partitioncolor(k), so hiding nodes leaves the visible groups' colours.
std::vector<tvaluegroup> colornodegroups(TGraph& g, std::int32_t a);
void colorgroup(TGraph& g, const tvaluegroup& group, tcolorref c);
// The shape preset of group k (1-based): shapetable entry k mod 11.
inline tshape groupshape(std::int32_t k) { return shapeforvalue(k); }
// Node of group k := shapes[k - 1]; groups beyond shapes keep theirs.
void shapegroups(TGraph& g, const std::vector<tvaluegroup>& groups, const std::vector<tshape>& shapes);
// Label font colour of group k := colors[k - 1].
void labelcolorgroups(TGraph& g, const std::vector<tvaluegroup>& groups, const std::vector<tcolorref>& colors);

// ---- sizes -----------------------------------------------------------------------

// The size dialog's settings, kept for the run.
struct tsizesettings {
  std::int32_t minsize = 4, maxsize = 20;
  bool reverse = false;
};
// a < 0 ("<None>"): every available node gets nodesize. Otherwise a minimum
// above the maximum swaps the two settings and switches reverse on, and the
// nodes are sized by sizebyattrib, from the minimum to minimum + maximum.
void sizenodes(TGraph& g, std::int32_t a, tsizesettings& s, std::int32_t nodesize);
// Label font sizes: a < 0 gives every available node 10; otherwise the
// available nodes with a numeric value below 1E37 set the range and get
// minsize + round(maxsize * (v - min) / (max - min)), the others 0; equal
// values change nothing.
void labelsizebyattrib(TGraph& g, std::int32_t a, std::int32_t minsize, std::int32_t maxsize);

// ---- labels ----------------------------------------------------------------------

// texts[i] for every available node i := its value of a, formatted with
// decimals when the attribute is numeric, else trimmed; texts has np + 1
// entries afterwards and the rows of other nodes keep theirs.
void labeltextsbyattrib(const TGraph& g, std::int32_t a, std::int32_t decimals, std::vector<std::string>& texts);
// Every available node's label := texts[i].
void applylabeltexts(TGraph& g, const std::vector<std::string>& texts);

// ---- the property of a set of nodes ----------------------------------------------

// The nodes a property dialog sets: the selected ones when some are, else
// every available node; every available node when always is set.
std::vector<std::int32_t> propertytargets(TGraph& g, bool always);
void applytonodes(TGraph& g, bool always, const std::function<void(tnode&)>& set);

// ---- line colours and styles by relation -----------------------------------------

// The one checked relation (checked[r], r = 1..nr) in which link k is a tie
// under op and cut; 0 when none or several are.
std::int32_t uniquerelation(const TGraph& g, std::int32_t k, const std::vector<bool>& checked, std::int32_t op,
                            double cut);
// Every link with both ends available: the colour (and head colour) of its
// one relation, or the multiplex colour and, when given (> 0), thickness.
void colorlinesbyrelation(TGraph& g, const std::vector<bool>& checked, const std::vector<tcolorref>& colors,
                          std::int32_t op, double cut, tcolorref multiplex, std::int32_t multiplexsize);

// The lines within (equal values) and between node groups.
struct tgroupcounts {
  std::int32_t within = 0, between = 0;
};
// Restores the saved link activity, then every available link is a within-
// or a between-group line of attribute a (a > 0: the ID is no group),
// coloured and shown by its kind; a line with an end whose value is missing
// is neither, keeps its looks and is not counted. Nothing for a <= 0.
tgroupcounts colorlinesbygroups(TGraph& g, std::int32_t a, tcolorref within, tcolorref between, bool showwithin,
                                bool showbetween);
// Recolours every available within-group (or between-group) line of a.
void recolorgrouplines(TGraph& g, std::int32_t a, bool within, tcolorref c);
// "E-I Index = " and (E - I) / (E + I) to 3 decimals; "" without lines.
std::string eiindextext(const tgroupcounts& c);

// rel 0: every available link the default line colour; otherwise palette
// entry round(weight) mod 19, never negative.
void colorlinesbystrength(TGraph& g, std::int32_t rel);
std::int32_t strengthpaletteentry(double weight);

// "Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear".
const std::vector<std::string>& linestylenames();
// The pen style code of a name: prefix "sol" 0, whole names "dash" 1, "dot"
// 2, "dashdot" 3, "dashdotdot" 4, prefix "clear" 5, anything else 8.
std::int32_t linestylecode(const std::string& name);
// The style cells of the relation-based window: a checked relation whose
// cell holds no style yet gets "Dash", "Dot", "Dashdot", "Dashdotdot" by
// its running number among the checked ones; cells has nr + 1 entries.
void fillrelationstyles(const std::vector<bool>& checked, std::vector<std::string>& cells);
// Every link with both ends available: the style of its one relation's cell,
// or the multiplex style.
void stylelinesbyrelation(TGraph& g, const std::vector<bool>& checked, const std::vector<std::string>& cells,
                          std::int32_t op, double cut, std::int32_t multiplexcode);
void stylealllines(TGraph& g, std::int32_t code);

// ---- widths and arrow heads by tie strength --------------------------------------

// Whether the smallest and largest of the values a look or a layout is
// spread over (tie strengths, an attribute's numbers) differ by more than a
// part in 1e7 of the larger magnitude: they spread only then, whatever
// their unit.
bool valuesdiffer(double lo, double hi);
// rel 0: every alive link the default line size; otherwise sizes from the
// minimum to minimum + maximum (all the default when the weights are equal).
void linewidthbystrength(TGraph& g, std::int32_t rel, std::int32_t minwidth, std::int32_t maxwidth);
// The same for head sizes, from the minimum to exactly the maximum.
void arrowsizebystrength(TGraph& g, std::int32_t rel, std::int32_t minsize, std::int32_t maxsize);
// The "Line Width" dialog: the default becomes width and every link with
// both ends available-or-selected takes it.
void setlinewidth(TGraph& g, std::int32_t width);

// ---- the on/off switches -----------------------------------------------------------

// Every link (all) or every available one.
void setarrowheads(TGraph& g, bool on, bool all);
void setlinkweights(TGraph& g, bool on, bool all);
// Every node (all) or every available one.
void setnodelabels(TGraph& g, bool on, bool all);

// ---- one node's attributes and links as text ---------------------------------------

// (name with "=" as ":", value) per attribute; false for a node out of range.
bool attributerows(const TGraph& g, std::int32_t node, std::vector<std::pair<std::string, std::string>>& rows);
// The memo line "Add" makes: "from" "to" value.
std::string addlinkline(const std::string& from, const std::string& to, const std::string& value);
// Each line's first three words: from, to (exact node names) and a value;
// a link with the value in the last relation when both exist and the value
// is above 0. The number of links added.
std::int32_t addlinksfromtext(TGraph& g, const std::vector<std::string>& lines);

}  // namespace vt::drawing
