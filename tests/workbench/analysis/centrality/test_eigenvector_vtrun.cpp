// End to end: eigenvector centrality, the two multiple-measures commands
// and the multiple eigenvector over several datasets, from DL files through
// the test driver; the logs compared with the golden output (numbers worked
// by hand) and the result datasets read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/failures.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double NA = 1E38;

class centralityvtrun : public analysisvtrun {
 protected:
  result golden(const std::string& name, const std::vector<std::string>& handlers) {
    copyin(std::string(VT_CENTRALITYGOLDEN),
           {"star4.dl", "dirpath.dl", "star2rel.dl", "split.dl", "k4.dl", "k5.dl", "one.dl", "rect.dl", "plastic.dl",
            "pair.dl", "pair2.dl", "valued.dl", "abc.dl"});
    result r = run(std::string(VT_CENTRALITYGOLDEN) + "/" + name + ".answers", handlers);
    expectclean(r, std::string(VT_CENTRALITYGOLDEN) + "/" + name + ".out");
    return r;
  }
  // Rows of level k of a result; NA for a missing cell.
  static void expectlevel(const dsvalues& d, std::int32_t k, const std::vector<std::vector<double>>& want,
                          double tol = 1e-4) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= static_cast<std::int32_t>(want[0].size()); ++j) {
        const double w = want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        if (w == NA) EXPECT_GE(d.at(k, i, j), 1E37) << "level " << k << " row " << i << " col " << j;
        else EXPECT_NEAR(d.at(k, i, j), w, tol) << "level " << k << " row " << i << " col " << j;
      }
  }
};

const double r2 = std::sqrt(0.5), r6 = 1 / std::sqrt(6.0), r8 = 1 / std::sqrt(8.0);

TEST_F(centralityvtrun, EigenvectorCentrality) {
  golden("eigenvector",
         {"DL1Click", "Eigenvector1Click", "DL1Click", "Eigenvector1Click", "Eigenvector1Click", "DL1Click",
          "Eigenvector1Click", "DL1Click", "Eigenvector1Click", "DL1Click", "Eigenvector1Click", "Eigenvector1Click",
          "DL1Click", "Eigenvector1Click", "DL1Click", "Eigenvector1Click", "Eigenvector1Click"});
  const double h70 = 50 / r2, h57 = 100 * r6 / r2;  // 100 x / sqrt 0.5
  // Star: the centre 1/sqrt 2 (100), each leaf 1/sqrt 6 (h57).
  const dsvalues star = readdataset("star4-eig");
  EXPECT_EQ(star.cols, (std::vector<std::string>{"Eigenvec", "nEigenvec"}));
  expectlevel(star, 1, {{r2, 100}, {r6, h57}, {r6, h57}, {r6, h57}});
  // The directed path a -> b -> c is the path a - b - c: (1, sqrt 2, 1) / 2,
  // positive when forced, with the sign the decomposition gave, the same
  // on every node, when not.
  expectlevel(readdataset("dirpath-eig"), 1, {{0.5, h70}, {r2, 100}, {0.5, h70}});
  const dsvalues unforced = readdataset("dirpath-neg");
  ASSERT_EQ(unforced.nr, 3);
  const double sign = unforced.at(1, 1, 1) < 0 ? -1 : 1;
  expectlevel(unforced, 1, {{sign * 0.5, sign * h70}, {sign * r2, sign * 100}, {sign * 0.5, sign * h70}});
  // Two relations, two levels: the star of 5 (centre 1/sqrt 2, leaves 1/sqrt 8) both times.
  const dsvalues two = readdataset("star2rel-eig");
  ASSERT_EQ(two.nm, 2);
  EXPECT_EQ(two.mats, (std::vector<std::string>{"both", "out"}));
  for (int k = 1; k <= 2; ++k) expectlevel(two, k, {{r2, 100}, {r8, 50}, {r8, 50}, {r8, 50}, {r8, 50}});
  // Power iteration on K4: 1/2 each.
  expectlevel(readdataset("k4-eig"), 1, {{0.5, h70}, {0.5, h70}, {0.5, h70}, {0.5, h70}});
  // Failed runs save nothing: power iteration on the (bipartite) star, one node.
  EXPECT_FALSE(exists("star4-fast"));
  EXPECT_FALSE(exists("one-eig"));
  EXPECT_FALSE(exists("rect-eig"));
}

// Disconnected networks score positive on both methods: the isolates' zeros
// do not outvote the leading component. The star of 4 and five separate
// ties: centre 1/sqrt 2, leaves 1/sqrt 6, index 100 (3 (r2 - r6) + 10 r2) /
// ((r2 - 1/sqrt 26) 13) = 119.94% with the warning; a triangle and ten
// isolates: 1/sqrt 3, 100 (10 / sqrt 3) / ((r2 - 1/sqrt 24) 12) = 95.65%.
TEST_F(centralityvtrun, DisconnectedNetworksScorePositiveOnBothMethods) {
  std::vector<std::pair<int, int>> startie = {{1, 2}, {1, 3}, {1, 4}}, tri = {{1, 2}, {2, 3}, {1, 3}};
  for (int j = 5; j <= 13; j += 2) startie.push_back({j, j + 1});
  auto bothways = [](std::vector<std::pair<int, int>> e) {
    const std::size_t m = e.size();
    for (std::size_t k = 0; k < m; ++k) e.push_back({e[k].second, e[k].first});
    return e;
  };
  writedataset("startie", graph(14, bothways(startie)));
  writedataset("triiso", graph(13, bothways(tri)));
  auto eigenvector = [](const std::string& in, const std::string& method, const std::string& out) {
    return "form TEigenvectorDlg\nset \"Input dataset:\" = " + in + "\nset \"Method:\" = \"" + method +
           "\"\nset \"Output dataset:\" = " + out + "\nset \"Force majority of scores to be positive\" = true\n" +
           "press OK\n";
  };
  const std::string slow = "Slow & super accurate", fast = "Fast - for large matrices";
  const result r = runanswers(eigenvector("startie", slow, "startie-eig") + eigenvector("triiso", slow, "triiso-slow") +
                                  eigenvector("triiso", fast, "triiso-fast"),
                              {"Eigenvector1Click", "Eigenvector1Click", "Eigenvector1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string star = logtext(r.out, 1);
  EXPECT_TRUE(has(star,
                  "Network centralization index = 119.94%\n"
                  "WARNING: Centralization index uninterpretable for disconnected graphs.\n"))
      << star;
  for (int k : {2, 3}) EXPECT_TRUE(has(logtext(r.out, k), "Network centralization index = 95.65%\n")) << k;
  std::vector<double> startiescores(14, 0.0), triisoscores(13, 0.0);
  startiescores[0] = r2;
  startiescores[1] = startiescores[2] = startiescores[3] = r6;
  triisoscores[0] = triisoscores[1] = triisoscores[2] = 1 / std::sqrt(3.0);
  for (const auto& [name, want] : {std::pair<std::string, std::vector<double>>{"startie-eig", startiescores},
                                   {"triiso-slow", triisoscores},
                                   {"triiso-fast", triisoscores}}) {
    const dsvalues d = readdataset(name);
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size())) << name;
    for (int i = 1; i <= d.nr; ++i)
      EXPECT_NEAR(d.at(1, i, 1), want[static_cast<std::size_t>(i - 1)], 1e-5) << name << " " << i;
  }
}

TEST_F(centralityvtrun, RefusedInputsLeaveTheOldOutputByteForByte) {
  // A 4 x 2 dataset under each output's name; eigenvector centrality on one
  // node and tie change matrices on one matrix are refused and write nothing.
  writedataset("one", {{{0}}});
  writedataset("single", {{{0, 1}, {1, 0}}});
  for (const char* out : {"old-eig", "old-tcm"}) writedataset(out, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}}, {}, {"x", "y"});
  auto bytes = [&](const std::string& name) {
    return readfile(path("work/" + name + ".##h")) + "|" + readfile(path("work/" + name + ".##d"));
  };
  const std::string eig = bytes("old-eig"), tcm = bytes("old-tcm");
  const result r = runanswers(
      "form TEigenvectorDlg\nset \"Input dataset:\" = one\nset \"Output dataset:\" = old-eig\npress OK\n"
      "form TEigenvectorDlg\npress Cancel\n"
      "form TTieChangeMatrices\nset \"Input Dataset:\" = single\nset \"(Output) Change matrices:\" = old-tcm\n"
      "press OK\n",
      {"Eigenvector1Click", "Buildtiechangematrices1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Invalid File. File must have more than one row/col.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Dataset single needs at least 2 time periods.")) << r.out;
  EXPECT_EQ(bytes("old-eig"), eig);
  EXPECT_EQ(bytes("old-tcm"), tcm);
  EXPECT_EQ(readdataset("old-tcm").cells[0][3][1], 8);
}

TEST_F(centralityvtrun, MultipleMeasures) {
  golden("multiplecentrality", {"DL1Click", "MultipleMeasuresNew1Click", "DL1Click", "MultipleMeasuresNew1Click",
                                "DL1Click", "MultipleMeasuresNew1Click", "DL1Click", "MultipleMeasuresNew1Click",
                                "DL1Click", "MultipleMeasuresNew1Click", "DL1Click", "MultipleMeasuresNew1Click"});
  // Star, normalised: degree / 3; Bonacich power (beta 0.995 / sqrt 3) scaled
  // to length 4: x_c = 3(1 + b) / (1 - 3b^2), x_l = 1 + b x_c; 2-step reach
  // all; ARD 1 and 2/3; eigenvector / 0.707; betweenness 3 of 3 pairs.
  const dsvalues star = readdataset("star4-cent");
  EXPECT_EQ(star.cols, (std::vector<std::string>{"Degree", "BonPwr", "2Step", "ARD", "Eigenvector", "Between"}));
  const double b = 0.995 / std::sqrt(3.0), xc = 3 * (1 + b) / (1 - 3 * b * b), xl = 1 + b * xc;
  const double len = std::sqrt(xc * xc + 3 * xl * xl) / 4;
  const double leaf[] = {1.0 / 3, xl / len, 1, 2.0 / 3, r6 / 0.707, 0};
  expectlevel(star, 1,
              {{1, xc / len, 1, 1, r2 / 0.707, 1},
               std::vector<double>(leaf, leaf + 6),
               std::vector<double>(leaf, leaf + 6),
               std::vector<double>(leaf, leaf + 6)});
  // K5 raw: beta 0.995 / 4; Bonacich power 4 / (1 - 4 beta) = 800.
  const dsvalues k5 = readdataset("k5-cent");
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(k5.at(1, i, 1), 4, 1e-5);
    EXPECT_NEAR(k5.at(1, i, 2), 800, 1e-3);  // within the cells' rounding
    EXPECT_NEAR(k5.at(1, i, 5), 1 / std::sqrt(5.0), 1e-5);
  }
  // One symmetric relation and one not: the union of the columns, the cells
  // a relation did not produce missing; K "2.5" is refused by name, then 2
  // gives 2-step columns.
  const dsvalues two = readdataset("star2rel-cent");
  EXPECT_EQ(two.cols, (std::vector<std::string>{"Degree", "2Step", "Eigenvector", "Between", "OutDeg", "Indeg",
                                                "Out2Step", "In2Step"}));
  expectlevel(two, 1,
              {{4, 4, r2, 6, NA, NA, NA, NA},
               {1, 4, r8, 0, NA, NA, NA, NA},
               {1, 4, r8, 0, NA, NA, NA, NA},
               {1, 4, r8, 0, NA, NA, NA, NA},
               {1, 4, r8, 0, NA, NA, NA, NA}});
  expectlevel(two, 2,
              {{NA, NA, NA, 0, 4, 0, 4, 0},
               {NA, NA, NA, 0, 0, 1, 0, 1},
               {NA, NA, NA, 0, 0, 1, 0, 1},
               {NA, NA, NA, 0, 0, 1, 0, 1},
               {NA, NA, NA, 0, 0, 1, 0, 1}});
  // x -> y -> z -> x and z -> y: characteristic polynomial l^3 - l - 1, the
  // plastic number p; right vector (1, p, p^2), left (1, p^2, p), unit length.
  const double p = 1.324717957244746, n3 = std::sqrt(1 + p * p + p * p * p * p);
  const dsvalues dg = readdataset("plastic-cent");
  EXPECT_EQ(dg.cols, (std::vector<std::string>{"OutDeg", "Indeg", "OutEigen", "InEigen"}));
  expectlevel(dg, 1, {{1, 1, 1 / n3, 1 / n3}, {1, 2, p / n3, p * p / n3}, {2, 1, p * p / n3, p / n3}});
  // Two nodes normalised: betweenness stays 0 (no division by 0).
  expectlevel(readdataset("pair-cent"), 1, {{0}, {0}});
  EXPECT_FALSE(exists("rect-cent"));
}

TEST_F(centralityvtrun, MultipleMeasuresOldAndMultipleEigenvector) {
  golden("multiplecentralityold",
         {"DL1Click", "MultipleMeasures1Click", "DL1Click", "MultipleMeasures1Click", "DL1Click",
          "MultipleMeasures1Click", "DL1Click", "MultipleMeasures1Click", "DL1Click", "MultipleMeasures1Click",
          "DL1Click", "MultipleMeasures1Click", "DL1Click", "DL1Click", "Halvardsmultipleeigenvector1Click",
          "Halvardsmultipleeigenvector1Click", "Halvardsmultipleeigenvector1Click"});
  // Star: centre 100 four times; leaves 33.33, 100 x 3 / 5, 0, 57.735.
  expectlevel(
      readdataset("star4-mc"), 1,
      {{100, 100, 100, 100}, {100.0 / 3, 60, 0, 57.735}, {100.0 / 3, 60, 0, 57.735}, {100.0 / 3, 60, 0, 57.735}}, 1e-3);
  // a -> b of value 5 is one tie both ways; c is isolated: farness of a is 1 + 3.
  expectlevel(readdataset("valued-mc"), 1, {{50, 50, 0, 100}, {50, 50, 0, 100}, {0, NA, 0, 0}}, 1e-3);
  expectlevel(readdataset("pair2-mc"), 1, {{100, 100, NA, 100}, {100, 100, NA, 100}}, 1e-3);
  // One node: every divisor n - 1 is 0.
  const dsvalues one = readdataset("one-mc");
  ASSERT_EQ(one.nr, 1);
  EXPECT_GE(one.at(1, 1, 1), 1E37);
  EXPECT_GE(one.at(1, 1, 2), 1E37);
  EXPECT_FALSE(exists("rect-mc"));

  // The list star4, nosuch, dirpath, star4, rect: nosuch uses up number 2,
  // rect is left out; the path's vector of unit length.
  const dsvalues h = readdataset("Halvard");
  ASSERT_EQ(h.nr, 11);
  EXPECT_EQ(h.cols, (std::vector<std::string>{"Dataset", "Eigenvector"}));
  EXPECT_EQ(h.rows[0], "star4-c");
  EXPECT_EQ(h.rows[4], "dirpath-a");
  EXPECT_EQ(h.rows[7], "star4-c");
  const double number[] = {1, 1, 1, 1, 3, 3, 3, 4, 4, 4, 4};
  const double size[] = {r2, r6, r6, r6, 0.5, r2, 0.5, r2, r6, r6, r6};
  // Every dataset's vector comes out positive, whatever sign the
  // decomposition gave it.
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(h.at(1, i, 1), number[i - 1]) << i;
    EXPECT_NEAR(h.at(1, i, 2), size[i - 1], 1e-5) << i;
  }
  // The directed path gives the rows of the symmetric path a - b - c.
  const dsvalues sym = readdataset("sym");
  ASSERT_EQ(sym.nr, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(sym.at(1, i, 2), h.at(1, i + 4, 2), 1e-6) << i;
  // An empty list saves a result of no rows.
  EXPECT_TRUE(exists("empty"));
  EXPECT_EQ(readdataset("empty").nr, 0);
}

// An unreadable input leaves the parameter lines alone; a save that fails
// (its first rename) is said in the log, and the run ends as a refused save.
TEST_F(centralityvtrun, MultipleMeasuresUnreadableInputAndFailedSave) {
  writedataset("tri", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}}));
  launcher = "env VT_FAILSAVE=1 ";
  result r = runanswers(
      "form TMultipleCentrality\nset \"Input Network:\" = nosuch\npress OK\n"
      "form TMultipleCentrality\nset \"Input Network:\" = tri\nset \"Output Measures:\" = out\npress OK\n",
      {"MultipleMeasuresNew1Click", "MultipleMeasuresNew1Click"});
  ASSERT_EQ(r.code, sys::exitsaverefused) << r.err;
  const std::string first = logtext(r.out, 1), second = logtext(r.out, 2);
  EXPECT_TRUE(has(first, "Type of scores to output:")) << first;
  EXPECT_FALSE(has(first, "Centrality Measures")) << first;
  EXPECT_FALSE(exists("nosuch-cent"));
  EXPECT_TRUE(has(second, "Centrality Measures")) << second;
  EXPECT_TRUE(has(second, "ERROR: The output dataset out could not be saved.")) << second;
  EXPECT_FALSE(exists("out"));
}

// A dataset whose header is there but whose data are not is left out and
// named; the datasets after it keep their numbers.
TEST_F(centralityvtrun, MultipleEigenvectorSkipsWhatDoesNotLoad) {
  writedataset("tri", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}}));
  writedataset("broken", graph(2, {{1, 2}}));
  std::filesystem::remove(path("work/broken.##d"));
  result r =
      runanswers("form THalvard\nset \"Input Files:\" = \"broken\\ntri\"\nset \"Output Dataset:\" = out\npress OK\n",
                 {"Halvardsmultipleeigenvector1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Output saved as dataset out\nNot loaded, so left out: line 1")) << r.out;
  const dsvalues d = readdataset("out");
  ASSERT_EQ(d.nr, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(d.at(1, i, 1), 2);
    EXPECT_NEAR(d.at(1, i, 2), 1 / std::sqrt(3.0), 1e-5);
  }
}

}  // namespace
}  // namespace vt::test
