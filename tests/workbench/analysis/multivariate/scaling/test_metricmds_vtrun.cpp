// End to end: Metric MDS through the test driver on datasets written from
// literal matrices: an exact configuration, the dimension limits, the File
// start's checks, the refused dimension text, Cancel and a failed load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

// The unit square: sides 1, diagonals sqrt 2.
matrixrows metricsquare() {
  const double pts[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  matrixrows m(4, std::vector<double>(4, 0));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = std::hypot(pts[i][0] - pts[j][0], pts[i][1] - pts[j][1]);
  return m;
}

class metricvtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& input, const std::string& dims, const std::string& start,
                             const std::string& euclid, const std::string& output, const std::string& startfn = "") {
    // The start-file box shows only while "File" is chosen.
    return "form TMMDSDialog\nset InputFn = " + input + "\nset NoDims = " + dims +
           "\nset Similarities = Dissimilarities\nset StartConfig = " + start +
           (startfn.empty() ? std::string() : "\nset StartFilename = " + startfn) + "\nset UseEuc = " + euclid +
           "\nset OutputFn = " + output + "\npress OK\n";
  }
};

TEST_F(metricvtrun, ExactSquareFromTheClassicStart) {
  writedataset("sq", {metricsquare()}, {"a", "b", "c", "d"});
  const result r = runanswers(answers("sq", "2", "Classic", "No", "coords"), {"Metric2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "METRIC MULTIDIMENSIONAL SCALING")) << log;
  EXPECT_TRUE(has(log, "Starting config:                        GOWER'S PRINCIPAL COORDINATES"));
  EXPECT_TRUE(has(log, "Type of Data:                           Dissimilarities"));
  EXPECT_TRUE(has(log, "4 items"));
  EXPECT_TRUE(has(log, "Final Stress = 0.000 after"));
  EXPECT_TRUE(has(log, "Coordinates saved as dataset coords"));
  const dsvalues c = readdataset("coords");
  ASSERT_EQ(c.nr, 4);
  ASSERT_EQ(c.nc, 2);
  EXPECT_EQ(c.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  // The distances scaled by the largest, sqrt 2: sides 1 / sqrt 2.
  auto dist = [&](int i, int j) { return std::hypot(c.at(1, i, 1) - c.at(1, j, 1), c.at(1, i, 2) - c.at(1, j, 2)); };
  EXPECT_NEAR(dist(1, 2), std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(dist(1, 3), 1, 1e-4);
  EXPECT_NEAR(dist(2, 4), 1, 1e-4);
}

// The same square in units of 1e-8 and 1e8 scales to the same picture: a
// fixed cut on the range left the small one unscaled and its start empty
// ("Final Stress = 1.000").
TEST_F(metricvtrun, TheUnitOfTheDistancesDoesNotMatter) {
  std::string all;
  std::vector<std::string> handlers;
  for (const double unit : {1e-8, 1e8}) {
    matrixrows m = metricsquare();
    for (auto& row : m)
      for (double& v : row) v *= unit;
    const std::string name = unit < 1 ? "small" : "large";
    writedataset(name, {m});
    all += answers(name, "2", "Classic", "No", name + "-xy");
    handlers.push_back("Metric2Click");
  }
  const result r = runanswers(all, handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* name : {"small", "large"}) {
    EXPECT_TRUE(has(r.out, "Coordinates saved as dataset " + std::string(name) + "-xy")) << r.out;
    const dsvalues c = readdataset(std::string(name) + "-xy");
    ASSERT_EQ(c.nr, 4) << name;
    auto dist = [&](int i, int j) { return std::hypot(c.at(1, i, 1) - c.at(1, j, 1), c.at(1, i, 2) - c.at(1, j, 2)); };
    EXPECT_NEAR(dist(1, 2), std::sqrt(0.5), 1e-4) << name;
    EXPECT_NEAR(dist(1, 3), 1, 1e-4) << name;
    EXPECT_NEAR(dist(2, 4), 1, 1e-4) << name;
  }
  for (int k = 1; k <= 2; ++k) EXPECT_TRUE(has(logtext(r.out, k), "Final Stress = 0.000 after")) << logtext(r.out, k);
}

// Tools > Scatterplot while the viewer is open (here after the run showed
// it): no error, the viewer stays open with the run's coordinates.
TEST_F(metricvtrun, ScatterplotWhileTheViewerIsOpen) {
  writedataset("sq", {metricsquare()}, {"a", "b", "c", "d"});
  const result r = runanswers(answers("sq", "2", "Classic", "No", "coords"), {"Metric2Click", "Scatterplot2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "Coordinates saved as dataset coords")) << r.out;
}

TEST_F(metricvtrun, DimensionsAndStarts) {
  writedataset("sq", {metricsquare(), metricsquare()}, {}, {}, {"one", "two"});
  writedataset("three", {{{0, 0}, {1, 0}, {0, 1}}});
  // Three points on a line at 0, 0.5 and 1: the data as rescaled, exact in
  // single precision, so a start at them has stress 0.
  writedataset("line", {{{0, 0.5, 1}, {0.5, 0, 0.5}, {1, 0.5, 0}}});
  writedataset("wider", {{{0, 0, 5}, {0.5, 0, 5}, {1, 0, 5}}});
  const result r = runanswers(
      answers("sq", "0", "Random", "Yes", "low") + answers("sq", "12", "Classic", "Yes", "high") +
          answers("sq", "2", "File", "No", "f1", "three") + answers("line", "2", "File", "No", "f2", "wider"),
      {"Metric2Click", "Metric2Click", "Metric2Click", "Metric2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readdataset("low").nc, 1);
  const dsvalues high = readdataset("high");
  EXPECT_EQ(high.nc, 9);
  EXPECT_EQ(high.nm, 2);
  EXPECT_EQ(high.mats, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Starting configuration:                 RANDOM")) << logtext(r.out, 1);
  EXPECT_TRUE(has(logtext(r.out, 2), "Matrix two in dataset sq"));
  EXPECT_TRUE(has(r.out, "=== message Error: Coordinate matrix has 3 rows and 2 columns.")) << r.out;
  EXPECT_FALSE(exists("f1"));
  // The planted square as a start: nothing to improve.
  const std::string file = logtext(r.out, 3);
  EXPECT_TRUE(has(file, "Starting config:                        wider")) << file;
  EXPECT_TRUE(has(file, "Final Stress = 0.000 after 0 iterations.")) << file;
  EXPECT_EQ(readdataset("f2").nc, 2);
}

TEST_F(metricvtrun, RefusalsCancelAndFailedLoad) {
  writedataset("sq", {metricsquare()});
  writedataset("rect", {{{0, 1, 2}, {1, 0, 1}}});
  // "1.5" is refused and the dialog stays open for the next answer.
  const std::string fix =
      "form TMMDSDialog\nset InputFn = sq\nset NoDims = 1.5\nset StartConfig = Classic\n"
      "set UseEuc = No\nset OutputFn = fixed\npress OK\nset NoDims = 2\npress OK\n";
  const result r = runanswers("form TMMDSDialog\npress Cancel\n" + fix + answers("rect", "2", "Classic", "No", "x") +
                                  answers("absent", "2", "Classic", "No", "y"),
                              {"Metric2Click", "Metric2Click", "Metric2Click", "Metric2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message No of dimensions: not a whole number from -32768 to 32767: 1.5")) << r.out;
  EXPECT_EQ(readdataset("fixed").nc, 2);
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix."));
  EXPECT_EQ(logtext(r.out, 2), "");  // only the fixed run shows a log
  EXPECT_FALSE(exists("x"));
  EXPECT_FALSE(exists("y"));
  EXPECT_FALSE(exists("MetricMdsCoord"));
}

}  // namespace
}  // namespace vt::test
