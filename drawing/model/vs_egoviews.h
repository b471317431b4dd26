#pragma once
// The ego views of the displayed network: the simple ego net (ticked nodes
// and their neighbours within one or two steps), the ego network viewer
// (nodes whose geodesic distance from or to an ego meets a condition) and
// Pemby's chart (members of ticked groups as egos, the nodes tied to them
// as alters). The simple views switch the nodes' active flags, Pemby's
// chart their alive flags (it hides what it leaves out until deletions are
// restored). The windows keep the ticks and call these; none redraws.
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrices/utimat.h"
#include "kernels/graphs/utadjlist.h"

namespace vt::drawing {

class TGraph;

// ---- simple ego net ----
// ticked[i - 1] for node i. Node i becomes active when ticked; every active
// link brings in the other end of a ticked one; at distance 2 once more
// from what is now active. The last ticked position (0-based), -1 for none.
std::int32_t applyegonet(TGraph& g, const std::vector<bool>& ticked, std::int32_t distance);
// The next and the previous position, wrapping at both ends (count > 0).
inline std::int32_t egonetdown(std::int32_t at, std::int32_t count) { return at + 1 >= count ? 0 : at + 1; }
inline std::int32_t egonetup(std::int32_t at, std::int32_t count) { return at - 1 < 0 ? count - 1 : at - 1; }

// ---- ego network viewer ----
enum class egoop { greater, atleast, equal, atmost, less };
extern const char* const egoopnames[5];  // ">", ">=", "=", "<=", "<"
bool egocompare(std::int32_t distance, egoop op, std::int32_t value);

struct egoviewsettings {
  egoop fromop = egoop::atmost, toop = egoop::atmost;
  std::string fromvalue = "1", tovalue = "1";  // not an integer reads 1
  bool both = false;                           // "And"; else "Or"
  bool usesize = false;
  std::string egosize = "14", altersize = "8";
  bool usecolor = false;
  std::uint32_t egocolor = 0, altercolor = 255;
};

struct egoviewdata {
  tadjlist a;  // the available nodes and links, not symmetrised
  timat d;     // distances along the arcs, the row count when unreachable
  // False when the list cannot be built.
  bool refresh(const TGraph& g);
  std::int32_t rows() const { return a.nr; }
};
// ticked[r - 1] for row r of data.a: the egos.
void runegoview(TGraph& g, const egoviewdata& data, const std::vector<bool>& ticked, const egoviewsettings& s);
extern const char* const noegorowsmessage;

// ---- Pemby's chart ----
struct pembyoptions {
  bool amongalters = true, amongegos = true, egostoalters = true, alterstoegos = true, recolor = true;
};
struct pembychart {
  std::vector<bool> nodeavail, linkavail;  // at activation, 1-based
  std::vector<bool> isego, isalter;
  // The availability of every node and link now.
  void snapshot(const TGraph& g);
  // The values of attribute a over the nodes, each once in order of first
  // appearance, and whether some available node holds it; sorted by text.
  // A missing value is none of them: its nodes are never egos.
  static void groups(const TGraph& g, std::int32_t a, std::vector<std::string>& values, std::vector<bool>& ticked);
  // Members of the ticked values become egos, the nodes tied to them alters;
  // everything else is hidden (alive false).
  void apply(TGraph& g, std::int32_t a, const std::vector<std::string>& values, const std::vector<bool>& ticked,
             const pembyoptions& o);
};
// The ticks after "+" at step (the new step back through `step`).
std::vector<bool> pembycumulative(std::int32_t& step, std::int32_t count);

}  // namespace vt::drawing
