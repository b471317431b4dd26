#pragma once
// The restricted QAP test: as the plain test with the correlation statistic,
// but nodes are permuted only within the categories of a group vector, so
// each category's nodes map onto themselves. numperm - 1 permutations are
// drawn and the observed alignment counts as the numperm-th:
//   pgreat = (ngreat + 1) / (nperm + 1),  pless = (nless + 1) / (nperm + 1)
// with nperm = numperm - 1 and ties (within rounding,
// kernels/stats/permutationties.h) counting in both.
//
// Draws come from the global generator, never from the clock: a seed passed
// to run (or assigned to globalseed before it) repeats the test exactly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vectors/utivec.h"
#include "foundation/utunivariate.h"
#include "kernels/stats/utcorr.h"

namespace vt {

class tsmat;
class tvec;
class tsmatds;

struct trqapcorrrec {
  double obscorr = 0;
  std::int64_t nperm = 0;
  std::int64_t obsn = 0;  // cases of the observed correlation
  std::int64_t ngreat = 0, nless = 0;
  double avgcorr = 0, sdcorr = 0, pless = 0, pgreat = 0;
};

class trqapcorr {
 public:
  trqapcorrrec q;
  tcorr obs;       // observed correlation
  tcorr temp;      // reused for each permutation
  tunivariate s;   // permuted correlations
  tunivariate s2;  // their numbers of cases
  std::int32_t n = 0;
  bool sym = false;
  tivec map;  // node -> category
  tivec id;   // current node permutation
  std::int32_t ncat = 0;
  std::vector<std::unique_ptr<tivec>> cat;  // 1..ncat used: the nodes of each category

  trqapcorr();
  ~trqapcorr();
  trqapcorr(const trqapcorr&) = delete;
  trqapcorr& operator=(const trqapcorr&) = delete;

  // The whole test; q into result. group has one entry per node (its text
  // form names the category); an empty group becomes n ones, in the caller's
  // vector too. With a seed, globalseed := seed first. False, and result not
  // written, when group has entries but fewer than n.
  bool run(const tsmat& a, const tsmat& b, tvec& group, std::int64_t numperm, trqapcorrrec& result,
           std::optional<std::uint32_t> seed = std::nullopt);
  // m := tqapcorr's report table with "Cases" (observed cases) and "SDofN"
  // (the deviation of the permuted case counts). False when m could not be
  // allocated.
  bool table(tsmatds& m, const std::string& xname, const std::string& yname) const;
  // id := the next permutation within the categories of the last run: each
  // category's list shuffled further, node j taking the next member of its
  // category's list. Other tests permute the same way through it.
  void permutewithincategories();

 private:
  struct engine;
  std::unique_ptr<engine> e_;
  void calccorr(tcorr& c);
  void calcobserved(const tsmat& a, const tsmat& b);
  bool makecategories(tvec& group);
};

// Runs the test; table := its report table with the names "x" and "y".
// False when the test could not run (table then untouched) or the table
// could not be allocated.
bool rqapglue(const tsmat& a, const tsmat& b, tvec& group, std::int64_t numperm, trqapcorrrec& result, tsmatds& table,
              std::optional<std::uint32_t> seed = std::nullopt);

}  // namespace vt
