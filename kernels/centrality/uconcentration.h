#pragma once
// How concentrated a set of coreness scores is, and how well each core size
// fits them.
//
// ginicoefficient: 1 - sum over k of (X(k+1) - X(k)) (Y(k) + Y(k+1)), the
// Lorenz curve of the scores in ascending order by the trapezoid rule (X the
// share of nodes, Y the share of the total); 0 for equal scores, 1 - 1/n
// when one node holds everything. 1E38 when its work list cannot be had.
// heterogeneityindex: (sum p^2 - 1/n) / (1 - 1/n) with the shares p = s / T,
// 0 for n < 2. Scores summing to 0 give the missing value in both.
//
// concentrationscores: gini and het of s as given, then s sorted descending
// (order carried along when given) and normalised N = (s - s(n)) / (s(1) -
// s(n)) when the range exceeds 1E-7 (else a plain copy), and one row per
// core size k = 1..n-1 (the k highest scores) against the ideal indicator I
// (1 for the core): Diff = the mean of (1/k) sum_{i<=k} (N(i) - N(k+1)) and
// (1/(n-k)) sum_{i>k} (N(k) - N(i)); nDiff = sqrt(k) Diff; Corr the Pearson
// correlation of (s, I) (1E38 without variance); Ident = 2 sum N I / (sum
// N^2 + sum I^2). On return s holds N, in descending order. The table is
// titled "Concentration scores for different sizes of core" and labelled
// Diff, nDiff, Corr, Ident.
//
// concentrationwithdensities: the same rows on a sorted copy of s (s keeps
// its values; order, set to 1..n first, receives the nodes by rank)
// plus CoreDen and PerDen, the mean off-diagonal cell of x inside the core
// block and inside the periphery block (cells at or above 1E37 skipped, the
// missing value for an empty block), and DenDiff = CoreDen - PerDen
// (missing when either is).
//
// Cost O(n^2) time (n - 1 sizes, a pass over n each), O(n) beyond the
// table. A failed allocation returns its status (1) before anything is set.
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"

namespace vt {

extended ginicoefficient(const evector& s);
extended heterogeneityindex(const evector& s);
smallint concentrationscores(extended& gini, extended& het, smatrix& result, evector& s, dslvector* order);
smallint concentrationwithdensities(extended& gini, extended& het, smatrix& result, const smatrix& x, const evector& s,
                                    dslvector& order);

}  // namespace vt
