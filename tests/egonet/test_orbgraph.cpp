// The ego network drawing and its layouts on small networks worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "egonet/orb_data.h"
#include "egonet/orb_graph.h"
#include "egonet/orb_mainform.h"
#include "foundation/uglobalrandom.h"
#include "platform/forms/script.h"
#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"
#include "platform/forms/imagebox.h"
#include "platform/system/files.h"
#include "tests/support/formfixture.h"

namespace vt::egonet {
namespace {

using strings = std::vector<std::string>;

const char* const graphegofile =
    "*Ego data\nid\n1\n2\n3\n"
    "*Alter data\nfrom to trust\n1 A 3\n1 B 4\n1 A 5\nA B 9\n2 C 1\n"
    "*Alter-Alter Ties\nfrom to\nA B\nA C\nB A\n";

class orbgraph : public test::scriptedformtest {
 protected:
  orbgraph() : scriptedformtest("orbgraph") {}
  void load(tglobaldata& d) {
    const std::string fn = file("e.vna");
    std::ofstream(fn, std::ios::binary) << graphegofile;
    ASSERT_TRUE(d.loadfromvna(fn));
  }
  forms::tbitmap pic{400, 300};
};

strings linkends(const TGraph& g) {
  strings s;
  for (const auto& l : g.links) s.push_back(std::to_string(l->f->key) + "-" + std::to_string(l->t->key));
  return s;
}

TEST_F(orbgraph, populatedfromthetables) {
  tglobaldata d({});
  load(d);
  TGraph g;
  g.image = &pic;
  d.egos->first();
  populategraph(d, g);
  // Ego 1, its alters in the table's order (1->A, 1->A, 1->B): A twice (two
  // nodes), B; the A-C record names no alter of ego 1; the ties attach to
  // the first A.
  ASSERT_EQ(g.nodes.size(), 4u);
  EXPECT_EQ(g.node(0)->id, "1");
  EXPECT_EQ(g.node(0)->marker.color, forms::clgreen);
  EXPECT_EQ(g.node(0)->marker.size, 12);
  EXPECT_EQ(g.node(0)->coords.x, 200);
  EXPECT_EQ(g.node(0)->coords.y, 150);
  EXPECT_EQ(g.node(0)->userkey, -1);
  EXPECT_EQ((strings{g.node(1)->id, g.node(2)->id, g.node(3)->id}), (strings{"A", "A", "B"}));
  EXPECT_EQ(linkends(g), (strings{"0-1", "0-2", "0-3", "1-3", "3-1"}));
  // The record A->B, whose sender is an alter, is not the ego's.
  std::vector<double> trust;
  ASSERT_TRUE(getattribute(d, g, trust, "trust"));
  EXPECT_EQ(trust, (std::vector<double>{3, 5, 4}));
  EXPECT_FALSE(getattribute(d, g, trust, "nosuch"));
  // Ego 3 has no alters: one green node at the centre.
  d.egos->last();
  populategraph(d, g);
  ASSERT_EQ(g.nodes.size(), 1u);
  EXPECT_EQ(g.node(0)->id, "3");
  EXPECT_TRUE(g.links.empty());
}

TEST_F(orbgraph, hitsandarrowheads) {
  TGraph g;
  g.image = &pic;
  tnode* a = g.addnode("a", 1, "", 0, 0);
  tnode* b = g.addnode("b", 2, "", 100, 0);
  tlink* l = g.addlink(a, b, 1);
  // On the line's continuation beyond b still hits; 2 pixels off does not.
  EXPECT_EQ(g.online(120, 1), 0);
  EXPECT_EQ(g.online(50, 2), -1);
  EXPECT_EQ(g.onpoint(105, 6), 1);  // within radius 8
  EXPECT_EQ(g.onpoint(106, 6), -1);
  tlink* loop = g.addlink(a, a, 2);
  EXPECT_FALSE(loop->occupies(0, 0));
  // Undirected: no head.
  g.directed = false;
  g.draw(true);
  EXPECT_EQ(l->arrowhead.head2.x, 0);
  // Directed: the tip on b's circle toward a, corners 25 degrees either side, 10 long.
  g.directed = true;
  g.draw(true);
  EXPECT_EQ(l->arrowhead.head2.x, 92);
  EXPECT_EQ(l->arrowhead.head2.y, 0);
  EXPECT_EQ(l->arrowhead.head1.x, 83);  // 92 - 10 cos 25
  EXPECT_EQ(l->arrowhead.head1.y, 4);   // 10 sin 25
  EXPECT_EQ(l->arrowhead.head3.y, -4);
}

TEST_F(orbgraph, wheel) {
  TGraph g;
  g.image = &pic;
  g.addnode("ego", 0, "", 200, 150);
  for (const char* id : {"a", "bb", "ccc", "dddd"}) g.addnode(id, 1, "", 5, 5);
  g.egolayout(0);
  auto width = [this](const std::string& s) {
    pic.canvas().font.size = 10;
    return pic.canvas().textwidth(s);
  };
  // W = 360, H = 260 inside the margins; the first alter straight below the centre.
  EXPECT_EQ(g.node(0)->coords.x, 200);
  EXPECT_EQ(g.node(1)->coords.x, static_cast<int>(std::lround((360 - width("a")) * 0.5)) + 20);
  EXPECT_EQ(g.node(1)->coords.y, 280);
  EXPECT_EQ(g.node(2)->coords.x, 360 - width("bb") + 20);
  EXPECT_EQ(g.node(2)->coords.y, 150);
  EXPECT_EQ(g.node(3)->coords.y, 20);
  EXPECT_EQ(g.node(4)->coords.x, 20);
  EXPECT_EQ(g.node(4)->coords.y, 150);
  // Two alters: one straight above the other.
  TGraph two;
  two.image = &pic;
  two.addnode("ego", 0, "", 200, 150);
  two.addnode("a", 1, "", 5, 5);
  two.addnode("a", 2, "", 5, 5);
  two.egolayout(0);
  EXPECT_EQ(two.node(1)->coords.x, two.node(2)->coords.x);
  EXPECT_EQ(two.node(1)->coords.y, 280);
  EXPECT_EQ(two.node(2)->coords.y, 20);
}

TEST_F(orbgraph, spokesbyavariable) {
  const std::string cwdcoords = sys::currentfolder() + "/coords.##h";
  std::filesystem::remove(cwdcoords);
  const std::string kept = scratchfolder;
  scratchfolder = file("scratch");
  std::filesystem::create_directories(scratchfolder);
  tcoordinates c;
  c.appendpoint(1, 0, 0);
  c.appendpoint(2, 0, 0);
  c.circlewithattribute({2, 4});
  EXPECT_NEAR(c.x[0], 0, 1E-12);
  EXPECT_NEAR(c.y[0], 0.5, 1E-12);
  EXPECT_NEAR(std::hypot(c.x[1], c.y[1]), 1, 1E-12);
  // The side file goes to the scratch folder, not the current folder.
  EXPECT_FALSE(std::filesystem::exists(cwdcoords));
  EXPECT_TRUE(std::filesystem::exists(file("scratch/coords.##h")));
  scratchfolder = kept;
}

// An alter whose spoke value is unknown is no spoke of length 0 on the ego,
// hidden under it: it stands apart at the left margin, the others keep
// their lengths 2 and 4 (0.5 and 1), and the side file holds it as missing.
TEST_F(orbgraph, anunknownspokestandsapart) {
  const std::string kept = scratchfolder;
  scratchfolder = file("scratch");
  std::filesystem::create_directories(scratchfolder);
  TGraph g;
  g.image = &pic;
  g.addnode("ego", 0, "", 200, 150);
  for (const char* id : {"a", "b", "c"}) g.addnode(id, 1, "", 5, 5);
  g.egolayoutwithattribute(0, {2, 1E38, 4});
  const tpoint ego = g.node(0)->coords, a = g.node(1)->coords, b = g.node(2)->coords, c = g.node(3)->coords;
  EXPECT_EQ(b.x, 20);  // the margins
  EXPECT_EQ(b.y, 20);
  EXPECT_GT(std::hypot(b.x - ego.x, b.y - ego.y), 3 * g.node(2)->marker.size);
  // a at (0, 0.5), c at (sin 240, cos 240) = (-0.866, -0.5), the ego at
  // (0, 0): y from -0.5 to 0.5 over the square's 260 pixels from the top
  // margin; x's offset (360 - 260) / 2 puts c, the leftmost, at 70.
  EXPECT_EQ(ego.y, 150);
  EXPECT_EQ(a.y, 280);
  EXPECT_EQ(c.y, 20);
  EXPECT_EQ(c.x, 70);
  tsmatds side;
  ASSERT_TRUE(side.load(scratchfolder + "/coords"));
  ASSERT_EQ(side.nr, 3);
  EXPECT_TRUE(ismissing(side.fget(2, 1)));
  EXPECT_TRUE(ismissing(side.fget(2, 2)));
  EXPECT_NEAR(side.fget(3, 1), std::sin(4 * M_PI / 3), 1E-6);
  scratchfolder = kept;
}

TEST(orbspring, astarfitsitsdistances) {
  // ego, a, b: a and b at 1 from the ego, 2 from each other.
  const std::vector<std::vector<double>> prox = {{0, 1, 1}, {1, 0, 2}, {1, 2, 0}};
  std::vector<double> x = {10, 40, 25}, y = {30, 5, 70};
  const int passes = springmds(x, y, prox);
  EXPECT_LE(passes, 20);
  auto dist = [&](int i, int j) { return std::hypot(x[i] - x[j], y[i] - y[j]); };
  EXPECT_NEAR(dist(0, 1), 1, 0.02);
  EXPECT_NEAR(dist(0, 2), 1, 0.02);
  EXPECT_NEAR(dist(1, 2), 2, 0.04);
}

TEST_F(orbgraph, thevisualizationtabdrawsanddrags) {
  const std::string fn = file("e.vna");
  std::ofstream(fn, std::ios::binary) << graphegofile;
  auto m = std::make_unique<TMainform>(std::vector<std::string>{fn});
  m->show();
  m->Pages->setactivepage(m->VisualizationTab);
  m->VisualizationTabEnter();
  TGraph& g = m->graph;
  ASSERT_EQ(g.nodes.size(), 4u);
  EXPECT_TRUE(g.directed == !m->IgnoreDirection->checked());
  // Drag alter B and release it elsewhere; its row shows in the grid.
  const tpoint b = g.node(3)->coords;
  m->Image1->mousedown(forms::mbleft, b.x, b.y);
  EXPECT_EQ(g.nodechosen, 3);
  EXPECT_EQ(m->visgrid->cell(0, 2), "TO");
  EXPECT_EQ(m->visgrid->cell(1, 2), "B");
  m->Image1->mousemove(b.x + 7, b.y + 9);
  m->Image1->mouseup(forms::mbleft, b.x + 7, b.y + 9);
  EXPECT_EQ(g.node(3)->coords.x, b.x + 7);
  EXPECT_EQ(g.node(3)->coords.y, b.y + 9);
  // The navigator moves to the next ego and draws it.
  auto* next = dynamic_cast<forms::tbutton*>(m->form().findcomponent("NavNext"));
  ASSERT_NE(next, nullptr);
  next->click();
  EXPECT_EQ(g.node(0)->id, "2");
  EXPECT_EQ(g.nodes.size(), 2u);
}

TEST_F(orbgraph, thelayoutdialogchoosesthelayout) {
  const std::string fn = file("e.vna");
  std::ofstream(fn, std::ios::binary) << graphegofile;
  auto m = std::make_unique<TMainform>(std::vector<std::string>{fn});
  m->show();
  strings offered;
  forms::queue({forms::answerform("TLayoutFrm",
                                  [&offered](forms::tform& f) {
                                    offered = dynamic_cast<forms::tcombobox*>(f.findcomponent("pSpokeAttr"))->items();
                                    f.set("pLayout", "Wheel with variable length spokes");
                                    f.set("pSpokeAttr", "trust");
                                    return f.press("BitBtn3");
                                  }),
                forms::answerform("TLayoutFrm", [](forms::tform& f) {
                  f.set("pLayout", "Spring Embedding");
                  return f.press("BitBtn3");
                })});
  auto* alg = dynamic_cast<forms::tbutton*>(m->form().findcomponent("Algorithm"));
  ASSERT_NE(alg, nullptr);
  alg->click();
  EXPECT_EQ(offered, (strings{"ID", "FROM", "TO", "trust"}));
  EXPECT_EQ(m->layoutkind, 1);
  EXPECT_EQ(m->spokevar, "trust");
  EXPECT_EQ(m->Pages->activepage(), m->VisualizationTab);
  alg->click();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(m->layoutkind, 2);
  EXPECT_GE(m->graph.springpasses, 1);
  EXPECT_LE(m->graph.springpasses, 20);
  // The random start comes from the global generator: seeded alike, drawn alike.
  auto place = [&m] {
    std::vector<int> xy;
    for (const auto& n : m->graph.nodes) xy.push_back(n->coords.x), xy.push_back(n->coords.y);
    return xy;
  };
  randomize();
  m->drawego();
  const std::vector<int> first = place();
  randomize();
  m->drawego();
  EXPECT_EQ(place(), first);
}

}  // namespace
}  // namespace vt::egonet
