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
class tsparsemat;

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

// The same algorithm on the stored entries of a sparse matrix: rows of
// (column, value) entries, a product kept only above 1E-6, pruned entries
// removed. Expansion walks each row's entries and the rows they name, so a
// round costs the multiplications that meet stored entries, not n^3.
class tMCLsparse {
 public:
  struct entry {
    std::int32_t col = 0;
    float val = 0;
  };
  std::int32_t n = 0;
  std::int32_t it = 0;
  std::int32_t maxit = 100;
  double residual = 0;
  double maxresidual = 0.001;
  double pgamma = 2;
  double loopgain = 1;
  double pruningthreshhold = 0.001;
  std::vector<std::vector<entry>> rows;  // row i at rows[i - 1], in stored order

  // Runs on the stored entries of m's first n = min(nr, nc) rows and
  // columns; m then holds the final matrix.
  void run(tsparsemat& m);
  bool converged() const { return residual <= maxresidual; }
  // part[i - 1] := the column of row i's first stored entry, 0 for an
  // empty row; crowded gets the entry count of each row, in order, that
  // holds two or more.
  void getpart(std::vector<std::int32_t>& part, std::vector<std::int32_t>& crowded) const;

  void preparediagonal();
  void makerowstochastic();
  void expand();
  void prune();
  void getresidual();
  void inflate();

 private:
  void runloop();
};

}  // namespace vt
