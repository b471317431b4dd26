// The commands that end in a hierarchical clustering of their nodes refuse a
// network of one node with one box naming the dataset, and save nothing.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vt::test
