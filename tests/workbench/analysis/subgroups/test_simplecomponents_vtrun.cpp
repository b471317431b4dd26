// Components of simple graphs end to end through the test driver: a golden
// log of a weak and a strong run with the refused inputs, and a table of
// small networks whose partitions, main components and measures were
// worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

std::string componentsanswers(const std::string& in, const std::string& kind, const std::string& minsize,
                              const std::string& out) {
  return "form TComponentsDlg\nset \"Input dataset:\" = " + in + "\nset \"Kind of components:\" = " + kind +
         "\nset \"Minimum size to save:\" = " + minsize + "\nset \"Output sets:\" = " + out +
         "-sets\nset \"Output partition matrix:\" = " + out + "-part\nset \"Output Main Comp. Vec:\" = " + out +
         "-main\npress OK\n";
}

class simplecomponentsvtrun : public analysisvtrun {
 protected:
  std::vector<double> column(const std::string& name) const {
    const dsvalues d = readdataset(name);
    std::vector<double> v;
    for (int i = 1; i <= d.nr; ++i) v.push_back(d.at(1, i, 1));
    return v;
  }
};

const std::vector<std::string> abcd = {"a", "b", "c", "d"};

TEST_F(simplecomponentsvtrun, GoldenWeakStrongAndRefusals) {
  // The cycle a -> b -> c -> a with the arc c -> d.
  writedataset("cycle", graph(4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}}), {"a", "b", "c", "dee"}, {"a", "b", "c", "dee"});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = run(
      std::string(VT_SUBGROUPSGOLDEN) + "/simplecomponents.answers",
      {"Simplegraphs1Click", "Simplegraphs1Click", "Simplegraphs1Click", "Simplegraphs1Click", "Simplegraphs1Click"});
  expectclean(r, std::string(VT_SUBGROUPSGOLDEN) + "/simplecomponents.out");

  // The strong run's datasets: {a, b, c} and {d}.
  const dsvalues sets = readdataset("cycle-sets");
  EXPECT_EQ(sets.cols, (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(sets.rows, (std::vector<std::string>{"a", "b", "c", "dee"}));
  EXPECT_EQ(sets.cells[0], (matrixrows{{1, 0}, {1, 0}, {1, 0}, {0, 1}}));
  const dsvalues part = readdataset("cycle-part");
  EXPECT_EQ(part.dt, smallintdt);
  EXPECT_EQ(part.cols, (std::vector<std::string>{"Component"}));
  EXPECT_EQ(part.cells[0], (matrixrows{{1}, {1}, {1}, {2}}));
  const dsvalues main = readdataset("cycle-main");
  EXPECT_EQ(main.cols, (std::vector<std::string>{"MainComp"}));
  EXPECT_EQ(main.cells[0], (matrixrows{{1}, {1}, {1}, {0}}));
  // Neither the non-square input nor the refused kind wrote anything.
  EXPECT_FALSE(exists("wide-sets"));
  EXPECT_FALSE(exists("q-sets"));
}

// The measures, in log order: ratio (absent when n = 1), heterogeneity and
// its normalised form, entropy and its normalised form, fragmentation.
struct componentscase {
  const char* name;
  levels cells;
  const char* kind;
  std::vector<double> partition, inmain;
  std::vector<const char*> measures;
};

TEST_F(simplecomponentsvtrun, PartitionsAndMeasures) {
  const double na = missingvalue;
  const std::vector<componentscase> cases = {
      // The undirected path a - b - c: one component, nothing fragmented.
      {"path",
       graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}),
       "Weak",
       {1, 1, 1},
       {1, 1, 1},
       {"0.000", "0.000", "0.000", "0.000", "0.000", "0.000"}},
      // Four isolates: H = 1 - 4/16, entropy ln 4.
      {"isolates",
       graph(4, {}),
       "Weak",
       {1, 2, 3, 4},
       {1, 0, 0, 0},
       {"1.000", "0.750", "1.000", "1.386", "1.000", "1.000"}},
      // a -> b -> c: one weak component, three strong ones.
      {"dirweak",
       graph(3, {{1, 2}, {2, 3}}),
       "Weak",
       {1, 1, 1},
       {1, 1, 1},
       {"0.000", "0.000", "0.000", "0.000", "0.000", "0.000"}},
      {"dirstrong",
       graph(3, {{1, 2}, {2, 3}}),
       "Strong",
       {1, 2, 3},
       {1, 0, 0},
       {"1.000", "0.667", "1.000", "1.099", "1.000", "1.000"}},
      // Sizes 3 and 1: ratio 1/3, H = 6/16 (0.5 of its maximum 3/4),
      // entropy -(3/4 ln 3/4 + 1/4 ln 1/4) = 0.5623 (0.4056 of ln 4),
      // fragmentation 1 - 6/12.
      {"cyclestrong",
       graph(4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}}),
       "Strong",
       {1, 1, 1, 2},
       {1, 1, 1, 0},
       {"0.333", "0.375", "0.500", "0.562", "0.406", "0.500"}},
      // Pairs joined only by a negative or a missing cell stay apart.
      {"nonties",
       {{{0, -1, 0, 0}, {-2, 0, 0, 0}, {0, 0, 0, na}, {0, 0, 0, 0}}},
       "Weak",
       {1, 2, 3, 4},
       {1, 0, 0, 0},
       {"1.000", "0.750", "1.000", "1.386", "1.000", "1.000"}},
      // {1, 4} and {2, 3} tie as largest: the one holding node 1 is main.
      {"equal",
       graph(5, {{2, 3}, {4, 1}}),
       "Weak",
       {1, 2, 2, 1, 3},
       {1, 0, 0, 1, 0},
       {"0.500", "0.640", "0.800", "1.055", "0.655", "0.800"}},
      // One node: the normalised measures and fragmentation are 0/0.
      {"single", {{{0}}}, "Weak", {1}, {1}, {"0.000", "undefined", "0.000", "undefined", "undefined"}},
  };
  std::string answers;
  std::vector<std::string> handlers;
  for (const componentscase& c : cases) {
    writedataset(c.name, c.cells);
    answers += componentsanswers(c.name, c.kind, "9", c.name);
    handlers.push_back("Simplegraphs1Click");
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const char* const labels[] = {"Component ratio: ", "Component size heterogeneity: ", "Normalized heterogeneity: ",
                                "Entropy: ",         "Normalized entropy: ",           "Fragmentation: "};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const componentscase& c = cases[k];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(column(std::string(c.name) + "-part"), c.partition);
    EXPECT_EQ(column(std::string(c.name) + "-main"), c.inmain);
    const std::string log = logtext(r.out, static_cast<int>(k) + 1);
    std::string want;
    const std::size_t skip = c.measures.size() == 5 ? 1 : 0;
    for (std::size_t m = 0; m < c.measures.size(); ++m)
      want += std::string(labels[m + skip]) + c.measures[m] + (m + skip == 5 ? " " : "\n");
    EXPECT_TRUE(has(log, "\n\n" + want)) << log;
    EXPECT_EQ(has(log, "Component ratio: "), skip == 0) << log;
  }
}

}  // namespace
}  // namespace vt::test
