#pragma once
// Undirected triad change with a categorical attribute: the triad types of
// utegoundirtriadchangestats.h with the brokerage type E2A0 split by the
// values of the two alters and of the ego: "E0A0", "E0A1", "E1A0", "E1A1",
// then x-y-z for every ego value y (in order of first appearance) and every
// unordered pair {x, z} of values (x = z included; x before z in text
// order, so 10 comes before 9), then "E2A1": 5 + k^2(k + 1)/2 types for k
// values. Values are the decimal texts of the codes (2147483647 reads "NA").
// Cost: O(n^2 + k^3) set-up, O(n^2) per ego; the table holds nvars^2 counts.
#include <cstdint>
#include <string>
#include <vector>

#include "kernels/stats/utfreq.h"
#include "workbench/analysis/ego/egoperiods.h"

namespace vt {

class tsmat3;
class tivec;

// The text of an attribute code.
std::string attributetext(std::int32_t v);

class tegoundirtriadchangewithattribs {
 public:
  void setup(const tsmat3& mat, const tivec& vec, std::int32_t egodef, std::int32_t alterdef);
  void run(std::int32_t egoid);  // fills xtab
  // The position (1-based) of ai-ae-aj with ai and aj in text order; 0 when absent.
  std::int32_t lookupbroker(const std::string& ai, const std::string& ae, const std::string& aj) const;
  std::int32_t lookupother(std::int32_t e, std::int32_t a) const;  // of "E" + e + "A" + a
  std::int32_t count(std::int32_t t1, std::int32_t t2) const {     // xtab[t1][t2], 1-based
    return xtab[static_cast<std::size_t>(t1 - 1) * static_cast<std::size_t>(nvars) + static_cast<std::size_t>(t2 - 1)];
  }

  std::vector<std::string> combos;  // the type names, 1..nvars at [0..]
  std::int32_t n = 0, ego = 0, nval = 0, nvars = 0, egotiedef = 0, altertiedef = 0;
  tfreq freq;
  std::vector<std::int32_t> xtab;  // nvars x nvars, [T1][T2] row after row

 private:
  periodties egoties_, alterties_;
  std::vector<std::int32_t> code_;    // per node (0-based), its value's position in freq, 0-based
  std::vector<std::int32_t> broker_;  // [ego value][alter value][alter value] -> type (0-based)
};

}  // namespace vt
