// End to end: DL files imported and Geodesic Distances run on them through
// the test driver; the logs compared with the golden output and the
// distance datasets loaded back. Large networks are made in the test and
// only checked for the presence of the matrix printout.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/files.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

constexpr float MISS = 1E38f;

using geodesicvtrun = vtrunner;

void expectmatrix(const tsmat& m, const std::vector<std::vector<float>>& want, const std::string& what) {
  ASSERT_EQ(m.nr, static_cast<int>(want.size())) << what;
  ASSERT_EQ(m.nc, static_cast<int>(want.size())) << what;
  for (int i = 1; i <= m.nr; ++i)
    for (int j = 1; j <= m.nc; ++j) {
      const float w = want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
      if (w == MISS) {
        EXPECT_TRUE(m.isna(i, j)) << what << " " << i << "," << j;
      } else {
        EXPECT_FLOAT_EQ(m.getvalue(i, j), w) << what << " " << i << "," << j;
      }
    }
}

TEST_F(geodesicvtrun, ImportThenGeodesicDistances) {
  copyin(std::string(VT_COHESIONGOLDEN), {"abc.dl", "path3.dl", "two.dl", "three.dl", "twomode.dl"});
  result r = run(std::string(VT_COHESIONGOLDEN) + "/geodesic.answers",
                 {"DL1Click", "GeodesicDistances1Click", "DL1Click", "GeodesicDistances1Click",
                  "GeodesicDistances1Click", "DL1Click", "GeodesicDistances1Click", "DL1Click",
                  "GeodesicDistances1Click", "DL1Click", "GeodesicDistances1Click"});
  expectclean(r, std::string(VT_COHESIONGOLDEN) + "/geodesic.out");

  // a-b-c: d(a, c) = 2, with the input's labels.
  tsmatds abc;
  ASSERT_TRUE(abc.load(path("work/abc-geo")));
  expectmatrix(abc, {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}, "abc");
  EXPECT_EQ(abc.getrowlabel(1), "a");
  EXPECT_EQ(abc.getcollabel(3), "c");

  // 1 -> 2 -> 3: the three pairs against the direction get 2 + 1.
  tsmatds p3;
  ASSERT_TRUE(p3.load(path("work/path3-geo")));
  expectmatrix(p3, {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}}, "path3");
  tsmatds recip;
  ASSERT_TRUE(recip.load(path("work/path3-recip")));
  expectmatrix(recip, {{0, 1, 0.5f}, {0, 0, 1}, {0, 0, 0}}, "path3-recip");

  // One level per relation, labelled as the input's.
  tsmatds two;
  ASSERT_TRUE(two.loadhdr(path("work/two-geo")));
  EXPECT_EQ(two.nm, 2);
  EXPECT_EQ(two.getmatlabel(1), "friend");
  EXPECT_EQ(two.getmatlabel(2), "money");
  for (int k = 1; k <= 2; ++k) {
    ASSERT_TRUE(two.loaddat());
    expectmatrix(two, {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}, "two " + std::to_string(k));
  }
  two.ds.closeall();

  tsmatds three;
  ASSERT_TRUE(three.loadhdr(path("work/three-geo")));
  ASSERT_EQ(three.nm, 3);
  const std::vector<std::vector<std::vector<float>>> want = {{{0, 1, 2}, {1, 0, 1}, {2, 1, 0}},
                                                             {{0, 1, 2}, {MISS, 0, 1}, {MISS, MISS, 0}},
                                                             {{0, MISS, MISS}, {MISS, 0, MISS}, {MISS, MISS, 0}}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(three.loaddat());
    expectmatrix(three, want[static_cast<std::size_t>(k)], "three " + std::to_string(k + 1));
  }
  three.ds.closeall();

  EXPECT_FALSE(sys::fileexists(path("work/twomode-geo.##h")));
  EXPECT_FALSE(sys::fileexists(path("work/twomode-geo.##d")));
}

TEST_F(geodesicvtrun, NetworksOf250NodesOrMoreAreNotPrinted) {
  // Undirected paths of 249 and 250 nodes, made here rather than kept as files.
  for (int n : {249, 250}) {
    tsmatds m;
    ASSERT_TRUE(m.allocsize(n, n));
    for (int i = 1; i < n; ++i) {
      m.setvalue(i, i + 1, 1);
      m.setvalue(i + 1, i, 1);
    }
    ASSERT_TRUE(m.save(path("work/path" + std::to_string(n))));
  }
  const std::string answers = path("answers.txt");
  {
    std::ofstream a(answers);
    a << "form TGeodesicDistances\nset \"Input dataset:\" = path249\npress OK\n"
         "form TGeodesicDistances\nset \"Input dataset:\" = path250\npress OK\n";
  }
  result r = run(answers, {"GeodesicDistances1Click", "GeodesicDistances1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::size_t second = r.out.find("=== log vantorlog2.txt");
  ASSERT_NE(second, std::string::npos) << r.out;
  const std::string log249 = r.out.substr(0, second), log250 = r.out.substr(second);

  EXPECT_NE(log249.find("\n249 rows, 249 columns, 1 levels.\n"), std::string::npos);
  EXPECT_EQ(log250.find(" rows, "), std::string::npos);
  // Both report their frequencies: on a path of n nodes, distance n - 1 occurs twice.
  EXPECT_NE(log249.find("\n         248           2       0.000\n"), std::string::npos);
  EXPECT_NE(log250.find("\n         249           2       0.000\n"), std::string::npos);
  EXPECT_NE(log250.find("Average: 83.7\n"), std::string::npos);  // (n + 1) / 3 on a path

  tsmatds out;
  ASSERT_TRUE(out.load(path("work/path250-geo")));
  ASSERT_EQ(out.nr, 250);
  EXPECT_EQ(out.getvalue(1, 250), 249);
  EXPECT_EQ(out.getvalue(250, 1), 249);
  EXPECT_EQ(out.getvalue(100, 120), 20);
}

}  // namespace
}  // namespace vt::test
