#pragma once
// Blockmodel summaries of a network matrix: rows and columns grouped by a
// partition, each block summarised by the mean of its counted cells.
//
// blockimage: one partition for rows and columns, k x k blocks (k = 0: the
// largest class). densitytable: a row and a column partition, kr x kc blocks,
// titled "Density Table". Missing cells (1E37 and above) are not counted,
// diagonal cells only when diag is true; a block with no counted cell is
// 1E38. blockfit: the squared Pearson correlation between the data and the
// image value of each cell's block (1E38 when undefined, e.g. zero variance).
//
// Class values must lie in 1..k (1..kr, 1..kc) and a partition must cover
// every row (column); otherwise nothing is computed and the status is 1.
//
// blockcellstats: for any matrix kind, a row and a column partition given
// as 1-based class vectors (entry 0 unused), every block's count, sum, sum
// of squares, minimum and maximum of its counted cells and their population
// standard deviation, and how many of its cells were missing; the caller
// says what an empty block is worth.
//
// Cost: one pass over the nr x nc cells, O(kr kc) memory.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;
class tmat;

struct blockcells {
  std::int64_t n = 0;
  std::int64_t missing = 0;  // cells that would count but are missing
  extended sum = 0, ssq = 0, min = 0, max = 0;
  double mean = 0, m2 = 0;  // Welford's running mean and sum of squared deviations
  double sd() const { return n > 0 ? std::sqrt(m2 / static_cast<double>(n)) : 0; }
};
// Block (r, c) is blocks[(r - 1) * kc + (c - 1)]. Status 1 (nothing
// computed) when a class lies outside 1..kr or 1..kc or a partition is short.
smallint blockcellstats(const tmat& data, std::vector<blockcells>& blocks, const std::vector<std::int32_t>& rowpart,
                        const std::vector<std::int32_t>& colpart, std::int32_t kr, std::int32_t kc, bool diag);

smallint blockimage(const smatrix& data, smatrix& image, const sivector& part, std::int32_t k, bool diag);
smallint densitytable(const smatrix& data, smatrix& table, const sivector& rowpart, const sivector& colpart,
                      std::int32_t kr, std::int32_t kc, bool diag);
// densitytable without its title, and beside it the population standard
// deviation of each block's counted cells (1E38 where the mean is).
smallint densitysdtable(const smatrix& data, smatrix& table, smatrix& sd, const sivector& rowpart,
                        const sivector& colpart, std::int32_t kr, std::int32_t kc, bool diag);
// 0, or 1 when the partitions do not fit the data and the image.
smallint blockfit(float& fit, const smatrix& data, const smatrix& image, bool diag, const sivector& colpart,
                  const sivector& rowpart);

}  // namespace vt
