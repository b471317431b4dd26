// The node choices of the extraction and matching commands, on graphs and
// label lists worked by hand: isolates, pendants, the main component, ego
// networks, the attribute subgraph, the common label lists and the names
// Unpack gives its outputs.
#include <gtest/gtest.h>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/datamanagement/vt_egonetwork.h"
#include "workbench/analysis/datamanagement/vt_matchdatasets.h"
#include "workbench/analysis/datamanagement/vt_removenodes.h"
#include "workbench/analysis/datamanagement/vt_sort.h"
#include "workbench/analysis/datamanagement/vt_subgraphbyattribute.h"
#include "workbench/analysis/datamanagement/vt_unpack.h"

namespace vt::test {
namespace {

using nodes = std::vector<std::int32_t>;

// An n x n matrix with the given ties (1-based) set to value.
void graph(tsmat& m, std::int32_t n, const std::vector<std::pair<int, int>>& ties, double value = 1) {
  ASSERT_TRUE(m.allocsize(n, n));
  for (const auto& [i, j] : ties) m.fput(i, j, value);
}
std::vector<std::pair<int, int>> symmetric(const std::vector<std::pair<int, int>>& edges) {
  std::vector<std::pair<int, int>> t;
  for (const auto& [i, j] : edges) t.insert(t.end(), {{i, j}, {j, i}});
  return t;
}
void setrowlabels(tmat& m, const std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) m.rdvn.safesetvalue(static_cast<std::int32_t>(i + 1), labels[i]);
}

TEST(removenodes, PendantsPeelInPasses) {
  struct pcase {
    const char* what;
    std::int32_t n;
    std::vector<std::pair<int, int>> ties;
    nodes want;
  };
  const std::vector<pcase> cases = {
      // a-b-c-d: a and d go first, then b and c, one tie each.
      {"path", 4, symmetric({{1, 2}, {2, 3}, {3, 4}}), {}},
      // The leaves go; the centre stays behind as an isolate.
      {"star", 4, symmetric({{1, 2}, {1, 3}, {1, 4}}), {1}},
      // A triangle with a tail: the tail node 4 goes, the triangle stays; 5 is an isolate and stays.
      {"triangle and tail", 5, symmetric({{1, 2}, {2, 3}, {1, 3}, {3, 4}}), {1, 2, 3, 5}},
      // Out-degree on directed data: 1 -> 2 -> 3 -> 1 each sends one tie, all go.
      {"directed cycle", 3, {{1, 2}, {2, 3}, {3, 1}}, {}},
  };
  for (const pcase& c : cases) {
    tsmat m;
    graph(m, c.n, c.ties);
    EXPECT_EQ(withoutpendants(m), c.want) << c.what;
  }
}

TEST(removenodes, IsolatesByAnyLevelAndNegativeTiesAreNone) {
  tsmat3 x;
  ASSERT_TRUE(x.allocsize(4, 4, 3));
  // Node 2 is tied only in level 3; node 3's only tie is negative; node 4 only a loop.
  x.currentmat = 1;
  x.fput(1, 3, -2);
  x.fput(4, 4, 5);
  x.currentmat = 3;
  x.fput(2, 1, 1);
  x.currentmat = 1;
  EXPECT_EQ(nonisolates(x), (nodes{1, 2}));
}

TEST(removenodes, MainComponentLargestThenLowestNode) {
  tsmat m;
  // {1, 3, 5} and {2, 4, 6}, equal sizes: the one holding node 1 wins; the
  // tie 5 -> 3 runs one way only and still joins.
  graph(m, 6, {{1, 3}, {5, 3}, {2, 4}, {4, 6}});
  EXPECT_EQ(maincomponent(m), (nodes{1, 3, 5}));
  tsmat n;
  graph(n, 5, {{1, 2}, {3, 4}, {4, 5}, {3, 5}});
  EXPECT_EQ(maincomponent(n), (nodes{3, 4, 5}));
  tsmat neg;
  graph(neg, 3, {{1, 2}, {2, 3}}, -1);  // no ties at all: the first singleton
  EXPECT_EQ(maincomponent(neg), (nodes{1}));
}

TEST(egonetwork, NeighboursInEitherDirection) {
  tsmat star;
  graph(star, 5, symmetric({{3, 1}, {3, 2}, {3, 4}, {3, 5}}));
  EXPECT_EQ(egonetnodes(star, {3}, true), (nodes{3, 1, 2, 4, 5}));
  EXPECT_EQ(egonetnodes(star, {3}, false), (nodes{1, 2, 4, 5}));
  tsmat pair;
  graph(pair, 4, symmetric({{1, 2}, {2, 4}}));
  // Not included, yet each focal node is the other's neighbour.
  EXPECT_EQ(egonetnodes(pair, {1, 2}, false), (nodes{2, 1, 4}));
  tsmat oneway;
  graph(oneway, 3, {{2, 1}});
  oneway.fput(1, 3, 1e38);  // a missing cell is no tie
  EXPECT_EQ(egonetnodes(oneway, {1}, false), (nodes{2}));
}

TEST(subgraphbyattribute, ComparisonsPositionsAndLabels) {
  tsmat net;
  graph(net, 4, {});
  tsmat att;
  fillmatrix(att, {{1}, {0}, {2}, {0}});
  EXPECT_EQ(subgraphnodes(net, att, 1, 0, 0, false), (nodes{1, 3}));
  EXPECT_EQ(subgraphnodes(net, att, 1, 4, 1, false), (nodes{2, 4}));
  // By labels: the attribute rows' order, an unknown label passed over.
  setrowlabels(net, {"a", "b", "c", "d"});
  tsmat byl;
  fillmatrix(byl, {{5}, {5}, {5}, {0}});
  setrowlabels(byl, {"d", "x", "b", "a"});
  EXPECT_EQ(subgraphnodes(net, byl, 1, 1, 5, true), (nodes{4, 2}));
  // A stored single 0.1 equals a typed 0.1 once the cut-off is single too.
  EXPECT_TRUE(subgraphpasses(2, static_cast<float>(0.1), 0.1));
  EXPECT_FALSE(subgraphpasses(0, static_cast<float>(0.1), 0.1));
  // A missing value passes no comparison, whatever the cut-off.
  for (std::int32_t op = 0; op < 5; ++op) {
    EXPECT_FALSE(subgraphpasses(op, 1E38, 0)) << op;
    EXPECT_FALSE(subgraphpasses(op, 1E38, 1E38)) << op;
  }
}

TEST(matchdatasets, NetworkAndAttributeCommonLabels) {
  tsmat net, att;
  graph(net, 4, {});
  setrowlabels(net, {"A", "B", "C", "D"});
  fillmatrix(att, {{1}, {2}, {3}});
  setrowlabels(att, {"D", "B", "X"});
  std::vector<std::int32_t> np, ap;
  matchnetpositions(net, att, 2, true, np, ap);
  EXPECT_EQ(np, (nodes{2, 4}));  // B, D
  EXPECT_EQ(ap, (nodes{2, 1}));
  // b and B are one entry without case; the exact lookups find the first kept.
  tsmat net2, att2;
  graph(net2, 3, {});
  setrowlabels(net2, {"b", "B", "c"});
  fillmatrix(att2, {{1}, {2}});
  setrowlabels(att2, {"B", "b"});
  matchnetpositions(net2, att2, 1, false, np, ap);
  EXPECT_EQ(np, (nodes{1}));
  EXPECT_EQ(ap, (nodes{2}));
  matchnetpositions(net2, att2, 1, true, np, ap);
  EXPECT_EQ(np, (nodes{2, 1}));  // "B" sorts before "b"
  EXPECT_EQ(ap, (nodes{1, 2}));
}

TEST(matchdatasets, LabelListsOfTheMethods) {
  using labels = std::vector<std::string>;
  const std::vector<labels> ds = {{"A", "B", "C"}, {"B", "C", "D"}};
  EXPECT_EQ(matchlabellist(ds, 0, true, 0), (labels{"A", "B", "C"}));
  EXPECT_EQ(matchlabellist(ds, 1, true, 0), (labels{"B", "C"}));
  EXPECT_EQ(matchlabellist(ds, 2, true, 0), (labels{"A", "B", "C", "D"}));
  const std::vector<labels> numbers = {{"10", "9", "100"}};
  EXPECT_EQ(matchlabellist(numbers, 0, true, 2), (labels{"9", "10", "100"}));
  EXPECT_EQ(matchlabellist(numbers, 0, true, 1), (labels{"10", "100", "9"}));
  // Without case the union adds no "a" after "A"; the intersection compares exactly.
  const std::vector<labels> cased = {{"A", "b"}, {"a", "b"}};
  EXPECT_EQ(matchlabellist(cased, 2, false, 0), (labels{"A", "b"}));
  EXPECT_EQ(matchlabellist(cased, 1, false, 0), (labels{"b"}));
}

TEST(sortalphabetically, LabelOrderByCharacterCodes) {
  tsmat3 x;
  ASSERT_TRUE(x.allocsize(3, 3, 1));
  setrowlabels(x, {"b", "a", "C"});
  for (const auto& [i, l] : std::vector<std::pair<int, const char*>>{{1, "z"}, {2, "y"}, {3, "x"}})
    x.cdvn.safesetvalue(i, l);
  sortalphasettings s;
  s.cols = false;
  alphabeticorders(x, s);
  EXPECT_EQ(x.rdsl.n, 3);
  EXPECT_EQ((nodes{x.rdsl.iget(1), x.rdsl.iget(2), x.rdsl.iget(3)}), (nodes{3, 2, 1}));  // C, a, b
  EXPECT_EQ((nodes{x.cdsl.iget(1), x.cdsl.iget(2), x.cdsl.iget(3)}), (nodes{1, 2, 3}));
}

TEST(unpack, OutputNamesStayInTheFolder) {
  EXPECT_EQ(unpackoutputname("trade", false, "", 3), "trade-3");
  EXPECT_EQ(unpackoutputname("trade", true, "FRIEND", 1), "FRIEND");
  for (const char* label : {"../../x", "/etc/x", "..", "", "a/b"}) {
    const std::string name = unpackoutputname("trade", true, label, 1);
    EXPECT_FALSE(name.empty()) << label;
    EXPECT_EQ(name.find('/'), std::string::npos) << label;
    EXPECT_NE(name, "..") << label;
    EXPECT_NE(name, ".") << label;
  }
}

}  // namespace
}  // namespace vt::test
