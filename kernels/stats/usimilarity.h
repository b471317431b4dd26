#pragma once
// Similarity of two profile vectors and the matrices built from them: among
// the rows, columns or levels of a matrix, among the nodes of a network by
// their ties (profile similarities with a diagonal treatment), and the two
// row agreements of the consensus model.
//
// A similarityfunction compares two extended vectors of equal length (the
// first one's n governs) over the valid positions, those where both values
// are below 1E37; it writes 1E38 and returns false where the measure is
// undefined, else returns true (the result differs from 1E38). Callers
// store the result whatever the truth value, so an undefined similarity
// shows as a missing cell.
//
// The measures (code, log name):
//   1 CORRELATION         Pearson r, means first and then the centred sums;
//                         0 when exactly one centred sum of squares is below
//                         1E-7, 1 when both are (a constant profile matches
//                         only a constant one)
//   2 COVARIANCE          centred cross-product / k (population form)
//   3 CROSS-PRODUCTS      sum x y; 0 without a valid pair
//   4 MATCHES             share of valid positions with x = y exactly
//   5 JACCARD             #(x > 0 and y > 0) / #(x > 0 or y > 0)
//   6 AVG CROSS-PRODUCTS  sum x y / valid positions
//   7 HAMMING-SIM         count of x = y (never missing)
//   8 IDENTITY            2 sum x y / sum (x^2 + y^2)
//   9 COHENS KAPPA        ((a + d) - E) / (N - E) of the 2 x 2 table of
//                         positive / not positive, E = ((a+b)(a+c) + (c+d)(b+d)) / N
//  10 VALUED JACCARD      sum min / sum max (in double)
// and, for the profile analyses only, simeuclidean (sqrt sum (x - y)^2
// scaled by n / valid) and simoverlaps (#(x > 0 and y > 0) / valid).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/vectors/utevec.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"

namespace vt {

using similarityfunction = bool (*)(const tevec& x, const tevec& y, extended& result);

bool simcorrelation(const tevec& x, const tevec& y, extended& result);
bool simcovariance(const tevec& x, const tevec& y, extended& result);
bool simcrossproducts(const tevec& x, const tevec& y, extended& result);
bool simmatches(const tevec& x, const tevec& y, extended& result);
bool simjaccard(const tevec& x, const tevec& y, extended& result);
bool simavgcrossproducts(const tevec& x, const tevec& y, extended& result);
bool simhamming(const tevec& x, const tevec& y, extended& result);
bool simidentity(const tevec& x, const tevec& y, extended& result);
bool simkappa(const tevec& x, const tevec& y, extended& result);
bool simvaluedjaccard(const tevec& x, const tevec& y, extended& result);
bool simeuclidean(const tevec& x, const tevec& y, extended& result);
bool simoverlaps(const tevec& x, const tevec& y, extended& result);

constexpr smallint similaritymeasurecount = 10;
// The function of a measure code 1..10; nullptr for any other code.
similarityfunction similaritymeasure(std::int32_t code);
// The log name of a measure code; any other code leaves name unchanged.
void similaritymeasurename(std::int32_t code, std::string& name);
// The dialog's item text of a measure code ("" for any other code).
std::string similaritymeasureitem(std::int32_t code);

// Dimension codes: 1 columns, 2 rows, 3 matrices (levels).
constexpr std::int32_t simcolumns = 1, simrows = 2, simmatrices = 3;
// "c..." 1, "r..." 2, "l..." or "m..." 3 (letter case ignored), else 0.
std::int32_t parsesimilaritydimension(const std::string& text);
// "COLUMNS", "ROWS", "MATRICES"; any other code leaves name unchanged.
void similaritydimensionname(std::int32_t code, std::string& name);

// result (r x r) := f(row i, row k) for every pair, the diagonal included;
// unless diagvalid, cell (i, i) of row i is left out of row i's profile.
// The result is sized here when it is not r x r (labels are the caller's).
// False for no function or when a work vector failed.
bool rowsimilarities(const tsmat& data, tsmat& result, similarityfunction f, bool diagvalid);
// The same among the columns (c x c).
bool columnsimilarities(const tsmat& data, tsmat& result, similarityfunction f, bool diagvalid);

// n m / ((n - 1) m + 1) with m the mean of the valid cells strictly below the
// diagonal of a square similarity matrix of n rows; 1E38 when undefined.
extended cronbachalpha(const tsmat& sim);

// ---- profile similarities ----------------------------------------------------

// Diagonal treatments: how the cells of the pair itself enter the profiles
// of nodes i and j.
//   1 Ignore                       positions i and j left out
//   2 Retain1 (single count)       rows whole; columns without i and j
//   3 Retain2 (double count)       rows and columns whole
//   4 Reciprocal1 (single count)   rows with the reciprocal exchange
//                                  (X(i,i) meets X(j,j), X(i,j) meets X(j,i));
//                                  columns without i and j
//   5 Reciprocal2 (double count)   rows and columns with the exchange
//   6 Retain                       as 2
//   7 Reciprocal                   as 4
// The column part is added with include-transpose, and always for 3 and 5.
void diagonalmethodname(std::int32_t code, std::string& name);

// Every level of data turned in place into path distances (cells are tie
// lengths, 0 or less no tie); an unreachable pair becomes n, the diagonal 0.
void profilegeodesics(tsmat3& data, std::int32_t level);

// result (n x n, n the smaller of data's row and column counts) :=
// f(profile of i, profile of j) over all levels of data, i always first.
// With usegeodesics the levels of data are first replaced by their
// distances. A treatment code outside 1..7 builds no profile: f then sees
// two zero vectors of full capacity. False for no function, an empty input
// or a failed allocation.
// The measures of this file run through a kernel specialised for each, so a
// pair costs no call through the pointer.
bool profilesimilaritymatrix(tsmat& result, tsmat3& data, similarityfunction f, bool includetranspose,
                             bool usegeodesics, std::int32_t method);

// Chance-corrected share of matching answers among the rows of data (values
// matching within 0.0003): (L a / b - 1) / (L - 1) with a matches among b
// common answered items; a / b when L is 1E37 or more; 1E38 when b is 0.
// The diagonal is 1. result is sized r x r when it holds no cells.
bool matchesamongrows(tsmat& result, const tsmat& data, float alternatives);
// Correlation (or, without wantcorrelation, the covariance SP / ((k - 1) q)
// with q = p (1 - p), SP / (k - 1) when q is 0) between the rows of data over
// their common valid items; 1E38 with fewer than two common items or a
// constant row. The diagonal is 1.
bool rowcorrelations(tsmat& result, const tsmat& data, bool wantcorrelation, extended p);

}  // namespace vt
