/*
 * Cross-tabulates, for one ego, the type of every node pair in the first period against its type
 * in the second. setup builds the tie tables, and each run then overwrites xtab for its ego. The
 * inner loop only adds small precomputed numbers to find a cell in a flat table, which is unpacked
 * at the end.
 */
#include "workbench/analysis/ego/utegoundirtriadchangestats.h"

#include <vector>

#include "core/matrices/utsmat3.h"

namespace vt {

const char* const triadtypelabels[ntriadtypes] = {"E0A0", "E0A1", "E1A0", "E1A1", "E2A0", "E2A1"};

void tegoundirtriadchangestats::setup(const tsmat3& mat, std::int32_t egodef, std::int32_t alterdef) {
  n = mat.calcn();
  egotiedef = egodef;
  altertiedef = alterdef;
  egoties_.build(mat, egodef);
  alterties_.build(mat, alterdef);
}

void tegoundirtriadchangestats::run(std::int32_t egoid) {
  ego = egoid;
  for (auto& r : xtab) r.fill(0);
  if (n <= 1) return;
  // The cell of a pair in the flat 6 x 6 table is 6 * (2E1 + A1) + (2E2 + A2):
  // each node contributes 12 E1 + 2 E2, the pair 6 A1 + A2.
  const std::uint8_t* e1 = egoties_.row(1, ego);
  const std::uint8_t* e2 = egoties_.row(2, ego);
  std::vector<std::uint8_t> part(static_cast<std::size_t>(n));
  // At most 14, so it fits a byte. Take a tied to the ego in both periods (14), b at T1 only (12)
  // and the pair tied at T2 only (1): cell 27 is row 4 (E2A0), column 3 (E1A1).
  for (std::int32_t j = 0; j < n; ++j)
    part[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(12 * e1[j] + 2 * e2[j]);
  std::array<std::int64_t, ntriadtypes * ntriadtypes> flat{};
  // b + 1 stays below a, so each unordered pair is counted once and the diagonal is never read.
  for (std::int32_t a = 2; a <= n; ++a) {
    const std::uint8_t* a1 = alterties_.row(1, a);
    const std::uint8_t* a2 = alterties_.row(2, a);
    const std::uint8_t pa = part[static_cast<std::size_t>(a - 1)];
    for (std::int32_t b = 0; b < a - 1; ++b)
      ++flat[static_cast<std::size_t>(pa + part[static_cast<std::size_t>(b)] + 6 * a1[b] + a2[b])];
  }
  for (std::size_t c = 0; c < flat.size(); ++c)
    xtab[c / ntriadtypes][c % ntriadtypes] = static_cast<std::int32_t>(flat[c]);
}

}  // namespace vt
