#pragma once
// One factor of a square matrix by minimum residuals, the diagonal ignored:
// loadings a with a_i a_j as close as possible to the off-diagonal x_ij. The
// stationary condition a_i = sum_{j != i} x_ij a_j / sum_{j != i} a_j^2 is
// iterated in pairs of half-steps (each from the previous vector, never in
// place) until two successive estimates agree, or are negatives of each
// other, within tol in every component. Cells are used as they are (no
// missing-value test); all arithmetic is extended.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utevec.h"
#include "core/matrices/utsmat.h"
#include "core/firstgen/uvector.h"

namespace vt {

struct minresoutcome {
  std::int32_t iterations = 0;
  bool flipped = false;  // stopped because the two half-step vectors were opposite
  extended fit = 0;      // sum of squares of the loadings
};

// d holds the start vector on entry (n cells, 0-based) and the loadings on
// return; rows(i) is row i (1-based) of the n x n matrix. note, when set,
// receives each iteration number as it starts.
minresoutcome minresiterate(std::int32_t n, const std::function<const float*(std::int32_t)>& rows,
                            std::vector<extended>& d, extended tol, extended crit, std::int32_t maxiter,
                            const std::function<void(std::int32_t)>& note = {});

// The factoring object of consensus analysis and the multiple core/periphery
// fit. Missing cells are skipped in the start vector only.
class tminres {
 public:
  bool oppsign = false;
  bool converged = false;
  extended crit = 0.0005L;
  extended mineigen = 1e-7L;
  std::int32_t it = 0;
  std::int32_t maxit = 1000;
  std::vector<std::string>* memo = nullptr;  // progress lines, when set

  explicit tminres(std::vector<std::string>* existingmemoobject = nullptr) : memo(existingmemoobject) {}
  void writememo(const std::string& s);
  // v sized to n = agree.nr and filled with the loadings, e their sum of
  // squares; false only when a vector could not be sized.
  bool execute(const tsmat& agree, tevec& v, extended& e);
};

// The first-generation form: c (at least n cells) receives the loadings, fit
// their sum of squares; crit below 1E-7 is raised to it. 0, or 1 when x is
// not at least n x n or c is too short.
smallint minresfit(const smatrix& x, evector& c, extended& fit, bool& flipped, extended tol, extended crit,
                   std::int32_t& iter, std::int32_t maxiter);

}  // namespace vt
