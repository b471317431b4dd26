#pragma once
// Bonacich power centrality on node lists: c(beta) = (I - beta A)^-1 A 1
// (out-power) and its twin on A^T (in-power), with the default beta taken
// just inside the spectral radius. The Power command over matrices and the
// series form call the inverse in kernels/linalg/umatroutines.h directly.
//
// Source: "Power and centrality: a family of measures", American Journal of
// Sociology 92 (1987) 1170-1182.
// Cost: O(n^3) time and O(n^2) memory (one decomposition of I - beta A;
// the default beta adds a nonsymmetric eigenvalue pass, also O(n^3)).
// Failures: a failed inverse throws (the caller reports "Error in
// getbonacichpower."); nothing is shown here.
#include <cstdint>

namespace vt {

class tnodelist;
class tsvec;

// Out-power (I - beta A)^-1 A 1 and in-power (I - beta A^T)^-1 A^T 1. A beta
// of 1E37 or more is replaced by nodelistbeta(g), and the beta used is
// returned. Each vector changes sign when mostly negative; normalise scales
// each to Euclidean length n.
void bonacichpower(tsvec& out, tsvec& in, const tnodelist& g, double& beta, bool normalise);
// 0.995 over the largest real part of the adjacency matrix's eigenvalues; 0
// when that is within 1E-7 of 0.
double nodelistbeta(const tnodelist& g);

}  // namespace vt
