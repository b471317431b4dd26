#pragma once
// Relational contingency tables: the ties of a network cross-classified by
// the categories of the actors at their two ends, against the frequencies
// expected when ties fall independently of the categories, with Pearson's
// chi-square.
//
// Observed O (k1 x k2). Undirected (one attribute, symmetric data): each
// tie i > j with a value above 0 counted once, in both O(a, b) and O(b, a).
// Directed and binary: every ordered pair i != j with a value above 0 adds
// 1 to O(cat(i), colcat(j)); weighted adds the value.
// Expected, with T the number of ties (undirected: the lower triangle of O
// with its diagonal; else the total) and P = n(n - 1):
//   one attribute  E(a, a) = T n(a)(n(a) - 1) / P, E(a, b) = T n(a) n(b) / P
//                  (twice that in the undirected model);
//   two attributes E(a, b) = n(a) T m(b) / P.
// Chi-square: the sum of (O - E)^2 / E over the cells with E > 0 (the lower
// triangle in the undirected model). E does not change under permutation of
// the categories, so each permutation costs one O (n^2) and one chi-square.
#include <cstdint>
#include <vector>

namespace vt {

class lmatrix;

enum class rctmodel { undirected, directed, twoattribute, weighted };

struct rcttable {
  std::int32_t k1 = 0, k2 = 0;
  std::vector<double> cells;  // row-major k1 x k2
  double& at(std::int32_t a, std::int32_t b) { return cells[static_cast<std::size_t>((a - 1) * k2 + b - 1)]; }
  double at(std::int32_t a, std::int32_t b) const { return cells[static_cast<std::size_t>((a - 1) * k2 + b - 1)]; }
};

// rowcat, colcat: 0-based actor -> code 1..k1 (1..k2); colcat = rowcat for
// one attribute. perm maps actor i to the actor whose category it takes
// (nullptr for none), and colperm likewise for the columns.
void rctobserved(const lmatrix& net, const std::vector<std::int32_t>& rowcat, const std::vector<std::int32_t>& colcat,
                 const std::int32_t* rowperm, const std::int32_t* colperm, rctmodel model, rcttable& o);
double rcttotal(const rcttable& o, rctmodel model);
// rowsize, colsize: the category sizes (index 1..k); n the actors.
void rctexpected(double t, std::int32_t n, const std::vector<std::int64_t>& rowsize,
                 const std::vector<std::int64_t>& colsize, rctmodel model, rcttable& e);
double rctchisquare(const rcttable& o, const rcttable& e, rctmodel model);

}  // namespace vt
