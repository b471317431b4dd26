#pragma once
// The side panel's two selectors without their window: the relation
// selector ("Rels": which ties show, by relation, comparison and cut-off)
// and the node selector ("Nodes": which nodes show, by the values of one
// attribute). Each takes the panel's state as plain values, so the main
// window, the batch language and tests drive the same routines.
//
// Values are looked up through hash maps: a pass costs one look-up per
// node or tie, whatever the number of distinct values.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"

namespace vt::drawing {

// ---- relation selector -------------------------------------------------------

enum : std::int32_t { linkweightsundecided = -1, linkweightsoff = 0, linkweightson = 1 };

struct ttieselector {
  std::vector<bool> ticked;  // entry r - 1 for relation r
  std::int32_t op = 1;       // 1 ">", 2 ">=", 3 "=", 4 "<=", 5 "<"
  std::string cutoff = "0";
  std::string increment = "1";
  bool andmode = false;  // AND, else OR
  bool color = false;    // colour by relation
  bool width = false;    // width by value
  std::int32_t linkweights = linkweightsundecided;
  std::string decimals = "1";
  std::int32_t maxlinewidth = 4;
  std::int32_t rdx = -1;  // the entry stepped to
};

// Makes exactly the alive links active that pass the test in the ticked
// relations (all of them with AND, any with OR; OR shows the mean value of
// the passing relations). files.tiestatus := the count + " ties."; the
// graph's current relation, operator and cut-off follow the panel. Returns
// the count.
std::int32_t ts_apply(TGraph& g, ttieselector& s, tnetworkfilestate& files);
// The panel's rule on a network just read: every alive link that fails the
// tie test of the current relation (the graph's operator and cut-off; a
// missing value never passes) becomes inactive, so that what shows, what is
// counted and what the analyses and layouts take agree with the panel from
// the start. A link the file hid stays hidden; with keephidden false (a
// reader adding relations to the network shown, whose links the panel hid
// before) every alive link that passes shows. Returns the active links.
std::int32_t ts_opening(TGraph& g, bool keephidden = true);
// The list rebuilt from the graph's relations, entry currentrel - 1 ticked
// (currentrel made 1 when below); false, nothing changed, without relations.
bool ts_refresh(TGraph& g, ttieselector& s);
// "Dn" and "Up": only the next (previous) entry ticked, wrapping around.
void ts_down(ttieselector& s);
void ts_up(ttieselector& s);
// "Cl" and "All".
void ts_clear(ttieselector& s);
void ts_all(ttieselector& s);
// "+" (sign 1) and "-" (sign -1): the cut-off moved by the increment, text
// that is no number counting as 0; whole results without decimals, others
// with 3.
void ts_step(ttieselector& s, std::int32_t sign);
// "Save As New Relation": relation name (appended when new) := 1 on every
// available link, 0 on the others. Returns its number.
std::int32_t ts_saveasrelation(TGraph& g, const std::string& name);

// ---- node selector -----------------------------------------------------------

enum : std::int32_t { nsnew = 0, nsand = 1, nsor = 2 };

struct tnodeselector {
  std::int32_t attribute = 0;       // position in alist
  std::vector<std::string> values;  // distinct values, sorted
  std::vector<bool> ticked;
  std::int32_t mode = nsnew;
  bool color = false, size = false, zerobase = false, shape = false, label = false;
  std::int32_t op = 1;  // of "!": 1 ">", 2 ">=", 3 "=", 4 "<=", 5 "<"
  std::string cutoff = "0";
  std::int32_t stepindex = -1;
};

// The distinct values of the attribute over every node, compared ignoring
// letter case (the first spelling kept), each ticked when one of its nodes
// is available; sorted ignoring case, ticks moving with their values.
void NS_setcheckboxes(const TGraph& g, tnodeselector& s);
// Shows the nodes by their values' ticks (New, And, Or), styles the shown
// ones as the boxes say, and sets both status texts of files.
void NS_Apply(TGraph& g, const tnodeselector& s, tnetworkfilestate& files);
// "!": each value ticked when it passes the comparison with the cut-off (a
// value that is no number unticked); false, nothing changed, when the
// cut-off is no number.
bool NS_dichotomize(tnodeselector& s);
// "s" and "c": stepindex moves on, wrapping; only it (or every entry up to it) ticked.
void NS_step(tnodeselector& s);
void NS_cumstep(tnodeselector& s);
// "a" and "i".
void NS_all(tnodeselector& s);
void NS_inverse(tnodeselector& s);
// "^D": every node not available becomes deleted (not alive).
void NS_deletehidden(TGraph& g);

}  // namespace vt::drawing
