#pragma once
// The node bootstrap of network density. n nodes are drawn with replacement
// from the n nodes of a square network; dyad (i, j) of the resampled network
// is the network's dyad between the i-th and the j-th drawn node. Where both
// drawn nodes are one node (the diagonal, and a node drawn twice), a random
// dyad between two different nodes stands in, so the diagonal never enters.
// Draws come from randint (the subtractive generator), never reseeded here:
// each run continues the stream earlier commands left.
//
// Cost O(n^2) per resample, two or three draws per repeated pair; nothing is
// allocated, the caller sizes the outputs. Networks of fewer than 2 nodes
// have no pair to stand in: densitybootstrapable says whether one can be
// resampled, and the resamplers leave such outputs untouched.
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "kernels/stats/ustats.h"

namespace vt {

// The mean and the estimated variance (divisor count - 1, from three cells
// on; 0 before) of x's cells, missing cells skipped. For a square x the
// diagonal is left out unless includediagonal.
void celldensity(const smatrix& x, bool includediagonal, extended& density, extended& variance);
// Square and of at least 2 nodes.
bool densitybootstrapable(const smatrix& x);
// Each entry of sample := randint(1, n), n the sample's length.
void bootstrapnodes(dslvector& sample);
// y := the resampled network of x on the sample (y allocated n x n).
void bootstrapnetwork(const smatrix& x, smatrix& y, const dslvector& sample);
// y1, y2 := the resampled networks of x1 and x2 on the same draws; a
// stand-in pair (u, v) fills both (i, j) and (j, i) with dyad (u, v).
void bootstrappairednetworks(const smatrix& x1, const smatrix& x2, smatrix& y1, const dslvector& sample, smatrix& y2);

// The paired test of two networks on the same nodes: d1, d2 and their tie
// variances, diff = d1 - d2, and over `samples` paired resamples the
// densities m1, m2 (a1, a2) and m1 - m2 (ad). With delta_k the k-th
// difference minus the mean of ad (both taken about d1 - d2, the former
// then in single precision): greater counts
// delta_k >= diff, smaller delta_k <= diff, absolute |delta_k| >= |diff|.
struct densitypairedresult {
  extended d1 = 0, s1sq = 0, d2 = 0, s2sq = 0, diff = 0;
  uestimator a1, a2, ad;  // calculated
  std::int64_t samples = 0, greater = 0, smaller = 0, absolute = 0;
};
// The one-sample test against h: d and its tie variance, diff = d - h, and
// over the resamples their densities (a). With d_k the k-th density minus
// the mean of a plus h (both about d, the former then in single precision): greater counts d_k >= d, smaller
// d_k <= d, absolute |d_k - h| >= |diff|. In both tests a value within
// rounding of the one it is compared with counts as equal, on the sizes of
// the densities about the observed ones (kernels/stats/permutationties.h),
// so that neither a far origin nor a small unit ties every draw.
struct densityparameterresult {
  extended d = 0, v = 0, h = 0, diff = 0;
  uestimator a;  // calculated
  std::int64_t samples = 0, greater = 0, smaller = 0, absolute = 0;
};
// Both need resamplable networks (x1 and x2 of one order); the work
// networks are allocated once. False when they cannot be.
bool densitypairedtest(const smatrix& x1, const smatrix& x2, std::int32_t samples, densitypairedresult& r);
bool densityparametertest(const smatrix& x, extended h, std::int32_t samples, densityparameterresult& r);

}  // namespace vt
