#pragma once
// Structural-hole measures of every node of a square tie matrix, with the
// dyadic matrices they come from, for the drawing program's commands and
// for one ego network at a time (the ego as the last row).
//
// The dyadic values and the whole-network measures are those of
// wholenetworkholes (Structural Holes, 1992; its comment gives the formulas): pairs are
// undirected, s(i, j) = z(i, j) + z(j, i), so a tie given in one direction
// counts as a reciprocated tie of half the value in p and m, while the in-
// and out-degrees still see the direction. Added here: the density among
// each node's alters (ordered pairs of alters j, q with p(i, q) > 0 and
// m(j, q) > 0, over d (d - 1) when d > 1, else 0), the in- and out-degrees
// and the negative constraint. Hierarchy is missing (1E38) for a node with
// constraint 0 or fewer than two alters, except that one alter gives 1.
//
// Cost: the four matrices take 4 n^2 single cells; the sums run over each
// node's tied entries, O(n^2 + sum d_i^2). Failure: allocate, each step and
// run return 1 when a matrix or vector cannot be had, 0 on success (the
// status of this object's own, not the shared status code).
#include <cstdint>
#include <string>

#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "kernels/holes/uwholenetworkholes.h"

namespace vt {

class tmat;

class tstructuralholes {
 public:
  explicit tstructuralholes(std::int32_t nodes = 0);
  tstructuralholes(const tstructuralholes&) = delete;
  tstructuralholes& operator=(const tstructuralholes&) = delete;

  std::int32_t n = 0;       // node count of the last allocation request
  std::int32_t allocn = 0;  // node count allocated; also ego 0 of egoretrieve
 private:
  wholenetworkholes core_;  // holds p and m

 public:
  tsmat& p;   // proportional tie strength
  tsmat& m;   // marginal tie strength
  tsmat r;    // dyadic redundancy
  tsmat con;  // dyadic constraint, 0 for non-alters and the diagonal
  tsvec rconstraint, constraint, indeg, outdeg, deg, density, effsize, effic, hier;  // 1..n

  // Every matrix nn x nn and every vector nn long, zero-filled.
  std::int32_t allocate(std::int32_t nn);
  std::int32_t getpm(const tmat& z);
  std::int32_t getredundancy();
  std::int32_t getconstraint();
  // allocate (z.nr), then the three steps, stopping at the first failure.
  std::int32_t run(const tmat& z);
  // Node ego's degree, effective size, efficiency, constraint and
  // hierarchy; ego 0 is node allocn, the last one.
  void egoretrieve(float& degree, float& esize, float& efficiency, float& egoconstraint, float& hierarchy,
                   std::int32_t ego) const;
  // p and r as labelled text tables "p.txt" and "r.txt" in folder, on
  // request only (a run writes no file); false when either fails.
  bool savepr(const std::string& folder) const;
};

}  // namespace vt
