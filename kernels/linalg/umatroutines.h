#pragma once
// Matrix routines that several commands share: a block file copy, the
// lookup of a name in the matrix algebra function table, products that skip
// zero cells, varimax and quartimax rotation, the orthogonal Procrustes fit,
// and Bonacich's power (beta centrality) through the inverse of I - beta A
// and through a truncated power series.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"

namespace vt::sys {
class progressmonitor;
}

namespace vt {

// The position 1..72 of name in the function table of the matrix algebra
// language, searched from the end (so the later of two matching entries
// wins); 0 when none matches.
std::int32_t algebrafunctionindex(const std::string& name);
// a (r x n) := a x b (n x m) over the nonzero cells of each row of a.
void sparserowproduct(smatrix& a, const smatrix& b);
// c := a x b with a's row labels and b's column labels; 2 (c untouched)
// when a.nc differs from b.nr: the caller says "ERROR: Matrices not
// conformable.".
smallint matrixproduct(smatrix& c, const smatrix& a, const smatrix& b);
// Orthogonal rotation of the first min(k, nc) columns of the loadings l,
// with Kaiser normalisation (rows of zero norm are left as they are):
// varimax for mode 1, quartimax otherwise. At most varimaxsweeps sweeps.
constexpr std::int32_t varimaxsweeps = 1000;
smallint varimax(smatrix& l, std::int32_t k, std::int32_t mode);
// The rotation t = U V^T of the decomposition of a^T b that brings a (n x
// a) closest to b (n x b, b <= a), fitted := a t, and fit := 1 - S1 / S0,
// the proportional reduction in squared error (unchanged when S0 is 0).
// False when the sizes do not fit (b with other rows than a, no columns),
// an allocation fails or the decomposition does not converge.
bool procrustes(tsmat& fitted, tsmat& t, const tsmat& b, const tsmat& a, double& fit);
// Out-scores (I - beta A)^-1 A 1 of the n x n matrix a (overwritten by I -
// beta A) into out (n x 1): solved in double cells (Cholesky or L D L^T
// when symmetric, else LU) when I - beta A is invertible beyond n double
// roundings, so a beta just short of the critical one gives its large
// scores; else (beta at the reciprocal of an eigenvalue, up to rounding)
// through the decomposition, its singular values at or below n times the
// single-precision rounding of the largest left out.
// The lines "Computing matrix inverse." and "Inverse completed." go to
// progress. False when an allocation or the decomposition failed.
bool bonacichinverse(tsmat& out, tsmat& a, sys::progressmonitor* progress, double beta);
// Out-scores M r and in-scores M^T c, r and c the row and column sums of a.
bool bonacichinverseboth(tsvec& outscores, tsvec& inscores, tsmat& a, double beta, sys::progressmonitor* progress);
// out := sum over t = 0..steps of beta^t A^(t+1) 1, in double precision;
// "Calculating matrix power t" per step, the gauge from 0 to steps.
// False when a is not square or out cannot be allocated.
bool bonacichseries(tsmat& out, const tsmat& a, std::int32_t steps, double beta, sys::progressmonitor* progress);

}  // namespace vt
