// End to end: Non-metric MDS through the test driver on datasets written
// from literal matrices: every start, a multi-matrix input against the
// golden log, Cancel, a failed load and the hidden handler.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

// Six points in the plane with fifteen distinct distances.
const double nmdsrunpoints[6][2] = {{0, 0}, {4, 0.5}, {1, 3}, {5, 4.2}, {2.5, 7.3}, {-2, 5.1}};

// Gives the matrix of pairwise distances raised to power. A positive power keeps the order of the
// distances, so powers 1 and 2 rank the fifteen pairs alike, and it keeps the diagonal at 0, where
// power 0 would put 1. The first two points differ by 4 and 0.5: their cell is about 4.03 at power
// 1 and 16.25 at power 2.
matrixrows nmdsrunmatrix(double power) {
  matrixrows m(6, std::vector<double>(6, 0));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      m[i][j] = std::pow(
          std::hypot(nmdsrunpoints[i][0] - nmdsrunpoints[j][0], nmdsrunpoints[i][1] - nmdsrunpoints[j][1]), power);
  return m;
}

class nonmetricvtrun : public analysisvtrun {
 protected:
  // Builds the script for one dialog, always in two dimensions. It ends with a newline so that
  // several can be joined, one for each handler that opens the dialog.
  static std::string answers(const std::string& input, const std::string& type, const std::string& start,
                             const std::string& output, const std::string& startfn = "") {
    std::string a = "form TMDSDialog\nset InputFn = " + input + "\nset Similarities = " + type +
                    "\nset NoDims = 2\nset OutputFn = " + output + "\n";
    // Without a startfn the box is left unset, as only a File start reads a dataset for its
    // configuration.
    if (!startfn.empty()) a += "set StartFilename = " + startfn + "\n";
    return a + "set StartConfig = " + start + "\npress OK\n";
  }
};

TEST_F(nonmetricvtrun, MultiMatrixTorsca) {
  writedataset("dist", {nmdsrunmatrix(1), nmdsrunmatrix(2)}, {"a", "b", "c", "d", "e", "f"}, {}, {"plain", "squared"});
  const result r = runanswers(answers("dist", "Dissimilarities", "Torsca", "coords"), {"NonMetric1Click"});
  expectclean(r, std::string(VT_SCALINGGOLDEN) + "/multimatrix.out");
  const dsvalues v = readdataset("coords");
  ASSERT_EQ(v.nm, 2);
  EXPECT_EQ(v.nr, 6);
  EXPECT_EQ(v.nc, 2);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(v.mats, (std::vector<std::string>{"plain", "squared"}));
  EXPECT_EQ(v.cells[0], v.cells[1]);  // the same ranks, the same configuration
}

TEST_F(nonmetricvtrun, EveryStartAndTheHiddenHandler) {
  writedataset("dist", {nmdsrunmatrix(1)}, {"a", "b", "c", "d", "e", "f"});
  // The planted points as a start: a perfect fit at the first evaluation.
  matrixrows planted;
  // One row per point and one column per coordinate: 6 x 2 fits the six objects and the two
  // dimensions in the script. A start of another shape is refused with a message.
  for (const auto& p : nmdsrunpoints) planted.push_back({p[0], p[1]});
  writedataset("planted", {planted});
  // Scripts and handlers pair up in order, so the third handler gets the File start and must
  // accept the same dialog form as the other two.
  const result r =
      runanswers(answers("dist", "Dissimilarities", "Metric", "m") + answers("dist", "Dissimilarities", "Random", "r") +
                     answers("dist", "Dissimilarities", "File", "f", "planted"),
                 {"NonMetric1Click", "NonMetric1Click", "NewNonMetricMDS1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string metric = logtext(r.out, 1), random = logtext(r.out, 2), file = logtext(r.out, 3);
  EXPECT_TRUE(has(metric, "Starting config:                        GOWER'S METRIC SCALING")) << metric;
  EXPECT_TRUE(has(random, "Starting config:                        RANDOM")) << random;
  EXPECT_TRUE(has(file, "Starting config:                        planted")) << file;
  EXPECT_TRUE(has(file, "Non-metric MDS coordinates (stress = 0.000)"));
  EXPECT_TRUE(has(file, "Stress = 0.000 in 1 iterations."));
  // One input matrix gives one level of coordinates, whichever start was used.
  for (const char* name : {"m", "r", "f"}) EXPECT_EQ(readdataset(name).nm, 1) << name;
  EXPECT_FALSE(has(r.out, "=== message"));
}

TEST_F(nonmetricvtrun, CancelAndFailedLoad) {
  // The first handler uses up the Cancel; the second gets a complete answer, but no dataset called
  // absent was written.
  const result r = runanswers("form TMDSDialog\npress Cancel\n" + answers("absent", "Dissimilarities", "Torsca", "out"),
                              {"NonMetric1Click", "NonMetric1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Neither a cancelled dialog nor a failed load gets as far as showing a log.
  EXPECT_FALSE(has(r.out, "=== log"));
  EXPECT_TRUE(has(r.out, "=== message")) << r.out;
  EXPECT_FALSE(exists("out"));
  // Neither script names this dataset, so the check catches coordinates saved under a name nobody
  // entered.
  EXPECT_FALSE(exists("NonMetricMdsCoords"));
}

}  // namespace
}  // namespace vt::test
