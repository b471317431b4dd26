#pragma once
// Exploratory factor analysis of p variables: the correlations of
// standardised raw data, factors by principal components (the eigenvectors
// of R scaled by the roots of their eigenvalues) or by minimum residuals
// (one factor at a time by the MINRES iteration of uminres.h, each taken out
// of R's off-diagonal cells before the next), the regression coefficients
// that give factor scores, and the scores. Rotation is varimax in
// umatroutines.h; the command prints and saves.
//
// Sources: "Factor analysis by minimizing residuals (minres)", Psychometrika
// 31 (1966) 351-368; Modern Factor Analysis (University of Chicago Press, 3rd
// ed., 1976), ch. 8 and 16 (principal factors,
// regression estimates of factor scores).
// Cost, for n cases: correlations O(n p^2); principal components O(p^3);
// minimum residuals O(iterations p^2) a factor; coefficients O(p^3) (a
// generalised inverse) or O(p k); scores O(n p k). Memory O(p^2 + n p).
// Failures: false or a negative count, with the cause for the command to
// show; nothing here shows a box or writes a log.
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class evector;
class smatrix;

// x (cases by variables) := its columns standardised (missing cells kept);
// r (p x p) := their correlations (by pairs of present cells when any cell
// is missing, else the mean of products). novariance receives the
// variables (1-based) whose standard deviation is below 1E-7: then nothing
// is changed and the result is false. False too when the statistics fail.
bool standardizedcorrelations(smatrix& x, smatrix& r, std::vector<std::int32_t>& novariance);

// Principal components of l (a copy of R): the loadings in l's columns
// (each eigenvector times the root of its eigenvalue), the eigenvalues in e
// (those not positive set to 0). The count of positive eigenvalues, or -1
// when the decomposition failed.
std::int32_t principalfactors(smatrix& l, evector& e);

// Why minimum residuals stopped before the factors asked for.
enum class minresend { asked, small, flipped, notconverged };

// At most factors factors of r (p x p) by minimum residuals: each one's
// loadings into the next column of l and its sum of squares into e (the
// rest of e 0). A factor whose fit is below 1E-7 or below mineigen ends the
// run with its loadings in l but not counted (end small); an iteration that
// converges to the opposite sign (flipped) or reaches maxit (notconverged)
// ends it before its loadings are stored. The count extracted, or -1 when
// the work space could not be had.
std::int32_t minresfactors(const smatrix& r, std::int32_t factors, extended tol, std::int32_t maxit, extended mineigen,
                           smatrix& l, evector& e, minresend& end);

// The factor score coefficients c (p x cols) of the first kept loadings of
// l: l_ij / e_j when unrotatedprincipal (the components are orthogonal),
// else R^+ l (R's generalised inverse); columns past kept are 0 in the
// first form. False when the inverse failed.
bool factorscorecoefficients(const smatrix& r, const smatrix& l, const evector& e, std::int32_t kept, std::int32_t cols,
                             bool unrotatedprincipal, smatrix& c);

// Scores sc of the standardised cases z from the coefficients c: a case
// with a missing value scores missing on every factor.
void factorscores(const smatrix& z, const smatrix& c, smatrix& sc);

}  // namespace vt
