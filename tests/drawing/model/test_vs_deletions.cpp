// Hiding, deleting and restoring nodes and ties, by hand-built networks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_deletions.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class vsdeletions : public test::drawtest {
 protected:
  // 'a' available, 'i' inactive, 'd' dead, per node.
  std::string status() const {
    std::string s;
    for (std::int32_t i = 1; i <= g.np; ++i) s += !g.node(i).alive ? 'd' : g.node(i).active ? 'a' : 'i';
    return s;
  }
  void setstatus(const std::string& s) {
    for (std::int32_t i = 1; i <= g.np; ++i) {
      g.node(i).alive = s[static_cast<std::size_t>(i) - 1] != 'd';
      g.node(i).active = s[static_cast<std::size_t>(i) - 1] == 'a';
    }
  }
  TGraph g;
};

TEST_F(vsdeletions, IsolatesPendantsAndSelfLoops) {
  // A path A-B-C-D and an isolate E.
  test::buildgraph(g, 5, {{1, 2}, {2, 3}, {3, 4}, {3, 3}});
  EXPECT_EQ(hideisolates(g), 1);
  EXPECT_EQ(status(), "aaaai");
  EXPECT_EQ(hideisolates(g), 0);
  EXPECT_EQ(status(), "aaaai");

  EXPECT_EQ(deletependants(g), 2);  // A and D; B and C become pendants
  EXPECT_EQ(status(), "daadi");
  EXPECT_EQ(deletependants(g), 1);  // C keeps its self-loop beside B
  EXPECT_EQ(status(), "ddadi");

  restorealldeletions(g);
  EXPECT_EQ(status(), "aaaaa");
  g.activatebywgt(1, 1, 5);  // the selector hides every tie
  hideselfloops(g, true);
  EXPECT_FALSE(g.link(4).active);
  hideselfloops(g, false);
  EXPECT_TRUE(g.link(4).active);
  EXPECT_FALSE(g.link(1).active);
  restorealldeletions(g);
  EXPECT_TRUE(g.link(1).active);
}

TEST_F(vsdeletions, StatusTable) {
  struct row {
    std::string before;
    std::int32_t which, to;
    std::string after, message;
  };
  const std::vector<row> rows{
      {"aida", statusinactive, todead, "adda", ""},  // the dead are inactive too
      {"aida", statusdead, toinactive, "aiia", ""},
      {"aida", statusdead, toactive, "aiaa", ""},
      {"aida", statusinactive, toactive, "aaaa", ""},
      {"aida", statusactive, toinactive, "iidi", ""},
      {"aida", statusactive, todead, "didd", ""},
      {"aida", statusdead, todead, "aida", "Dude, dead nodes are already dead."},
      {"aida", statusinactive, toinactive, "aida", "Dude, inactive nodes are already inactive."},
      {"aida", statusactive, toactive, "aida", "Dude, active nodes are already active."},
      {"aida", statusselected, toactive, "aida", "Dude, the selected nodes are already active."},
      {"aida", statusselected, todead, "aida", ""},  // nothing selected
  };
  for (const row& r : rows) {
    test::buildgraph(g, 4, {});
    setstatus(r.before);
    EXPECT_EQ(changenodestatus(g, r.which, r.to), r.message) << r.which << r.to;
    EXPECT_EQ(status(), r.after) << r.which << " " << r.to;
  }
  test::buildgraph(g, 3, {});
  g.node(2).setselected(true);
  g.noneselected = false;
  EXPECT_EQ(changenodestatus(g, statusselected, toinactive), "");
  EXPECT_EQ(status(), "aia");
  EXPECT_FALSE(g.node(2).selected());

  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  g.link(2).selected = true;
  EXPECT_EQ(changetiestatus(g, statusselected, todead), "");
  EXPECT_FALSE(g.link(2).alive);
  EXPECT_FALSE(g.link(2).selected);
  EXPECT_EQ(changetiestatus(g, statusdead, todead), "Dude, dead ties are already dead.");
  EXPECT_EQ(changetiestatus(g, statusdead, toactive), "");
  EXPECT_TRUE(g.linkavail(2));
}

TEST_F(vsdeletions, KeepDeleteLists) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  g.node(3).alive = false;
  tkeepdeletelists l = keepdeletenodes(g);
  ASSERT_EQ(l.src.size(), 2u);
  EXPECT_EQ(l.src[0].text, "1) A");
  EXPECT_EQ(l.dst[0].text, "3) C");

  l.include();  // nothing selected: nothing moves, the first entry is chosen
  EXPECT_EQ(l.src.size(), 2u);
  EXPECT_EQ(l.focus, 0);
  EXPECT_TRUE(l.src[0].selected);
  l.include();
  EXPECT_EQ(l.dst.back().text, "1) A");
  EXPECT_EQ(l.focus, 0);
  l.dst[0].selected = true;  // C back
  l.exclude();
  EXPECT_EQ(l.src.front().text, "2) B");
  EXPECT_EQ(l.src.back().text, "3) C");
  applykeepdeletenodes(g, l);
  EXPECT_FALSE(g.node(1).alive);
  EXPECT_TRUE(g.node(3).alive);
  EXPECT_EQ(g.findlink(1, 2), 0);  // the links go with it
  EXPECT_GT(g.findlink(2, 3), 0);

  l.excludeall();
  EXPECT_FALSE(l.canempty());
  EXPECT_TRUE(l.canfill());
  applykeepdeletenodes(g, l);
  EXPECT_GT(g.findlink(1, 2), 0);

  tkeepdeletelists t = keepdeleteties(g);
  EXPECT_EQ(t.src[0].text, "A - B");
  t.includeall();
  applykeepdeleteties(g, t);
  EXPECT_EQ(g.findlink(1, 2) + g.findlink(2, 3), 0);
}

TEST_F(vsdeletions, ReverseValues) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 1}});
  g.getrelationid("s", true);
  for (std::int32_t k = 1; k <= 3; ++k) {
    g.link(k).safeputweight(1, static_cast<float>(k));
    g.link(k).safeputweight(2, 10.0f);
  }
  reversevalues(g, {1});
  EXPECT_EQ(g.link(1).getweight(1), 3.0f);  // 1 + 3 - 1
  EXPECT_EQ(g.link(2).getweight(1), 2.0f);
  EXPECT_EQ(g.link(1).getweight(2), 10.0f);
}

}  // namespace
}  // namespace vt::drawing
