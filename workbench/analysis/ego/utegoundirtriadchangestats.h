#pragma once
// Undirected triad change around one ego: every unordered pair {a, b} of
// nodes (pairs that contain the ego included: its own diagonal cell decides
// its tie to itself) is typed at T1 and at T2 by 2E + A, E the number of the
// ego's ties to the pair (ego-alter code), A whether the pair is tied
// (alter-alter code, reciprocated or any), and the T1 type is cross-tabulated
// against the T2 type. Each ego's table sums to n(n - 1)/2.
// Cost: O(n^2) set-up, O(n^2) per ego over dense byte rows (O(n^3) in all).
#include <array>
#include <cstdint>

#include "workbench/analysis/ego/egoperiods.h"

namespace vt {

class tsmat3;

inline constexpr std::int32_t ntriadtypes = 6;
extern const char* const triadtypelabels[ntriadtypes];  // "E0A0" .. "E2A1"

class tegoundirtriadchangestats {
 public:
  // egodef a code of egoperiods.h, alterdef one too (reciprocated or any).
  void setup(const tsmat3& mat, std::int32_t egodef, std::int32_t alterdef);
  void run(std::int32_t egoid);  // fills xtab

  bool istie(std::int32_t t, std::int32_t e, std::int32_t j) const { return egoties_.tie(t, e, j); }
  bool isaltertie(std::int32_t t, std::int32_t a, std::int32_t b) const { return alterties_.tie(t, a, b); }

  std::int32_t n = 0, ego = 0, egotiedef = 0, altertiedef = 0;
  std::array<std::array<std::int32_t, ntriadtypes>, ntriadtypes> xtab{};  // [T1 type][T2 type]

 private:
  periodties egoties_, alterties_;
};

}  // namespace vt
