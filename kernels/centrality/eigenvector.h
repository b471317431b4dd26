#pragma once
// Eigenvector centrality: the principal eigenvector of a symmetric network
// as each node's score, for valued matrices (the Eigenvector command) and
// for the 0/1 node lists (multiple and total centrality), with the left and
// right eigenvectors of a directed list.
//
// Source: "Factoring and weighting approaches to status scores and clique
// identification", J. Math. Sociology 2 (1972) 113-120.
// Cost: the full symmetric decomposition is O(n^3) time and O(n^2) memory;
// power iteration O(n^2) a step; the nonsymmetric one O(n^3).
// Failures: the decomposition's status is returned (0 on success); nothing
// here shows a box or writes a log.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class evector;
class smatrix;
class tnodelist;
class tsvec;
namespace sys {
class progressmonitor;
}

// What making a level symmetric found: the missing cells (recoded to 0)
// and whether x_ij = x_ji held everywhere.
struct symmetrizedlevel {
  std::int64_t missing = 0;
  bool symmetric = true;
};

// a (n x n) := the larger of x_ij and x_ji in both cells, every missing cell
// taken as 0 first (so a missing cell's known mirror stands). mon (may
// be null) steps every 100 rows; stopped becomes true when it asks to stop.
symmetrizedlevel symmetrizebylarger(smatrix& a, sys::progressmonitor* mon, bool& stopped);

// The principal eigenvector of the symmetric a into v (1..n, sized by the
// caller). Method 0: the full decomposition (a is overwritten by the
// eigenvectors, d gets every eigenvalue, largest first); 1: power
// iteration from ones, at most maxiter steps (d untouched). The
// decomposition's status: 0 when it succeeded.
smallint principaleigenvector(smatrix& a, std::int32_t method, std::int32_t maxiter, evector& v, evector& d);

// result (n x 2) := v (1..n) and 100 v / sqrt(1/2), the share of the largest score
// a node can have (a star's centre). With fixsigns, v changes sign first
// when more of its nonzero entries are negative than positive
// (majoritynegative of core/vectors/eigensign.h), so that the Slow and the
// Fast method agree on a disconnected network.
void eigenvectorscores(evector& v, std::int32_t n, bool fixsigns, smatrix& result);

// Freeman's centralization of column 1 of result (n rows): 100 times the sum
// of (max - x_i) over its value for the star, (sqrt(1/2) - sqrt(1/(2(n-1))))
// (n - 1). missingvalue when that is 0 (two nodes).
extended eigenvectorcentralization(const smatrix& result, std::int32_t n);

// Changes every sign of v when v.mostlynegative() (majoritynegative).
void orientmostlypositive(tsvec& v);

// The first eigenvector of the symmetrised 0/1 matrix (divided by 0.707 in
// scaling mode 1), oriented by orientmostlypositive; eigenvalue := the
// largest eigenvalue.
void eigenvectorcentrality(tsvec& v, const tnodelist& g, double& eigenvalue, std::int32_t scaling);

// The right and left eigenvectors of the eigenvalue of largest real part of
// the 0/1 matrix (nonsymmetric decomposition). eigenvalue := that real part,
// or 1E38 with the result false when the eigenvalue is complex. Each vector
// changes sign when mostly negative; normalisation 1 scales each to length
// n, 2 to the eigenvalue. False when the decomposition fails, with the
// reason in *failure (when given) for the caller to show.
bool leftrighteigenvectors(tsvec& right, tsvec& left, const tnodelist& g, double& eigenvalue,
                           std::int32_t normalisation, std::string* failure = nullptr);

}  // namespace vt
