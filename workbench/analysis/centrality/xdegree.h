#pragma once
// Network > Centrality and Power > Degree: Freeman degree centrality of every
// node, one result level per relation of the input.
#include <string>

namespace vt {

// The dialog's last answers, kept for the whole program run.
struct degreesettings {
  std::string inputfn;
  std::string outputfn = "FreemanDegree";
  bool symmetric = false;
  bool diagonal = false;
};
degreesettings& degreecentralitysettings();

// The entry point; defaultname is the shell's current dataset name.
void rundegreecentrality(const std::string& defaultname);
// Dialog to settings; false on Cancel.
bool askdegreecentrality(std::string& defaultname);
// One run of a model on the named dataset with the current settings: result
// dataset and log. True only when the whole run succeeded.
//
// Symmetric model: Degree_i = sum_j max(x_ij, x_ji) (the other side when one
// is missing), NrmDegree = 100 Degree / (maxv n'), Share = Degree / total,
// centralization sum (max - Degree_i) / ((n^2 - 3n + 2) maxv), Blau
// heterogeneity H = sum Share^2 and IQV = (H - 1/n) / (1 - 1/n).
// Directed model: out- and in-degrees, the same normalisation, and
// centralizations over D maxv with D = n^2 - n (diagonal) or (n - 1)^2.
// maxv is the largest counted value (1 when below 1E-7); n' = n with the
// diagonal, n - 1 without. Ratios whose denominator is 0 (no ties, n <= 2)
// are stored and printed as missing.
bool symmetricdegreecentrality(const std::string& name);
bool directeddegreecentrality(const std::string& name);

}  // namespace vt
