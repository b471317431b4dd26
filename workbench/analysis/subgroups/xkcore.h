#pragma once
// Network > Regions > K-Core: for every relation of a square dataset the
// coreness of each node and the nested partition formed by the components
// of the successive k-cores, printed as a text diagram with its partition
// metrics and saved; the coreness of every node in every relation is saved
// as "K-Coreness" in the current folder.
#include <cstdint>
#include <string>

namespace vt {

class simatrix;
class tsmat;

struct kcoresettings {
  std::string inputfn;
  std::string outputfn = "KCores";
  std::int32_t orientation = 1;  // 0 "None", 1 "Landscape", 2 "Portrait"
  std::int32_t labellength = 15;
};
kcoresettings& kcoreoptions();

// The dialog and one run; a failed run ends the command.
void runkcore();

// One run without a window: log, load, peel each relation, save, print.
// False when it stopped on a failure (the reason in a box; the log closed
// unseen and no dataset replaced).
bool kcorepass(const kcoresettings& s);

// The k-cores of one relation x (a tie where x(a, b) > 0 or x(b, a) > 0,
// the diagonal left out). Column `relation` of coreness gets each node's
// coreness (0 for an isolate). partition gets one row per level, in
// ascending k, and one column per node holding its component number among
// the nodes of that k-core (nodes outside it alone), numbered by lowest
// node. Going up k = 1, 2, ... the k-core's component count c, counting
// each node outside the core as a component, is taken at k = 1 and at
// every k where nodes left; a level is added when it rises to below n, and
// a k where no node left relabels the last level, so each level carries
// the largest k of its structure. Rows are labelled with that k.
// Cost: bucket peeling and one union-find pass over the ties for the
// counts, another for the levels: O(n + m) plus O(n) per level.
// False when the partition cannot be allocated.
bool kcorepartition(simatrix& partition, tsmat& coreness, const simatrix& x, std::int32_t relation);

}  // namespace vt
