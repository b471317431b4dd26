// The homophily table of one ego: the measures of hand-worked 2 x 2 tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "workbench/analysis/ego/utindividualhomophily.h"

namespace vt {
namespace {

constexpr double hmiss = 1E38;

struct homophilycase {
  std::string what;
  std::int32_t a, b, c, d;
  // ht, ei, match, yules, logodds, cohen, corr, coverage, jac
  std::vector<double> want;
};

TEST(individualhomophily, MeasuresOfHandWorkedTables) {
  const std::vector<homophilycase> cases = {
      {"tied to every same other and to no other", 2, 0, 0, 3, {1, -1, 1, 1, hmiss, 1, 1, 1, 1}},
      {"no others", 0, 0, 0, 0, {hmiss, hmiss, hmiss, hmiss, hmiss, hmiss, hmiss, hmiss, hmiss}},
      {"one of each", 1, 1, 1, 1, {0.5, 0, 0.5, 0, 0, 0, 0, 0.5, 1.0 / 3}},
      // odds 12 / 2 = 6; p_e = (4 * 5 + 6 * 5) / 100 = 0.5; phi = 10 / sqrt(5 * 5 * 4 * 6).
      {"3 1 2 4", 3, 1, 2, 4, {0.75, -0.5, 0.7, 10.0 / 14, std::log(6.0), 0.4, 10 / std::sqrt(600.0), 0.6, 0.5}},
      // p_e = (0 * 2 + 5 * 3) / 25 = 0.6 = the matches: kappa 0.
      {"no ties", 0, 0, 2, 3, {hmiss, hmiss, 0.6, hmiss, hmiss, 0, hmiss, 0, 0}},
  };
  for (const homophilycase& k : cases) {
    tIndividualHomophily h;
    for (int i = 0; i < k.a; ++i) h.addcase(true, true);
    for (int i = 0; i < k.b; ++i) h.addcase(true, false);
    for (int i = 0; i < k.c; ++i) h.addcase(false, true);
    for (int i = 0; i < k.d; ++i) h.addcase(false, false);
    h.calc();
    EXPECT_EQ(h.n, k.a + k.b + k.c + k.d) << k.what;
    const double got[9] = {h.ht, h.ei, h.match, h.yules, h.logodds, h.cohen, h.corr, h.coverage, h.jac};
    for (int m = 0; m < 9; ++m) EXPECT_NEAR(got[m], k.want[static_cast<std::size_t>(m)], 1e-9) << k.what << " " << m;
  }
}

}  // namespace
}  // namespace vt
