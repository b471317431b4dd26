/*
 * Cross-tabulates pair types around one ego across two periods, with open brokerage pairs split by
 * attribute values. setup numbers the values, names all the types and fills a lookup table from
 * three value positions to a type. run then finds types by index, without touching strings, and
 * overwrites xtab for its ego. The two lookup methods give the way back from a name to its
 * position.
 */
#include "workbench/analysis/ego/utegoundirtriadchangewithattribs.h"

#include <algorithm>
#include <utility>

#include "core/matrices/utsmat3.h"
#include "core/vectors/utivec.h"

namespace vt {

std::string attributetext(std::int32_t v) { return v == 2147483647 ? "NA" : std::to_string(v); }

void tegoundirtriadchangewithattribs::setup(const tsmat3& mat, const tivec& vec, std::int32_t egodef,
                                            std::int32_t alterdef) {
  n = mat.calcn();
  egotiedef = egodef;
  altertiedef = alterdef;
  egoties_.build(mat, egodef);
  alterties_.build(mat, alterdef);
  freq.clearall();
  freq.alloc(n);
  code_.assign(static_cast<std::size_t>(n), 0);
  // Nodes whose values have the same text share one position; it is taken down by 1 because the
  // tables here count from 0.
  for (std::int32_t i = 1; i <= n; ++i)
    code_[static_cast<std::size_t>(i - 1)] = freq.addcase(attributetext(vec[i]), false) - 1;
  nval = freq.readn();
  const auto k = static_cast<std::size_t>(nval);
  // These must stay first and in this order, since run uses their positions 0 to 3 as literals.
  combos = {"E0A0", "E0A1", "E1A0", "E1A1"};
  broker_.assign(k * k * k, 0);
  // With 2 values this adds 2 * 3 = 6 names, so 4 + 6 + 1 = 11 types in all.
  for (std::size_t y = 0; y < k; ++y)
    for (std::size_t x = 0; x < k; ++x)
      for (std::size_t z = x; z < k; ++z) {
        std::string a = freq.dvn.getvalue(static_cast<std::int32_t>(x + 1));
        std::string b = freq.dvn.getvalue(static_cast<std::int32_t>(z + 1));
        if (b < a) std::swap(a, b);
        // Both alter orders get the same type, so run need not sort the pair. The number is the
        // size before the push, which is the new name's position.
        broker_[(y * k + x) * k + z] = broker_[(y * k + z) * k + x] = static_cast<std::int32_t>(combos.size());
        combos.push_back(a + "-" + freq.dvn.getvalue(static_cast<std::int32_t>(y + 1)) + "-" + b);
      }
  combos.emplace_back("E2A1");
  nvars = static_cast<std::int32_t>(combos.size());
  xtab.assign(static_cast<std::size_t>(nvars) * static_cast<std::size_t>(nvars), 0);
}

// The alters are put in the same text order as in setup, or the name would not be found: values 9
// and 10 around ego 1 are looked up as 10-1-9.
std::int32_t tegoundirtriadchangewithattribs::lookupbroker(const std::string& ai, const std::string& ae,
                                                           const std::string& aj) const {
  const std::string name = aj < ai ? aj + "-" + ae + "-" + ai : ai + "-" + ae + "-" + aj;
  const auto at = std::find(combos.begin(), combos.end(), name);
  return at == combos.end() ? 0 : static_cast<std::int32_t>(at - combos.begin()) + 1;
}

// Gives 0 for E2A0, which has no name of its own here.
std::int32_t tegoundirtriadchangewithattribs::lookupother(std::int32_t e, std::int32_t a) const {
  const std::string name = "E" + std::to_string(e) + "A" + std::to_string(a);
  const auto at = std::find(combos.begin(), combos.end(), name);
  return at == combos.end() ? 0 : static_cast<std::int32_t>(at - combos.begin()) + 1;
}

void tegoundirtriadchangewithattribs::run(std::int32_t egoid) {
  ego = egoid;
  std::fill(xtab.begin(), xtab.end(), 0);
  if (n <= 1) return;
  const auto k = static_cast<std::size_t>(nval);
  // The k x k block of the ego's value; ba below narrows it to the row of alter a.
  const std::int32_t* broker =
      broker_.data() + static_cast<std::size_t>(code_[static_cast<std::size_t>(ego - 1)]) * k * k;
  // 2E + A to its type: E0A0 .. E1A1, brokerage (split below), E2A1.
  const std::int32_t other[6] = {0, 1, 2, 3, -1, nvars - 1};
  const std::uint8_t* e1 = egoties_.row(1, ego);
  const std::uint8_t* e2 = egoties_.row(2, ego);
  const auto nv = static_cast<std::size_t>(nvars);
  for (std::int32_t a = 2; a <= n; ++a) {
    const std::uint8_t* a1 = alterties_.row(1, a);
    const std::uint8_t* a2 = alterties_.row(2, a);
    const std::int32_t* ba = broker + static_cast<std::size_t>(code_[static_cast<std::size_t>(a - 1)]) * k;
    for (std::int32_t b = 1; b < a; ++b) {
      const auto bi = static_cast<std::size_t>(b - 1);
      // Two ties to the ego and none between the pair give 2 * 2 + 0 = 4, the open case; a tie
      // between them makes it 5.
      const std::int32_t s1 = 2 * (e1[a - 1] + e1[bi]) + a1[bi], s2 = 2 * (e2[a - 1] + e2[bi]) + a2[bi];
      const std::int32_t c = code_[bi];
      const std::int32_t t1 = s1 == 4 ? ba[c] : other[s1];
      const std::int32_t t2 = s2 == 4 ? ba[c] : other[s2];
      ++xtab[static_cast<std::size_t>(t1) * nv + static_cast<std::size_t>(t2)];
    }
  }
}

}  // namespace vt
