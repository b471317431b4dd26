// The commands that end in a hierarchical clustering of their nodes, and the
// group finders asked to analyse their overlaps, refuse a network of one
// node with one box naming the dataset, and save nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class clusteringsizevtrun : public groupsvtrun {};

TEST_F(clusteringsizevtrun, OneNodeIsRefusedBeforeAnythingIsSaved) {
  writedataset("one", {{{0}}});
  struct command {
    std::string handler, form, input, output;
  };
  const std::vector<command> commands = {
      {"Profile2Click", "TProfileDlg", "Input dataset:", "SE"},
      {"REGE2Click", "TContinuousDlg", "Input dataset:", "RegeSim"},
      {"MaxSim2Click", "TMaxsimDlg", "Input dataset:", "MaxSim"},
      {"GeodesicEquivalence1Click", "TGeodesicDlg", "Input dataset:", "GeodesicEquivalence"},
      {"P11Click", "TP1Dialog", "InputFn", "P1Expected"},
  };
  for (const command& c : commands) {
    const result r =
        runanswers("form " + c.form + "\nset \"" + c.input + "\" = one\npress OK\nform " + c.form + "\npress Cancel\n",
                   {c.handler});
    ASSERT_EQ(r.code, 0) << c.handler << "\n" << r.out << r.err;
    EXPECT_EQ(occurrences(r.out, "=== message "), 1u) << c.handler << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "=== message ERROR: Dataset one has 1 node: a hierarchical clustering needs at least 2."))
        << c.handler << "\n"
        << r.out;
    EXPECT_FALSE(exists(c.output)) << c.handler;
    EXPECT_TRUE(logtext(r.out, 1).empty()) << c.handler << "\n" << r.out;
  }
}

// Cliques, n-cliques, n-clans and k-plexes find the one node a group of its
// own; asked to cluster the co-membership, they refuse before any of their
// datasets is saved, and an earlier output of the same name stays as it was.
TEST_F(clusteringsizevtrun, OneNodeGroupOverlapsAreRefusedAndNothingIsSaved) {
  writedataset("one", {{{0}}});
  writedataset("groups", {{{7}}});
  const std::string before = readfile(path("work/groups.##d"));
  auto files = [this] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path("work"))) names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> existing = files();
  struct command {
    std::string handler, form, fields;
    bool asksagain;  // the dialog comes back after a failed run
  };
  const std::string group = "set \"(Output) Group indicator matrix:\" = groups\n";
  const std::string clique = "set \"(Output) Clique indicator matrix:\" = groups\n";
  const std::vector<command> commands = {
      {"Clique1Click", "TCliqueDlg", "set \"Minimum size:\" = 1\nset \"Analyze pattern of overlaps:\" = Yes\n" + clique,
       true},
      {"KPlex1Click", "TKPlexDlg",
       "set \"Value of K:\" = 1\nset \"Minimum size:\" = 1\nset \"Analyse pattern of overlaps:\" = Yes\n" + group,
       false},
      {"cliques1Click", "TCliqueNDlg",
       "set \"Value of N:\" = 1\nset \"Minimum size:\" = 1\nset \"Analyse pattern of overlaps:\" = Yes\n" + clique,
       true},
      {"NClans1Click", "TNClanDlg",
       "set \"Value of N:\" = 1\nset \"Minimum size:\" = 1\nset \"Analyse pattern of overlaps:\" = Yes\n" + group,
       false},
  };
  for (const command& c : commands) {
    const result r = runanswers("form " + c.form + "\nset \"Input dataset:\" = one\n" + c.fields + "press OK\n" +
                                    (c.asksagain ? "form " + c.form + "\npress Cancel\n" : ""),
                                {c.handler});
    ASSERT_EQ(r.code, 0) << c.handler << "\n" << r.out << r.err;
    EXPECT_EQ(occurrences(r.out, "=== message "), 1u) << c.handler << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "=== message ERROR: Dataset one has 1 node: a hierarchical clustering needs at least 2."))
        << c.handler << "\n"
        << r.out;
    EXPECT_EQ(files(), existing) << c.handler;
    EXPECT_EQ(readfile(path("work/groups.##d")), before) << c.handler;
  }
}

}  // namespace
}  // namespace vt::test
