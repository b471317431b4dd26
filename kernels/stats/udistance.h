#pragma once
// Distances between two first-generation extended vectors and the matrices
// of them among the rows or columns of a matrix.
//
// A distancefunction returns TRUE WHEN THE RESULT IS MISSING (1E38), the
// opposite sense of a similarityfunction (kernels/stats/usimilarity.h). Valid
// positions are those where both values are below 1E37; n is the first
// vector's length, v the number of valid positions.
//   euclidean            sqrt(sum (x - y)^2) n / v
//   manhattan            sum |x - y| n / v
//   normed SSD           sum (x - y)^2 / (sum x^2 sum y^2)
//   matches              #(x = y) / v; non-matches 1 minus it
//   positive matches     among the p positions with x > 0 or y > 0, the share
//                        with |x - y| < 1E-7; positive non-matches (the
//                        Jaccard distance) 1 minus it
//   hamming              #(x != y), never missing
//   correlation          Pearson r with the rules of simcorrelation
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/firstgen/uvector.h"

namespace vt {

using distancefunction = bool (*)(const evector& x, const evector& y, extended& result);

bool evectoreuclidean(const evector& x, const evector& y, extended& result);
bool evectormanhattan(const evector& x, const evector& y, extended& result);
bool evectornormedssd(const evector& x, const evector& y, extended& result);
bool evectormatches(const evector& x, const evector& y, extended& result);
bool evectornonmatches(const evector& x, const evector& y, extended& result);
bool evectorpositivematches(const evector& x, const evector& y, extended& result);
bool evectorpositivenonmatches(const evector& x, const evector& y, extended& result);
bool evectorhamming(const evector& x, const evector& y, extended& result);
bool evectorcorrelation(const evector& x, const evector& y, extended& result);

// Measure codes of the dissimilarity commands: 1 Euclidean, 2 Manhattan,
// 3 normed SSD, 4 non-matches, 5 positive non-matches, 6 Hamming.
constexpr std::int32_t dissimilaritymeasurecount = 6;
distancefunction dissimilaritymeasure(std::int32_t code);  // nullptr outside 1..6
// The log name after "Measure:" ("" outside 1..6).
std::string dissimilaritymeasurename(std::int32_t code);

// result (r x r, labels from data's row labels) := the distance between rows
// i and j over the columns, positions i and j left out unless diagvalid or
// the matrix is not square. False for an unknown code or a failed
// allocation.
bool rowdissimilarities(const tsmat& data, tsmat& result, std::int32_t measure, bool diagvalid);
// The same among the columns (c x c, column labels).
bool columndissimilarities(const tsmat& data, tsmat& result, std::int32_t measure, bool diagvalid);

}  // namespace vt
