#pragma once
// The plain QAP test of two networks on the same n nodes: the observed
// Pearson correlation over the off-diagonal cells (the lower triangle with
// sym), and its significance against node permutations p applied to the rows
// and columns of b together, which keeps each network's structure and breaks
// only their alignment.
//
// Statistic under p: the cross-product sum a(i, j) b(p(i), p(j))
// (runpermutations) or the correlation itself (runcorrpermutations); each
// permutation shuffles the previous one further (uniform Fisher-Yates on the
// global generator, so a seed assigned to globalseed repeats a run). With ge
// and le the permutations whose statistic is >= and <= the observed one (a
// tie, a value within rounding of the observed one
// (kernels/stats/permutationties.h), counts in both):
//   pgreat = (ge + 1) / (nperm + 1),  pless = (le + 1) / (nperm + 1).
// An undefined permuted correlation (1E38) counts as greater than any
// observed one. Counts are 64-bit.
#include <cstdint>
#include <string>

#include "kernels/stats/ustats.h"

namespace vt {

class tivec;
class tsmat;
class tsmatds;

// a + randombelow(b - a + 1): uniform in a..b.
std::int32_t randomrange(std::int32_t a, std::int32_t b);
// Forward Fisher-Yates on the vector's contents: tivec::randomlypermute
// without reseeding, one randomrange(i, n) draw per position.
void shuffletivec(tivec& v);

class tqapcorr {
 public:
  double corr = 0;
  double pless = 0;
  double pgreat = 0;
  std::int64_t nperm = 20000;
  bool sym = false;
  bool hasna = true;  // skip cells missing in either matrix
  uestimator s;       // permuted statistics (mean and deviation are reported)
  uestimator s2;      // the same values again (runpermutations only)

  // Nodes: min(rows, columns) of a and b; callers pass square matrices of one size.
  void runobserved(const tsmat& a, const tsmat& b);
  void runpermutations(const tsmat& a, const tsmat& b, std::int64_t count, bool keepstats);
  void runcorrpermutations(const tsmat& a, const tsmat& b, std::int64_t count, bool keepstats);
  // m := the report table titled "QAP results for <aname> * <bname> (<nperm>
  // permutations)": one row "Pearson Correlation:" with "Observed",
  // "Significance" (pgreat when corr >= 0, else pless), "Average", "Std
  // Dev". The logs print it at width 10 with 3 decimals (writematrix).
  // False when m could not be allocated.
  bool table(tsmatds& m, const std::string& aname, const std::string& bname) const;
};

}  // namespace vt
