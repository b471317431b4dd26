// End to end: the honest broker index through the test driver on datasets
// written from literal matrices; counts worked by hand and the refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class honestbrokervtrun : public analysisvtrun {
 protected:
  // OK runs and the form stays open: Cancel closes it.
  static std::string hbiform(const std::string& input, const std::string& output, bool trust) {
    return "form THonestBrokerIndex\nset \"(Input) Network dataset:\" = \"" + input +
           "\"\nset \"(Output) Node level statistics:\" = \"" + output +
           "\"\nset \"Ego must send tie to alters as well as receive\" = \"" + (trust ? "true" : "false") +
           "\"\npress OK\npress Cancel\n";
  }
  static void expectrow(const dsvalues& v, std::int32_t i, const std::vector<double>& want, const std::string& what) {
    for (std::size_t c = 0; c < want.size(); ++c) {
      if (want[c] >= 1E37) EXPECT_GE(v.at(1, i, static_cast<std::int32_t>(c + 1)), 1E37) << what << " column " << c + 1;
      else EXPECT_NEAR(v.at(1, i, static_cast<std::int32_t>(c + 1)), want[c], 1e-5) << what << " column " << c + 1;
    }
  }
};

constexpr double hbina = 1E38;

TEST_F(honestbrokervtrun, CountsByTieBetweenAlters) {
  // Three nodes sending to a fourth, none tied among themselves.
  writedataset("star", graph(4, {{1, 4}, {2, 4}, {3, 4}}));
  // 1 -> 4 (value 2), 2 -> 4, 3 -> 4; 4 ties back to 1 and 2 only; 1 and 2
  // tied both ways (2 -> 1 of value 3); 5 -> 3 is node 3's one alter.
  levels mixed = graph(5, {{2, 4}, {3, 4}, {4, 1}, {4, 2}, {1, 2}, {5, 3}});
  mixed[0][0][3] = 2;
  mixed[0][1][0] = 3;
  writedataset("mixed", mixed);
  // The star with a missing cell between leaves 1 and 2 and from 3 to the
  // centre: missing is no tie, so 4's alters are 1 and 2, not joined.
  levels gaps = graph(4, {{1, 4}, {2, 4}});
  gaps[0][0][1] = hbina;
  gaps[0][2][3] = hbina;
  writedataset("gaps", gaps);
  const result r = runanswers(
      hbiform("star", "star-HBI", false) + hbiform("mixed", "trusting", true) + hbiform("mixed", "open", false) +
          hbiform("gaps", "gaps-HBI", false),
      {"Honestbrokerindex1Click", "Honestbrokerindex1Click", "Honestbrokerindex1Click", "Honestbrokerindex1Click"});
  expectrow(readdataset("gaps-HBI"), 4, {2, 1, 1, 0, 0, 1, 0, 0}, "gaps centre");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  for (const char* line : {"Ego must trust alters?", "Ego networks are defined by incoming ties.",
                           "HBI0 is pure brokerage: No tie between any pair of alters joined by broker."})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;
  EXPECT_TRUE(has(log, "NO")) << log;

  const dsvalues star = readdataset("star-HBI");
  ASSERT_EQ(star.nc, 8);
  EXPECT_EQ(star.cols, (std::vector<std::string>{"Size", "Pairs", "HBI0", "HBI1", "HBI2", "nHBI0", "nHBI1", "nHBI2"}));
  expectrow(star, 4, {3, 3, 3, 0, 0, 1, 0, 0}, "star centre");
  expectrow(star, 1, {0, 0, hbina, hbina, hbina, hbina, hbina, hbina}, "star leaf");

  // Ego trust: 3 sends to 4 but 4 does not tie back, so 4's alters are 1 and 2.
  const dsvalues trusting = readdataset("trusting");
  expectrow(trusting, 4, {2, 1, 0, 0, 1, 0, 0, 1}, "trusting 4");
  const dsvalues open = readdataset("open");
  expectrow(open, 4, {3, 3, 2, 0, 1, 2.0 / 3, 0, 1.0 / 3}, "open 4");
  expectrow(open, 1, {2, 1, 0, 0, 1, 0, 0, 1}, "open 1: alters 2 and 4, tied both ways");
  expectrow(open, 3, {1, 0, hbina, hbina, hbina, hbina, hbina, hbina}, "open 3: one alter");
}

TEST_F(honestbrokervtrun, FractionalTiesAsStored) {
  // 1, 2 and 3 send 0.4, 3.5 and 0.6 to 4, and 1 -> 2 is 0.4 one way; 3 -> 1
  // of -1 is no tie. Every cell above 0 is a tie: 4 has alters 1, 2 and 3,
  // the pair 1-2 tied one way, the other two pairs not at all.
  writedataset("frac", {{{0, 0.4, 0, 0.4}, {0, 0, 0, 3.5}, {-1, 0, 0, 0.6}, {0, 0, 0, 0}}});
  const result r = runanswers(hbiform("frac", "frac-HBI", false), {"Honestbrokerindex1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues v = readdataset("frac-HBI");
  expectrow(v, 4, {3, 3, 2, 1, 0, 2.0 / 3, 1.0 / 3, 0}, "broker 4");
  expectrow(v, 2, {1, 0, hbina, hbina, hbina, hbina, hbina, hbina}, "2: one alter, over 0.4");
  expectrow(v, 1, {0, 0, hbina, hbina, hbina, hbina, hbina, hbina}, "1: -1 is no tie");
}

TEST_F(honestbrokervtrun, NonSquareInput) {
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(hbiform("rect", "rect-HBI", true), {"Honestbrokerindex1Click"});
  EXPECT_TRUE(has(logtext(r.out, 1), "Input dataset is not square.")) << r.out;
  EXPECT_FALSE(exists("rect-HBI"));
}

}  // namespace
}  // namespace vt::test
