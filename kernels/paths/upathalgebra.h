#pragma once
// Shortest-path routines directly on square first-generation matrices and
// on the second-generation single matrix: geodesic distances by the
// Floyd-Warshall recurrence, step distances by breadth-first search, and a
// path algebra of two operators (strongest, cheapest and most probable
// paths). n is min(nr, nc); the matrix is changed in place. Each routine
// returns its status, 0 unless it says otherwise; none touches the shared
// status code.
//
// In the Floyd-Warshall forms a cell of 0 (below 1E-7 for singles) is "no
// path known"; a path's length is the sum of its cell values, so 0/1 data
// give step counts. The relaxation runs with the diagonal 0 (empty), so a
// cycle through j leaves its length in cell (j, j) until the final pass,
// which sets the diagonal to 0 again and counts (and, when filling, sets to
// n) the off-diagonal cells still empty.
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

class bmatrix;
class simatrix;
class smatrix;
class tsmatds;

// An operator of the path algebra: two values to one.
using pathoperator = extended (*)(extended, extended);
// The sum and the product, the mult operators of cheapest and most probable
// paths (rmax and rmin of core/general/ugeneral.h serve as the others).
extended pathsum(extended a, extended b);
extended pathproduct(extended a, extended b);

// Bytes: sums are formed at 32 bits. A result (a distance or the fill n)
// above 255 is not stored: the matrix is left as it was and 1 returned.
// The final pass always runs; disconnected is set when a cell was empty.
smallint bgeodistances(bmatrix& m, bool& disconnected);
// The final pass only with fill or countonly; count += the empty cells, set
// to n with fill unless countonly. A result above 32767 (or 255 for bytes)
// leaves the matrix as it was and returns 1.
smallint sigeodistances(simatrix& m, std::int32_t& count, bool fill, bool countonly);
smallint bgeodistcount(bmatrix& m, std::int32_t& count, bool fill, bool countonly);
// Singles, sums in double; the final pass always runs and fills with n.
smallint sgeodistances(smatrix& m, std::int32_t& count);
// The same through the matrix's virtual fget and fput; empty means exactly 0.
smallint sgeodistancesv(smatrix& m, std::int32_t& count);

// m(j, k) := min(m(j, k), m(j, i) + m(i, k)) in single precision for every
// i (outermost), j, k; absent ties must already hold a large value.
smallint minplusclosure(smatrix& m);

// For i = 1..n (outermost), j != i, k != i, j: m(j, k) := add(m(j, k),
// mult(m(i, k), m(j, i))), stored as singles; the diagonal stays.
smallint pathalgebra(smatrix& m, pathoperator add, pathoperator mult);
smallint pathalgebrav(smatrix& m, pathoperator add, pathoperator mult);  // through fget and fput
bool pathalgebrads(tsmatds& m, pathoperator add, pathoperator mult);

// d(i, j) := the number of steps from i to j over the cells of m equal to
// 1, n when j cannot be reached, through d's iput. d may be m itself.
// Cost: one breadth-first search per source over the ties packed once,
// O(n (n + ties)) after the O(n^2) packing. Returns 0; 1 when the work
// space cannot be had, and then nothing is done.
smallint stepdistances(const simatrix& m, simatrix& d);
// r(i, j) := the number of ties on an optimal path from i to j made of
// ties that are themselves optimal, n when there is none. A tie is optimal
// when it is present (0 < value < 1E37) and its value equals the optimal
// path value, so a pair that nothing joins gets n under every algebra. An
// absent cell (0 off the diagonal, or missing) takes no part in the
// closure: with add = rmin (cheapest paths) it costs without end, with the
// larger choice it counts 0. Returns false.
bool optimalpathlengths(const smatrix& m, simatrix& r, pathoperator add, pathoperator mult);

}  // namespace vt
