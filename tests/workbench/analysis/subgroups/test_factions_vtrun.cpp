// Factions, the structural blockmodels, 2-mode factions and Markov
// clustering end to end through the test driver, on small networks whose
// best partitions and fits were worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class factionsvtrun : public groupsvtrun {
 protected:
  // Two disjoint complete graphs on 1-5 and 6-10.
  void writetwok5(const std::string& name) {
    edges e;
    for (int a = 1; a <= 10; ++a)
      for (int b = a + 1; b <= 10; ++b)
        if ((a <= 5) == (b <= 5)) e.push_back({a, b});
    writedataset(name, symmetric(10, e));
  }
  // The complete bipartite graph 1-3 against 4-6, ties of value v, the
  // diagonal d.
  void writebipartite(const std::string& name, double v, double d) {
    levels l = graph(6, {});
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j)
        l[0][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = i == j ? d : (i < 3) != (j < 3) ? v : 0;
    writedataset(name, l);
  }
  static std::string factions(const std::string& in, const std::string& k, const std::string& measure,
                              const std::string& seed, const std::string& starts = "3") {
    return "form TFactionsDlg\nset \"Input dataset:\" = " + in + "\nset \"Number of blocks:\" = " + k +
           "\nset \"Measure of fit:\" = " + measure + "\nset \"Random number seed:\" = " + seed +
           "\nset \"Number of random starts:\" = " + starts + "\nset \"Output partition dataset:\" = " + in +
           "-part\nset \"Output sets dataset:\" = " + in + "-sets\npress OK\n";
  }
  static std::string sbm(const std::string& form, const std::string& in, const std::string& k, const std::string& diag,
                         const std::string& starts) {
    return "form " + form + "\nset \"Input dataset:\" = " + in + "\nset \"Number of blocks:\" = " + k +
           "\nset \"Are diagonal values valid:\" = " + diag + "\nset \"Number of random starts:\" = " + starts +
           "\nset \"Random number seed:\" = 11\nset \"Output partition dataset:\" = " + in +
           "-part\nset \"Output sets dataset:\" = " + in + "-sets\npress OK\n";
  }
  // The column of a partition dataset.
  std::vector<double> column(const std::string& name) const {
    const dsvalues d = readdataset(name);
    std::vector<double> v;
    if (d.nm < 1) return v;
    for (const auto& row : d.cells[0]) v.push_back(row.at(0));
    return v;
  }
  // The same block numbers up to their order: a and b group alike.
  static bool samegrouping(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      for (std::size_t j = 0; j < a.size(); ++j)
        if ((a[i] == a[j]) != (b[i] == b[j])) return false;
    return true;
  }
  // The log without its first line (the log file's number) and the line
  // ends that close the driver's output.
  static std::string body(const std::string& log) {
    std::string b = log.substr(log.find('\n') + 1);
    while (!b.empty() && b.back() == '\n') b.pop_back();
    return b;
  }
};

TEST_F(factionsvtrun, FactionsReachThePerfectSplitUnderEachMeasure) {
  writetwok5("twoK5");
  const std::vector<double> split = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Hamming", "Final proportion correct: 1.000"},
      {"Phi", "Final correlation (phi): 1.000"},
      {"Modularity", "Final modularity: 0.500"},
  };
  for (const auto& [measure, line] : cases) {
    SCOPED_TRACE(measure);
    const result r = runanswers(factions("twoK5", "2", measure, "5"), {"Optimization5Click"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::string log = logtext(r.out, 1);
    EXPECT_TRUE(has(log, line)) << log;
    EXPECT_TRUE(has(log, "...Badness of fit: ")) << log;
    EXPECT_TRUE(has(log, "Group Assignments:")) << log;
    EXPECT_TRUE(has(log, "Faction-by-actor indicator matrix saved as dataset")) << log;
    EXPECT_TRUE(samegrouping(column("twoK5-part"), split));
    const dsvalues sets = readdataset("twoK5-sets");
    ASSERT_EQ(sets.nr, 2);
    ASSERT_EQ(sets.nc, 10);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(sets.at(1, 1, i) + sets.at(1, 2, i), 1);
  }
}

TEST_F(factionsvtrun, FactionsRepeatFromATypedSeedAndStartFromTheSeededPartition) {
  writetwok5("twoK5");
  const result r = runanswers(factions("twoK5", "3", "Hamming", "17") + factions("twoK5", "3", "Hamming", "17"),
                              {"Optimization5Click", "Optimization5Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(body(logtext(r.out, 1)), body(logtext(r.out, 2)));

  // No random start: the start partition is the result, no badness lines.
  // k = 1: all in one faction, and the 50 absent ordered pairs of 90 are
  // errors: 40/90 correct.
  const result one = runanswers(factions("twoK5", "1", "Hamming", "3", "0"), {"Optimization5Click"});
  ASSERT_EQ(one.code, 0) << one.out << one.err;
  const std::string log = logtext(one.out, 1);
  EXPECT_FALSE(has(log, "Badness")) << log;
  EXPECT_TRUE(has(log, "Initial proportion correct: 0.444")) << log;
  EXPECT_TRUE(has(log, "Final proportion correct: 0.444")) << log;
  EXPECT_EQ(column("twoK5-part"), std::vector<double>(10, 1));
}

TEST_F(factionsvtrun, FactionsRefuseBadInput) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("empty", graph(4, {}));
  writetwok5("twoK5");
  const result r = runanswers(
      factions("wide", "2", "Hamming", "1") + factions("twoK5", "0", "Hamming", "1") +
          factions("twoK5", "11", "Hamming", "1") + factions("twoK5", "2", "Cosine", "1") +
          factions("empty", "2", "Modularity", "1"),
      {"Optimization5Click", "Optimization5Click", "Optimization5Click", "Optimization5Click", "Optimization5Click"});
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Number of blocks must be between 1 and 10.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Measure of fit must be Hamming, Phi or Modularity: Cosine")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message No ties in network")) << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");  // no log shown
  EXPECT_FALSE(exists("wide-part"));
  EXPECT_FALSE(exists("twoK5-part"));
  EXPECT_FALSE(exists("empty-part"));
}

TEST_F(factionsvtrun, BinaryBlockmodelCases) {
  writebipartite("bip", 1, 0);
  writebipartite("bipdiag", 1, 1);
  writedataset("k4", symmetric(4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  const result r = runanswers(sbm("TSBMbDlg", "bip", "2", "No", "5") + sbm("TSBMbDlg", "bipdiag", "2", "Yes", "5") +
                                  sbm("TSBMbDlg", "k4", "2", "No", "1"),
                              {"Binary1Click", "Binary1Click", "Binary1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // A perfect blockmodel: 0 errors at the start, no further starts.
  const std::string bip = logtext(r.out, 1);
  EXPECT_TRUE(has(bip, "Initial partition")) << bip;
  EXPECT_TRUE(has(bip, "Number of errors: 0")) << bip;
  EXPECT_TRUE(has(bip, "R-square = 1.000")) << bip;
  EXPECT_FALSE(has(bip, "Iteration ")) << bip;
  EXPECT_TRUE(has(bip, "Errors per block")) << bip;
  EXPECT_TRUE(has(bip, "Set-by-actor indicator matrix saved as dataset")) << bip;
  EXPECT_TRUE(samegrouping(column("bip-part"), {1, 1, 1, 2, 2, 2}));
  const dsvalues sets = readdataset("bip-sets");
  EXPECT_EQ(sets.nr, 2);
  EXPECT_EQ(sets.dt, smallintdt);
  // A diagonal of 1s: still 0 errors, but 6 of the 18 within-block cells
  // are now 1 against an image of 0: r = 1 / sqrt 2.
  const std::string diag = logtext(r.out, 2);
  EXPECT_TRUE(has(diag, "Number of errors: 0")) << diag;
  EXPECT_TRUE(has(diag, "R-square = 0.500")) << diag;
  EXPECT_TRUE(has(diag, "0.33")) << diag;  // the within-block density 3/9
  // Identical rows: no correlation, R-square 0; one start only.
  const std::string k4 = logtext(r.out, 3);
  EXPECT_TRUE(has(k4, "R-square = 0.000")) << k4;
  EXPECT_TRUE(has(k4, "Results")) << k4;
  EXPECT_FALSE(has(k4, "Iteration ")) << k4;
}

TEST_F(factionsvtrun, ValuedBlockmodelAndRefusals) {
  writebipartite("bipv", 2.5, 0);
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("tworel", {graph(3, {{1, 2}})[0], graph(3, {{2, 3}})[0]});
  const result r = runanswers(sbm("TSbmvDlg", "bipv", "2", "No", "4") + sbm("TSbmvDlg", "wide", "2", "No", "4") +
                                  sbm("TSBMbDlg", "bipv", "7", "No", "4") + sbm("TSBMbDlg", "tworel", "2", "No", "2"),
                              {"Valued1Click", "Valued1Click", "Binary1Click", "Binary1Click"});
  const std::string v = logtext(r.out, 1);
  EXPECT_TRUE(has(v, "R-square = 1.000")) << v;
  EXPECT_FALSE(has(v, "Iteration ")) << v;  // stopped at R-square 1
  EXPECT_FALSE(has(v, "Number of errors")) << v;
  EXPECT_TRUE(samegrouping(column("bipv-part"), {1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(readdataset("bipv-sets").dt, bytedt);
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Number of blocks must be between 1 and 6.")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "WARNING: This procedure only uses the first matrix in a datafile.")) << r.out;
}

TEST_F(factionsvtrun, TwoModeFactions) {
  // 1 where row and column share a faction (1-3 and 4-6 each), a missing
  // cell between factions counted as 0.
  levels perfect = graph(6, {});
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      perfect[0][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = (i < 3) == (j < 3) ? 1 : 0;
  perfect[0][0][5] = 1E38;
  writedataset("perfect", perfect);
  writedataset("small",
               {{{1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {1, 1, 0, 0, 1, 1}, {0, 0, 1, 1, 0, 0}, {1, 0, 0, 1, 1, 0}}});
  const auto answers = [](const std::string& in) {
    return "form Ttwomodefactionsdlg\nset \"Input Dataset: \" = " + in + "\nset \"(Output) Row Partition:\" = " + in +
           "-rows\nset \"(Output) Column Partition:\" = " + in + "-cols\npress OK\n";
  };
  const result r = runanswers(answers("perfect") + answers("small"), {"N2ModeFactions1Click", "N2ModeFactions1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string p = logtext(r.out, 1);
  EXPECT_TRUE(has(p, "Final fitness: 1.000")) << p;
  EXPECT_TRUE(has(p, "Correlation to ideal: 1.000")) << p;
  EXPECT_TRUE(has(p, "Row partition saved as dataset")) << p;
  const std::vector<double> rows = column("perfect-rows"), cols = column("perfect-cols");
  EXPECT_TRUE(samegrouping(rows, {1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(rows, cols);  // the same faction numbers on both sides
  EXPECT_EQ(readdataset("perfect-rows").cols, (std::vector<std::string>{"Row PARTITION"}));
  // Five rows: no split holds three rows in each faction.
  const std::string s = logtext(r.out, 2);
  EXPECT_TRUE(has(s, "Starting fitness: 0.000")) << s;
  EXPECT_TRUE(has(s, "Final fitness: 0.000")) << s;
  EXPECT_TRUE(has(s, "Correlation to ideal: 0.000")) << s;
}

TEST_F(factionsvtrun, MarkovClustering) {
  // Triangles 1-2-3 and 4-5-6 and the isolates 7 and 8.
  writedataset("tri", symmetric(8, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}}));
  levels negative = symmetric(3, {{1, 2}});
  negative[0][1][2] = -1;
  writedataset("neg", negative);
  writedataset("wide", {{{0, 1, 1}, {1, 0, 1}}});
  const auto answers = [](const std::string& in, const std::string& lump, const std::string& maxit) {
    return "form TMarkovClustering\nset \"Input Dataset\" = " + in + "\nset \"Lump singletons together\" = " + lump +
           "\nset \"Maximum Iterations:\" = " + maxit + "\npress OK\n";
  };
  const result r = runanswers(
      answers("tri", "true", "\" 25 \"") + answers("tri", "false", "25") + answers("tri", "false", "0") +
          "press Cancel\n" +
          "form TMarkovClustering\nset \"Input Dataset\" = tri\nset \"Gamma Inflation Factor:\" = -3\n"
          "press OK\npress Cancel\n" +
          "form TMarkovClustering\nset \"Input Dataset\" = tri\nset \"Gamma Inflation Factor:\" = 2\n"
          "set \"Maximum Residual:\" = 0\npress OK\nset \"Maximum Residual:\" = 0.001\npress Cancel\n" +
          answers("neg", "true", "25") +
          "form TMarkovClustering\nset \"Input Dataset\" = tri\nset \"Gamma Inflation Factor:\" = abc\n"
          "press OK\npress Cancel\n" +
          "form TMarkovClustering\nset \"Input Dataset\" = wide\nset \"Gamma Inflation Factor:\" = 2\npress OK\n",
      {"MarkovClustering1Click", "MarkovClustering1Click", "MarkovClustering1Click", "MarkovClustering1Click",
       "MarkovClustering1Click", "MarkovClustering1Click", "MarkovClustering1Click", "MarkovClustering1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string lumped = logtext(r.out, 1);
  // Blanks around a number are no part of it: " 25 " runs as 25.
  EXPECT_TRUE(has(lumped, "Maximum iterations:" + std::string(21, ' ') + "25\n")) << lumped;
  EXPECT_TRUE(has(lumped, "Procedure converged after")) << lumped;
  EXPECT_TRUE(has(lumped, "3 subgroups found.")) << lumped;
  EXPECT_TRUE(has(lumped, "Output partition vector saved as dataset tri-mcl")) << lumped;
  // Unlumped, the isolates 7 and 8 are clusters of their own.
  const std::string apart = logtext(r.out, 2);
  EXPECT_TRUE(has(apart, "Procedure converged after")) << apart;
  EXPECT_TRUE(has(apart, "4 subgroups found.")) << apart;
  // No iteration, an inflation that does not raise the entries and a
  // residual no pass can go below would read the partition off a matrix
  // never clustered: each is refused naming its box and range, the form
  // kept open.
  EXPECT_TRUE(has(r.out, "=== message Maximum Iterations: not a whole number from 1 to 2147483647: 0\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Gamma Inflation Factor: not a number above 1: -3\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Maximum Residual: not a number above 0: 0\n")) << r.out;
  const dsvalues part = readdataset("tri-mcl");
  EXPECT_EQ(part.cols, (std::vector<std::string>{"Subgroup"}));
  std::vector<double> v;
  for (const auto& row : part.cells[0]) v.push_back(row[0]);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 1, 2, 2, 2, 3, 4}));
  EXPECT_TRUE(exists("tri-mclx"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File neg contains negative values")) << r.out;
  // A gamma that is no number is refused (not run as 0) and the form stays open.
  EXPECT_TRUE(has(r.out, "=== message Gamma Inflation Factor: not a number above 1: abc")) << r.out;
  EXPECT_FALSE(exists("neg-mcl"));
  // A rectangle is refused, not clustered on its square corner.
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.\n")) << r.out;
  EXPECT_FALSE(exists("wide-mcl"));
}

}  // namespace
}  // namespace vt::test
