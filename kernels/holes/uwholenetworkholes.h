#pragma once
// Burt's structural holes over a whole network: every node's proportional
// and marginal tie strengths are taken over all its ties, so an alter's ties
// outside ego's network count. Pairs are undirected and valued, s(i, j) =
// z(i, j) + z(j, i), with missing cells (1E37 and above) counted as no tie.
//
// P(i, j) = s(i, j) / S_i (S_i > 0) and M(i, j) = s(i, j) / X_i (X_i the
// row maximum, start 0, when positive); d_i counts j with s(i, j) > 0. For
// each tied pair (P(i, j) > 0):
//   redundancy  R(i, j) = sum_{k != i, j} P(i, k) M(j, k)
//   indirect    I(i, j) = sum_{k != i, j} P(i, k) P(k, j)
//   constraint  C(i, j) = (P(i, j) + I(i, j))^2
// Effective size E_i = sum_j (1 - R(i, j)), efficiency E_i / d_i (0 without
// ties), constraint sum_j C(i, j), hierarchy sum r ln r / (d_i ln d_i) over
// r = d_i C(i, j) / constraint_i > 0.0003 when d_i > 1 and the constraint is
// positive, 1 when d_i = 1, missing otherwise (Structural Holes, Harvard
// University Press, 1992).
//
// The sums over k run over i's non-zero entries only, in ascending order,
// which leaves out only zero terms: the results are those of the full sums,
// at O(n^2 + sum d_i^2) in place of O(n^3): one pass over the cells, then
// the sums. P and M are kept by rows of tied pairs (the pattern of s is
// symmetric) as packed arcs, so a run needs no n x n memory of its own and
// the input may come a row at a time; the dense p and m are filled only
// when densepm is set. No Qt.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/matrices/utsmat.h"
#include "kernels/graphs/ugraphsearch.h"

namespace vt {

class wholenetworkholes {
 public:
  std::int32_t n = 0;
  bool densepm = true;                                                        // fill p and m (else they stay empty)
  tsmat p, m;                                                                 // n x n single precision
  std::vector<std::int32_t> degree;                                           // 1..n
  std::vector<double> effsize, efficiency, constraint, hierarchy, indirects;  // 1..n

  // P, M and the degrees from the square z (its missing cells read as 0).
  // False when the memory cannot be had.
  bool build(const tsmat& z);
  // The same from the rows of a square matrix of the given order, nextrow
  // giving rows 1..nodes in turn (nodes cells each), or null when it cannot
  // (the build then stops and returns false).
  bool build(std::int32_t nodes, const std::function<const float*()>& nextrow);
  // r (n x n, zero-filled) := R on tied pairs; effective size and efficiency.
  bool redundancy(tsmat& r);
  // c (n x n, zero-filled) := C on tied pairs; constraint, hierarchy, indirects.
  bool constrain(tsmat& c);
  // Row i of R (or of C) into the n cells at row, zero off the tied pairs,
  // with node i's measures of that step: what redundancy (constrain) does
  // for one row, so a command can save each row as it comes.
  void redundancyrow(std::int32_t i, float* row);
  void constraintrow(std::int32_t i, float* row);
  // The arrays sized to n with their values for a node without ties (a run
  // stopped before build keeps them).
  void prepare(std::int32_t nodes);
  bool built() const { return built_; }

 private:
  // Row i's pairs with s(i, k) != 0 as arcs i -> k, k ascending, each with
  // P(i, k), M(i, k) and P(k, i) (from row k).
  struct shares {
    float p, m, pback;
  };
  valuedarcs<shares> ties_;
  bool built_ = false;

  // Row j's entry at column k (0 when untied) of field f, for k ascending
  // from the cursor at on (an arc of row j, up to its end e).
  float ahead(std::int32_t& at, std::int32_t e, std::int32_t k, float shares::*f) const;
};

}  // namespace vt
