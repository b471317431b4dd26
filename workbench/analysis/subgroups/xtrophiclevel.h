#pragma once
// Network > Ecological > Trophic Level > Continuous Trophic Level: a level
// for every node such that |L(i) - L(j)| reproduces the tie X(i, j) in the
// least-squares sense, found by the simplex minimiser from a random start.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

struct trophiclevelsettings {
  std::string inputfn;
  std::string datatype = "POSITIVE";
  std::string algorithm = "DIST";
  std::int32_t maxiterations = 1000;
  bool diagonal = false;
  bool preventnegatives = true;
  std::string outputfn = "TrophicLevel";
};
trophiclevelsettings& trophicleveloptions();

// Mean of (|L(i) - L(j)| - X(i, j))^2 over the admitted non-missing cells;
// 999 when there are none.
double trophicdistancefit(const smatrix& x, const std::vector<double>& l, bool diagonal);
// Pearson r of X(i, j) with |L(i) - L(j)| over the same cells; missing when
// undefined.
extended trophiccorrelation(const smatrix& x, const std::vector<double>& l, bool diagonal);

bool trophiclevelpass(const trophiclevelsettings& s);
void runtrophiclevel();

}  // namespace vt
