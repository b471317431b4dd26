// Geodesic distances: the transformation of a distance matrix under every
// choice, the run routine's refusals and failures, and the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_geodesicdistancesform.h"

namespace vt::test {
namespace {

using cohesion::fillmatrix;
using cohesion::M;
using cohesion::rows;

void expectcells(const tsmat& m, const rows& want) {
  for (int i = 1; i <= m.nr; ++i)
    for (int j = 1; j <= m.nc; ++j) {
      const float w = want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
      if (w == M) {
        EXPECT_TRUE(m.isna(i, j)) << i << "," << j << " is " << m.getvalue(i, j);
      } else {
        EXPECT_FLOAT_EQ(m.getvalue(i, j), w) << i << "," << j;
      }
    }
}

// The distances of the directed path 1 -> 2 -> 3 as the search leaves them:
// n = 3 for the pairs without a path.
const rows rawpath = {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}};

TEST(transformdistances, EveryChoiceOnTheDirectedPath) {
  struct {
    const char* what;
    int transformation, undefined, rundefined;
    rows want;
  } cases[] = {
      {"missing", 0, 0, 0, {{0, 1, 2}, {M, 0, 1}, {M, M, 0}}},
      {"n", 0, 1, 0, {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}}},
      {"largest + 1", 0, 2, 0, {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}}},
      {"reciprocal, missing", 1, 0, 0, {{0, 1, 0.5f}, {M, 0, 1}, {M, M, 0}}},
      {"reciprocal, 1/n", 1, 0, 1, {{0, 1, 0.5f}, {1.0f / 3, 0, 1}, {1.0f / 3, 1.0f / 3, 0}}},
      {"reciprocal, 1/(largest + 1)", 1, 0, 2, {{0, 1, 0.5f}, {1.0f / 3, 0, 1}, {1.0f / 3, 1.0f / 3, 0}}},
      {"reciprocal, zero", 1, 0, 3, {{0, 1, 0.5f}, {0, 0, 1}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tsmat d;
    fillmatrix(d, rawpath);
    geodesicsettings s;
    s.transformation = c.transformation;
    s.undefined = c.undefined;
    s.rundefined = c.rundefined;
    transformdistances(d, s);
    expectcells(d, c.want);
  }

  // Largest + 1 on a longer path: 4 nodes, largest 3, undefined pairs 4 like n;
  // with a shortcut the largest is 2 and they become 3, not n.
  tsmat d;
  fillmatrix(d, {{0, 1, 2, 1}, {4, 0, 1, 2}, {4, 4, 0, 1}, {4, 4, 4, 0}});
  geodesicsettings s;
  transformdistances(d, s);
  EXPECT_EQ(d.getvalue(2, 1), 3);
  EXPECT_EQ(d.getvalue(4, 3), 3);
  EXPECT_EQ(d.getvalue(1, 3), 2);
}

TEST(transformdistances, NoPairConnected) {
  // No finite distance: largest + 1 stays missing; 1/(largest + 1) is a value
  // that prints as 0; the diagonal stays 0.
  tsmat d;
  fillmatrix(d, {{0, 3, 3}, {3, 0, 3}, {3, 3, 0}});
  geodesicsettings s;
  transformdistances(d, s);
  expectcells(d, {{0, M, M}, {M, 0, M}, {M, M, 0}});

  fillmatrix(d, {{0, 3, 3}, {3, 0, 3}, {3, 3, 0}});
  s.transformation = 1;
  s.rundefined = 2;
  transformdistances(d, s);
  EXPECT_FALSE(d.isna(1, 2));
  EXPECT_GE(d.getvalue(1, 2), 0);
  EXPECT_LT(d.getvalue(1, 2), 1E-30f);
  EXPECT_EQ(d.getvalue(2, 2), 0);
}

class geodesic : public cohesion::formtest {
 protected:
  geodesic() : formtest("geodesic") {}
  // The last log as UTF-8 (it is UTF-16 with a byte-order mark; ASCII only here).
  std::string lastlog() const {
    std::ifstream in(file("vantorlog" + std::to_string(lognumber) + ".txt"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {}), text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i];
    return text;
  }
  std::vector<std::string> shown() const { return test::shownmessages(); }
  void save(const std::string& name, const rows& r) {
    tsmatds m;
    fillmatrix(m, r);
    ASSERT_TRUE(m.save(file(name)));
  }
};

TEST_F(geodesic, MissingCellsAreNotTies) {
  // a -> b is missing: a sends no tie and reaches nobody.
  save("m", {{0, M, 0}, {1, 0, 1}, {1, 1, 0}});
  geodesicsettings s{"m", "m-geo", 0, 0, 0};
  ASSERT_TRUE(rungeodesic(s));
  tsmatds out;
  ASSERT_TRUE(out.load(file("m-geo")));
  expectcells(out, {{0, M, M}, {1, 0, 1}, {1, 1, 0}});
  const std::string log = lastlog();
  // The missing pairs as the empty value, sorted first; mean and spread without them.
  EXPECT_NE(log.find("                       2       0.333\r\n           1           4       0.667\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Average: 1\r\nStd Dev: 0\r\n"), std::string::npos) << log;
}

TEST_F(geodesic, NonSquareInputIsRefused) {
  save("wide", {{0, 1, 1}, {1, 0, 1}});
  EXPECT_FALSE(rungeodesic({"wide", "wide-geo", 0, 2, 0}));
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: File wide does not contain a square matrix."});
  save("tall", {{0, 1}, {1, 0}, {1, 1}});
  sys::scriptedhandler().clear();
  EXPECT_FALSE(rungeodesic({"tall", "tall-geo", 0, 2, 0}));
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: File tall does not contain a square matrix."});
  for (const char* f : {"wide-geo.##h", "wide-geo.##d", "tall-geo.##h", "tall-geo.##d"})
    EXPECT_FALSE(sys::fileexists(file(f))) << f;
  const std::string log = lastlog();
  EXPECT_NE(log.find("Undefined distances:                    Largest distance + 1\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Frequencies"), std::string::npos) << log;
}

TEST_F(geodesic, UnreadableInputsWriteNoDataset) {
  EXPECT_FALSE(rungeodesic({"nosuch", "nosuch-geo", 0, 2, 0}));
  EXPECT_FALSE(sys::fileexists(file("nosuch-geo.##h")));
  EXPECT_FALSE(sys::fileexists(file("nosuch-geo.##d")));
  EXPECT_EQ(lastlog().find("Frequencies"), std::string::npos);

  // A body shorter than its header: nothing of the output is kept.
  tsmatds m;
  for (int k = 0; k < 2; ++k) {
    fillmatrix(m, {{0, 1}, {1, 0}});
    ASSERT_TRUE(m.savedat(file("short"), 0));
  }
  m.nm = 2;
  ASSERT_TRUE(m.savehdr(file("short")));
  m.ds.closeall();
  std::filesystem::resize_file(file("short.##d"), 2 * 2 * 4 + 4);
  EXPECT_FALSE(rungeodesic({"short", "short-geo", 0, 2, 0}));
  EXPECT_FALSE(sys::fileexists(file("short-geo.##h")));
  EXPECT_FALSE(sys::fileexists(file("short-geo.##d")));

  // An older dataset of the output's name stays whole: its first level is not replaced.
  save("short-geo", {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
  EXPECT_FALSE(rungeodesic({"short", "short-geo", 0, 2, 0}));
  tsmatds old;
  ASSERT_TRUE(old.load(file("short-geo")));
  ASSERT_EQ(old.nr, 3);
  EXPECT_EQ(old.getvalue(1, 2), 7);
}

TEST_F(geodesic, FormShowsTheGroupOfTheChosenTransformation) {
  TGeodesicDistances& f = geodesicdistancesform();
  EXPECT_EQ(f.caption(), "  Geodesic Distances ");
  EXPECT_EQ(f.TransformationOptions->itemindex(), 0);
  EXPECT_EQ(f.Undefined->itemindex(), 2);
  EXPECT_EQ(f.rUndefined->itemindex(), 0);
  EXPECT_EQ(f.TypeOfData->items(), std::vector<std::string>{"Non-valued adjacency matrix"});
  EXPECT_TRUE(f.Undefined->visible());
  EXPECT_FALSE(f.rUndefined->visible());

  forms::queueanswers(R"x(form TGeodesicDistances
set "Output Dataset:" = typed
set "Input dataset:" = C:\data\friends.##h
set TransformationOptions = Reciprocal distances
press Cancel
form TGeodesicDistances
press Cancel
)x");
  EXPECT_EQ(f.showmodal(), forms::mrcancel);
  EXPECT_EQ(f.OutputFn->text(), "friends-geo");  // the typed name is overwritten
  EXPECT_FALSE(f.Undefined->visible());
  EXPECT_TRUE(f.rUndefined->visible());
  EXPECT_EQ(f.showmodal(), forms::mrcancel);  // shown again with the same group
  EXPECT_TRUE(f.rUndefined->visible());
  geodesicsettings s = f.settings();
  EXPECT_EQ(s.transformation, 1);
  EXPECT_EQ(s.rundefined, 0);
  EXPECT_FALSE(sys::fileexists(file("friends-geo.##h")));
  f.TransformationOptions->setitemindex(0);
  EXPECT_TRUE(f.Undefined->visible());
}

}  // namespace
}  // namespace vt::test
