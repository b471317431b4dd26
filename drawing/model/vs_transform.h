#pragma once
// Edits of the displayed network that make ties or nodes from others:
// symmetrizing, reciprocal-tie styling, reversed directions, attribute to
// relation, collapsing nodes into super nodes, the random network and the
// group-by-attribute layouts. Nothing is removed: replaced nodes are hidden
// (not active). None of them opens a window; the dialogs call them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "drawing/model/ushape.h"

namespace vt {
class timat;
class tsmat;
}  // namespace vt

namespace vt::drawing {

class TGraph;
struct tlayoutsettings;

// ---- directions ----------------------------------------------------------------

// Relation name (found or appended) := 1 on both arcs of every pair the
// available links join: either way (maximum) or both ways (minimum); a
// missing arc is added. Returns the relation's number.
std::int32_t symmetrizeties(TGraph& g, bool maximum, const std::string& name);
// The output name the method's choice puts in the dialog.
inline const char* symmetrizename(bool maximum) { return maximum ? "MaxSym" : "MinSym"; }

struct treciprocalstyle {
  bool reccolor = true, recthick = true, nonreccolor = true, nonrecthick = true;
  tcolorref reciprocal = colors::red, nonreciprocal = colors::blue;
  std::int32_t recwidth = 1, nonrecwidth = 2;
};
// Every available link styled by whether its reverse is available too (a
// self-loop is reciprocal); unticked parts keep the link's own.
void highlightreciprocalties(TGraph& g, const treciprocalstyle& s);

// Swaps the ends of every link, or of the available ones only.
void reversedirections(TGraph& g, bool onlyactive);

// ---- relations and nodes from an attribute ------------------------------------------

// Every two available nodes with exactly the same known text of the
// attribute (an unknown one, "?" or empty, is like no other) tied both ways
// with weight 1 in the relation (appended when new), which becomes the
// current one. Returns its number; a name that is no attribute is refused
// with attribtorelationnoattribute, makes nothing and returns 0.
std::int32_t attribtorelation(TGraph& g, const std::string& attribute, const std::string& relation);
inline std::string attribtorelationname(const std::string& attribute) { return "Same " + attribute; }
inline std::string attribtorelationnoattribute(const std::string& attribute) {
  return "Attribute-->Relation: \"" + attribute +
         "\" is no attribute of the network; choose the attribute to base similarity on.";
}

// Items of "Method for Calculating Tie Values:".
enum : std::int32_t {
  collapsesum = 0,
  collapseaverage,
  collapseminimum,
  collapsemaximum,
  collapsefrequency,
  collapsepresence
};
// One super node per value of the attribute among the available nodes (at
// their mean place, named "G-" + the value without blanks), tied in every
// relation by the method's summary of the available links between the
// groups; the nodes before become inactive with "SuperNode" "0", the super
// nodes active with "1". Returns the number of super nodes (0 and nothing
// done when the attribute does not exist).
// A node whose value is missing is refused (collapsenodesunknown), nothing done.
std::int32_t collapsenodesbyattribute(TGraph& g, const std::string& attribute, std::int32_t method);
inline std::string collapsenodesunknown(const std::string& attribute, const std::string& node, std::int32_t count) {
  return "Collapse Nodes by Attribute: node \"" + node + "\" has no value of \"" + attribute + "\"" +
         (count > 1 ? " (nor have " + std::to_string(count - 1) + " other nodes)" : "") +
         "; give each node a value or choose another attribute.";
}

// ---- random network ------------------------------------------------------------

// The linked fields of "Create Random Network", as texts.
struct trandomnetworkdialog {
  std::string nodes = "0", ties = "0", density = "0", avgdegree = "0";
  bool directed = false;
  std::int32_t last = 0;  // 2 ties, 3 density, 4 average degree
  void tieschanged();
  void densitychanged();
  void avgdegreechanged();
  // Nodes edited or the link type changed: the last edited field again.
  void nodeschanged();
};
// n places and exactly min(t, possible) ties drawn uniformly from the
// global generator (not seeded here): every candidate pair draws a key in
// pair order and the t smallest keys win. Memory in n + t, time in n
// squared with the waiting window (Stop throws sys::stoprequested).
struct trandomdraw {
  std::vector<std::pair<std::int32_t, std::int32_t>> places;  // x, y
  std::vector<std::pair<std::int32_t, std::int32_t>> ties;    // from, to
};
trandomdraw drawrandomnetwork(std::int32_t n, std::int32_t t, bool directed);
// The bytes the network of a draw takes, for the check before it is made.
std::uint64_t randomnetworkbytes(std::int32_t n, std::int32_t t, bool directed);
// Replaces the network by the draw; an undirected tie is a reciprocated
// pair of links.
void applyrandomnetwork(TGraph& g, const trandomdraw& d, bool directed);
// Both: n <= 0 leaves the network empty.
void randomnetwork(TGraph& g, std::int32_t n, std::int32_t t, bool directed);
// OK: both counts integers (else false, nothing done); the memory the
// network needs checked against the machine (a refusal says the node count
// and the need, false, the shown network kept); seeds from the clock, draws,
// then clears (clear, as File > New) and makes the network.
bool randomnetworkfromdialog(TGraph& g, const trandomnetworkdialog& d, const std::function<void()>& clear = {});

// ---- group by attribute ----------------------------------------------------------

// Targets over the available nodes in index order: 1 within equal texts,
// 4 across, 0 (no target) for a pair with a missing value (categorical); the continuous targets n (|v_i - v_j| + 0.01 -
// min) / range + 1 over the pairs of known values, a range below 3E-4
// counting 1; a pair with a value that is no number gets 0, no target, out
// of the layout's reach.
bool groupbycategoricaltargets(const TGraph& g, std::int32_t attribute, timat& t);
bool groupbycontinuoustargets(const TGraph& g, std::int32_t attribute, tsmat& t);
// Moves the available nodes to the layout of the targets, at most the
// iteration limit of passes; a stop from the progress monitor ends it after
// the current pass. A name that is no attribute is refused with
// groupbynoattribute and moves nothing.
void groupbyattribute(TGraph& g, tlayoutsettings& s, const std::string& attribute, bool continuous);
extern const char* const groupbynoattribute;

}  // namespace vt::drawing
