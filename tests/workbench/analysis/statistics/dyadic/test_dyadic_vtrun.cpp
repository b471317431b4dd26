// End to end: Join-Count, Moran/Geary statistics and P1 through the test driver.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class dyadicvtrun : public analysisvtrun {
 protected:
  static levels ring(int n, bool bothways) {
    std::vector<std::pair<int, int>> ties;
    for (int i = 1; i <= n; ++i) {
      const int j = i % n + 1;
      ties.emplace_back(i, j);
      if (bothways) ties.emplace_back(j, i);
    }
    return graph(n, ties);
  }
  // Columns: alternating 1 2, a constant, three values, halves 1..20 / 21..40.
  void writerings() const {
    writedataset("RING", ring(10, true));
    writedataset("DRING", ring(10, false));
    writedataset("RING40", ring(40, true));
    levels a(1);
    for (int i = 0; i < 40; ++i)
      a[0].push_back({static_cast<double>(i % 2 + 1), 5, static_cast<double>(i % 3), i < 20 ? 1.0 : 2.0});
    writedataset("ATTR40", a);
    levels b(1);
    for (int i = 0; i < 10; ++i) b[0].push_back({static_cast<double>(i % 2 + 1), 5, static_cast<double>(i % 3)});
    writedataset("ATTR", b);
  }
  static std::string joincount(const std::string& net, const std::string& attr, const std::string& perms,
                               const std::string& seed, const std::string& diag = "NO") {
    return "form Tjointcountdlg\nset Inputfn = \"" + net + "\"\nset Attribute = \"" + attr +
           "\"\nset NumPerms = " + perms + "\nset DiagValid = " + diag + "\nset RandomSeed = " + seed + "\npress OK\n";
  }
  static std::string line(const std::string& log, const std::string& start) {
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(dyadicvtrun, JoinCountsExpectedAndObserved) {
  writerings();
  // The alternating attribute, the diagonal answered both ways, then the
  // constant one; no permutation runs.
  result r = runanswers(joincount("RING", "ATTR COL 1", "1", "7") + joincount("RING", "ATTR COL 1", "0", "7", "YES") +
                            joincount("RING", "ATTR COL 2", "1", "7"),
                        {"JoinCount1Click", "JoinCount1Click", "JoinCount1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_FALSE(has(log, "Warning: Proximity")) << log;
  EXPECT_FALSE(has(log, "Number of iterations")) << log;
  // E11 = 10 * 5 * 4 / 90, E12 = 2 * 10 * 25 / 90.
  EXPECT_EQ(line(log, "1-1"), "1-1      2.222     0.000    -2.222     0.000     0.000");
  EXPECT_EQ(line(log, "1-2"), "1-2      5.556    10.000     4.444     0.000     0.000");
  EXPECT_EQ(line(log, "2-2"), "2-2      2.222     0.000    -2.222     0.000     0.000");
  const std::string diag = logtext(r.out, 2);
  for (const char* row : {"1-1", "1-2", "2-2"}) EXPECT_EQ(line(diag, row), line(log, row));
  // One category: m2 = 0, so nothing is expected or observed outside 1-1.
  const std::string constant = logtext(r.out, 3);
  EXPECT_TRUE(has(constant, "      5    =>     1\n")) << constant;
  EXPECT_EQ(line(constant, "1-1"), "1-1     10.000    10.000     0.000     0.000     0.000");
  EXPECT_EQ(line(constant, "1-2"), "1-2      0.000     0.000     0.000     0.000     0.000");
  EXPECT_EQ(line(constant, "2-2"), "2-2      0.000     0.000     0.000     0.000     0.000");
}

// The one-way ring is symmetrized by the larger value: 10 of the 45 pairs
// disagreed, so 35 / 45 = 77.78% were symmetric, and the counts are the
// two-way ring's.
TEST_F(dyadicvtrun, JoinCountsSymmetrizeByTheLargerValue) {
  writerings();
  result r = runanswers(joincount("DRING", "ATTR COL 1", "1", "7"), {"JoinCount1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "Warning: Proximity matrix was only 77.78 symmetric.\n"
                  "         It has been symmetrized by taking the larger Xij and Xji.\n"))
      << log;
  EXPECT_EQ(line(log, "1-2"), "1-2      5.556    10.000     4.444     0.000     0.000");
}

// Halves of a 40-ring: 2 ties join the categories, fewer than almost any
// arrangement gives, so "P <= Diff" of 1-2 is (0 + 1) / (10 + 1); the 19
// ties inside category 1 are as many as 20 ring nodes can hold, so its
// "P >= Diff" is 1/11 too. A seed of 0 is a seed like any other.
TEST_F(dyadicvtrun, JoinCountPermutations) {
  writerings();
  result r = runanswers(joincount("RING40", "ATTR40 COL 4", "10", "5") + joincount("RING40", "ATTR40 COL 4", "10", "0"),
                        {"JoinCount1Click", "JoinCount1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Number of iterations = 10")) << log;
  // E12 = 2 * 40 * 400 / 1560.
  EXPECT_TRUE(has(line(log, "1-2"), "1-2     20.513     2.000   -18.513     1.000     0.091")) << log;
  const std::string zero = logtext(r.out, 2);
  EXPECT_EQ(line(zero, "1-1"), "1-1      9.744    19.000     9.256     0.091     1.000");
  EXPECT_EQ(line(zero, "1-2"), "1-2     20.513     2.000   -18.513     1.000     0.091");
}

// A bare dataset name reads column 1 as one code per node, and 0 is a code
// like any other: the commands that read a class vector so give on codes
// 0 / 1 what they give on 1 / 2, where a reader taking the 0s for "not
// selected" refused for the length. The ring alternates its two classes, so
// every tie joins them: 10 of 10 edges, 20 of 20 arcs external, E-I = 1.
TEST_F(dyadicvtrun, BareNameClassVectorKeepsCodeZero) {
  writerings();
  levels z(1);
  for (int i = 0; i < 10; ++i) z[0].push_back({static_cast<double>(i % 2)});
  writedataset("ZERO", z);
  const auto ei = [](const std::string& attr) {
    return "form TEiIndexDialog\nset \"Input Dataset: \" = RING\nset \"Attribute:\" = " + attr +
           "\nset \"Number of random perms:\" = 0\nset \"Random number seed:\" = 3\npress OK\n";
  };
  const auto rct = [](const std::string& attr) {
    return "form Tloglinear1dlg\nset Inputfn = RING\nset rpfn = \"" + attr +
           "\"\nset pnumperms = 1\nset pseed = 11\nset pmodel = Undirected\npress OK\n";
  };
  const auto broker = [](const std::string& attr) {
    return "form TBrokerageDlg\nset \"Input dataset:\" = RING\nset \"Partition vector:\" = \"" + attr +
           "\"\nset \"Method:\" = Unweighted\nset \"(Output) Un-normalized Brokerage:\" = b\n"
           "set \"(Output) Normalized Brokerage:\" = r\npress OK\n";
  };
  result r = runanswers(joincount("RING", "ZERO", "1", "7") + ei("ZERO") + ei("ATTR COL 1") + rct("ZERO") +
                            rct("ATTR COL 1") + broker("ZERO") + broker("ATTR COL 1"),
                        {"JoinCount1Click", "EIIndex1Click", "EIIndex1Click", "RCTanalysis1Click", "RCTanalysis1Click",
                         "Brokerage1Click", "Brokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  const std::string join = logtext(r.out, 1);
  EXPECT_TRUE(has(join, "      0    =>     1\n")) << join;
  EXPECT_EQ(line(join, "1-2"), "1-2      5.556    10.000     4.444     0.000     0.000");
  // The parts of each pair of logs that show no code are the same; the
  // values checked by hand: every arc external (E-I = 1), chi-square over
  // the three undirected cells 2.222 + 3.556 + 2.222 = 8, and each node a
  // consultant for its two neighbours of the other class, both ways.
  const auto part = [&](int n, const std::string& from, const std::string& to) {
    const std::string log = logtext(r.out, n);
    const std::size_t at = log.find(from);
    if (at == std::string::npos) return std::string();
    return log.substr(at, log.find(to, at) - at);
  };
  const std::string whole = part(2, "Whole Network Results", "Group level");
  EXPECT_TRUE(has(whole, "External  20.000  1.000 50.000  0.400")) << whole;
  EXPECT_EQ(whole, part(3, "Whole Network Results", "Group level"));
  const std::string chisquare = part(4, "Odds ratio", "Cross-classified observed");
  EXPECT_TRUE(has(chisquare, "Observed chisquare value = 8.000")) << chisquare;
  EXPECT_EQ(chisquare, part(5, "Odds ratio", "Cross-classified observed"));
  const std::string scores = part(6, "Number of classes", "Legend");
  EXPECT_TRUE(has(scores, "Number of classes: 2")) << scores;
  EXPECT_TRUE(has(scores, "  1 |         0         0         0         2         0         2 |")) << scores;
  EXPECT_EQ(scores, part(7, "Number of classes", "Legend"));
}

TEST_F(dyadicvtrun, JoinCountRefusals) {
  writerings();
  writedataset("RECT", {{{0, 1, 0}, {1, 0, 1}}});
  result r = runanswers(joincount("RING", "ATTR COL 3", "1", "7") + joincount("RING", "ATTR40 COL 1", "1", "7") +
                            joincount("RECT", "ATTR COL 1", "1", "7") + joincount("RING", "ATTR COL 1", "abc", "7") +
                            "form Tjointcountdlg\nclose\n",
                        {"JoinCount1Click", "JoinCount1Click", "JoinCount1Click", "JoinCount1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Categorical attribute vector must contain only two distinct values, not 3\n"))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message Categorical attribute vector must be of length 10.\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Proximity matrix must be square.\n")) << r.out;
  // A count that does not read shows the dialog again (closed here): no run
  // on another count.
  EXPECT_TRUE(has(r.out, "=== message Number of permutations: not a whole number from 0 to 2147483647: abc\n"))
      << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");  // every log stayed unseen
}

// The path 1-2-3-4 with the attribute 1 2 1 2 has three 1-2 joins; a cell
// (1, 3) that is missing, or negative both ways, is no tie, so no 1-1 join
// appears. T = 3, m1 = m2 = 2, n = 4: E11 = E22 = 3 * 2 / 12, E12 = 2 * 3 * 4 / 12.
TEST_F(dyadicvtrun, JoinCountsTakeNoMissingOrNegativeCellAsATie) {
  writedataset("A", {{{1}, {2}, {1}, {2}}});
  struct cellcase {
    const char* name;
    double ac, ca;
  };
  const cellcase cases[] = {{"MISS", 1E38, 0}, {"MISS2", 1E38, 1E38}, {"NEG", -1, -1}};
  std::string answers;
  std::vector<std::string> handlers;
  for (const cellcase& c : cases) {
    levels net = graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}});
    net[0][0][2] = c.ac;
    net[0][2][0] = c.ca;
    writedataset(c.name, net);
    answers += joincount(c.name, "A COL 1", "1", "7");
    handlers.push_back("JoinCount1Click");
  }
  result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  for (int k = 1; k <= 3; ++k) {
    const std::string log = logtext(r.out, k);
    EXPECT_FALSE(has(log, "Warning: Proximity")) << log;
    EXPECT_EQ(line(log, "1-1"), "1-1      0.500     0.000    -0.500     0.000     0.000") << cases[k - 1].name;
    EXPECT_EQ(line(log, "1-2"), "1-2      2.000     3.000     1.000     0.000     0.000") << cases[k - 1].name;
    EXPECT_EQ(line(log, "2-2"), "2-2      0.500     0.000    -0.500     0.000     0.000") << cases[k - 1].name;
  }
}

// The commands that read a partition or a category from a dataset column:
// a missing value is no class, a fraction is no class (rounded, 1.4 would
// join class 1), and a column past the last is no column.
// Each refusal is one box naming the dataset; nothing is saved and the
// outputs of an earlier run stay as they were.
TEST_F(dyadicvtrun, MissingCodesAndColumnsPastTheLastAreRefusedByName) {
  writedataset("PATH", graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}}));
  writedataset("A", {{{1}, {2}, {1}, {2}}});
  writedataset("AM", {{{1}, {1E38}, {2}, {1}}});
  writedataset("AF", {{{1}, {1.4}, {2}, {1}}});
  writedataset("KEEP", {{{7, 8}, {9, 10}}});
  const std::string kept = pairbytes("KEEP");
  auto anova = [](const std::string& attr) {
    return "form TCatAutoCDlg\nset InputFn = \"PATH\"\nset Attributes = \"" + attr +
           "\"\nset Model = \"Constant Homophily\"\nset Seed = 1\nset NoPerms = 1\nset DensityFn = KEEP\n"
           "set OutputFn = KEEP\npress OK\n";
  };
  auto sets = [](const std::string& attr) {
    return "form TPartitionDlg\nset Input = " + attr + "\nset Output = KEEP\npress OK\nmessage OK\n";
  };
  // The last shows its dialog again after a refusal.
  const std::string answers = joincount("PATH", "A COL x", "1", "7") + joincount("PATH", "A COL 5", "1", "7") +
                              joincount("PATH", "AM COL 1", "1", "7") + anova("A COL 5") + anova("AM COL 1") +
                              sets("A COL 5") + sets("AM COL 1") + "form TPartitionDlg\npress Cancel\n" +
                              joincount("PATH", "AF COL 1", "1", "7") + anova("AF COL 1") + sets("AF COL 1") +
                              "form TPartitionDlg\npress Cancel\n";
  result r = runanswers(answers, {"JoinCount1Click", "JoinCount1Click", "JoinCount1Click",
                                  "CategoricalAttributes1Click", "CategoricalAttributes1Click", "Sets1Click",
                                  "JoinCount1Click", "CategoricalAttributes1Click", "Sets1Click"});
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("=== message ERROR: A has no column 5: it has 1 column.\n"), 3u) << r.out;
  EXPECT_EQ(count("=== message ERROR: Column 1 of AM holds a missing value in row 2, and a missing value is no "
                  "class or code.\n"),
            3u)
      << r.out;
  EXPECT_EQ(count("=== message ERROR: Column 1 of AF holds 1.4 in row 2, and a class or code is a whole number.\n"), 3u)
      << r.out;
  EXPECT_EQ(count("=== message ERROR: A COL x names no row or column by its number.\n"), 1u) << r.out;
  EXPECT_EQ(count("=== message "), 10u) << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");
  EXPECT_EQ(pairbytes("KEEP"), kept);
}

class morangearyvtrun : public dyadicvtrun {
 protected:
  // The path 1-2-3-4; the same with a loop at 1; x = 1..4 and 4 1 3 2.
  void writepath() const {
    const std::vector<std::pair<int, int>> path = {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}};
    writedataset("PATH", graph(4, path));
    std::vector<std::pair<int, int>> loop = path;
    loop.emplace_back(1, 1);
    writedataset("PATHD", graph(4, loop));
    writedataset("X", {{{1, 4}, {2, 1}, {3, 3}, {4, 2}}});
  }
  static std::string moran(const std::string& net, const std::string& attr, const std::string& method,
                           const std::string& perms, const std::string& seed, const std::string& diag = "NO") {
    return "form TIAutoCDlg\nset InputFn = \"" + net + "\"\nset Attributes = \"" + attr + "\"\nset Method = " + method +
           "\nset NumPerms = " + perms + "\nset DiagValid = " + diag + "\nset Center = Yes\nset RandomSeed = " + seed +
           "\nset OutputFn = PAIRS\npress OK\n";
  }
};

// By hand, x centred to -1.5 -0.5 0.5 1.5, S0 = 6, SS = 5: Moran
// 4 / (6 5) 2.5 = 0.333, Geary 3 / (2 6 5) 6 = 0.300.
TEST_F(morangearyvtrun, PathByHand) {
  writepath();
  result r = runanswers(moran("PATH", "X COL 1", "Moran", "20", "3") + moran("PATH", "X COL 1", "Geary", "20", "3"),
                        {"IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string m = logtext(r.out, 1);
  EXPECT_TRUE(has(m,
                  "NOTE: Larger values indicate positive autocorrelation.\n"
                  "      A value of -0.333 indicates perfect independence.\n"))
      << m;
  EXPECT_EQ(line(m, "         Autocorrelation:"), "         Autocorrelation:       0.333");
  EXPECT_NE(line(m, "    Permutation average:"), "");
  const std::string g = logtext(r.out, 2);
  EXPECT_TRUE(has(g,
                  "NOTE: Smaller values indicate positive autocorrelation.\n"
                  "      A value of 1.0 indicates perfect independence.\n"))
      << g;
  EXPECT_EQ(line(g, "         Autocorrelation:"), "         Autocorrelation:       0.300");
  // The Geary pair matrix, saved under the output name.
  const dsvalues pairs = readdataset("PAIRS");
  ASSERT_EQ(pairs.nm, 1);
  EXPECT_EQ(pairs.cells[0][0][1], 1);
  EXPECT_EQ(pairs.cells[0][0][3], 9);
  EXPECT_EQ(pairs.cells[0][3][0], 9);
  EXPECT_EQ(pairs.cells[0][2][2], 0);
}

// With the diagonal valid, S0 = 7: Moran adds W(1, 1) x1^2, (2.5 + 2.25)
// 4 / 35 = 0.543; Geary's diagonal pairs add 0, 6 3 / 70 = 0.257. Two
// columns (col 2 centred 1.5 -1.5 0.5 -0.5, its Moran sum -6.5): (2.5 - 6.5)
// 4 / (6 10) = -0.267, and ALL over the two columns of X gives the same.
TEST_F(morangearyvtrun, DiagonalAndSeveralColumns) {
  writepath();
  result r = runanswers(
      moran("PATHD", "X COL 1", "Moran", "5", "3", "YES") + moran("PATHD", "X COL 1", "Geary", "5", "3", "YES") +
          moran("PATH", "X COL 1 2", "Moran", "5", "3") + moran("PATH", "X", "Moran", "5", "3"),
      {"IntervalAttributes1Click", "IntervalAttributes1Click", "IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string at = "         Autocorrelation:";
  EXPECT_EQ(line(logtext(r.out, 1), at), at + std::string("       0.543"));
  EXPECT_EQ(line(logtext(r.out, 2), at), at + std::string("       0.257"));
  EXPECT_EQ(line(logtext(r.out, 3), at), at + std::string("      -0.267"));
  EXPECT_EQ(line(logtext(r.out, 4), at), at + std::string("      -0.267"));
}

// The ring of 40 with the alternating attribute (centred +-0.5): every tie
// joins the two values, Moran's sum is 80 (-0.25), S0 = 80, SS = 10, I =
// 40 / 800 (-20) = -1, the least any arrangement reaches; Geary's sum is 80,
// C = 39 / 1600 80 = 1.95. Every permutation is as large as the observed
// Moran value and none as small (but the observed), so with 99 of them the
// significance is the as-small proportion 1 / 100.
TEST_F(morangearyvtrun, SparseRingByHand) {
  writerings();
  result r = runanswers(
      moran("RING40", "ATTR40 COL 1", "Moran", "99", "3") + moran("RING40", "ATTR40 COL 1", "Geary", "99", "3"),
      {"IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string m = logtext(r.out, 1), g = logtext(r.out, 2);
  EXPECT_EQ(line(m, "         Autocorrelation:"), "         Autocorrelation:      -1.000") << m;
  EXPECT_EQ(line(m, "           Significance:"), "           Significance:        0.010") << m;
  EXPECT_EQ(line(m, "     Proportion as large:"), "     Proportion as large:       1.000") << m;
  EXPECT_EQ(line(g, "         Autocorrelation:"), "         Autocorrelation:       1.950") << g;
  EXPECT_EQ(line(g, "     Proportion as small:"), "     Proportion as small:       1.000") << g;
}

// On a complete network every arrangement meets the same pairs, so each
// permutation ties with the observed value and both proportions are 1. With
// x centred, sum x = 0: Moran's sum is (sum x)^2 - SS = -SS, I = n (-SS) /
// (n (n - 1) SS) = -1 / (n - 1); Geary's sum 2 n SS, C = (n - 1) 2 n SS /
// (2 n (n - 1) SS) = 1. 64 actors alternating (centred +-0.5, exact sums)
// and 100 with x = i / 10 (centred, not exact in binary: the blocked sums
// round differently from one arrangement to the next) take the blocked
// products; 30 actors with x = i / 10 the cell loop.
TEST_F(morangearyvtrun, CompleteNetworkTiesEveryPermutation) {
  struct completecase {
    int n;
    bool alternating;
    const char* moran;
  };
  for (const completecase c :
       {completecase{64, true, "-0.016"}, completecase{100, false, "-0.010"}, completecase{30, false, "-0.034"}}) {
    SCOPED_TRACE(c.n);
    std::vector<std::pair<int, int>> all;
    for (int i = 1; i <= c.n; ++i)
      for (int j = 1; j <= c.n; ++j)
        if (i != j) all.emplace_back(i, j);
    writedataset("K", graph(c.n, all));
    levels x(1);
    for (int i = 0; i < c.n; ++i) x[0].push_back({c.alternating ? static_cast<double>(i % 2) : i / 10.0});
    writedataset("XK", x);
    result r = runanswers(moran("K", "XK", "Moran", "200", "3") + moran("K", "XK", "Geary", "200", "3"),
                          {"IntervalAttributes1Click", "IntervalAttributes1Click"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string m = logtext(r.out, 1), g = logtext(r.out, 2);
    EXPECT_EQ(line(m, "         Autocorrelation:"), "         Autocorrelation:      " + std::string(c.moran)) << m;
    EXPECT_EQ(line(g, "         Autocorrelation:"), "         Autocorrelation:       1.000") << g;
    for (const std::string* log : {&m, &g}) {
      EXPECT_EQ(line(*log, "           Significance:"), "           Significance:        1.000") << *log;
      EXPECT_EQ(line(*log, "     Proportion as large:"), "     Proportion as large:       1.000") << *log;
      EXPECT_EQ(line(*log, "     Proportion as small:"), "     Proportion as small:       1.000") << *log;
      EXPECT_EQ(line(*log, "          Standard error:"), "          Standard error:       0.000") << *log;
    }
  }
}

// Seed 0 is a seed like any other: the permutations move the attribute
// (one of the two proportions falls below 1, the standard error is
// positive), and a second run with seed 0 repeats the first.
TEST_F(morangearyvtrun, SeedZeroPermutesAndRepeats) {
  writepath();
  result r = runanswers(moran("PATH", "X COL 1", "Geary", "50", "0") + moran("PATH", "X COL 1", "Geary", "50", "0"),
                        {"IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1), again = logtext(r.out, 2);
  const std::string large = line(log, "     Proportion as large:"), small = line(log, "     Proportion as small:");
  EXPECT_FALSE(has(large, "1.000") && has(small, "1.000")) << log;
  EXPECT_NE(line(log, "          Standard error:"), "          Standard error:       0.000") << log;
  for (const char* l : {"     Proportion as large:", "     Proportion as small:", "    Permutation average:"})
    EXPECT_EQ(line(again, l), line(log, l)) << l;
}

// A constant attribute has SS = 0 after centring and a matrix without
// weights S0 = 0: the statistic is missing, with the reason in the log;
// without permutations the significance is missing too.
TEST_F(morangearyvtrun, UndefinedStatisticsAreMissing) {
  writepath();
  writedataset("FLAT", {{{2}, {2}, {2}, {2}}});
  writedataset("NOTIES", graph(4, {}));
  result r = runanswers(moran("PATH", "FLAT", "Moran", "5", "3") + moran("NOTIES", "X COL 1", "Geary", "5", "3") +
                            moran("PATH", "X COL 1", "Moran", "0", "3"),
                        {"IntervalAttributes1Click", "IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string flat = logtext(r.out, 1), noties = logtext(r.out, 2), none = logtext(r.out, 3);
  EXPECT_TRUE(has(flat, "The attribute has no variance (SS = 0): the statistic is undefined.")) << flat;
  EXPECT_TRUE(has(noties, "The proximities have no weight (S0 = 0): the statistic is undefined.")) << noties;
  EXPECT_EQ(line(flat, "         Autocorrelation:"), line(noties, "         Autocorrelation:"));
  EXPECT_FALSE(has(line(flat, "         Autocorrelation:"), "0.")) << flat;
  EXPECT_TRUE(has(none, "No permutation was run: the significance is undefined.")) << none;
  EXPECT_EQ(line(none, "         Autocorrelation:"), "         Autocorrelation:       0.333");
  EXPECT_FALSE(has(none, "Proportion as large")) << none;
}

// The ring of 8 with the chord 1-5, x = 3 1 4 1 5 9 2 and node 8 missing:
// node 8 leaves with its ties 7-8 and 8-1, so n = 7, S0 = 14 (not 16),
// mean 25 / 7, SS = 334 / 7, Moran's sum -12, Geary's 214 (worked by
// fractions): I = 7 / 14 (-12) / (334 / 7) = -0.126, C = 6 / 28 214 /
// (334 / 7) = 0.961, independence -1 / 6. All missing is refused.
TEST_F(morangearyvtrun, AMissingValueLeavesWithItsTies) {
  std::vector<std::pair<int, int>> ties;
  for (int i = 1; i <= 8; ++i) {
    ties.emplace_back(i, i % 8 + 1);
    ties.emplace_back(i % 8 + 1, i);
  }
  ties.emplace_back(1, 5);
  ties.emplace_back(5, 1);
  writedataset("R8", graph(8, ties));
  writedataset("X8", {{{3}, {1}, {4}, {1}, {5}, {9}, {2}, {1E38}}});
  writedataset("NA8", {{{1E38}, {1E38}, {1E38}, {1E38}, {1E38}, {1E38}, {1E38}, {1E38}}});
  result r = runanswers(moran("R8", "X8 COL 1", "Moran", "5", "3") + moran("R8", "X8 COL 1", "Geary", "5", "3") +
                            moran("R8", "NA8 COL 1", "Moran", "5", "3") + "form TIAutoCDlg\npress Cancel\n",
                        {"IntervalAttributes1Click", "IntervalAttributes1Click", "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string m = logtext(r.out, 1), g = logtext(r.out, 2);
  const std::string at = "         Autocorrelation:";
  EXPECT_EQ(line(m, at), at + std::string("      -0.126")) << m;
  EXPECT_TRUE(has(m, "      A value of -0.167 indicates perfect independence.\n")) << m;
  EXPECT_TRUE(has(m, "1 node with a missing value was left out, with its ties.")) << m;
  EXPECT_EQ(line(g, at), at + std::string("       0.961")) << g;
  // The pairs with node 8 are missing.
  const dsvalues pairs = readdataset("PAIRS");
  EXPECT_GE(pairs.cells[0][7][0], 1E37);
  EXPECT_EQ(pairs.cells[0][0][1], 4);
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: NA8 COL 1 has a known value for no node: no autocorrelation can be "
                  "computed.\n"))
      << r.out;
}

// Each refusal shows its box and the dialog again, cancelled here.
TEST_F(morangearyvtrun, RefusalsShowTheDialogAgain) {
  writepath();
  writedataset("RECT", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("X5", {{{1}, {2}, {3}, {4}, {5}}});
  const std::string cancel = "form TIAutoCDlg\npress Cancel\n";
  result r =
      runanswers(moran("PATH", "X COL 1", "Diff", "5", "3") + moran("PATH", "X COL 1", "Match", "5", "3") +
                     moran("RECT", "X COL 1", "Moran", "5", "3") + moran("PATH", "X COL NONE", "Moran", "5", "3") +
                     moran("PATH", "X5 COL 1", "Moran", "5", "3") + cancel,
                 {"IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Unknown method\n=== message ERROR: Unknown method\n"
                  "=== message ERROR: Proximity matrix must be square.\n"
                  "=== message ERROR: No attributes specified.\n"
                  "=== message ERROR: X5 must have the same number of rows as PATH.\n"))
      << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");
}

// Counts and seeds past 16 bits are taken whole: 40,000 permutations run
// 40,000 (not -25536, none), seed 65537 is not seed 1 (its low 16 bits), in
// Moran's and the join counts' boxes alike. A number past 32 bits is
// refused naming the box, its range and the text, once; the dialog comes
// again and nothing runs.
TEST_F(morangearyvtrun, CountsAndSeedsPast16Bits) {
  writepath();
  writerings();
  // Mixed, so that the permutations' proportions depend on the draws.
  writedataset("MIX", {{{1}, {2}, {2}, {1}, {1}, {2}, {1}, {2}, {2}, {1}}});
  const std::string cancel = "form TIAutoCDlg\npress Cancel\n";
  result r =
      runanswers(moran("PATH", "X COL 1", "Geary", "40000", "65537") + moran("PATH", "X COL 1", "Geary", "40000", "1") +
                     joincount("RING", "MIX COL 1", "50", "65537") + joincount("RING", "MIX COL 1", "50", "1") +
                     moran("PATH", "X COL 1", "Geary", "99999999999", "3") + cancel,
                 {"IntervalAttributes1Click", "IntervalAttributes1Click", "JoinCount1Click", "JoinCount1Click",
                  "IntervalAttributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The words after the label, and what the run printed after its seed.
  const auto value = [](const std::string& l) { return l.substr(l.find_last_of(' ') + 1); };
  const auto afterseed = [](const std::string& log) {
    const std::size_t at = log.find("Random seed:");
    return at == std::string::npos ? std::string() : log.substr(log.find('\n', at));
  };
  const std::string big = logtext(r.out, 1), one = logtext(r.out, 2);
  EXPECT_EQ(value(line(big, "# of Permutations:")), "40000") << big;
  EXPECT_EQ(value(line(big, "Random seed:")), "65537") << big;
  EXPECT_FALSE(has(big, "No permutation was run")) << big;
  EXPECT_NE(line(big, "    Permutation average:"), "");
  // Seed 65537 draws other permutations than seed 1.
  EXPECT_NE(afterseed(big), afterseed(one)) << big << one;
  const std::string jbig = logtext(r.out, 3), jone = logtext(r.out, 4);
  EXPECT_EQ(value(line(jbig, "Random seed:")), "65537") << jbig;
  EXPECT_NE(afterseed(jbig), afterseed(jone)) << jbig << jone;
  const std::string refused =
      "=== message Number of permutations: not a whole number from 0 to 2147483647: 99999999999\n";
  ASSERT_TRUE(has(r.out, refused)) << r.out;
  EXPECT_EQ(r.out.find(refused), r.out.rfind(refused));
  EXPECT_EQ(logtext(r.out, 5), "");
}

class p1vtrun : public dyadicvtrun {
 protected:
  // Out-degrees 2 3 2 2 2 2, in-degrees 2 2 2 2 2 3; mutual dyads 1-2 and 5-6.
  static levels six() {
    return graph(
        6, {{1, 2}, {1, 3}, {2, 1}, {2, 4}, {2, 6}, {3, 4}, {3, 5}, {4, 6}, {4, 1}, {5, 6}, {5, 2}, {6, 3}, {6, 5}});
  }
  static std::string p1(const std::string& input) {
    return "form TP1Dialog\nset InputFn = \"" + input + "\"\npress OK\n";
  }
};

// Under a file size limit the log cannot be written past its first part:
// one box says so with the reason, and nothing else of the run fails on it.
TEST_F(p1vtrun, ALogThatCannotBeWrittenSaysWhyOnce) {
  writedataset("SIX", six());
  launcher = "sh -c 'trap \"\" XFSZ; ulimit -f 2 && exec \"$0\" \"$@\"' ";
  const result r = runanswers(p1("SIX"), {"P11Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(occurrences(r.out, "=== message "), 1u) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unable to write the output log ")) << r.out;
  EXPECT_TRUE(has(r.out, std::string(std::strerror(EFBIG)) + ".\n")) << r.out;
}

TEST_F(p1vtrun, FitsTheDegreesAndSavesItsDatasets) {
  writedataset("SIX", six());
  result r = runanswers(p1("SIX"), {"P11Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, " G-Square       DF\n -------- --------\n")) << log;
  EXPECT_TRUE(has(log, "Theta = ")) << log;
  EXPECT_TRUE(has(log, "Rho   = ")) << log;
  EXPECT_TRUE(has(log, "Expected values saved as dataset ")) << log;
  EXPECT_TRUE(has(log, "Alpha and Beta coefficients saved as dataset ")) << log;
  const dsvalues e = readdataset("P1Expect"), res = readdataset("P1Resid"), ab = readdataset("Alphabet");
  ASSERT_EQ(e.nm, 1);
  ASSERT_EQ(res.nm, 1);
  ASSERT_EQ(ab.nm, 1);
  const levels x = six();
  const double out[6] = {2, 3, 2, 2, 2, 2}, in[6] = {2, 2, 2, 2, 2, 3};
  for (std::size_t i = 0; i < 6; ++i) {
    double o = 0, c = 0;
    EXPECT_EQ(e.cells[0][i][i], 0);
    EXPECT_EQ(res.cells[0][i][i], 0);
    for (std::size_t j = 0; j < 6; ++j) {
      o += e.cells[0][i][j];
      c += e.cells[0][j][i];
      EXPECT_NEAR(res.cells[0][i][j], x[0][i][j] - e.cells[0][i][j], 1e-6);
    }
    EXPECT_NEAR(o, out[i], 1e-3) << i;
    EXPECT_NEAR(c, in[i], 1e-3) << i;
  }
  // Every actor has both degrees inside 1..n - 2: alpha and beta each sum to 0.
  double sa = 0, sb = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    sa += ab.cells[0][i][0];
    sb += ab.cells[0][i][1];
  }
  EXPECT_NEAR(sa, 0, 1e-4);
  EXPECT_NEAR(sb, 0, 1e-4);
  EXPECT_TRUE(exists("P1Part"));
  // "Display Graphical Dendrograms" is on at a first start: the dendrogram is drawn.
  EXPECT_TRUE(has(r.out, "=== start @ROOT@/config/clusterdiagram.bmp")) << r.out;
}

TEST_F(p1vtrun, RefusalsShowTheDialogAgain) {
  levels lastsendsnothing = six();
  lastsendsnothing[0][5] = {0, 0, 0, 0, 0, 0};
  writedataset("NOOUT", lastsendsnothing);
  writedataset("EMPTY", graph(6, {}));
  writedataset("RECT", {{{0, 1, 0}, {1, 0, 1}}});
  levels two = six();
  two.push_back(six()[0]);
  writedataset("TWO", two);
  levels valued = six();
  valued[0][0][1] = 2;
  writedataset("VALUED", valued);
  const std::string cancel = "form TP1Dialog\npress Cancel\n";
  result r = runanswers(p1("NOOUT") + p1("EMPTY") + p1("RECT") + p1("TWO") + p1("VALUED") + cancel, {"P11Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string last =
      "=== message ERROR: In this program, the last actor must have both indegree and outdegree.   Re-order rows and "
      "columns and rerun.\n";
  EXPECT_TRUE(has(r.out, last + last + "=== message ERROR: File RECT does not contain a square matrix.\n" +
                             "=== message ERROR: File TWO must only contain one matrix.\n" +
                             "=== message ERROR: Too many distinct values in matrix.\n"))
      << r.out;
  EXPECT_EQ(logtext(r.out, 1), "");
}

}  // namespace
}  // namespace vt::test
