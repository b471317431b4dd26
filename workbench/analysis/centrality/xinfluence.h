#pragma once
// Network > Centrality and Power > Hubbell/Katz Influence: the dyadic
// influence C = (I - beta W / S)^-1 of every relation (S the sum of all
// cells, or 1), with the identity removed for Katz and Taylor and Taylor's
// antisymmetric transform, and each node's total influence given (row
// sums) and received (column sums); missing cells count as 0, with a
// warning. Hubbell: "An input-output approach to clique identification",
// Sociometry 28, 1965; Katz: "A new status index derived from sociometric
// analysis", Psychometrika 18, 1953; Taylor: "Influence structures",
// Sociometry 32, 1969.
#include <cstdint>
#include <string>

namespace vt {

class tsmat;
class smatrix;

struct influencesettings {
  std::string inputfn;
  std::string dyadicfn = "DyadicInfluence";
  std::string nodefn = "InfluenceScore";
  std::int32_t method = 1;  // 1 Hubbell, 2 Katz, 3 Taylor, 4 Bonacich, 0 none
  float beta = 1.0f;
  bool divide = false;
};
influencesettings& influenceoptions();

std::string influencemethodname(std::int32_t method);  // "HUBBELL" .. "BONACICH", "" for 0
// Typed text to method: a text starting with h, k, t or b (either case), else 0.
std::int32_t influencemethodcode(const std::string& text);
// t_ij = (c_ij - c_ji) / (sum of every cell of c), t_ii = 0; every cell
// missing when the cells sum to 0.
void taylortransform(smatrix& c);

void runinfluence();
// Dialog to settings; false on Cancel.
bool getinfluenceparams();
// One run on the settings; true when both datasets were saved and the log
// shown (otherwise the log is closed unseen).
bool influencepass(const influencesettings& s);

}  // namespace vt
