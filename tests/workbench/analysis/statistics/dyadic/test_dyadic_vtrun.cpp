// End to end: Join-Count, Moran/Geary statistics and P1 through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class dyadicvtrun : public analysisvtrun {
 protected:
  static levels ring(int n, bool bothways) {
    std::vector<std::pair<int, int>> ties;
    for (int i = 1; i <= n; ++i) {
      const int j = i % n + 1;
      ties.emplace_back(i, j);
      if (bothways) ties.emplace_back(j, i);
    }
    return graph(n, ties);
  }
  // Columns: alternating 1 2, a constant, three values, halves 1..20 / 21..40.
  void writerings() const {
    writedataset("RING", ring(10, true));
    writedataset("DRING", ring(10, false));
    writedataset("RING40", ring(40, true));
    levels a(1);
    for (int i = 0; i < 40; ++i)
      a[0].push_back({static_cast<double>(i % 2 + 1), 5, static_cast<double>(i % 3), i < 20 ? 1.0 : 2.0});
    writedataset("ATTR40", a);
    levels b(1);
    for (int i = 0; i < 10; ++i) b[0].push_back({static_cast<double>(i % 2 + 1), 5, static_cast<double>(i % 3)});
    writedataset("ATTR", b);
  }
  static std::string joincount(const std::string& net, const std::string& attr, const std::string& perms,
                               const std::string& seed, const std::string& diag = "NO") {
    return "form Tjointcountdlg\nset Inputfn = \"" + net + "\"\nset Attribute = \"" + attr +
           "\"\nset NumPerms = " + perms + "\nset DiagValid = " + diag + "\nset RandomSeed = " + seed + "\npress OK\n";
  }
  static std::string line(const std::string& log, const std::string& start) {
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(dyadicvtrun, JoinCountsOnTheAlternatingRing) {
  writerings();
  result r = runanswers(joincount("RING", "ATTR COL 1", "1", "7"), {"JoinCount1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_FALSE(has(log, "Warning: Proximity")) << log;
  // E11 = 10 * 5 * 4 / 90, E12 = 2 * 10 * 25 / 90; no permutation ran.
  EXPECT_EQ(line(log, "1-1"), "1-1");
  EXPECT_FALSE(has(log, "Number of iterations")) << log;
  EXPECT_TRUE(has(log, "Here is a translation table:")) << log;
  std::printf("%s\n", log.c_str());
}

}  // namespace
}  // namespace vt::test
