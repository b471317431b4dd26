// End to end: CSS brokerage through the test driver on datasets written from
// literal matrices; pair counts worked by hand and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class cssbrokeragevtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it. The form keeps its
  // answers between runs, so every run sets all four choices.
  static std::string cssform(const std::string& css, const std::string& truth, const std::string& out,
                             const std::string& alteralter, const std::string& quantity) {
    return "form TCssBrokerage\nset CssFn = \"" + css + "\"\nset TrueFn = \"" + truth + "\"\nset OutputFn = \"" + out +
           "\"\nset EgoAlter = \"Outgoing from Ego only\"\nset AlterMethod = \"Present in either network\"\n" +
           "set AlterAlter = \"" + alteralter + "\"\nset output = \"" + quantity + "\"\npress OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-5) << what << " column " << c + 1;
    }
  }
};

constexpr double cssmiss = 1E38;
const char* const onedir = "Tie in just one direction counts";
const char* const recip = "Must be reciprocated to count";

TEST_F(cssbrokeragevtrun, PerceivedAgainstTrueHoles) {
  // True: 1 sends to 2, 3 and 4; 2 -> 3. Actor 1 sees 1's three ties and
  // 3 <-> 4 but not 2 -> 3; the others see the truth.
  const std::vector<std::pair<int, int>> truth = {{1, 2}, {1, 3}, {1, 4}, {2, 3}};
  const levels t = graph(4, truth);
  const levels seen = graph(4, {{1, 2}, {1, 3}, {1, 4}, {3, 4}, {4, 3}});
  writedataset("truth", t);
  writedataset("css", {seen[0], t[0], t[0], t[0]});
  writedataset("exact", {t[0], t[0], t[0], t[0]});
  const result r = runanswers(cssform("css", "truth", "freq", onedir, "Frequencies") +
                                  cssform("css", "truth", "prop", onedir, "Proportions") +
                                  cssform("css", "truth", "recip", recip, "Frequencies") +
                                  cssform("exact", "truth", "same", onedir, "Frequencies"),
                              std::vector<std::string>(4, "CSSBrokerage1Click"));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "TP = No. of holes found in both true and perceived networks")) << log;
  EXPECT_TRUE(has(log, "Present in either network")) << log;

  // Ego 1's pairs: (2,3) a hole only as seen, (2,4) in both, (3,4) only true.
  const dsvalues freq = readdataset("freq");
  EXPECT_EQ(freq.cols, (std::vector<std::string>{"TP", "Tp", "tP", "tp", "Size", "Pairs"}));
  expectrow(freq, 1, {1, 1, 1, 0, 3, 3}, "ego 1");
  expectrow(freq, 2, {cssmiss, cssmiss, cssmiss, cssmiss, cssmiss, cssmiss}, "ego 2: one alter");
  const dsvalues prop = readdataset("prop");
  expectrow(prop, 1, {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 3, 3}, "proportions");
  double sum = 0;
  for (int c = 1; c <= 4; ++c) sum += prop.at(1, 1, c);
  EXPECT_NEAR(sum, 1, 1e-5);
  // Reciprocated ties only: 2 -> 3 alone leaves (2,3) a hole in the truth too.
  expectrow(readdataset("recip"), 1, {2, 1, 0, 0, 3, 3}, "reciprocated");
  // Perceiving exactly the truth: no Tp, no tP.
  expectrow(readdataset("same"), 1, {2, 0, 0, 1, 3, 3}, "exact perception");
}

// A missing alter-alter cell is no tie: with 2 -> 3 unknown in the truth
// and in every perception, all three of ego 1's pairs are holes in both,
// and the log counts the cells of each dataset.
TEST_F(cssbrokeragevtrun, MissingCellIsNoTie) {
  levels t = graph(4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}});
  t[0][1][2] = cssmiss;
  writedataset("truth", t);
  writedataset("css", {t[0], t[0], t[0], t[0]});
  const result r = runanswers(cssform("css", "truth", "freq", onedir, "Frequencies"), {"CSSBrokerage1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  expectrow(readdataset("freq"), 1, {3, 0, 0, 0, 3, 3}, "ego 1");
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "truth: 1 missing cell is not a tie and was left out.")) << log;
  EXPECT_TRUE(has(log, "css: 4 missing cells are not ties and were left out.")) << log;
}

TEST_F(cssbrokeragevtrun, Refusals) {
  const levels t = graph(4, {{1, 2}, {1, 3}});
  writedataset("truth", t);
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("short", {t[0], t[0]});
  writedataset("cssrect", {{{0, 1, 0}, {1, 0, 1}}, {{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(cssform("short", "truth", "o1", onedir, "Frequencies") +
                                  cssform("short", "rect", "o2", onedir, "Frequencies") +
                                  cssform("cssrect", "truth", "o3", onedir, "Frequencies"),
                              std::vector<std::string>(3, "CSSBrokerage1Click"));
  EXPECT_TRUE(has(logtext(r.out, 1), "Number of matrices in CSS dataset does not match number of nodes.")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "True network matrix is not square.")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 3), "CSS network matrix is not square.")) << r.out;
  for (const char* name : {"o1", "o2", "o3"}) EXPECT_FALSE(exists(name)) << name;
}

}  // namespace
}  // namespace vt::test
