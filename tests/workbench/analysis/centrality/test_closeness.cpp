// Closeness measures from hand-worked distance matrices.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/parallel.h"
#include "workbench/analysis/centrality/xcloseness.h"

namespace vt {
namespace {

// Distances row by row (unreachable = n).
void distances(smatrix& m, const std::vector<std::vector<double>>& d) {
  const auto n = static_cast<std::int32_t>(d.size());
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.fput(i, j, d[i - 1][j - 1]);
}

struct closenesscase {
  const char* what;
  std::int32_t method;
  bool sym;
  double gradient;
  std::vector<std::vector<double>> d;
  std::vector<std::vector<double>> want;  // rows of the result; 1E38 = missing
  double cin, cout;                       // 1E38 = missing
};

void expectnear(double got, double want, const char* what) {
  if (want >= 1e37) {
    EXPECT_GE(got, 1e37) << what;
  } else {
    EXPECT_NEAR(got, want, 0.01) << what;
  }
}

TEST(closeness, handworkedcases) {
  const double na = 1e38;
  const std::vector<std::vector<double>> path = {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}};
  // 1 -> 2 -> 3: nothing leads back.
  const std::vector<std::vector<double>> chain = {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}};
  const std::vector<std::vector<double>> empty = {{0, 3, 3}, {3, 0, 3}, {3, 3, 0}};
  const std::vector<std::vector<double>> pair = {{0, 1}, {1, 0}};
  const closenesscase cases[] = {
      {"path Freeman", 1, true, 1, path, {{3, 66.667}, {2, 100}, {3, 66.667}}, 100, na},
      {"path reciprocal g=2", 2, true, 2, path, {{1.25, 62.5}, {2, 100}, {1.25, 62.5}}, 3 * 75.0 / 2, na},
      {"path reversed", 3, true, 1, path, {{1.5, 75}, {2, 100}, {1.5, 75}}, 100, na},
      {"path all paths", 4, true, 1, path, {{3, 66.667}, {2, 100}, {3, 66.667}}, 100, na},
      {"chain Freeman",
       1,
       false,
       1,
       chain,
       {{6, 3, 33.333, 66.667}, {4, 4, 50, 50}, {3, 6, 66.667, 33.333}},
       3 * 50.0 / 2,
       3 * 50.0 / 2},
      {"chain reciprocal",
       2,
       false,
       1,
       chain,
       {{0, 1.5, 0, 75}, {1, 1, 50, 50}, {1.5, 0, 75, 0}},
       3 * 100.0 / 2,
       3 * 100.0 / 2},
      {"chain reversed", 3, false, 1, chain, {{0, 1.5, 0, 75}, {1, 1, 50, 50}, {1.5, 0, 75, 0}}, 50, 50},
      {"empty Freeman: nobody reached", 1, true, 1, empty, {{na, na}, {na, na}, {na, na}}, na, na},
      {"empty reversed: D = 0", 3, true, 1, empty, {{0, 0}, {0, 0}, {0, 0}}, 0, na},
      {"empty all trails", 5, true, 1, empty, {{6, 100 * 2 / 6.0}, {6, 100 * 2 / 6.0}, {6, 100 * 2 / 6.0}}, 0, na},
      {"pair Freeman: zero denominator", 1, true, 1, pair, {{1, 100}, {1, 100}}, na, na},
      {"pair reversed: zero denominator", 3, true, 1, pair, {{1, 100}, {1, 100}}, na, na},
  };
  for (const auto& c : cases) {
    smatrix d, result, stats;
    distances(d, c.d);
    extended cin = 0, cout = 0;
    closenesscolumns(c.method, d, c.sym, c.gradient, result, stats, cin, cout);
    ASSERT_EQ(result.nr, static_cast<std::int32_t>(c.want.size())) << c.what;
    ASSERT_EQ(result.nc, c.sym ? 2 : 4) << c.what;
    for (std::int32_t i = 1; i <= result.nr; ++i)
      for (std::int32_t j = 1; j <= result.nc; ++j)
        expectnear(static_cast<double>(result.fget(i, j)), c.want[i - 1][j - 1], c.what);
    expectnear(static_cast<double>(cin), c.cin, c.what);
    if (!c.sym) expectnear(static_cast<double>(cout), c.cout, c.what);
  }
}

TEST(closeness, columnlabels) {
  smatrix d, result, stats;
  distances(d, {{0, 1}, {2, 0}});
  extended cin = 0, cout = 0;
  closenesscolumns(3, d, false, 1, result, stats, cin, cout);
  EXPECT_EQ(result.cdvn.sget(1), "Integration");
  EXPECT_EQ(result.cdvn.sget(4), "nRadiality");
  EXPECT_EQ(result.title, "Closeness Centrality Measures");
  closenesscolumns(1, d, true, 1, result, stats, cin, cout);
  EXPECT_EQ(result.cdvn.sget(1), "Farness");
  EXPECT_EQ(result.cdvn.sget(2), "nCloseness");
}

// Sums over many rows and columns come out the same bit for bit with one
// thread or several, and from the 16-bit rows as from any matrix's cells.
TEST(closeness, samebitsonanynumberofthreads) {
  const std::int32_t n = 150;
  std::mt19937 gen(3);
  std::uniform_int_distribution<int> pick(1, 9);
  simatrix si;
  smatrix sm;
  si.allocsize(n, n);
  sm.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const int x = i == j ? 0 : pick(gen) == 9 ? n : pick(gen);  // some pairs unreached
      si.setvalue(i, j, static_cast<std::int16_t>(x));
      sm.setvalue(i, j, static_cast<float>(x));
    }
  for (std::int32_t method = 1; method <= 3; ++method)
    for (bool sym : {true, false}) {
      std::vector<std::vector<float>> cells;
      for (int threads : {1, 4}) {
        for (const matrix* d : {static_cast<const matrix*>(&si), static_cast<const matrix*>(&sm)}) {
          sys::setthreadcount(threads);
          smatrix result, stats;
          extended cin = 0, cout = 0;
          closenesscolumns(method, *d, sym, 0.5, result, stats, cin, cout);
          cells.push_back(result.cell);
        }
      }
      for (std::size_t k = 1; k < cells.size(); ++k)
        EXPECT_EQ(std::memcmp(cells[0].data(), cells[k].data(), cells[0].size() * sizeof(float)), 0)
            << "method " << method << (sym ? " symmetric" : " directed") << ", run " << k;
    }
  sys::setthreadcount(0);
}

}  // namespace
}  // namespace vt
