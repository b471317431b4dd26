// All Permutations stopped early: the automorphisms found so far and the
// orbits they give are saved and reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/forms/script.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/subgroups/xallperms.h"

namespace vt::test {
namespace {

class allpermsstop : public scriptedformtest {
 protected:
  allpermsstop() : scriptedformtest("allpermsstop") {}
  static std::string lastlog() {
    const auto& r = sys::startrecords();
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
      std::ifstream in(it->program, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      std::string t = s.str();
      t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
      if (!t.empty()) return t;
    }
    return {};
  }
};

TEST_F(allpermsstop, StoppedSearchKeepsWhatItFound) {
  // The 4-cycle in plain-changes order: 2134, 2314, 2341, ... of which the
  // third is the first automorphism (the rotation).
  writeliteraldataset(file("cycle"), levels{{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}});
  allpermssettings s;
  s.inputfn = file("cycle");
  s.orbitfn = file("orbits");
  s.autofn = file("autos");
  forms::queueanswers("form TLongTimeDlg\npress OK\n");
  sys::clearstartrecords();
  {
    sys::testprogress stop(4);  // the fourth check: three permutations tried
    ASSERT_TRUE(allpermspass(s));
  }
  const std::string log = lastlog();
  EXPECT_NE(log.find("Search interrupted."), std::string::npos) << log;
  EXPECT_NE(log.find("Number of permutations examined:       3"), std::string::npos) << log;
  EXPECT_NE(log.find("Number of automorphisms found:         1"), std::string::npos) << log;
  EXPECT_NE(log.find("Orbit #1: 1 2 3 4"), std::string::npos) << log;
  EXPECT_EQ(readliteraldataset(file("autos")).cells[0], (matrixrows{{2, 3, 4, 1}}));
  EXPECT_EQ(readliteraldataset(file("orbits")).cells[0], (matrixrows{{1, 1, 1, 1}}));
}

}  // namespace
}  // namespace vt::test
