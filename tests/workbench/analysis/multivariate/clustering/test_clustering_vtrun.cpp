// End to end: DL files imported and the three clustering commands run on
// them through the test driver; the logs compared with the golden output and
// the datasets read back against values worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

const std::string clustergolden = VT_CLUSTERGOLDEN;

class clusteringvtrun : public analysisvtrun {};

TEST_F(clusteringvtrun, Hierarchical) {
  copyin(clustergolden, {"line4.dl", "twotriangles.dl", "asym2.dl", "rect.dl"});
  result r =
      run(clustergolden + "/hierarchical.answers",
          {"DL1Click", "Hierarchical1Click", "Hierarchical1Click", "Hierarchical1Click", "Hierarchical1Click",
           "DL1Click", "Hierarchical1Click", "DL1Click", "Hierarchical1Click", "DL1Click", "Hierarchical1Click"});
  // The refused non-square input brings the dialog back, which the last
  // answer cancels: no answer is left over.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("answers were not used"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, readfile(clustergolden + "/hierarchical.out"));

  // Points at 0, 1, 3, 7: the merge values of each linkage label the levels.
  struct linkage {
    const char* part;
    std::vector<std::string> levels;
  };
  for (const linkage& l :
       {linkage{"Part", {"1", "2", "4"}}, linkage{"Complete", {"1", "3", "7"}},
        linkage{"Weighted", {"1.000", "2.500", "5.667"}}, linkage{"Simple", {"1.000", "2.500", "5.250"}}}) {
    SCOPED_TRACE(l.part);
    const dsvalues p = readdataset(l.part);
    ASSERT_EQ(p.nr, 4);
    ASSERT_EQ(p.nc, 3);
    EXPECT_EQ(p.cols, l.levels);
    // Level 1 joins a and b only; level 3 holds everyone.
    EXPECT_EQ(p.at(1, 1, 1), p.at(1, 2, 1));
    EXPECT_NE(p.at(1, 3, 1), p.at(1, 4, 1));
    EXPECT_EQ(p.at(1, 1, 3), p.at(1, 4, 3));
  }
  const dsvalues u = readdataset("Ultrametric");
  ASSERT_EQ(u.nr, 4);
  const double want[4][4] = {{0, 1, 2, 4}, {1, 0, 2, 4}, {2, 2, 0, 4}, {4, 4, 4, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(u.at(1, i, j), want[i - 1][j - 1]);
  // The fixed names hold the last one-matrix run, Newman's: the metrics
  // lose the last level (one cluster), the sizes keep it. At the two
  // triangles 12 cells lie within and 2 between: E-I = -10/14.
  const dsvalues m = readdataset("ClusterMetrics");
  ASSERT_EQ(m.nc, 4);
  EXPECT_EQ(m.rows, (std::vector<std::string>{"Eta", "Q", "Q-prime", "E-I"}));
  EXPECT_NEAR(m.at(1, 4, 4), -10.0 / 14, 1e-6);
  const dsvalues cs = readdataset("CS");
  ASSERT_EQ(cs.nr, 5);
  ASSERT_EQ(cs.nc, 5);
  EXPECT_NEAR(cs.at(1, 1, 1), 2.0 / 6, 1e-7);
  EXPECT_NEAR(cs.at(1, 5, 1), 1.0 / 6, 1e-7);
  EXPECT_NEAR(cs.at(1, 1, 5), 1.0, 1e-7);
  EXPECT_GE(cs.at(1, 2, 5), 1E37);

  // Two triangles joined by c-d: Newman's 2-cluster level is the triangles.
  const dsvalues n = readdataset("Newman");
  ASSERT_EQ(n.nr, 6);
  std::int32_t two = 0;
  for (std::int32_t k = 1; k <= n.nc && two == 0; ++k) {
    double top = 0;
    for (std::int32_t i = 1; i <= 6; ++i) top = std::max(top, n.at(1, i, k));
    if (top == 2) two = k;
  }
  ASSERT_GT(two, 0);
  for (std::int32_t i = 1; i <= 6; ++i) EXPECT_EQ(n.at(1, i, two), i <= 3 ? 1 : 2) << i;

  // Two matrices: one set of datasets each, one order column each.
  EXPECT_TRUE(exists("AsymPart-first"));
  EXPECT_TRUE(exists("AsymPart-second"));
  EXPECT_TRUE(exists("ClusterMetrics-second"));
  EXPECT_TRUE(exists("CS-first"));
  const dsvalues order = readdataset("hicluspermutation");
  EXPECT_EQ(order.nc, 2);
  EXPECT_EQ(order.cols, (std::vector<std::string>{"first", "second"}));
}

TEST_F(clusteringvtrun, AdequacyOfGivenPartitions) {
  copyin(clustergolden, {"line4.dl", "parts.dl", "parts3.dl"});
  result r = run(clustergolden + "/moca.answers", {"DL1Click", "DL1Click", "DL1Click", "Clusteradequacy1Click",
                                                   "Clusteradequacy1Click", "Clusteradequacy1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readfile(clustergolden + "/moca.out"));
  // The one-cluster partition was last, so it is dropped.
  const dsvalues m = readdataset("Moca");
  ASSERT_EQ(m.nr, 6);
  ASSERT_EQ(m.nc, 2);
  EXPECT_EQ(m.cols, (std::vector<std::string>{"3-clusters", "2-clusters"}));
  EXPECT_NEAR(m.at(1, 3, 2), 2 * m.at(1, 2, 2), 1e-6);  // Q-prime = 2 Q for two clusters
  EXPECT_NEAR(m.at(1, 4, 2), 26.0 / 46, 1e-6);
  EXPECT_FALSE(exists("Moca3"));
}

TEST_F(clusteringvtrun, TabuSearch) {
  copyin(clustergolden, {"planted.dl", "line4.dl", "rect.dl"});
  result r = run(clustergolden + "/tabu.answers",
                 {"DL1Click", "Optimization1Click", "Optimization1Click", "DL1Click", "Optimization1Click", "DL1Click",
                  "Optimization1Click", "Optimization1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readfile(clustergolden + "/tabu.out"));
  // One seed, one log.
  auto body = [](const std::string& log) { return log.substr(log.find('\n')); };
  EXPECT_EQ(body(logtext(r.out, 2)), body(logtext(r.out, 3)));
  EXPECT_TRUE(has(logtext(r.out, 2), "r-square = 1.000"));

  const dsvalues planted = readdataset("ClusterID");
  ASSERT_EQ(planted.nr, 10);
  ASSERT_EQ(planted.nc, 1);
  EXPECT_EQ(planted.cols, std::vector<std::string>{"ClusterID"});
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(planted.at(1, i, 1) == planted.at(1, 1, 1), i <= 5) << i;
  // Distances by density: {a,b} {c,d} has the smallest within sum, 10.
  const dsvalues line = readdataset("LinePart");
  ASSERT_EQ(line.nr, 4);
  EXPECT_EQ(line.at(1, 1, 1), line.at(1, 2, 1));
  EXPECT_EQ(line.at(1, 3, 1), line.at(1, 4, 1));
  EXPECT_NE(line.at(1, 1, 1), line.at(1, 3, 1));
  EXPECT_TRUE(has(logtext(r.out, 5), "Fit: 10.000"));
}

TEST_F(clusteringvtrun, HierarchicalUltrametricOfEveryMatrix) {
  // Two matrices: the ultrametric dataset holds one level each, under the
  // input's matrix labels, and by single link each is the minimax path
  // distance over its own pair means.
  const int n = 5;
  const levels cells = {{{0, 4, 9, 7, 3}, {4, 0, 2, 8, 6}, {9, 2, 0, 5, 1}, {7, 8, 5, 0, 9}, {3, 6, 1, 9, 0}},
                        {{0, 1, 6, 6, 2}, {3, 0, 5, 4, 7}, {6, 5, 0, 8, 8}, {6, 4, 8, 0, 3}, {2, 7, 8, 3, 0}}};
  writedataset("two", cells, {}, {}, {"first", "second"});
  const result r = runanswers(
      "form THierarchicalDlg\n"
      "set \"Input dataset:\" = two\n"
      "set \"Similarities or Dissimilarities:\" = Dissimilarities\n"
      "set \"Method:\" = SINGLE_LINK (minimum distance)\n"
      "set \"Compute ultrametric proximity matrix:\" = Yes\n"
      "set \"Graphical dendrogram:\" = None\n"
      "set \"Textual dendrogram:\" = None\n"
      "press OK\n",
      {"Hierarchical1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "Ultrametric proximities saved as dataset Ultrametric.##h"));
  const dsvalues u = readdataset("Ultrametric");
  ASSERT_EQ(u.nm, 2);
  EXPECT_EQ(u.mats, (std::vector<std::string>{"first", "second"}));
  for (int l = 0; l < 2; ++l) {
    const matrixrows& x = cells[static_cast<std::size_t>(l)];
    std::vector<std::vector<double>> minimax(n, std::vector<double>(n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) minimax[i][j] = i == j ? 0 : (x[i][j] + x[j][i]) / 2;
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) minimax[i][j] = std::min(minimax[i][j], std::max(minimax[i][k], minimax[k][j]));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_EQ(u.at(l + 1, i + 1, j + 1), minimax[i][j]) << l << ":" << i << "," << j;
  }
}

// A missing dissimilarity is no distance to merge at: the run is refused
// by name, with nothing of it saved, even when the first matrix was fine.
TEST_F(clusteringvtrun, HierarchicalRefusesMissingProximities) {
  const levels clean = {{{0, 1, 4}, {1, 0, 2}, {4, 2, 0}}};
  levels two = {clean[0], clean[0]};
  two[1][0][2] = 1E38;
  writedataset("clean", clean);
  writedataset("gap", two, {}, {}, {"first", "second"});
  auto run = [](const std::string& in) {
    return "form THierarchicalDlg\nset \"Input dataset:\" = " + in +
           "\nset \"Similarities or Dissimilarities:\" = Dissimilarities\n"
           "set \"Method:\" = WTD_AVERAGE (average between all pairs)\n"
           "set \"Output Partition Matrix:\" = HP\nset \"Graphical dendrogram:\" = None\npress OK\n";
  };
  result r = runanswers(run("clean"), {"Hierarchical1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string kept = pairbytes("HP");
  r = runanswers(run("gap") + "form THierarchicalDlg\npress Cancel\n", {"Hierarchical1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Matrix second of gap has 1 missing cell off the diagonal, and a "
                  "missing proximity cannot be clustered.\n"))
      << r.out;
  EXPECT_EQ(r.out.find("=== message"), r.out.rfind("=== message")) << r.out;
  EXPECT_EQ(pairbytes("HP"), kept);
  EXPECT_FALSE(exists("HP-first"));
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

TEST_F(clusteringvtrun, LargeInputTurnsTheGraphicalDendrogramOff) {
  // 76 points on a line; a label length that is no number is refused by
  // name and the dialog comes back with it; 15 then runs.
  matrixrows rows(76, std::vector<double>(76));
  for (int i = 0; i < 76; ++i)
    for (int j = 0; j < 76; ++j) rows[i][j] = std::abs(i - j);
  writedataset("big", {rows});
  writedataset("small", {{{0, 1, 3}, {1, 0, 2}, {3, 2, 0}}});
  const std::string answers =
      "form THierarchicalDlg\n"
      "set \"Graphical dendrogram:\" = Dendrogram\n"
      "set \"Input dataset:\" = big\n"
      "set \"Maximum label length:\" = abc\n"
      "set \"Textual dendrogram:\" = None\n"
      "press OK\n"
      "form THierarchicalDlg\n"
      "set \"Maximum label length:\" = 15\n"
      "press OK\n"
      "form THierarchicalDlg\n"
      "set \"Input dataset:\" = small\n"
      "set \"Graphical dendrogram:\" = Tree Diagram\n"
      "press OK\n";
  result r = runanswers(answers, {"Hierarchical1Click", "Hierarchical1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Maximum label length: not a whole number from 0 to 16383: abc\n")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "Graphical dendrogram suppressed.")) << r.out;
  // The small one is drawn: the window's picture is recorded, not shown.
  EXPECT_FALSE(has(logtext(r.out, 2), "Graphical dendrogram suppressed."));
  EXPECT_TRUE(has(r.out, "=== start @ROOT@/config/clusterdiagram.bmp"));
  EXPECT_EQ(readdataset("Part").nr, 3);
}

TEST_F(clusteringvtrun, HierarchicalGivesTheSameOnOneAndFourThreads) {
  // 150 nodes (several blocks of rows and of levels), asymmetric whole
  // numbers with many ties. By single link the ultrametric is the minimax
  // path distance over the pair means, which the test works out itself.
  const int n = 150;
  std::uint32_t seed = 2024;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
  matrixrows rows(n, std::vector<double>(n, 0));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j) rows[i][j] = 1 + next() % 20;
  writedataset("asym", {rows});
  const std::string answers =
      "form THierarchicalDlg\n"
      "set \"Input dataset:\" = asym\n"
      "set \"Similarities or Dissimilarities:\" = Dissimilarities\n"
      "set \"Method:\" = SINGLE_LINK (minimum distance)\n"
      "set \"Compute ultrametric proximity matrix:\" = Yes\n"
      "set \"Graphical dendrogram:\" = None\n"
      "set \"Textual dendrogram:\" = Landscape\n"
      "press OK\n";
  const char* names[] = {"Part", "Ultrametric", "CS", "ClusterMetrics", "hicluspermutation"};
  std::vector<std::string> outs, files;
  for (const char* threads : {"1", "4"}) {
    ::setenv("VT_THREADS", threads, 1);
    const result r = runanswers(answers, {"Hierarchical1Click"});
    ::unsetenv("VT_THREADS");
    ASSERT_EQ(r.code, 0) << r.err;
    outs.push_back(r.out);
    for (const char* f : names)
      for (const char* ext : {".##h", ".##d"}) files.push_back(readfile(path(std::string("work/") + f + ext)));
  }
  EXPECT_TRUE(has(outs[0], "WARNING: Data symmetrized by averaging Xij and Xji."));
  EXPECT_EQ(outs[0], outs[1]);
  const std::size_t half = files.size() / 2;
  for (std::size_t f = 0; f < half; ++f) EXPECT_EQ(files[f], files[f + half]) << names[f / 2];

  std::vector<std::vector<double>> minimax(n, std::vector<double>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) minimax[i][j] = i == j ? 0 : (rows[i][j] + rows[j][i]) / 2;
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) minimax[i][j] = std::min(minimax[i][j], std::max(minimax[i][k], minimax[k][j]));
  const dsvalues u = readdataset("Ultrametric");
  ASSERT_EQ(u.nr, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) ASSERT_EQ(u.at(1, i + 1, j + 1), minimax[i][j]) << i + 1 << "," << j + 1;
}

}  // namespace
}  // namespace vt::test
