#pragma once
// Network > Centrality and Power > Closeness: closeness of every node of the
// first relation of a square dataset, dichotomized, by one of five methods.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class smatrix;

// The dialog's last answers, kept from program start to exit.
struct closenesssettings {
  std::string inputfn;
  std::string outputfn = "Closeness";
  std::int32_t method = 1;  // 1 Freeman .. 5 all trails
  double gradient = 1.0;    // method 2 only
};
closenesssettings& closenessoptions();

// The measures of one method from the n x n distances d (unreachable = n,
// diagonal ignored). result gets n x 2 (sym) or n x 4 columns with their
// labels, stats the colstats table; cin / cout the centralization(s) in
// percent (cout only without sym), missing when a denominator is 0.
//   1 Freeman: Farness F_i = sum_j d_ij, nCloseness = 100 (n - 1) / F_i; a
//     node that reaches nobody (F_i = n (n - 1)) gets missing in both
//     columns (symmetric data). 4 and 5: the same without that rule.
//   2 Reciprocal: sum over reachable pairs of (1 / d)^g, normalised by 100 / (n - 1).
//   3 Reversed: r = D - d + 1 (0 when unreachable), D the largest finite
//     distance; sums / (n - 1), normalised by 100 / D when D > 0.
// Centralizations: methods 1, 2, 4, 5 (2n - 3) sum(max c - c_i) / (n^2 - 3n + 2)
// over the normalised columns, missing nodes skipped; method 3 symmetric
// 100 sum(max C - C_i) / (n - 2) over Closeness, directed sum(max - x_i) / (n - 1)
// over the normalised columns. False when the table or its statistics
// cannot be had.
bool closenesscolumns(std::int32_t method, const matrix& d, bool sym, double gradient, smatrix& result, smatrix& stats,
                      extended& cin, extended& cout);

// Dialog, then the chosen method; Cancel ends the command.
void runcloseness();
// Dialog to settings; false on Cancel.
bool getclosenessparams(closenesssettings& s);
// One run on the current settings: log, result dataset; a failed load or
// save closes the log unseen.
void runfreemancloseness();
void runreciprocalcloseness();
void runreversedcloseness();
void runallpathscloseness();
void runalltrailscloseness();

void registerclosenesshandlers();

}  // namespace vt
