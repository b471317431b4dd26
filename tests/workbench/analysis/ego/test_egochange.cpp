// The counting classes of the two-period change commands on small stacks
// worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/analysis/ego/utegochangestats.h"
#include "workbench/analysis/ego/utegoundirtriadchangestats.h"
#include "workbench/analysis/ego/utegoundirtriadchangewithattribs.h"
#include "workbench/analysis/ego/utholeschangewithattribs.h"
#include "workbench/analysis/ego/vt_egochange.h"
#include "workbench/analysis/ego/vt_egochangeform.h"
#include "workbench/shell/waitingform.h"

namespace vt {
namespace {

using arcs = std::vector<std::pair<int, int>>;

// An n-node stack of two levels with the arcs of each set to 1.
std::unique_ptr<tsmat3> waves(std::int32_t n, const arcs& t1, const arcs& t2) {
  auto m = std::make_unique<tsmat3>();
  m->allocsize(n, n, 2);
  m->zerofill(true);
  for (const auto& [i, j] : t1) m->setvalue(1, i, j, 1);
  for (const auto& [i, j] : t2) m->setvalue(2, i, j, 1);
  return m;
}

std::unique_ptr<tivec> attribute(const std::vector<std::int32_t>& values) {
  auto v = std::make_unique<tivec>();
  v->allocsize(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) (*v)[static_cast<std::int32_t>(i + 1)] = values[i];
  return v;
}

// ---- egonet change ----------------------------------------------------------

TEST(egochangestats, IsolateIsAbsentFromEveryoneAndClassesAddUp) {
  // 1 -> 2 -> 3 at T1, 1 -> 3 and 2 -> 3 at T2; node 4 untied.
  const auto m = waves(4, {{1, 2}, {2, 3}}, {{1, 3}, {2, 3}});
  tegochangestats s;
  s.setup(*m, outgoingtie, incomingtie);
  for (std::int32_t e = 1; e <= 4; ++e) {
    s.run(e);
    EXPECT_EQ(s.gained.size() + s.lost.size() + s.kept.size() + s.never.size(), 3) << e;
  }
  s.run(4);
  EXPECT_EQ(s.never.size(), 3);
  for (const tnodeset* c : {&s.gained, &s.lost, &s.kept}) {
    EXPECT_EQ(c->size(), 0);
    EXPECT_EQ(c->itx.fofabyNS, 0);
    EXPECT_EQ(c->itx.foftdensity, 0);
  }
  // Ego 1: lost 2, gained 3. Incoming alter ties at T1: 3 <- 2, so the new
  // alter 3 has one tie to the T1 alter 2 (density 1 / (1 x 1)).
  s.run(1);
  EXPECT_EQ(s.lost.dsl, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(s.gained.dsl, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(s.gained.itx.numfoft, 1);
  EXPECT_EQ(s.gained.itx.foftdensity, 1);
}

TEST(egochangestats, SameNetworkKeepsEveryAlter) {
  const arcs ties = {{1, 2}, {1, 3}, {2, 3}, {3, 1}};
  const auto m = waves(3, ties, ties);
  tegochangestats s;
  s.setup(*m, anytie, anytie);
  for (std::int32_t e = 1; e <= 3; ++e) {
    s.run(e);
    EXPECT_EQ(s.gained.size(), 0);
    EXPECT_EQ(s.lost.size(), 0);
    EXPECT_EQ(s.kept.size(), s.t1.size());
  }
}

TEST(egochangestats, ReflexiveEgoIsItsOwnAlterButNeverClassified) {
  // 1 -> 1 and 1 -> 2 at both times; 2 -> 1 alter tie (outgoing from 2).
  const auto m = waves(2, {{1, 1}, {1, 2}, {2, 1}}, {{1, 1}, {1, 2}});
  tegochangestats s;
  s.setup(*m, outgoingtie, outgoingtie);
  s.run(1);
  EXPECT_EQ(s.t1.size(), 2);
  EXPECT_EQ(s.t2.size(), 2);
  EXPECT_EQ(s.kept.dsl, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(s.kept.itx.numfoft, 1);               // 2 -> 1, the ego as a T1 alter
  EXPECT_FLOAT_EQ(s.kept.itx.foftdensity, 0.5f);  // 1 / (1 x 2)
}

// ---- triad change -----------------------------------------------------------

std::int32_t tablesum(const tegoundirtriadchangestats& s) {
  std::int32_t total = 0;
  for (const auto& r : s.xtab)
    for (const std::int32_t x : r) total += x;
  return total;
}

TEST(triadchangestats, TablesSumToAllPairsAndStayOnTheDiagonalWithoutChange) {
  const arcs t1 = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}, {5, 2}}, t2 = {{2, 1}, {3, 5}, {4, 2}};
  for (const auto& [a, b] : std::vector<std::pair<arcs, arcs>>{{t1, t2}, {t1, t1}}) {
    const bool same = a == b;
    const auto m = waves(5, a, b);
    for (std::int32_t def = 0; def <= 3; ++def) {
      tegoundirtriadchangestats s;
      s.setup(*m, def, altertiecode(1));
      for (std::int32_t e = 1; e <= 5; ++e) {
        s.run(e);
        EXPECT_EQ(tablesum(s), 10) << def << " " << e;
        if (!same) continue;
        for (std::size_t r = 0; r < 6; ++r)
          for (std::size_t c = 0; c < 6; ++c) {
            EXPECT_TRUE(r == c || s.xtab[r][c] == 0) << r << " " << c;
          }
      }
    }
  }
}

TEST(triadchangestats, OneNodeAndOneWayTieUnderReciprocated) {
  tegoundirtriadchangestats one;
  one.setup(*waves(1, {{1, 1}}, {}), anytie, anytie);
  one.run(1);
  EXPECT_EQ(tablesum(one), 0);
  // Ego 1 tied out to 2 and 3; 2 -> 3 one way: A0 when reciprocated, A1 when any.
  const auto m = waves(3, {{1, 2}, {1, 3}, {2, 3}}, {{1, 2}, {1, 3}, {2, 3}, {3, 2}});
  tegoundirtriadchangestats s;
  s.setup(*m, outgoingtie, altertiecode(0));
  s.run(1);
  EXPECT_EQ(s.xtab[4][5], 1);  // {2,3}: E2A0 -> E2A1
  EXPECT_EQ(s.xtab[2][2], 2);  // {1,2}, {1,3}: the ego's own (empty) diagonal, E1A0
  s.setup(*m, outgoingtie, altertiecode(1));
  s.run(1);
  EXPECT_EQ(s.xtab[5][5], 1);
  EXPECT_EQ(s.xtab[3][3], 2);  // the pair with the ego is tied by the ego's own tie
}

// ---- with an attribute ------------------------------------------------------

TEST(triadchangewithattribs, TypeNamesInTextOrder) {
  const auto m = waves(4, {}, {});
  struct namecase {
    std::vector<std::int32_t> values;
    std::vector<std::string> names;
  };
  const std::vector<namecase> cases = {
      {{10, 9, 10, 9},
       {"E0A0", "E0A1", "E1A0", "E1A1", "10-10-10", "10-10-9", "9-10-9", "10-9-10", "10-9-9", "9-9-9", "E2A1"}},
      {{4, 4, 4, 4}, {"E0A0", "E0A1", "E1A0", "E1A1", "4-4-4", "E2A1"}},
  };
  for (const namecase& c : cases) {
    tegoundirtriadchangewithattribs s;
    s.setup(*m, *attribute(c.values), outgoingtie, anytie);
    EXPECT_EQ(s.combos, c.names);
  }
  tegoundirtriadchangewithattribs three;
  three.setup(*m, *attribute({1, 2, 3, 1}), outgoingtie, anytie);
  EXPECT_EQ(three.nvars, 5 + 9 * 4 / 2);
}

TEST(triadchangewithattribs, BrokerageSplitByValues) {
  // Ego 1 (value 1) tied to 2 (value 2) and 3 (value 1); 2 and 3 tie at T2.
  const auto m = waves(3, {{1, 2}, {1, 3}}, {{1, 2}, {1, 3}, {2, 3}});
  tegoundirtriadchangewithattribs s;
  s.setup(*m, *attribute({1, 2, 1}), outgoingtie, anytie);
  s.run(1);
  const std::int32_t broker = s.lookupbroker("2", "1", "1");
  EXPECT_EQ(s.combos[static_cast<std::size_t>(broker - 1)], "1-1-2");
  EXPECT_EQ(s.count(broker, s.nvars), 1);
  EXPECT_EQ(s.count(s.lookupother(1, 1), s.lookupother(1, 1)), 2);  // the pairs with the ego: E1A1
}

// ---- hole change ------------------------------------------------------------

TEST(holeschange, SameNetworkLeavesEveryHoleUnchangedAndSkipsTheEgosPairs) {
  // A star around 1 and a reflexive 1: holes {2,3}, {2,4}, {3,4} at both times.
  const arcs star = {{1, 1}, {1, 2}, {1, 3}, {1, 4}};
  tholeschangewithattribs h;
  h.setup(*waves(4, star, star), *attribute({1, 1, 2, 2}), outgoingtie, altertiecode(0));
  h.run(1, 2);
  std::int32_t rowswithholes = 0;
  for (std::int32_t r = 1; r <= h.ntypes; ++r) {
    if (h.counts.getvalue(r, 1) == 0) {
      for (std::int32_t c = 2; c <= 4; ++c) EXPECT_EQ(h.counts.getvalue(r, c), 0);
      continue;
    }
    ++rowswithholes;
    EXPECT_EQ(h.counts.getvalue(r, 2), 1) << h.combos[static_cast<std::size_t>(r - 1)];
  }
  EXPECT_EQ(rowswithholes, 3);  // 1-1-2 (twice), 2-1-2, ?-1-?
  EXPECT_EQ(h.counts.getvalue(h.lookupbroker("?", "1", "?"), 1), 3);
  EXPECT_EQ(h.counts.getvalue(h.lookupbroker("2", "1", "1"), 1), 2);
}

TEST(holeschange, MissingValueRowsKeepBothOrders) {
  // Ego 1 (value 1) brokers 2 (missing) and 3 (value 1).
  const arcs star = {{1, 2}, {1, 3}};
  tholeschangewithattribs h;
  h.setup(*waves(4, star, star), *attribute({1, 2147483647, 1, 2147483647}), outgoingtie, anytie);
  EXPECT_EQ(h.combos, (std::vector<std::string>{"1-1-1", "1-1-NA", "1-NA-1", "1-NA-NA", "NA-1-1", "NA-1-NA", "NA-NA-1",
                                                "NA-NA-NA", "?-1-?", "?-NA-?"}));
  h.run(1, 2);
  EXPECT_EQ(h.counts.getvalue(2, 1), 1);  // 1-1-NA
  EXPECT_EQ(h.counts.getvalue(5, 1), 0);  // NA-1-1: the later alter first, never looked up
  EXPECT_EQ(h.counts.getvalue(9, 2), 1);
}

TEST(holeschange, PermutedAttributeCountsAsAFreshSetup) {
  const auto m = waves(6, {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {5, 6}, {3, 4}},
                       {{1, 2}, {1, 4}, {2, 3}, {2, 5}, {2, 6}, {4, 6}});
  const auto v = attribute({1, 2, 3, 1, 2, 3});
  tholeschangewithattribs h;
  h.setup(*m, *v, anytie, anytie);
  globalseed = 7;
  for (int round = 0; round < 5; ++round) {
    h.v.randomlypermute(false);
    h.remap();
    for (const auto& [t1, t2] : {std::pair{1, 2}, std::pair{2, 1}}) {
      h.run(t1, t2);
      tholeschangewithattribs fresh;
      fresh.setup(*m, h.v, anytie, anytie);
      fresh.run(t1, t2);
      for (std::int32_t r = 1; r <= h.ntypes; ++r) {
        const std::string& name = h.combos[static_cast<std::size_t>(r - 1)];
        const auto& names = fresh.combos;
        const auto at = static_cast<std::int32_t>(std::find(names.begin(), names.end(), name) - names.begin()) + 1;
        for (std::int32_t c = 1; c <= 4; ++c) EXPECT_EQ(h.counts.getvalue(r, c), fresh.counts.getvalue(at, c)) << name;
      }
    }
  }
}

// ---- the run routines stopped -------------------------------------------------

using test::levels;
using test::scriptedformtest;
using test::writeliteraldataset;

class egochangeruns : public scriptedformtest {
 protected:
  egochangeruns() : scriptedformtest("egochangeruns") {}
  std::string logtext() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Esc at the second poll ends each loop: the stopped line, nothing saved.
TEST_F(egochangeruns, StoppedRunsSaveNothing) {
  const levels two = {{{0, 1, 1}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {1, 1, 0}}};
  writeliteraldataset(file("net"), two, {"a", "b", "c"});
  writeliteraldataset(file("attr"), {{{1}, {2}, {1}}});
  egonetchangesettings e;
  e.inputfn = file("net");
  e.outputfn = file("net-EC");
  triadchangesettings t;
  t.inputfn = file("net");
  t.nodelevelfn = file("nod");
  t.networklevelfn = file("net-ETCNet");
  holeschangesettings h;
  static_cast<triadchangesettings&>(h) = t;
  h.attribfn = file("attr");
  h.attribcolumn = 1;
  h.permutations = 500;
  triadchangesettings a = t;
  a.attribfn = file("attr");
  a.attribcolumn = 1;
  const std::vector<std::function<void()>> runs = {[&e] { runegonetchange(e); }, [&t] { runtriadchange(t); },
                                                   [&a] { runtriadchangewithattributes(a); },
                                                   [&h] { runholeschange(h); }};
  for (std::size_t k = 0; k < runs.size(); ++k) {
    {
      sys::testprogress stop(2);
      runs[k]();
    }
    const std::string log = logtext();
    EXPECT_NE(log.find(stoppedlogline), std::string::npos) << k << log;
    EXPECT_EQ(log.find("saved as"), std::string::npos) << k;
    EXPECT_EQ(log.find("Expected values"), std::string::npos) << k;
  }
  for (const char* o : {"net-EC", "net-EC-New", "nod", "net-ETCNet", "paths2brokerage"})
    EXPECT_FALSE(std::filesystem::exists(file(o) + ".##h")) << o;
}

// The dialogs' defaults, the output names that keep the input's folder, the
// attribute list and the boxes that change nothing.
TEST_F(egochangeruns, TheForms) {
  writeliteraldataset(file("attr"), {{{1, 5}, {2, 6}}}, {}, {"group", "age"});
  TEgonetChange c;
  EXPECT_EQ(c.caption(), " Egonet Change");
  EXPECT_EQ(c.Ego2Alter->itemindex(), 0);
  EXPECT_EQ(c.New2Old->itemindex(), 1);
  EXPECT_TRUE(c.IgnoreReflexive->checked());
  c.InputFn->settext(file("waves") + ".##h");
  EXPECT_EQ(c.SimpleFn->text(), file("waves") + "-EC");
  TEgonetUndirTriadChange t;
  EXPECT_EQ(t.New2Old->items(), (std::vector<std::string>{"Reciprocated", "Any kind of tie"}));
  EXPECT_EQ(t.New2Old->itemindex(), 1);
  t.InputFn->settext(file("waves"));
  EXPECT_EQ(t.nodelevelfn->text(), file("waves") + "-ETCNod");
  EXPECT_EQ(t.networklevelfn->text(), file("waves") + "-ETCNet");
  TUndirTriadChangeWithAttributes a;
  EXPECT_EQ(a.nodelevelfn->text(), "CTTANode");
  EXPECT_TRUE(a.CheckBox1->checked());
  EXPECT_FALSE(a.IncludePermTest->checked());
  EXPECT_EQ(a.NumPermDesired->text(), "10000");
  a.attribfn->settext(file("attr"));
  EXPECT_EQ(a.ComboBox1->items(), (std::vector<std::string>{"Select Attribute:", "group", "age"}));
  EXPECT_EQ(a.ComboBox1->itemindex(), 1);
  a.InputFn->settext(file("waves"));
  EXPECT_EQ(a.nodelevelfn->text(), file("waves") + "-CTTANod");
  TTriadChangeWithAttributesPermTest h;
  EXPECT_EQ(h.caption(), " Change in Intransitive Triads");
  EXPECT_TRUE(h.IncludePermTest->checked());
  EXPECT_EQ(h.NumPermDesired->text(), "1000");
}

// Without "Include permutation test" only the observed tables are printed,
// whatever the count says.
TEST_F(egochangeruns, NoPermutationTestWhenUnchecked) {
  writeliteraldataset(file("net"), {{{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}, {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}});
  writeliteraldataset(file("attr"), {{{1}, {2}, {1}}});
  holeschangesettings h;
  h.inputfn = file("net");
  h.attribfn = file("attr");
  h.attribcolumn = 1;
  h.permtest = false;
  h.permutations = 100;
  runholeschange(h);
  const std::string log = logtext();
  EXPECT_NE(log.find("HOLE FORMATION"), std::string::npos) << log;
  EXPECT_EQ(log.find("No. of permutations:"), std::string::npos);
  EXPECT_EQ(log.find("Expected values"), std::string::npos);
}

}  // namespace
}  // namespace vt
