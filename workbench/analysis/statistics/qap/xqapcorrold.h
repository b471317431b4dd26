#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Correlation (old): one
// observed matrix against one structure matrix of the same size (the first
// matrix of each dataset). Five dyadic measures of the structure cell
// s(i, j) against the observed cell o(p(i), p(j)), the observed matrix
// permuted (rows and columns together), over the off-diagonal cells (every
// cell with the diagonal valid), a cell counting only when both values are
// below 1E37:
//   Pearson Correlation    r of the pairs: 0 when exactly one side is
//                          constant (sum of squared deviations below 1E-7),
//                          1 when both are
//   Simple Matching        share of pairs with equal values
//   Jaccard Coefficient    a / (a + b + c)
//   Goodman-Kruskal Gamma  (ad - bc) / (ad + bc)
//   Hamming Distance       the number of unequal pairs
// with a, b, c, d the 2 x 2 table of exact non-zero / zero values. N
// permutations requested are the observed value and N - 1 random ones
// (randompermutetivec from the identity, globalseed := seed). Among the
// valid values, the observed one first,
//   P(Large) = count >= / NPerm,  P(Small) = count <= / NPerm,
// the permuted correlations ranked themselves (with missing cells the mean
// cross-products need not order as the correlations do). Signif is
// P(Large) for a value >= 0, else P(Small), and P(Small) for the distance;
// with fewer than 2 permutations Signif, Avg, SD and both proportions are
// missing.
#include <cstdint>
#include <string>

namespace vt {

class ematrix;
class matrix;

// The dialog's last answers, kept for the program run; the seed is redrawn
// at every opening.
struct qapcorroldsettings {
  std::string observed;
  std::string structure;
  std::int32_t nperm = 2500;
  bool diagonal = false;
  std::int32_t seed = 1;
};
qapcorroldsettings& qapcorroldsettingsnow();

// The 5 x 7 "Bivariate Statistics" table (Value, Signif, Avg, SD,
// P(Large), P(Small), NPerm) for the observed matrix o against the
// structure matrix s (square, one size); globalseed := seed first. False
// when stopped through the progress monitor before the first permutation
// (a stop later keeps what was done).
bool qapcorroldtest(const matrix& s, const matrix& o, bool diagonal, std::int32_t nperm, std::int32_t seed,
                    ematrix& table);

// One pass, no window: true when it completed; a refusal shows its box and
// gives false, the log unseen.
bool qapcorroldpass(const qapcorroldsettings& s);

// The dialog and the pass until a pass completes or the dialog is
// cancelled; the observed dataset's name.
std::string runqapcorrelationold();

}  // namespace vt
