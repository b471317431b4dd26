// End to end: the relational contingency tables with one and with two
// attributes through the test driver, on networks worked by hand; the
// refusals (each followed by the dialog shown again) leave nothing saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class contingencyvtrun : public analysisvtrun {
 protected:
  static std::string one(const std::string& input, const std::string& attribute, const std::string& perms,
                         const std::string& model = "Undirected", const std::string& seed = "11") {
    return "form Tloglinear1dlg\nset Inputfn = \"" + input + "\"\nset rpfn = \"" + attribute +
           "\"\nset pnumperms = " + perms + "\nset pseed = " + seed + "\nset pmodel = " + model + "\npress OK\n";
  }
  static std::string two(const std::string& input, const std::string& rows, const std::string& cols,
                         const std::string& perms, const std::string& model = "Binary") {
    return "form TTwoAttribLoglinAssocDlg\nset Inputfn = \"" + input + "\"\nset prfn = \"" + rows +
           "\"\nset pcfn = \"" + cols + "\"\nset pnumperms = " + perms + "\nset pseed = 5\nset pmodel = " + model +
           "\npress OK\n";
  }
  static std::string line(const std::string& log, const std::string& start) {
    const std::size_t at = log.find(start);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  }
};

TEST_F(contingencyvtrun, OneAttributeModelsAndPermutations) {
  writedataset("NET", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 3}, {3, 1}}));
  writedataset("ASYM", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 3}}));
  writedataset("ATT", {{{1}, {1}, {3}, {3}}});
  writedataset("SOLO", {{{1}, {1}, {1}, {2}}});
  result r = runanswers(one("NET", "ATT col 1", "1") + one("NET", "ATT col 1", "1", "Directed") +
                            one("ASYM", "ATT col 1", "1") + one("NET", "ATT col 1", "300") +
                            one("NET", "ATT col 1", "300") + one("NET", "SOLO col 1", "1"),
                        {"RCTanalysis1Click", "RCTanalysis1Click", "RCTanalysis1Click", "RCTanalysis1Click",
                         "LogLinear1Click", "RCTanalysis1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Undirected: 3 ties, E(a, a) = 3 (2)(1) / 12, E(1, 2) = 2 (3)(2)(2) / 12;
  // X = 2 (0.5^2 / 0.5) + 1 / 2.
  const std::string u = logtext(r.out, 1);
  EXPECT_TRUE(has(u, "Input data is undirected.")) << u;
  EXPECT_EQ(line(u, "Number of ties"), "Number of ties: 3.000") << u;
  EXPECT_EQ(line(u, "Observed chisquare value"), "Observed chisquare value = 1.500") << u;
  EXPECT_EQ(line(u, "Odds ratio"), "Odds ratio = 1.000") << u;
  EXPECT_FALSE(has(u, "Significance")) << u;
  EXPECT_TRUE(has(u, "Ratio of Observed to Expected values saved as llrat")) << u;
  // Directed on symmetric data: each tie both ways, T = 6, X = 3.
  const std::string d = logtext(r.out, 2);
  EXPECT_TRUE(has(d, "Input data is directed.")) << d;
  EXPECT_EQ(line(d, "Number of ties"), "Number of ties: 6.000") << d;
  EXPECT_EQ(line(d, "Observed chisquare value"), "Observed chisquare value = 3.000") << d;
  // Undirected asked of asymmetric data: directed, 5 ties.
  const std::string a = logtext(r.out, 3);
  EXPECT_TRUE(has(a, "Input data is directed.")) << a;
  EXPECT_EQ(line(a, "Number of ties"), "Number of ties: 5.000") << a;
  // Permutations: the same seed, the same significance, through both handlers.
  const std::string p1 = logtext(r.out, 4), p2 = logtext(r.out, 5);
  EXPECT_TRUE(has(p1, "Average permutation frequency table")) << p1;
  EXPECT_EQ(line(p1, "Number of iterations"), "Number of iterations = 300") << p1;
  EXPECT_FALSE(line(p1, "Significance = ").empty()) << p1;
  EXPECT_EQ(line(p1, "Significance = "), line(p2, "Significance = "));
  // SOLO: actor 4 alone in category 2, so E(2, 2) = 0: the ratio 1E38 and
  // no term; 1 -> 1 holds ties 1-2, 1-3 (3 pairs, E 3 * 6 / 12 = 1.5) and
  // 3-4 is (2, 1) (E 2 * 3 * 3 / 12 = 1.5): X = 0.5^2 / 1.5 * 2.
  const std::string s = logtext(r.out, 6);
  EXPECT_EQ(line(s, "Observed chisquare value"), "Observed chisquare value = 0.333") << s;
  const dsvalues rat = readdataset("llrat");
  ASSERT_EQ(rat.nm, 1);
  EXPECT_NEAR(rat.cells[0][0][0], 2 / 1.5, 1e-6);
  EXPECT_GE(rat.cells[0][1][1], 1e37);
  EXPECT_EQ(readdataset("lltab").cells[0], (matrixrows{{2, 1}, {1, 0}}));
  EXPECT_EQ(readdataset("llexp").cells[0], (matrixrows{{1.5, 1.5}, {1.5, 0}}));
}

TEST_F(contingencyvtrun, LabelsSingleCategoryAndNoExceedance) {
  writedataset("NET", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}}));
  writedataset("ATT", {{{1}, {1}, {3}, {3}}});
  writedataset("ALL", {{{4}, {4}, {4}, {4}}});
  result r = runanswers(one("NET", "ATT col 1", "1") + one("NET", "ALL col 1", "10"),
                        {"RCTanalysis1Click", "RCTanalysis1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Values 1 and 3 label the tables.
  const std::string l = logtext(r.out, 1);
  EXPECT_TRUE(has(l, "      3    =>     2           2")) << l;
  // k = 1: a 1 x 1 table, E = T n (n - 1) / P = T, X = 0, and every
  // shuffle is as large: 11 / 11.
  const std::string k1 = logtext(r.out, 2);
  EXPECT_EQ(line(k1, "Observed chisquare value"), "Observed chisquare value = 0.000") << k1;
  EXPECT_EQ(line(k1, "Significance"), "Significance = 1.000000") << k1;
  EXPECT_EQ(readdataset("llexp").cells[0], (matrixrows{{2}}));
}

TEST_F(contingencyvtrun, TwoAttributesAndRefusals) {
  // Valued ties 1 -> 2 (4), 2 -> 3 (4), 3 -> 1 (4).
  levels v = graph(3, {});
  v[0][0][1] = v[0][1][2] = v[0][2][0] = 4;
  writedataset("VAL", v);
  writedataset("ROWS", {{{1}, {2}, {2}}});
  writedataset("COLS", {{{1}, {1}, {2}}});
  writedataset("RECT", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("SHORT", {{{1}, {2}}});
  result r = runanswers(
      two("VAL", "ROWS col 1", "COLS col 1", "1") + two("VAL", "ROWS col 1", "COLS col 1", "50", "Weighted") +
          two("RECT", "ROWS col 1", "COLS col 1", "1") + "form TTwoAttribLoglinAssocDlg\npress Cancel\n" +
          one("VAL", "SHORT col 1", "1") + "form Tloglinear1dlg\npress Cancel\n",
      {"Symmetricdata2attributes1Click", "Symmetricdata2attributes1Click", "Symmetricdata2attributes1Click",
       "RCTanalysis1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Binary: O = 1 0 / 1 1, T = 3, P = 6, E(a, b) = n(a) 3 m(b) / 6 with
  // n = 1 2 and m = 2 1: 1 0.5 / 2 1; X = 0 + 0.5 + 0.5 + 0.
  const std::string b = logtext(r.out, 1);
  EXPECT_EQ(line(b, "Number of ties"), "Number of ties: 3.000") << b;
  EXPECT_EQ(line(b, "Observed chisquare value"), "Observed chisquare value = 1.000") << b;
  EXPECT_FALSE(has(b, "Odds ratio")) << b;  // O(1, 2) = 0
  EXPECT_TRUE(has(b, "Attribute ROWS col 1 vector has been recoded.")) << b;
  // Weighted: every count times 4, T = 12, X four times as large.
  const std::string w = logtext(r.out, 2);
  EXPECT_EQ(line(w, "Number of ties"), "Number of ties: 12.000") << w;
  EXPECT_EQ(line(w, "Observed chisquare value"), "Observed chisquare value = 4.000") << w;
  EXPECT_EQ(line(w, "Number of iterations"), "Number of iterations = 50") << w;
  EXPECT_EQ(readdataset("llexp").cells[0], (matrixrows{{4, 2}, {8, 4}}));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Proximity matrix must be square.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Categorical attribute vector must be of length 3.")) << r.out;
  EXPECT_EQ(logtext(r.out, 3), "");
}

// Ties past 16 bits read whole: stored as 32-bit integers or as reals, the
// counts are those of the binary network and the weights sum as themselves;
// a fraction rounds as a whole count (halves to even); a value past 32 bits
// is refused by dataset, cell and value, nothing saved.
TEST_F(contingencyvtrun, LargeCountsReadWhole) {
  auto valued = [](double w) {
    levels v = graph(3, {});
    v[0][0][1] = v[0][1][2] = v[0][2][0] = w;
    return v;
  };
  levels und = graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 3}, {3, 1}});
  for (auto& row : und[0])
    for (double& c : row) c *= 100000;
  writedataset("UND", und, {}, {}, {}, integerdt);
  writedataset("ATT", {{{1}, {1}, {3}, {3}}});
  writedataset("INT", valued(100000), {}, {}, {}, integerdt);
  writedataset("REAL", valued(1e8));
  writedataset("HALF", valued(2.5));
  levels big = valued(1);
  big[0][0][1] = 1e10;
  big[0][2][0] = -1e10;
  writedataset("BIG", big);
  writedataset("ROWS", {{{1}, {2}, {2}}});
  writedataset("COLS", {{{1}, {1}, {2}}});
  const std::string bigrun =
      "form TTwoAttribLoglinAssocDlg\nset Inputfn = \"BIG\"\nset Outputfn = \"BIGTAB\"\n"
      "set prfn = \"ROWS col 1\"\nset pcfn = \"COLS col 1\"\nset pnumperms = 1\n"
      "set pmodel = Weighted\npress OK\nform TTwoAttribLoglinAssocDlg\npress Cancel\n";
  result r = runanswers(
      one("UND", "ATT col 1", "1") + two("INT", "ROWS col 1", "COLS col 1", "1", "Weighted") +
          two("INT", "ROWS col 1", "COLS col 1", "1") + two("REAL", "ROWS col 1", "COLS col 1", "1", "Weighted") +
          two("HALF", "ROWS col 1", "COLS col 1", "1", "Weighted") + bigrun,
      {"RCTanalysis1Click", "Symmetricdata2attributes1Click", "Symmetricdata2attributes1Click",
       "Symmetricdata2attributes1Click", "Symmetricdata2attributes1Click", "Symmetricdata2attributes1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // As the binary network of the first test: 3 ties, X = 1.5.
  const std::string u = logtext(r.out, 1);
  EXPECT_TRUE(has(u, "Input data is undirected.")) << u;
  EXPECT_EQ(line(u, "Number of ties"), "Number of ties: 3.000") << u;
  EXPECT_EQ(line(u, "Observed chisquare value"), "Observed chisquare value = 1.500") << u;
  // Weighted by w: O and E are w times the binary ones (X = 1 there), so
  // T = 3w and X = w.
  const std::string w5 = logtext(r.out, 2);
  EXPECT_EQ(line(w5, "Number of ties"), "Number of ties: 300000.000") << w5;
  EXPECT_EQ(line(w5, "Observed chisquare value"), "Observed chisquare value = 100000.000") << w5;
  const std::string b5 = logtext(r.out, 3);
  EXPECT_EQ(line(b5, "Number of ties"), "Number of ties: 3.000") << b5;
  EXPECT_EQ(line(b5, "Observed chisquare value"), "Observed chisquare value = 1.000") << b5;
  const std::string w8 = logtext(r.out, 4);
  EXPECT_EQ(line(w8, "Number of ties"), "Number of ties: 300000000.000") << w8;
  EXPECT_EQ(line(w8, "Observed chisquare value"), "Observed chisquare value = 100000000.000") << w8;
  // 2.5 is the whole count 2.
  const std::string h = logtext(r.out, 5);
  EXPECT_EQ(line(h, "Number of ties"), "Number of ties: 6.000") << h;
  EXPECT_EQ(readdataset("lltab").cells[0], (matrixrows{{2, 0}, {2, 2}}));
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: BIG: cell (1, 2) holds 10000000000, past the whole counts from "
                  "-2147483647 to 2147483647 that can be read (and 1 more such cell)."))
      << r.out;
  EXPECT_EQ(logtext(r.out, 6), "");
  EXPECT_FALSE(exists("BIGTAB"));
}

}  // namespace
}  // namespace vt::test
