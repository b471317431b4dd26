#pragma once
// Hiding, deleting and restoring nodes and ties of the displayed network.
// Nothing leaves memory: a hidden node or tie is not active, a deleted one
// not alive, and every step here can be undone by another. The dialogs
// ("Delete/Restore Nodes", "Remove / Restore Ties", "Keep/Delete Nodes") and
// the toolbar buttons call these; none paints.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::drawing {

class TGraph;

// "Iso": available nodes of degree 0 hidden; "Pen": available nodes of
// degree 1 deleted (degrees recomputed first). Each returns how many.
std::int32_t hideisolates(TGraph& g);
std::int32_t deletependants(TGraph& g);
// "Self" down hides every self-loop; up makes every self-loop active.
void hideselfloops(TGraph& g, bool down);
// Every node and link available again.
void restorealldeletions(TGraph& g);
// "Reverse values": reverseweights for each relation given, in relation order.
void reversevalues(TGraph& g, std::vector<std::int32_t> relations);

// Items of "Which Nodes to Work on:" / "Which ties to work on:" and "Change Status to:".
enum : std::int32_t { statusselected = 0, statusactive = 1, statusinactive = 2, statusdead = 3 };
enum : std::int32_t { todead = 0, toinactive = 1, toactive = 2 };
// The table of the two status dialogs; returns the message to show when the
// choice changes nothing by definition (empty otherwise). Nodes: selection on
// the canvas; ties: the link's selected flag. Every node is unselected after.
std::string changenodestatus(TGraph& g, std::int32_t which, std::int32_t to);
std::string changetiestatus(TGraph& g, std::int32_t which, std::int32_t to);

// The two lists of "Keep/Delete Nodes": entries carry the node or link.
struct tkeepentry {
  std::string text;
  std::int32_t id = 0;
  bool selected = false;
};
struct tkeepdeletelists {
  std::vector<tkeepentry> src;               // "Available", kept sorted by text
  std::vector<tkeepentry> dst;               // "Unavailable"
  std::int32_t focus = -1;                   // the entry selected after a single move
  void include() { move(src, dst, true); }   // ">"
  void exclude() { move(dst, src, false); }  // "<"
  void includeall() { moveall(src, dst, true); }
  void excludeall() { moveall(dst, src, false); }
  bool canfill() const { return !src.empty(); }   // ">" and ">>"
  bool canempty() const { return !dst.empty(); }  // "<" and "<<"
  void sortsrc();

 private:
  void move(std::vector<tkeepentry>& from, std::vector<tkeepentry>& to, bool tosorted);
  void moveall(std::vector<tkeepentry>& from, std::vector<tkeepentry>& to, bool tosorted);
};
// Alive nodes in "Available", dead ones in "Unavailable": number + ") " + label.
tkeepdeletelists keepdeletenodes(const TGraph& g);
// Alive links and dead ones: from label + " - " + to label.
tkeepdeletelists keepdeleteties(const TGraph& g);
// OK: the entries of dst deleted, those of src made alive (active left as it is).
void applykeepdeletenodes(TGraph& g, const tkeepdeletelists& l);
void applykeepdeleteties(TGraph& g, const tkeepdeletelists& l);

}  // namespace vt::drawing
