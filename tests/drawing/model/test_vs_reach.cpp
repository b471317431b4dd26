// Zintrel metrics and prospects and levers on paths and stars worked by hand,
// and the nodes sized by the measure chosen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utsvec.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_reach.h"
#include "platform/system/parallel.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class vsreach : public test::drawtest {
 protected:
  std::vector<double> numbers(const std::string& name) {
    const std::int32_t a = g.GetAttributePosition(name, false);
    EXPECT_GE(a, 0) << name;
    std::vector<double> r;
    for (std::int32_t i = 1; i <= g.np && a >= 0; ++i) r.push_back(std::stod(g.attribute(i, a)));
    return r;
  }
  void setall(const std::string& name, const std::vector<std::string>& v) {
    const std::int32_t a = g.GetAttributePosition(name, true);
    for (std::int32_t i = 1; i <= g.np; ++i) g.setattributevalue(i, a, v[static_cast<std::size_t>(i - 1)]);
  }
  bool has(const std::string& name) { return g.GetAttributePosition(name, false) >= 0; }
  // Node i's text of an attribute is the missing cell, not the hidden node's "-999".
  bool missingat(const std::string& name, std::int32_t i) {
    tsvec m;
    m.allocsize(1, true);
    m.n = 1;
    m.setvalue(1, missingvalue);
    return g.attribute(i, g.GetAttributePosition(name, false)) == m.formatted(1);
  }
  std::vector<std::int32_t> sizes() {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.push_back(g.node(i).size);
    return r;
  }
  TGraph g;
};

TEST_F(vsreach, alphaAttenuationAlongAPath) {
  // a -> b -> c, alpha 0.5: a = 0.5 + 0.25, b = 0.5, c reaches nobody.
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  zintrelsettings s;
  s.fragmentation = s.shortening = false;
  EXPECT_TRUE(zintrelmetrics(g, s).empty());
  EXPECT_EQ(numbers("Alpha_Attenuation_0.5"), (std::vector<double>{0.75, 0.5, 0}));
  // Weights of 2 everywhere double every score.
  setall("w", {"2", "2", "2"});
  s.weightattribute = "w";
  zintrelmetrics(g, s);
  EXPECT_EQ(numbers("Alpha_Attenuation_0.5"), (std::vector<double>{1.5, 1, 0}));
  // Text that is no number reads 0.5, without a warning; the name keeps it.
  s.alpha = "abc";
  EXPECT_TRUE(zintrelmetrics(g, s).empty());
  EXPECT_EQ(numbers("Alpha_Attenuation_abc"), (std::vector<double>{1.5, 1, 0}));
  s.alpha = "2";
  EXPECT_EQ(zintrelmetrics(g, s), (std::vector<std::string>{alphawarning}));
  EXPECT_EQ(numbers("Alpha_Attenuation_2"), (std::vector<double>{4 + 8, 4, 0}));
}

// Each node's fragmentation is worked on any core: one thread and four
// write the same.
TEST_F(vsreach, fragmentationIsTheSameOnOneThreadAndFour) {
  std::vector<std::pair<std::int32_t, std::int32_t>> e;
  for (std::int32_t i = 1; i < 80; ++i)
    if (i % 9 != 0) e.emplace_back(i, i + 1);
  for (std::int32_t i = 1; i <= 80; i += 11) e.emplace_back(i, (i * 7) % 80 + 1);
  test::buildgraph(g, 80, e);
  zintrelsettings s;
  s.attenuation = s.shortening = false;
  std::vector<double> on[2];
  for (int k = 0; k < 2; ++k) {
    sys::setthreadcount(k == 0 ? 1 : 4);
    zintrelmetrics(g, s);
    on[k] = numbers("Fragmentation");
  }
  sys::setthreadcount(0);
  EXPECT_EQ(on[0], on[1]);
}

TEST_F(vsreach, fragmentationOfStars) {
  // Centre first: one component, F0 = 0; without the centre all apart (1);
  // without a leaf 1 - 4 * 3 / 20 = 0.4.
  test::buildgraph(g, 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
  zintrelsettings s;
  s.attenuation = false;
  EXPECT_EQ(zintrelmetrics(g, s), (std::vector<std::string>{shorteningmessage}));
  EXPECT_EQ(numbers("Fragmentation"), (std::vector<double>{1, 0.4, 0.4, 0.4, 0.4}));
  // Centre last: the search from the leaves reaches nothing, F0 = 1.
  test::buildgraph(g, 5, {{5, 1}, {5, 2}, {5, 3}, {5, 4}});
  zintrelmetrics(g, s);
  EXPECT_EQ(numbers("Fragmentation"), (std::vector<double>(5, 0)));
  // One visible node: undefined, missing; the hidden one "-999".
  test::buildgraph(g, 2, {{1, 2}});
  g.node(2).active = false;
  zintrelmetrics(g, s);
  EXPECT_TRUE(missingat("Fragmentation", 1));
  EXPECT_EQ(g.attribute(2, g.GetAttributePosition("Fragmentation", false)), "-999");
}

TEST_F(vsreach, nodesSizedByTheMeasureChosenOrWhyNot) {
  // a -> b -> c: F0 = 0; without a or c 1 - 2/6, without b 1: sizes
  // 2 + round(20 (v - lo) / range) = 2, 22, 2.
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  zintrelsettings s;
  s.attenuation = s.shortening = false;
  s.sizeby = zintrelmeasures[1];
  EXPECT_TRUE(zintrelmetrics(g, s).empty());
  EXPECT_EQ(sizes(), (std::vector<std::int32_t>{2, 22, 2}));
  // Attenuation (0.75, 0.5, 0) under its own name with the alpha typed.
  s.attenuation = true;
  s.sizeby = zintrelmeasures[0];
  zintrelmetrics(g, s);
  EXPECT_EQ(sizes(), (std::vector<std::int32_t>{22, 15, 2}));
  s.sizeby = zintrelmeasures[2];
  EXPECT_EQ(zintrelmetrics(g, s),
            (std::vector<std::string>{"Nodes were not resized: Shortening Potential writes no values."}));
  prospectsettings p;
  p.adoption = "adopt";
  setall("adopt", {"1", "0", "0"});
  p.inward = false;
  p.levers = false;
  p.sizeby = prospectmeasures[1];
  EXPECT_EQ(prospectsandlevers(g, p), (std::vector<std::string>{"Nodes were not resized: Levers was not calculated."}));
  // Prospectness (0, 1, 0).
  p.sizeby = prospectmeasures[0];
  EXPECT_TRUE(prospectsandlevers(g, p).empty());
  EXPECT_EQ(sizes(), (std::vector<std::int32_t>{2, 22, 2}));
}

TEST_F(vsreach, prospectsAndLeversOfOneArc) {
  test::buildgraph(g, 2, {{1, 2}});
  prospectsettings s;
  // No adoption attribute: the message and nothing written.
  EXPECT_EQ(prospectsandlevers(g, s), (std::vector<std::string>{noadoptionmessage}));
  EXPECT_FALSE(has("Leverage") || has("Prospectness") || has("Alpha_Leverage"));

  setall("adopt", {"1", "0"});
  s.adoption = "adopt";
  s.nonadoption = oneminusadoption;
  s.inward = false;  // "i --> j"
  EXPECT_TRUE(prospectsandlevers(g, s).empty());
  EXPECT_EQ(numbers("Leverage"), (std::vector<double>{1, 0}));
  EXPECT_EQ(numbers("Prospectness"), (std::vector<double>{0, 1}));
  EXPECT_EQ(numbers("Alpha_Leverage"), (std::vector<double>{1, 0}));

  // "i <-- j": the arc runs b -> a; a is the candidate with N(a) = 0.
  s.inward = true;
  prospectsandlevers(g, s);
  EXPECT_EQ(numbers("Leverage"), (std::vector<double>{0, 0}));
  EXPECT_EQ(numbers("Prospectness"), (std::vector<double>{0, 0}));

  // Equal adoption rescales to 0: every leverage 0, N = 1.
  setall("adopt", {"3", "3"});
  s.inward = false;
  prospectsandlevers(g, s);
  EXPECT_EQ(numbers("Leverage"), (std::vector<double>{0, 0}));
  EXPECT_EQ(numbers("Prospectness"), (std::vector<double>{0, 0}));

  // Alpha 0 warns and leaves alpha leverage undefined.
  setall("adopt", {"1", "0"});
  s.alpha = "0";
  EXPECT_EQ(prospectsandlevers(g, s), (std::vector<std::string>{alphawarning}));
  EXPECT_TRUE(missingat("Alpha_Leverage", 1) && missingat("Alpha_Leverage", 2));
  EXPECT_EQ(numbers("Leverage"), (std::vector<double>{1, 0}));
}

TEST_F(vsreach, leversWeighImportanceAndDistance) {
  // a -> b -> c, adoption (1, 0, 0), importance (0, 1, 3) scaled by 4:
  // Leverage(a) = 1 * 1/4; alpha leverage (0.5 * 1/4 + 0.25 * 3/4) / 0.5.
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  setall("adopt", {"1", "0", "0"});
  setall("imp", {"0", "1", "3"});
  prospectsettings s;
  s.adoption = "adopt";
  s.importance = "imp";
  s.inward = false;
  prospectsandlevers(g, s);
  EXPECT_EQ(numbers("Leverage"), (std::vector<double>{0.25, 0, 0}));
  EXPECT_EQ(numbers("Alpha_Leverage"), (std::vector<double>{0.625, 0, 0}));
  // Prospectness(b) = A(a) * N(b) = 1; c's only source has A = 0.
  EXPECT_EQ(numbers("Prospectness"), (std::vector<double>{0, 1, 0}));
}

}  // namespace
}  // namespace vt::drawing
