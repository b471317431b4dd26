#pragma once
// Network > Cohesion > Density > Density by Groups: rows of a network divided
// by one partition of the nodes, columns by another; for every block of
// every relation the number (or sum) of ties, the density (or average tie
// strength) and the standard deviation of its cells, the within-group
// figures when both partitions are the same, and how strongly the cells
// follow the block pattern (the block autocorrelation).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class tmat;
class tivec;

// One block's counted cells: count, sum, mean and centred sum of squares
// by the running update in extended precision; binary while every value is
// 0 or 1.
struct blockcells {
  std::int64_t n = 0;
  long double sum = 0, mean = 0, squares = 0;
  bool binary = true;
  void add(long double x);
  double meanormissing() const;    // 1E38 without cells
  double sumormissing() const;     // 1E38 without cells
  double stddevormissing() const;  // population deviation, 0 when all equal; 1E38 without cells
};

// A cell counts when it is below 1E37 and off the diagonal, or the diagonal
// counts (diagonal, or a matrix that is not square). rowgroup and colgroup
// give the group 1..k of every row and column (entry 0 unused). The blocks
// come row-major, kr x kc.
std::vector<blockcells> blocksums(const tmat& m, const std::vector<std::int32_t>& rowgroup, std::int32_t kr,
                                  const std::vector<std::int32_t>& colgroup, std::int32_t kc, bool diagonal);
// The Pearson correlation (divisor n) of every counted cell with the mean of
// its block; 1E38 without a pair or when either variance is below 1E-7.
double blockautocorrelation(const tmat& m, const std::vector<std::int32_t>& rowgroup, std::int32_t kr,
                            const std::vector<std::int32_t>& colgroup, std::int32_t kc, bool diagonal);

// The dialog's answers. A partition is a dataset name, IDENTITY or COMPLETE
// (or empty: IDENTITY); dimension 'R' or 'C' and index (1-based) choose the
// row or column of the dataset.
struct densitygroupsettings {
  std::string inputfn, rowfn, colfn, prefix;
  char rowdim = 'C', coldim = 'C';
  std::int32_t rowindex = 1, colindex = 1;
  bool diagonal = false;
  std::vector<std::string> rowvaluelabels, colvaluelabels;
};

// Log, load, compute, save; no window. True when every table was saved.
bool rundensitybygroups(const densitygroupsettings& s);

// A keyword partition: 'I' identity, 'C' complete, 0 a dataset.
char densitygroupskeyword(const std::string& name);

}  // namespace vt
