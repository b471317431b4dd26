#pragma once
// The number of shortest paths between every ordered pair, from the matrix
// of geodesic distances: the service routine of the number-of-geodesics
// command.
#include "core/general/ucommon.h"

namespace vt {

class matrix;
class simatrix;

// g(i, j) := the number of geodesics from i to j, given d (n x n, d(i, i) =
// 0, 1 for adjacent pairs, unreachable pairs a value no neighbour reduces by
// one, such as n). g(i, j) = sum over the k != i with d(i, k) = 1 and
// d(k, j) = d(i, j) - 1 of g(k, j), and g(j, j) = 1: the counts of the
// step-by-step walk, built per target in increasing distance, so the time is
// n^3 whatever the number of geodesics. Counts are doubles (exact to 2^53)
// stored through fput: g should be a wide kind (extended, single, 32-bit);
// the 16-bit kind still stores 0 past 32,767. g must hold n x n cells.
// Returns 0: nothing here can fail.
smallint countgeodesics(matrix& g, const simatrix& d);

}  // namespace vt
