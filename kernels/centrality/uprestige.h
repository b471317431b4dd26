#pragma once
// An experimental prestige score per node: scores x such that each node's
// score agrees with the prestige of those who choose it, found by the
// downhill simplex from the column sums and two randomly perturbed restarts.
// With s = sqrt(sum x_i^2):
//   least squares: 99 when s < 0.0003; else (1 + #negative x_i) *
//     sum_i (s x_i - p_i)^2, p_i = sum_j |x_j / s| X(j, i);
//   correlation: negative entries set to 0 (s taken before), 2 - r with r
//     the Pearson correlation of x_c and sum_j x_j X(j, c) / s; 3 (the
//     worst value) when s < 0.0003 or r is undefined.
// Cost per evaluation O(n^2); three minimisations of at most maxit, maxit/2
// and maxit counted evaluations.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt {

struct prestigeresult {
  std::vector<double> score;    // x / |x| (x itself when |x| is 0)
  double fit = 0;               // the criterion at the final x
  double correlation = 0;       // of score_i and sum_j X(i, j) score_j; 1E38 when undefined
  std::int32_t iterations = 0;  // counted by the last minimisation
};

// X: n x n row-major (the diagonal is set to 1 in the copy used).
double prestigecriterion(const std::vector<double>& x, const std::vector<double>& X, std::int32_t n,
                         std::int32_t method);

// uniform: the generator of the perturbations, values in [0, 1).
prestigeresult prestigefit(std::vector<double> X, std::int32_t n, std::int32_t maxit, std::int32_t method,
                           const std::function<double()>& uniform);

}  // namespace vt
