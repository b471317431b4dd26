#pragma once
// The Markov cluster algorithm on a dense square matrix: the matrix made
// row-stochastic, then expansion (squaring) and inflation (entries raised to
// pgamma, small ones pruned, rows rescaled) alternate until the largest row
// residual (largest entry minus the sum of squares) is at most maxresidual
// or maxit rounds have run. Each row's cluster is its first column with a
// positive entry.
//
// Cost: one n x n product per round, O(n^3), blocked so a tile of the
// right factor stays in cache.
#include <cstdint>
#include <vector>

namespace vt {

class tsmat;

class tMCL {
 public:
  std::int32_t n = 0;
  std::int32_t it = 0;
  std::int32_t maxit = 100;
  double residual = 0;
  double maxresidual = 0.001;
  double pgamma = 2;
  double loopgain = 1;
  double pruningthreshhold = 0.001;
  std::vector<float> a;  // n x n, rows back to back

  // Runs on m's first n = min(nr, nc) rows and columns in place.
  void run(tsmat& m);
  // Whether the last run stopped at the residual rather than at maxit.
  bool converged() const { return residual <= maxresidual; }
  // part[i - 1] := the first column j with a(i, j) > 0; rows without one
  // keep their value.
  void getpart(std::vector<std::int32_t>& part) const;

  void preparediagonal();
  void makerowstochastic();
  void expand();
  void prune();
  void getresidual();
  void inflate();

 private:
  float& at(std::int32_t i, std::int32_t j) {
    return a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)];
  }
  float at(std::int32_t i, std::int32_t j) const {
    return a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)];
  }
  void runloop();
};

}  // namespace vt
