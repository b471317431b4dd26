#pragma once
// Data > Random > Matrix w/ fixed marginals and Matrix w/ fixed column
// marginals: stacks of random binary matrices whose margins follow an
// observed matrix or given column sums.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class timat;
class tmat;
class tivec;

// ---- the marginals of an observed matrix ---------------------------------

struct fixedmarginalssettings {
  std::string inputfn, outputfn = "Narvo";
  std::string nmat = "1000";  // as typed
};

std::string fixedmarginalsoutputname(const std::string& input);  // input without extension + "-Narvo"
// The side outputs: output + "-2-mode_Expected", "-Negative", "-Positive".
std::string fixedmarginalsexpectedname(const std::string& output);
std::string fixedmarginalsnegativename(const std::string& output);
std::string fixedmarginalspositivename(const std::string& output);

// One random binary matrix with row sums r and column sums c (1-based, entry
// 0 unused) into x (nr x nc, cleared first), by a greedy fill and one pass
// of swaps. Greedy fill: rows in the shuffled row order each place their
// ones, one at a time, in the column of largest remaining deficit (first in
// the shuffled column order on ties) among the columns still 0 in that row;
// a row with no such column stops short. Both orders are shuffled again,
// then for every pair of rows k < i the first column a (shuffled order) with
// x(i,a) = 1, x(k,a) = 0 and the first b with x(i,b) = 0, x(k,b) = 1 swap
// their ones, which keeps every margin. Not a uniform sampler of the
// matrices with these margins. Draws from the runtime generator.
// Cost O(nr * sum(r) * nc + nr^2 * nc).
void fixedmarginsmatrix(timat& x, const std::vector<std::int32_t>& r, const std::vector<std::int32_t>& c,
                        tivec& roworder, tivec& colorder);
// g := the column co-occurrences of x for pairs i > j (rows holding a 1 in
// both, a cell of exactly 1 as stored), nc x nc flattened by rows, 0-based;
// the rest 0.
void columncooccurrences(const tmat& x, std::vector<std::int32_t>& g);
// Log, the random stack, the expected values and the two comparison
// datasets; true when all were saved.
bool runfixedmarginals(const fixedmarginalssettings& s);

// ---- given column marginals ----------------------------------------------

struct fixedcolumnmarginalssettings {
  std::string outputfn = "colmatrices";
  std::string inputfn;  // the marginals: numbers or a dataset reference
  std::string nmats = "1", nrows = "1";
};

// One row of x: cell (i, k) is 1 when a uniform draw is below c[k] / rows,
// drawn again until the row holds five ones or more.
void fixedcolumnrow(timat& x, std::int32_t i, const std::vector<std::int32_t>& c, std::int32_t rows);
bool runfixedcolumnmarginals(const fixedcolumnmarginalssettings& s);

}  // namespace vt
