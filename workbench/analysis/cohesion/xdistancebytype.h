#pragma once
// Geodesic distance by data type (Network > Cohesion > Geodesic Distance
// (old)): the links of the optimal path of every ordered pair (shortest,
// strongest, cheapest or most probable), the average distance, compactness
// and breadth, the frequencies of the lengths, and a nearness transform.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class simatrix;
class smatrix;

// The dialog's last answers, kept for the program run.
struct distancebytypesettings {
  std::string inputfn;
  std::int32_t type = 1;       // 1 adjacency, 2 strengths, 3 costs, 4 probabilities, 0 unknown
  std::int32_t transform = 1;  // 1 none .. 6 frequency decay, 0 unknown
  extended attenuation = 0.5;
  std::string outputfn = "GeodesicDistance";
  std::string freqfn = "Geodesic Frequencies";
};
distancebytypesettings& distancebytypesettingsofrun();

std::int32_t distancetypeof(const std::string& text);
std::int32_t nearnesstransformof(const std::string& text);

// x := the nearness of the link counts l (n for an unreachable pair).
void nearnesstransform(const simatrix& l, smatrix& x, std::int32_t transform, extended a);

// One run; no window. True when the distances were saved.
bool distancebytyperun(distancebytypesettings& s);
// The dialog again after an input error, until a run succeeds or Cancel.
void rundistance();

}  // namespace vt
