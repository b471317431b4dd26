#pragma once
// The two-operand cell rule and the pairwise symmetrizer built on it, shared
// by the Symmetrize transformation and the centrality commands.
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

// code 1 max, 2 min, 3 mean, 4 sum, 5 |b - a|, 6 a * b, 7 b / a (1E37 when
// a is 0 or the quotient is 1E37 or more in size), 8 a, 9 b, 10 a < b, 11 a <= b, 12 a == b exactly, 13 a > b,
// 14 a >= b, 15 |a - b| >= 0.0003 (the comparisons give 1 or 0). Codes 8 and
// 9 return their operand even when it is missing; every other code gives
// 1E38 when an operand is from 1E37 up. An unknown code throws
// efailure "ERROR in ARITH1: <code>".
extended arith1(std::int32_t code, extended a, extended b);
// True for the codes arith1 knows.
inline bool arith1code(std::int32_t code) { return code >= 1 && code <= 15; }

// Symmetrizes a square matrix in place, pair by pair (j < l, a = X(l, j)
// below the diagonal, b = X(j, l) above it): both present, both cells take
// arith1(code, a, b); one missing, rule 1 writes the smaller, rule 2 the
// larger of the two into both, any other rule leaves them. The diagonal is
// untouched; a result from 1E37 up is stored as 1E38, so that it stays
// missing in single precision. sameprop = pairs differing by less than 0.0003 over the pairs
// with both values; reciprocity = pairs with both values positive over pairs
// with either positive; each 1E38 when its count is 0.
void symmetrizebyop(smatrix& x, extended& sameprop, extended& reciprocity, std::int32_t missingrule, std::int32_t code);

}  // namespace vt
