#pragma once
// The eleven descriptive statistics of the univariate commands, for a whole
// matrix, one column or every row, in the order "Minimum", "Mean",
// "Maximum", "Sum", "Std Dev", "Variance", "SSQ", "MCSSQ", "Euc Norm",
// "N of Obs", "Missing". Variance and standard deviation are the population
// forms (divided by N); values of 1E37 or more count as missing. In a square
// matrix the diagonal cells count only when diag is set.
//
// These are the second-generation tables ("Minimum" first); the
// first-generation ones of kernels/stats/ustats.h keep their own order.
#include <cstdint>

#include "core/vectors/utdvec.h"
#include "core/vectors/utstrvec.h"
#include "foundation/utunivariate.h"

namespace vt {

class tmat;
class tsmat;

constexpr std::int32_t nstatistics = 11;

// Sizes labels to 11 and sets the eleven labels.
bool statlabels(tstrvec& labels);
// The eleven values of r in table order.
void statisticsof(const tstatsrec& r, double out[nstatistics]);

// Row i of table := the statistics of data's row i; the data's row labels
// and the eleven column labels; the title "Descriptive Statistics" when the
// table has none. False when the table or its labels cannot be had.
bool descriptivestatstable(tsmat& table, const tmat& data, bool diag);
void matrixstats(const tmat& data, bool diag, tstatsrec& r);
void columnstats(const tmat& data, std::int32_t j, bool diag, tstatsrec& r);
// The statistics of all cells as an 11-element vector in table order.
bool matrixstatsvec(tdvec& v, const tmat& data, bool diag);

}  // namespace vt
