#pragma once
// The leading singular triple and the principal eigenvector by power
// iteration, from all-ones start vectors, tolerance 0.0003 on every
// component, norm threshold 1e-7.
#include <cstdint>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

namespace vt {

// Alternating steps v := X'u / |X'u|, u := Xv / |Xv| until no component of
// either moves by more than 0.0003 or maxiter iterations ran; sigma = |Xv|
// of the last step, 0 when that norm is 1e-7 or less. u (r cells) and v (c
// cells) are sized here. iterations = maxiter tells the caller the limit was
// reached.
void iterativesvd(const smatrix& x, svector& u, svector& v, std::int32_t maxiter, std::int32_t& iterations,
                  float& sigma);

// x := Xx / |Xx| until no component moves by more than 0.0003; lambda = |Xx|
// (never negative; 0 when 1e-7 or less). vec (sized to n when shorter)
// receives x. 1 when lambda is 0 or the limit was reached (iterations =
// maxiter), else 0. A matrix that is not square is refused (1, nothing
// computed).
smallint powereigenvector(const smatrix& x, evector& vec, extended& lambda, std::int32_t maxiter,
                          std::int32_t& iterations);

}  // namespace vt
