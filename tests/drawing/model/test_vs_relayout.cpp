// The relayout's distances and passes, the Procrustes rotation and the
// kinemage file of the displayed network.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "drawing/model/vs_relayout.h"
#include "kernels/scaling/uscaling.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

void config(smatrix& m, const std::vector<std::pair<float, float>>& rows) {
  m.allocsize(static_cast<std::int32_t>(rows.size()), 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m.setvalue(static_cast<std::int32_t>(i) + 1, 1, rows[i].first);
    m.setvalue(static_cast<std::int32_t>(i) + 1, 2, rows[i].second);
  }
}

const std::vector<std::pair<float, float>> vsrelayout_shape = {{0, 0}, {3, 1}, {1, 4}, {-2, 2}, {5, -3}};

TEST(vsrelayout, procrustesreachesamirrorandarotatedcopy) {
  smatrix source;
  config(source, vsrelayout_shape);
  std::vector<std::pair<float, float>> mirror, turned;
  const double a = 0.5;  // radians
  for (auto [x, y] : vsrelayout_shape) {
    mirror.emplace_back(-x, y);
    turned.emplace_back(static_cast<float>(x * std::cos(a) - y * std::sin(a)),
                        static_cast<float>(x * std::sin(a) + y * std::cos(a)));
  }
  for (const auto& target : {mirror, turned}) {
    smatrix t;
    config(t, target);
    smatrix rotated;
    double fit = -1;
    procrustesrotate(rotated, t, source, fit);
    ASSERT_EQ(rotated.nr, 5);
    for (std::int32_t i = 1; i <= 5; ++i)
      for (std::int32_t k = 1; k <= 2; ++k) EXPECT_NEAR(rotated.getvalue(i, k), t.getvalue(i, k), 1e-4) << i;
    EXPECT_NEAR(fit, 1.0, 1e-6);
  }
}

// A - B - C and D - E, F alone.
TEST(vsrelayout, crosspairstakethemeanfinitedistanceplusone) {
  TGraph g;
  buildgraph(g, 6, {{1, 2}, {2, 3}, {4, 5}});
  smatrix d;
  std::vector<char> connected;
  relayoutdistances(g, d, connected);
  ASSERT_EQ(d.nr, 6);
  EXPECT_EQ(connected, (std::vector<char>{0, 1, 1, 1, 1, 1, 0}));
  // Below 6: 9 cells of A..C summing 14, 4 of D, E summing 6, F's 11
  // summing 31 (3 to each connected node, 1 to itself): 51 / 24 + 1.
  EXPECT_FLOAT_EQ(d.getvalue(1, 4), 3.125f);
  EXPECT_FLOAT_EQ(d.getvalue(5, 3), 3.125f);
  EXPECT_FLOAT_EQ(d.getvalue(1, 3), 2);
  EXPECT_FLOAT_EQ(d.getvalue(1, 1), 2);
  EXPECT_FLOAT_EQ(d.getvalue(6, 2), 3);
  EXPECT_FLOAT_EQ(d.getvalue(6, 6), 1);
}

TEST(vsrelayout, unconnectedandhiddennodesstay) {
  TGraph g;
  buildgraph(g, 6, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}});
  g.node(5).x = 999;  // node 5 and 6 touch no link
  smatrix c;
  c.allocsize(6, 2);
  for (std::int32_t i = 1; i <= 6; ++i) {
    c.setvalue(i, 1, static_cast<float>(g.node(i).x));
    c.setvalue(i, 2, static_cast<float>(10 * i * i));
  }
  // Where the rescaling alone puts them: the zeroed rows, then [-2, 2].
  smatrix expect;
  expect.allocsize(6, 2);
  for (std::int32_t i = 1; i <= 6; ++i)
    for (std::int32_t k = 1; k <= 2; ++k) expect.setvalue(i, k, i >= 5 ? 0 : c.getvalue(i, k));
  rescalecolumns(expect, -2, 2);
  tlayoutsettings s;
  relayoutcoordinates(g, s, c, mdsdistances, 2);
  for (std::int32_t i = 5; i <= 6; ++i)
    for (std::int32_t k = 1; k <= 2; ++k) EXPECT_FLOAT_EQ(c.getvalue(i, k), expect.getvalue(i, k)) << i;
  // The four tied nodes moved: adjacent ones end near distance 1 apart.
  const double d12 = std::hypot(c.getvalue(1, 1) - c.getvalue(2, 1), c.getvalue(1, 2) - c.getvalue(2, 2));
  EXPECT_NEAR(d12, 1.0, 0.35);
}

TEST(vsrelayout, themoviewritesonetableperrelation) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  g.getrelationid("second", true);
  g.link(1).safeputweight(2, 1);
  g.link(3).safeputweight(2, 1);
  const vt::test::tempfolder dir("vsmovie");
  ASSERT_TRUE(relationmovie(g, tlayoutsettings(), dir.file("test.txt")));
  std::ifstream in(dir.file("test.txt"));
  std::string line;
  std::int32_t tables = 0;
  while (std::getline(in, line)) tables += line.find("---") != std::string::npos ? 1 : 0;
  EXPECT_GE(tables, 2);
  // The second relation's ties are the active ones afterwards.
  EXPECT_TRUE(g.link(1).active);
  EXPECT_FALSE(g.link(2).active);
}

class vsmage : public vt::drawing::test::drawfilestest {
 protected:
  vsmage() : drawfilestest("vsmage") {}
};

TEST_F(vsmage, inactivenodesareleftoutofcoordinatesandties) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  g.node(3).active = false;
  ASSERT_TRUE(writemagefile(g, tlayoutsettings(), file(magefilename)));
  std::ifstream in(file(magefilename));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("{A}"), std::string::npos);
  EXPECT_NE(text.find("{D}"), std::string::npos);
  EXPECT_EQ(text.find("{C}"), std::string::npos);
  // Two ties among A, B, D: A-B and D-A, one "P" line each.
  std::size_t ties = 0;
  for (std::size_t at = text.find("\nP "); at != std::string::npos; at = text.find("\nP ", at + 1)) ++ties;
  EXPECT_EQ(ties, 2u);
  TGraph empty;
  EXPECT_FALSE(writemagefile(empty, tlayoutsettings(), file("none.kin")));
  EXPECT_EQ(messages(), std::vector<std::string>{nonetworkforexportmessage});
}

// As in the Pajek file, links whose value in the current relation is
// missing are drawn as no tie and counted once.
TEST_F(vsmage, tiesmissinginthecurrentrelationareleftout) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 1}});
  g.currentrel = 1;
  g.link(2).safeputweight(1, 1E38f);
  g.link(3).safeputweight(1, 1E38f);
  ASSERT_TRUE(writemagefile(g, tlayoutsettings(), file(magefilename)));
  std::ifstream in(file(magefilename));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::size_t ties = 0;
  for (std::size_t at = text.find("\nP "); at != std::string::npos; at = text.find("\nP ", at + 1)) ++ties;
  EXPECT_EQ(ties, 1u);
  EXPECT_EQ(messages(), std::vector<std::string>{"2 ties have a missing value in the current relation and were left "
                                                 "out of " +
                                                 file(magefilename) + "."});
}

}  // namespace
