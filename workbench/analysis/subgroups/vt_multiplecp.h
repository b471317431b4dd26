#pragma once
// Network > Extras > Tamsel's multiple CP: the continuous core/periphery
// model (expected tie c(i) c(j)) fitted to each dataset of a list, by the
// leading eigenvector or a one-factor minimum-residual solution; every
// node's coreness in one dataset and every network's fit in another.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;

extern const char* const multiplecpmethods[2];  // the "Algorithm" items

struct multiplecpsettings {
  std::vector<std::string> inputs;  // one dataset name a line
  std::int32_t method = 0;          // 0 Minres, 1 Eigenvector
  std::string scoresfn = "CPScores";
  std::string fitsfn = "CPness";
};

// The coreness c of the symmetric x and the fit: Pearson r of x(i, j) with
// c(i) c(j) over the ordered pairs i != j, 1E38 when undefined. False when
// the factoring failed.
bool multiplecpeigenvector(const tsmat& x, std::vector<double>& c, double& fit);
bool multiplecpminres(const tsmat& x, std::vector<double>& c, double& fit);

// Log, load each listed dataset, fit, save both datasets; no window. A line
// that does not load or is not square is skipped (its number used up); the
// missing cells of a dataset are 0, named with their count in the log.
bool runmultiplecp(const multiplecpsettings& s);

}  // namespace vt
