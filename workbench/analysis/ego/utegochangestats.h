#pragma once
// Egonet change: for one ego, every other node classified by whether it is
// an alter at T1 and at T2 (New, Lost, Kept, Absent), and for each class how
// strongly its members were tied at T1 to the ego's T1 alters. Ties by the
// codes of egoperiods.h; alter-alter ties are always read at T1.
// Cost per ego: O(n * |T1|) after O(n^2) set-up.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "workbench/analysis/ego/egoperiods.h"

namespace vt {

class tsmat3;

struct tintersection {
  std::int32_t numfofa = 0;  // members with at least one T1 tie to a T1 alter
  std::int32_t numfoft = 0;  // T1 ties from members to T1 alters
  float foftdensity = 0;     // numfoft / (size * T1 size); 0 when either is 0
  float fofabyNS = 0;        // numfofa / size; 0 for an empty set
};

// One class of nodes of the current ego, in increasing node order.
class tnodeset {
 public:
  explicit tnodeset(std::string name) : shortname(std::move(name)) {}
  void clear() {
    dsl.clear();
    itx = {};
  }
  std::int32_t size() const { return static_cast<std::int32_t>(dsl.size()); }
  std::vector<std::int32_t> dsl;
  std::string shortname;
  tintersection itx;
};

class tegochangestats {
 public:
  // The ties of both periods by the two codes (levels 1 and 2 of mat).
  void setup(const tsmat3& mat, std::int32_t egodef, std::int32_t alterdef);
  // The six sets of ego egoid.
  void run(std::int32_t egoid);

  bool istie(std::int32_t t, std::int32_t e, std::int32_t j) const { return egoties_.tie(t, e, j); }
  bool isaltertie(std::int32_t t, std::int32_t newalter, std::int32_t oldalter) const {
    return alterties_.tie(t, newalter, oldalter);
  }
  // 2 * (no T1 tie) + (no T2 tie): 0 Kept, 1 Lost, 2 New, 3 Absent.
  std::int32_t classify(std::int32_t e, std::int32_t j) const {
    return 2 * (istie(1, e, j) ? 0 : 1) + (istie(2, e, j) ? 0 : 1);
  }
  // T1 ties of newalter to the ego's T1 alters other than itself.
  std::int32_t numpreviousties(std::int32_t newalter) const;
  std::int32_t numpreviousalters(std::int32_t newalter) const { return numpreviousties(newalter) > 0 ? 1 : 0; }
  void reset();

  std::int32_t n = 0, ego = 0, egotiedef = 0, altertiedef = 0;
  tnodeset t1{"T1"}, t2{"T2"}, gained{"New"}, lost{"Lost"}, kept{"Kept"}, never{"Absent"};

 private:
  periodties egoties_, alterties_;
};

}  // namespace vt
