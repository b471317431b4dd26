// Automorphic and geodesic equivalence end to end through the test driver:
// All Permutations, MaxSim and geodesic equivalence on hand-worked graphs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class automorphicvtrun : public groupsvtrun {};

std::string permsanswers(const std::string& in, bool proceed = true) {
  return "form TAllPermsDlg\nset \"Input dataset:\" = " + in + "\npress OK\nform TLongTimeDlg\npress " +
         (proceed ? "OK" : "Cancel") + "\n";
}

TEST_F(automorphicvtrun, AllPermutationsCountsAndOrbits) {
  struct permcase {
    const char* name;
    levels net;
    const char* examined;
    const char* found;
    const char* hitrate;
    std::vector<double> orbits;
  };
  const std::vector<permcase> cases = {
      // Centre 1 and three leaves: the leaves permute freely.
      {"star", symmetric(4, {{1, 2}, {1, 3}, {1, 4}}), "     24", "      6", "  25.00", {1, 2, 2, 2}},
      // The 4-cycle: its 8 symmetries, one orbit.
      {"cycle", symmetric(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}), "     24", "      8", "  33.33", {1, 1, 1, 1}},
      // A directed path has only the identity.
      {"path", graph(3, {{1, 2}, {2, 3}}), "      6", "      1", "  16.67", {1, 2, 3}},
      // Complete and empty graphs: every permutation, one orbit.
      {"complete", symmetric(3, {{1, 2}, {2, 3}, {1, 3}}), "      6", "      6", " 100.00", {1, 1, 1}},
      {"pair", graph(2, {}), "      2", "      2", " 100.00", {1, 1}},
      // Cells compared as stored: the swap maps 0.4 onto 0.6 (and 1.5 onto
      // 2.5), no automorphism; rounded cells would call it one.
      {"tenths", {{{0, 0.4}, {0.6, 0}}}, "      2", "      1", "  50.00", {1, 2}},
      {"halves", {{{0, 1.5}, {2.5, 0}}}, "      2", "      1", "  50.00", {1, 2}},
      {"equal", {{{0, 1.4}, {1.4, 0}}}, "      2", "      2", " 100.00", {1, 1}},
      // One node: the identity alone.
      {"single", graph(1, {}), "      1", "      1", " 100.00", {1}},
  };
  std::string answers;
  std::vector<std::string> handlers;
  for (const permcase& c : cases) {
    writedataset(c.name, c.net);
    answers += permsanswers(c.name);
    handlers.push_back("AllPermutations1Click");
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const permcase& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string log = logtext(r.out, static_cast<int>(k + 1));
    EXPECT_TRUE(has(log, std::string("Number of permutations examined: ") + c.examined)) << log;
    EXPECT_TRUE(has(log, std::string("Number of automorphisms found:   ") + c.found)) << log;
    EXPECT_TRUE(has(log, std::string("Hit rate:                        ") + c.hitrate + "%")) << log;
    EXPECT_TRUE(has(log, "ORBITS:")) << log;
  }
  // The last run's datasets: the identity is the only automorphism.
  EXPECT_EQ(readdataset("AllAutomorphismsOrbits").cells[0], (matrixrows{{1}}));
  EXPECT_EQ(readdataset("AllAutomorphismsAuto").cells[0], (matrixrows{{1}}));
}

TEST_F(automorphicvtrun, AllPermutationsSavesEveryAutomorphismIdentityLast) {
  writedataset("star", symmetric(4, {{1, 2}, {1, 3}, {1, 4}}), {"c", "x", "y", "z"}, {"c", "x", "y", "z"});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(
      "form TAllPermsDlg\nset \"Input dataset:\" = wide\npress OK\n"
      "form TAllPermsDlg\npress Cancel\n" +
          permsanswers("star", false) + "form TAllPermsDlg\npress Cancel\n" + permsanswers("star"),
      {"AllPermutations1Click", "Automorphic1Click", "Automorphic1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Orbit #1: c\n")) << log;
  EXPECT_TRUE(has(log, "Orbit #2: x y z\n")) << log;
  const dsvalues a = readdataset("AllAutomorphismsAuto");
  ASSERT_EQ(a.nr, 6);
  ASSERT_EQ(a.nc, 4);
  EXPECT_EQ(a.cols, (std::vector<std::string>{"c", "x", "y", "z"}));
  EXPECT_EQ(a.cells[0].back(), (std::vector<double>{1, 2, 3, 4}));
  for (const auto& p : a.cells[0]) EXPECT_EQ(p[0], 1);  // the centre stays
  EXPECT_EQ(readdataset("AllAutomorphismsOrbits").cells[0], (matrixrows{{1, 2, 2, 2}}));
}

std::string maxsimanswers(const std::string& in) {
  return "form TMaxsimDlg\nset \"Input dataset:\" = " + in + "\npress OK\n";
}

TEST_F(automorphicvtrun, MaxSimProfilesAndConversion) {
  // Level 1 valued and cyclic: every row and column holds {1, 2}, so it adds
  // nothing. Levels 2 and 3 the directed path 1 -> 2 -> 3, converted to
  // 2 / distance (unreachable 2/3): per level the pairs (2,1) and (3,2)
  // differ by 17/9 and (3,1) by 34/9.
  const matrixrows cyclic = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  const matrixrows path = {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  writedataset("mixed", {cyclic, path, path}, {"a", "b", "c"}, {"a", "b", "c"});
  // Missing cells shorten the profiles: rows {1,5} {1} {2,3}, columns
  // {1,2} {3,5} {1}.
  writedataset("holes", {{{0, 5, 1}, {1, 0, 1e38}, {2, 3, 0}}});
  writedataset("cyclic", {cyclic});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(maxsimanswers("mixed") + maxsimanswers("holes") + maxsimanswers("wide") +
                                  "form TMaxsimDlg\npress Cancel\n" + maxsimanswers("cyclic"),
                              {"MaxSim2Click", "MaxSim2Click", "MaxSim2Click", "MaxSim2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string note = "NOTE: Binary adjacency matrix converted to reciprocals of geodesic distances.";
  EXPECT_EQ(occurrences(logtext(r.out, 1), note), 1u) << r.out;
  EXPECT_EQ(occurrences(logtext(r.out, 2), note), 0u) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "Output actor-by-actor equivalence matrix saved as dataset")) << r.out;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  // The last run: no difference anywhere.
  const dsvalues z = readdataset("MaxSim");
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(z.at(1, i, j), 0);
  EXPECT_TRUE(exists("MaxSimPart"));
}

TEST_F(automorphicvtrun, MaxSimDistancesByHand) {
  writedataset(
      "mixed",
      {{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}, {{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}});
  writedataset("holes", {{{0, 5, 1}, {1, 0, 1e38}, {2, 3, 0}}});
  // The diagonal admitted: its missing cell is left out too.
  writedataset("diagholes", {{{1e38, 5, 1}, {1, 0, 1e38}, {2, 3, 0}}});
  const result r =
      runanswers(maxsimanswers("mixed") +
                     "form TMaxsimDlg\nset \"Input dataset:\" = holes\nset \"Output dataset:\" = holesd\npress OK\n"
                     "form TMaxsimDlg\nset \"Input dataset:\" = diagholes\nset \"Treat diagonal values as valid:\" = "
                     "Yes\nset \"Output dataset:\" = diagd\npress OK\n",
                 {"MaxSim2Click", "MaxSim2Click", "MaxSim2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // The missing cells of a valued relation, left out of the profiles, are said.
  EXPECT_FALSE(has(logtext(r.out, 1), "missing cell")) << r.out;
  EXPECT_EQ(occurrences(logtext(r.out, 2), "1 missing cell is not a tie and was left out."), 1u) << r.out;
  EXPECT_EQ(occurrences(logtext(r.out, 3), "2 missing cells are not ties and were left out."), 1u) << r.out;
  const dsvalues m = readdataset("MaxSim");
  EXPECT_NEAR(m.at(1, 2, 1), std::sqrt(34.0 / 9), 1e-5);
  EXPECT_NEAR(m.at(1, 3, 1), std::sqrt(68.0 / 9), 1e-5);
  EXPECT_NEAR(m.at(1, 3, 2), std::sqrt(34.0 / 9), 1e-5);
  EXPECT_NEAR(m.at(1, 1, 3), m.at(1, 3, 1), 1e-7);
  EXPECT_EQ(m.at(1, 2, 2), 0);
  const dsvalues h = readdataset("holesd");
  EXPECT_NEAR(h.at(1, 2, 1), std::sqrt(13.0), 1e-5);
  EXPECT_NEAR(h.at(1, 3, 1), std::sqrt(5.0), 1e-5);
  EXPECT_NEAR(h.at(1, 3, 2), std::sqrt(5.0), 1e-5);
}

std::string geodesicanswers(const std::string& in, const std::string& type = "Adjacency") {
  return "form TGeodesicDlg\nset \"Input dataset:\" = " + in + "\nset \"Type of data:\" = " + type +
         "\nset \"(Output) Equivalence Matrix:\" = " + in + "_e\npress OK\n";
}

TEST_F(automorphicvtrun, GeodesicEquivalenceByHand) {
  // The line 1 - 2 - 3 - 4: the ends see 1, 1, 1 nodes at lengths 1..3,
  // the middle 2, 1, 0; three columns for a symmetric relation.
  writedataset("line", symmetric(4, {{1, 2}, {2, 3}, {3, 4}}));
  // 1 - 2 and two isolates: unreachable pairs count at length n = 4.
  writedataset("split", symmetric(4, {{1, 2}}));
  // 1 -> 2: out block (1 0 | 0 1) and in block, four columns.
  writedataset("arc", graph(2, {{1, 2}}));
  // Costs: the cheapest way from 1 to 3 is over 2, two edges.
  writedataset("costs", {{{0, 1, 5}, {1, 0, 1}, {5, 1, 0}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(geodesicanswers("line") + geodesicanswers("split") + geodesicanswers("arc", "xyz") +
                                  "form TGeodesicDlg\npress Cancel\n" + geodesicanswers("wide") +
                                  "form TGeodesicDlg\npress Cancel\n" + geodesicanswers("arc") +
                                  geodesicanswers("costs", "Costs/Ranks"),
                              {"GeodesicEquivalence1Click", "GeodesicEquivalence1Click", "GeodesicEquivalence1Click",
                               "GeodesicEquivalence1Click", "GeodesicEquivalence1Click", "GeodesicEquivalence1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_FALSE(exists("wide_e"));
  const std::string line = logtext(r.out, 1);
  EXPECT_TRUE(has(line, "ADJACENCY")) << line;
  EXPECT_TRUE(has(line, "Node by pathlength frequency matrix")) << line;
  EXPECT_TRUE(has(logtext(r.out, 4), "COSTS")) << r.out;
  const dsvalues l = readdataset("line_e");
  EXPECT_NEAR(l.at(1, 4, 1), 0, 1e-6);
  EXPECT_NEAR(l.at(1, 3, 2), 0, 1e-6);
  EXPECT_NEAR(l.at(1, 2, 1), std::sqrt(2.0), 1e-5);
  // Rows 1 0 0 2, 1 0 0 2, 0 0 0 3, 0 0 0 3.
  const dsvalues s = readdataset("split_e");
  EXPECT_NEAR(s.at(1, 2, 1), 0, 1e-6);
  EXPECT_NEAR(s.at(1, 4, 3), 0, 1e-6);
  EXPECT_NEAR(s.at(1, 3, 1), std::sqrt(2.0), 1e-5);
  // Rows 1 0 0 1 and 0 1 1 0.
  EXPECT_NEAR(readdataset("arc_e").at(1, 2, 1), 2, 1e-6);
  const dsvalues c = readdataset("costs_e");
  EXPECT_NEAR(c.at(1, 3, 1), 0, 1e-6);
  EXPECT_NEAR(c.at(1, 2, 1), std::sqrt(2.0), 1e-5);
  EXPECT_TRUE(exists("GeodesicEquivalencePart"));
}

TEST_F(automorphicvtrun, GeodesicEquivalenceCheapestPathsAndFractionalTies) {
  // The directed path 1 -> 2 -> 3 -> 4 of costs 1, the other cells 0: the
  // lengths along it 1, 2, 3, n = 4 against it. Rows (out | in) by length
  // 1..4: 1 1 1 0 | 0 0 0 3, 1 1 0 1 | 1 0 0 2, 1 0 0 2 | 1 1 0 1,
  // 0 0 0 3 | 1 1 1 0.
  writedataset("costpath", {{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}}});
  // The line 1 - 2 - 3 - 4 with the middle tie 0.4: a tie, as in "line".
  writedataset("frac", {{{0, 1, 0, 0}, {1, 0, 0.4, 0}, {0, 0.4, 0, 1}, {0, 0, 1, 0}}});
  const result r = runanswers(geodesicanswers("costpath", "Costs/Ranks") + geodesicanswers("frac"),
                              {"GeodesicEquivalence1Click", "GeodesicEquivalence1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues c = readdataset("costpath_e");
  ASSERT_EQ(c.nr, 4);
  EXPECT_NEAR(c.at(1, 1, 2), 2, 1e-5);
  EXPECT_NEAR(c.at(1, 2, 3), 2, 1e-5);
  EXPECT_NEAR(c.at(1, 1, 3), std::sqrt(12.0), 1e-5);
  EXPECT_NEAR(c.at(1, 1, 4), std::sqrt(24.0), 1e-5);
  const dsvalues f = readdataset("frac_e");
  EXPECT_NEAR(f.at(1, 4, 1), 0, 1e-6);
  EXPECT_NEAR(f.at(1, 2, 1), std::sqrt(2.0), 1e-5);
}

}  // namespace
}  // namespace vt::test
