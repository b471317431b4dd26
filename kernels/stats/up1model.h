#pragma once
// The P1 model of a directed 0/1 network ("An exponential family of
// probability distributions for directed graphs", Journal of the American
// Statistical Association 76, 1981): every
// ordered dyad (i, j) is held as a 2 x 2 table over the states of x(i, j) and
// x(j, i), fitted to the observed states by iterative proportional fitting
// over the margins that carry the model's sufficient statistics (the dyad
// totals, the out- and in-degrees and the counts of the dyad states). The
// parameters come from the fitted table by least squares on its log odds:
// alpha (expansiveness) and beta (popularity) per actor, summing to 0 over
// the actors that have one, theta (choice) and rho (reciprocity).
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

namespace sys {
class progressmonitor;
}
struct olsnormalsums;

// n x n dyads of 2 x 2 cells, single precision; k = x(i, j), l = x(j, i).
struct p1table {
  std::int32_t n = 0;
  std::vector<float> v;
  void reset(std::int32_t actors) {
    n = actors;
    v.assign(static_cast<std::size_t>(actors) * static_cast<std::size_t>(actors) * 4, 0.0F);
  }
  float& at(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) {
    return v[((static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)) * 2 +
              static_cast<std::size_t>(k)) *
                 2 +
             static_cast<std::size_t>(l)];
  }
  float at(std::int32_t i, std::int32_t j, std::int32_t k, std::int32_t l) const {
    return const_cast<p1table*>(this)->at(i, j, k, l);
  }
};

inline constexpr float p1tolerance = 1E-5F;
inline constexpr std::int32_t p1maxcycles = 100;
inline constexpr double p1empty = 1E-7;  // cells at or below count as empty

enum class p1status { ok, toomanyvalues, stopped, lastactor, regression };

struct p1fitresult {
  std::int32_t levels = 1;  // the largest x + 1
  std::int32_t cycles = 0;
  bool converged = false;
  double gsquare = 0;
};
// x: n x n row-major cell values (the diagonal is not read). A value above
// 1 gives toomanyvalues; a stop request of progress, stopped.
p1status p1fit(const std::vector<std::int32_t>& x, std::int32_t n, p1table& y, p1table& f, p1fitresult& r,
               sys::progressmonitor* progress);

// The regression rows of the fitted table (actors 0-based): the response
// and the actors named in the alpha and beta columns; actor n - 1 stands for
// minus every other actor's column. mutual 0 or 1, tie 1 or 2.
struct p1row {
  double y = 0;
  std::int32_t alpha[2] = {-1, -1}, beta[2] = {-1, -1};
  std::int32_t mutual = 0, tie = 0;
};
struct p1design {
  std::vector<p1row> rows;
  std::vector<std::int32_t> alphacol, betacol;      // per actor: kept column (0-based) or -1
  std::vector<std::int32_t> alphaactor, betaactor;  // per kept column: its actor
  std::int32_t columns = 0;                         // kept alpha + kept beta + 2
  std::vector<std::int32_t> outdegree, indegree;
};
// lastactor when actor n - 1 lacks a usable out- or in-degree.
p1status p1builddesign(const std::vector<std::int32_t>& x, std::int32_t n, const p1table& f, p1design& d);
// One row over the kept columns (mutual, then tie, last).
void p1denserow(const p1design& d, const p1row& r, std::vector<float>& out);
// X'X and X'y summed row by row; a row that names no last actor adds only
// its at most six non-zero entries.
void p1normalsums(const p1design& d, olsnormalsums& s);

struct p1parametervalues {
  std::vector<extended> alpha, beta;  // missingvalue for actors without one
  extended theta = 0, rho = 0;
  std::int64_t df = 0;
};
p1status p1parameters(const std::vector<std::int32_t>& x, std::int32_t n, const p1table& f, p1parametervalues& p);

}  // namespace vt
