// The volume of walks on hand-worked graphs: totals, the zero total, the
// stopping criterion across relations, recoding and a bad maximum length.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/uematrix.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/cohesion/xwalks.h"
#include "workbench/analysis/cohesion/xwalksform.h"

namespace vt::test {
namespace {

class walkstest : public scriptedformtest {
 protected:
  walkstest() : scriptedformtest("walks") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    walkssettingsofrun() = walkssettings();
  }
  std::string walkslog() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// 1 -> 2 -> 3 -> 1, with the value 4 on 3 -> 1.
const matrixrows walkscycle = {{0, 1, 0}, {0, 0, 1}, {4, 0, 0}};

TEST_F(walkstest, CycleTotalsAndZeroTotal) {
  writeliteraldataset(file("net"), levels{walkscycle, matrixrows(3, std::vector<double>(3, 0))}, {}, {},
                      {"cycle", "none"});
  walkssettings& s = walkssettingsofrun();
  s.maxlen = 3;
  s.outputfn = file("net-walks");
  ASSERT_TRUE(walksrun(file("net"), s));
  // A^2 + A^3 with A^3 = I: the diagonal and the two-step arcs.
  const dsvalues b = readliteraldataset(file("net-walks"));
  ASSERT_EQ(b.nm, 2);
  EXPECT_EQ(b.cells[0], (matrixrows{{1, 0, 1}, {1, 1, 0}, {0, 1, 1}}));
  EXPECT_EQ(b.cells[1], matrixrows(3, std::vector<double>(3, 0)));
  const std::string log = walkslog();
  for (const char* line : {"Relation #1: cycle", "Relation #2: none", "# of walks of length 3", "Matrix total is zero.",
                           "WARNING: All values greater than 1 have been recoded to 1.",
                           "Output matrix of total walks between nodes saved as dataset "})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Length 1 alone: nothing summed.
  s.maxlen = 1;
  ASSERT_TRUE(walksrun(file("net"), s));
  EXPECT_EQ(readliteraldataset(file("net-walks")).cells[0], matrixrows(3, std::vector<double>(3, 0)));
}

TEST_F(walkstest, CriterionLowersTheSettingNotTheLaterRelations) {
  // Relation 1 the complete triangle: every length has marginals 1/3, so
  // the change after length 3 is 0 and the criterion stops there. Relation 2
  // the path 1 - 2 - 3, whose marginals swing between (1/3, 1/3, 1/3) and
  // (1/4, 1/2, 1/4) and never settle: it runs to the limit the run began
  // with, 6, not the 3 reached before it.
  const matrixrows k3 = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  const matrixrows path = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  writeliteraldataset(file("k3"), levels{k3, path});
  walkssettings& s = walkssettingsofrun();
  s.maxlen = 6;
  s.stopcrit = 0.01f;
  s.outputfn = file("k3-walks");
  ASSERT_TRUE(walksrun(file("k3"), s));
  EXPECT_EQ(s.maxlen, 3);
  // A^2 = J + I (2 on the diagonal, 1 elsewhere); A^3 = 2 on the diagonal, 3 elsewhere.
  const dsvalues b = readliteraldataset(file("k3-walks"));
  EXPECT_EQ(b.at(1, 1, 1), 4);
  EXPECT_EQ(b.at(1, 1, 2), 4);
  // Walks 1 -> 1 on the path: 1, 0, 2, 0, 4 of lengths 2 to 6.
  EXPECT_EQ(b.at(2, 1, 1), 7);
  EXPECT_NE(walkslog().find("Iterations stopped: convergence achieved."), std::string::npos);
}

TEST_F(walkstest, DialogErrors) {
  writeliteraldataset(file("rect"), levels{{{0, 1, 0}, {1, 0, 1}}});
  // A non-square input returns to the dialog; a bad length or stopping
  // criterion is refused by name and the dialog comes back (Cancel ends it).
  forms::queueanswers("form TWalksDlg\nset \"Input dataset:\" = " + file("rect") +
                      "\npress OK\nform TWalksDlg\nset \"Max length of walks:\" = abc\npress OK\n"
                      "form TWalksDlg\nset \"Max length of walks:\" = 3\nset StopCrit = x\npress OK\n"
                      "form TWalksDlg\npress Cancel\n");
  std::string name;
  EXPECT_EQ(runwalks(name), "");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 3u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "ERROR: File " + file("rect") + " does not contain a square matrix.");
  EXPECT_EQ(sys::scriptedhandler().shown[1].text, "Max length of walks: not a whole number from 1 to 32767: abc");
  EXPECT_EQ(sys::scriptedhandler().shown[2].text, "Stopping criterion (if any): not a number: x");
}

}  // namespace
}  // namespace vt::test
