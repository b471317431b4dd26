// The co-membership service of the group finders: the counts printed and
// saved, then clustered from the saved dataset or from memory alike.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/files.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/xconnectivity.h"

namespace vt::test::cohesion {
namespace {

class clusteroverlaptest : public formtest {
 protected:
  clusteroverlaptest() : formtest("overlap") {}
  // Nodes 1, 2 share two groups, 3, 4 share two, 2 and 3 one.
  static void counts(smatrix& m) {
    const float c[4][4] = {{2, 2, 0, 0}, {2, 3, 1, 0}, {0, 1, 3, 2}, {0, 0, 2, 2}};
    ASSERT_EQ(m.allocsize(4, 4), 0);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) m.fput(i, j, c[i - 1][j - 1]);
  }
  static std::string readall(const std::string& fn) {
    std::ifstream f(fn, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(clusteroverlaptest, SavesPrintsAndClustersFromFileOrMemory) {
  for (int mode : {1, 2}) {
    smatrix m;
    counts(m);
    const std::string name = file("overlap" + std::to_string(mode)), part = file("part" + std::to_string(mode));
    logfile log("Cliques", "");
    EXPECT_EQ(clusteroverlap(m, log, name, mode, part, "net"), 0);
    log.done();
    const std::string text = readall(log.fn);
    EXPECT_NE(text.find("HIERARCHICAL CLUSTERING OF OVERLAP MATRIX"), std::string::npos) << text;
    smatrix saved;
    ASSERT_EQ(saved.load(name), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(saved.fget(2, 3)), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(saved.fget(4, 4)), 2);
    // Nodes by levels: {1, 2} and {3, 4} at 2 first, all at the weighted average 0.25 last.
    simatrix p;
    ASSERT_EQ(p.load(part), 0) << mode;
    ASSERT_EQ(p.nr, 4);
    ASSERT_EQ(p.nc, 2);
    EXPECT_EQ(p.getvalue(1, 1), p.getvalue(2, 1));
    EXPECT_EQ(p.getvalue(3, 1), p.getvalue(4, 1));
    EXPECT_NE(p.getvalue(1, 1), p.getvalue(3, 1));
    EXPECT_EQ(p.getvalue(1, 2), p.getvalue(4, 2));
    EXPECT_EQ(p.cdvn.lget(1), "2.000");
    EXPECT_EQ(p.cdvn.lget(2), "0.250");
  }
  // Any other mode saves the counts and clusters nothing.
  smatrix m;
  counts(m);
  logfile log("Cliques", "");
  EXPECT_EQ(clusteroverlap(m, log, file("overlap3"), 3, file("part3"), "net"), 0);
  EXPECT_TRUE(sys::fileexists(file("overlap3.##h")));
  EXPECT_FALSE(sys::fileexists(file("part3.##h")));
}

}  // namespace
}  // namespace vt::test::cohesion
