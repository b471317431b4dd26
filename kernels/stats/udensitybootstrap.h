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

}  // namespace vt
