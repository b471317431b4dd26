#pragma once
// Hole change by attribute: a hole at time t is an ego tied to two alters
// (ego-alter code) that are not tied to each other (alter-alter code); pairs
// that contain the ego are not triads here. Every hole at t1 is followed to
// t2: unchanged (the ego still tied to both, the alters still untied),
// dissolved (the ego lost a tie to one of them) or closed (the alters became
// tied), and counted in the row of its attribute combination x-y-z (y the
// ego's value, x and z the alters' in text order) and in its ego value's
// summary row "?-y-?". Columns: the number of holes, then the proportions
// of the three outcomes (0 for a row without holes).
//
// The holes and their outcomes do not depend on the attribute, so they are
// listed once per direction (O(n^3)) and a permuted attribute only sorts
// them into rows again (O(holes)).
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/vectors/utivec.h"
#include "kernels/stats/utfreq.h"
#include "workbench/analysis/ego/egoperiods.h"

namespace vt {

class tsmat3;

struct ttriadstate {
  std::int32_t a = 0;  // row of the specific type, 0 when no hole
  std::int32_t b = 0;  // row of the ego value's summary
};

class tholeschangewithattribs {
 public:
  // Stores the attribute (v, permuted by the caller between runs; remap
  // after), fills freq and the row names, sizes counts (ntypes x 4).
  void setup(const tsmat3& mat, const tivec& vec, std::int32_t egodef, std::int32_t alterdef);
  std::int32_t lookupbroker(const std::string& ai, const std::string& ae, const std::string& aj) const;
  ttriadstate GetType(std::int32_t t, std::int32_t i, std::int32_t j, std::int32_t k) const;  // j the ego
  std::int32_t GetChange(std::int32_t t2, std::int32_t i, std::int32_t j, std::int32_t k) const;
  void remap();                                // every node's row codes from the values now in v
  void run(std::int32_t t1, std::int32_t t2);  // fills counts

  bool istie(std::int32_t t, std::int32_t e, std::int32_t j) const { return egoties_.tie(t, e, j); }
  bool isaltertie(std::int32_t t, std::int32_t a, std::int32_t b) const { return alterties_.tie(t, a, b); }

  tivec v;                          // the attribute, one value per node
  std::vector<std::string> combos;  // row names, 1..ntypes at [0..]
  std::int32_t nnodes = 0, nval = 0, egotiedef = 0, altertiedef = 0, nvars = 4, ntypes = 0;
  tfreq freq;
  tsmatds counts;

 private:
  struct hole {
    std::int32_t i, e, k, outcome;  // outcome: the column 2..4
  };
  void listholes(std::int32_t t1, std::int32_t t2);
  periodties egoties_, alterties_;
  std::vector<std::int32_t> code_;      // per node, its value's position in freq (0-based)
  std::vector<std::int32_t> specific_;  // [x][y][z] codes -> row (1-based)
  std::vector<std::int32_t> summary_;   // [y] -> row
  std::vector<hole> holes_;
  std::vector<std::int64_t> tally_;  // [row][column] counts of run
  std::int32_t listed_ = 0;          // 10 t1 + t2 of holes_
};

}  // namespace vt
