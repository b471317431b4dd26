#pragma once
// Row and column scores of a two-mode matrix from its singular value
// decomposition X = U diag(w) V': the SVD's own scalings (principal
// coordinates, loadings, principal axes), correspondence analysis (the table
// as proportions standardised by its row and column masses, and its five
// scalings), the sign rules that make the scores comparable from run to run,
// and the fit of the matrix rebuilt from the first factors. The
// decomposition itself is usvd.h; the commands print and save.
//
// Sources: Theory and Applications of Correspondence Analysis (Academic
// Press, 1984), ch. 4 (masses, standardised residuals, principal and standard
// coordinates); "Interpoint distance comparisons in correspondence
// analysis", J. Marketing Research 23 (1986) 271-280 (CGS scaling); "The
// biplot graphic display of matrices with application to principal component
// analysis", Biometrika 58 (1971) 453-467 (SVD scalings).
// Cost, for an nr x nc matrix and k factors: standardising O(nr nc),
// scaling O((nr + nc) k), the fit O(nr nc k) time and O(k) memory beyond the
// rebuilt matrix.
// Failures: the fit returns false when the running progress monitor asks to
// stop; nothing here shows a box or writes a log.
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class evector;
class smatrix;

// Correspondence analysis's standardisation in place: x := the proportions
// p_ij = x_ij / total, r and c := the row and column masses (sums of p),
// then x := (p - r_i c_j) / sqrt(r_i c_j), or p / sqrt(r_i c_j) when the
// trivial factor is kept. A mass within 1E-7 of 0 becomes 0.001 before the
// cells are standardised (its rows or columns, 1-based, are listed in
// zerorows and zerocols for the caller to report).
void correspondencestandardise(smatrix& x, extended total, bool keeptrivial, evector& r, evector& c,
                               std::vector<std::int32_t>& zerorows, std::vector<std::int32_t>& zerocols);

// The first k columns of the row scores u and column scores v scaled by the
// method. SVD (correspondence false): 1 times w_f (principal coordinates), 2
// times sqrt(w_f) (loadings), else as they are (principal axes).
// Correspondence, each divided by the root of its mass: 1 and 4 times w_f
// (principal coordinates; CGS, whose w the caller has transformed), 2 times
// sqrt(w_f) (weighted optimal scores), 3 alone (optimal scores), else as
// they are.
void scaletwomodescores(smatrix& u, smatrix& v, const evector& w, std::int32_t k, bool correspondence,
                        std::int32_t method, const evector& rowmass, const evector& colmass);

// The first k columns of m negated.
void negatecolumns(smatrix& m, std::int32_t k);
// (a) a matrix whose first column is negative in every row is negated; (b)
// for a square input, V is negated when its first column differs from U's
// only in sign.
void svdsignrules(smatrix& u, smatrix& v, std::int32_t k);

// The fit of the rank-r reconstructions, r = 1..k, of the cells x(i, j):
// t_r = sqrt(e_ij) * sum over s <= r of w_s U_is V_js + b_ij, where without
// masses e = 1 and b = 0 (the SVD), and with row masses r and column masses
// c e = r_i c_j and b = e unless the trivial factor is kept (b = 0). Per
// rank: the squared Pearson correlation of x with t_r (one-pass sums, rows
// outer, columns inner; 1 when either side is constant) and the chi-square
// sum of (x - K)^2 / K over the cells with K = total * t_r above 1e-7.
// The rank sums are running sums over s in the same order for every cell.
// recon (nr x nc) receives total * t_k. Cost O(nr nc k) time, O(k) memory
// beyond recon. False when the current progress monitor asked to stop
// (reported every row).
struct rankfit {
  extended rsquare = 0;
  extended chisquare = 0;
};
bool reconstructionfit(const smatrix& x, const smatrix& u, const smatrix& v, const evector& w, std::int32_t k,
                       const evector* rowmass, const evector* colmass, bool keeptrivial, extended total, smatrix& recon,
                       std::vector<rankfit>& fits);

}  // namespace vt
