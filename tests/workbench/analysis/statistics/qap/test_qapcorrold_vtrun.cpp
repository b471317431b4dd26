// End to end: QAP Correlation (old) through the test driver; the log
// compared with the golden output (its numbers worked by hand in
// test_qapcorrold.cpp and below), and the refusals, each followed by the
// dialog shown again.
#include <gtest/gtest.h>

#include <string>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class qapcorroldvtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& observed, const std::string& structure, const std::string& nperm,
                             const std::string& seed) {
    return "form TQAPDialog\nset InputData = \"" + observed + "\"\nset InputStruct = \"" + structure +
           "\"\nset NoPerms = " + nperm + "\nset RandomSeed = " + seed + "\npress OK\n";
  }
  static std::string cancel() { return "form TQAPDialog\npress Cancel\n"; }
};

TEST_F(qapcorroldvtrun, ReportWarningAndRefusals) {
  writedataset("O", {{{0, 1, 0, 0.0001}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}});
  writedataset("S", {{{0, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}},
                     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  writedataset("R", {{{0, 1, 0}, {1, 0, 4}}});
  writedataset("T", {{{0, 1, 0}, {1, 0, 4}, {2, 3, 0}}});
  result r = runanswers(
      answers("O", "S", "50", "0") + answers("O", "R", "10", "1") + cancel() + answers("O", "T", "10", "1") + cancel(),
      {"QAPCorrelation1Click", "QAPCorrelation1Click", "QAPCorrelation1Click"});
  expectclean(r, std::string(VT_QAPGOLDEN) + "/qapcorrold.out");
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "WARNING: Only the first matrix in a dataset is utilized.")) << log;
  // Sum of the five pairs with both cells 1.
  EXPECT_TRUE(has(log, "Hubert's gamma: 5.000")) << log;
  EXPECT_TRUE(has(r.out, "=== message ERROR: QAP may only be used to compare square matrices.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Matrices O and T are not the same size.")) << r.out;
  EXPECT_EQ(logtext(r.out, 2), "");
}

}  // namespace
}  // namespace vt::test
