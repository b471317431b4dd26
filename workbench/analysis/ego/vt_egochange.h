#pragma once
// Network > Ego Networks > Longitudinal (and Network > Extras > Oh Fenwyx):
// the two-period ego change commands. Each reads one stack whose level 1 is
// the network at T1 and level 2 at T2 (egoperiods.h) and writes its log;
// the first three save datasets, the hole change writes a report only.
#include <cstdint>
#include <string>

namespace vt {

// Egonet Change: the New, Lost, Kept and Absent alters of every ego.
struct egonetchangesettings {
  std::string inputfn;
  std::string outputfn;         // the summary; the classes beside it as -New, -Lost, -Kept, -Never
  std::int32_t egodef = 0;      // "Define egonet by" item (= tie code)
  std::int32_t alterdef = 1;    // "New to old ties" item (= tie code)
  bool ignorereflexive = true;  // diagonals zeroed in memory
};
void runegonetchange(const egonetchangesettings& s);

// Changes in Undirected Triads with Egonets, and with a categorical attribute.
struct triadchangesettings {
  std::string inputfn;
  std::string nodelevelfn;
  std::string networklevelfn;
  std::int32_t egodef = 0;     // "Define egonet by" item
  std::int32_t alteritem = 1;  // "Alter-Alter ties " item: 0 reciprocated, 1 any
  // With an attribute (the attribute commands only): its dataset, the
  // column (the list's item; 0 is "Select Attribute:") and the item's text.
  std::string attribfn;
  std::int32_t attribcolumn = 0;
  std::string attribtext;
};
void runtriadchange(const triadchangesettings& s);
void runtriadchangewithattributes(const triadchangesettings& s);

// Change in Intransitive Triads: holes at T1 followed to T2 and holes at T2
// traced to T1, by attribute, with a permutation test of P - 1 shuffles
// (none when P < 2).
struct holeschangesettings : triadchangesettings {
  bool permtest = true;
  std::string permtext = "1000";  // as typed, for the log
  std::int32_t permutations = 1000;
};
void runholeschange(const holeschangesettings& s);

}  // namespace vt
