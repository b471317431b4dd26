#pragma once
// Non-metric multidimensional scaling of the pairs of N objects ranked by
// dissimilarity: Guttman's rank images first (up to five Guttman transforms
// per iteration), then Kruskal's monotone regression with a gradient step
// whose size follows the angle between successive corrections; ties by the
// primary approach (tied data may get different disparities). The stress is
// Kruskal's formula 1, sqrt(sum (d - dhat)^2 / sum d^2). The expected stress
// of random data comes from a regression on ln N and ln ndim that holds for
// 10 <= N <= 60 and at most five dimensions.
//
// The workbench's Non-metric MDS command and the drawing program's scaling
// layout both call it. No Qt, no forms: progress goes to an optional line sink.
#include <cstdint>
#include <functional>
#include <string>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/utedgelist.h"

namespace vt {

class tivec;
class tsvec;

// The settings in and the results out of one call.
class tmdsoptions {
 public:
  using memosink = std::function<void(const std::string& line)>;

  tmdsoptions() = default;
  // The sink is kept only when one is given.
  explicit tmdsoptions(memosink existingmemoobject) {
    if (existingmemoobject) memo = std::move(existingmemoobject);
  }

  extended fstress = 0;      // out: stress of the final configuration
  extended crit = 0.0005;    // stress below which the iteration ends at once
  extended spstrs = 0;       // out: expected stress of random data, or 99
  extended stcrit = 0.001;   // stress below which the inner rank-image steps stop
  extended eps = 1e-15;      // values that differ by no more count as tied
  std::int32_t iter = 0;     // out: the final iteration count
  std::int32_t mint = 6;     // iterations of a phase before its stopping tests apply
  std::int32_t maxt = 25;    // iterations of a phase at most
  std::int32_t lastit = 50;  // overall iteration limit
  bool needtorank = true;    // sort the pairs by value first
  bool needstart = true;     // compute the Torsca start (else the caller's configuration)
  memosink memo;             // one "Stress = ..." line per iteration when set
};

// Sorts values[first..last] ascending by Shell's method (gaps c/2, c/4, ...,
// 1), moving the matching entries of idvec and jdvec; an entry moves down
// while the value one gap after it is strictly smaller. The order it leaves
// among tied values is part of the result (the data rank of each pair).
// A Stop of a paced monitor throws sys::stoprequested (so does torscastart).
void sortpairs(tsvec& values, std::int32_t first, std::int32_t last, tivec& idvec, tivec& jdvec);

// The rank-based start: B = 1 everywhere, then for the k-th of the n pairs
// (i, j) in list order B(i,j), B(j,i) -= k/n and B(i,i), B(j,j) += k/n;
// column s - 1 of config is the eigenvector of the s-th largest eigenvalue
// of B (s = 2 .. ndim + 1) times its square root, or 0.002 * i * s in row i
// when there is no such positive eigenvalue. config is sized npoints x ndim
// when it holds no values. False when the work matrix cannot be allocated or
// the decomposition fails.
bool torscastart(tsmat& config, const tivec& idvec, const tivec& jdvec, std::int32_t n, std::int32_t ndim,
                 std::int32_t npoints);

// Why the kernel cannot scale this input, or empty: fewer than one
// dimension, fewer than two objects (three in one dimension, where the
// monotone step divides by N - 2), or no pair with a value other than 0
// (every distance zero: the stress is undefined).
std::string nonmetricmdsrefusal(const tedgelist& pairs, std::int32_t npoints, std::int32_t ndim);

// The kernel. pairs: the n pairs of distinct objects (1-based) with their
// proximities; it is grown to n + 2 cells, possibly mirrored (reverse = 1:
// v := min + max - v, so similarities scale as dissimilarities) and sorted,
// reordered inside blocks of tied values, and left holding the final
// inter-point distances. config: npoints x ndim, the start unless
// options.needstart, overwritten with the final configuration (centred,
// squared coordinates summing to npoints). Results in options. False for
// input nonmetricmdsrefusal refuses, a configuration whose points all
// coincide, a caller's start smaller than npoints x ndim, a failed
// allocation or a stop.
bool nonmetricmds(tedgelist& pairs, tsmat& config, std::int32_t npoints, tmdsoptions& options, std::uint8_t reverse,
                  std::int32_t ndim);

// The expected stress of random data (see above), 99 outside 10..60 objects
// or above five dimensions.
extended randomstress(std::int32_t npoints, std::int32_t ndim);

}  // namespace vt
