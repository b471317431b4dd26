// Overall density on hand-worked networks: the statistics of one matrix, the
// run routine's dataset and log, and the form's defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/parallel.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "workbench/analysis/cohesion/vt_networkdensity.h"
#include "workbench/analysis/cohesion/vt_networkdensityform.h"

namespace vt::test {
namespace {

using cohesion::expectvalueddensity;
using cohesion::fillmatrix;
using cohesion::M;
using cohesion::rows;

const rows path3 = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};

TEST(overalldensity, HandWorkedNetworks) {
  struct {
    const char* what;
    rows cells;
    bool diagonal;
    double n, mean, sum, sd, degree;
    bool binary;
  } cases[] = {
      // a-b-c: 4 ties among 6 ordered pairs; 4 ties over 3 nodes.
      {"path", path3, false, 6, 4.0 / 6, 4, 0.4714045, 4.0 / 3, true},
      {"path, diagonal counts", path3, true, 9, 4.0 / 9, 4, 0.4969040, 4.0 / 3, true},
      // A reflexive tie counts only with the diagonal.
      {"loop ignored", {{1, 1, 0}, {1, 0, 1}, {0, 1, 0}}, false, 6, 4.0 / 6, 4, 0.4714045, 4.0 / 3, true},
      {"loop counted", {{1, 1, 0}, {1, 0, 1}, {0, 1, 0}}, true, 9, 5.0 / 9, 5, 0.4969040, 5.0 / 3, true},
      // Non-square: every cell counts whatever the box says.
      {"2 x 3", {{1, 0, 1}, {0, 0, 1}}, false, 6, 0.5, 3, 0.5, 1.5, true},
      {"zeros", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false, 6, 0, 0, 0, 0, true},
      // A missing cell is neither tie nor non-tie: 2 ties among 5 pairs.
      {"missing", {{0, 1, M}, {1, 0, 0}, {0, 0, 0}}, false, 5, 0.4, 2, 0.4898979, 2.0 / 3, true},
      // Valued: 2, 2, 1, 1 and two zeros; mean 1, sd sqrt((1+1+0+0+1+1)/6).
      {"valued", {{0, 2, 0}, {2, 0, 1}, {0, 1, 0}}, false, 6, 1, 6, 0.8164966, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tsmat m;
    fillmatrix(m, c.cells);
    densityrow r = overalldensity(m, c.diagonal);
    EXPECT_EQ(r.n, c.n);
    EXPECT_NEAR(static_cast<double>(r.mean), c.mean, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.sum), c.sum, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.stddev), c.sd, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.avgdegree), c.degree, 1e-6);
    EXPECT_EQ(r.binary, c.binary);
  }

  // One node without its diagonal: nothing is counted, everything missing.
  tsmat one;
  fillmatrix(one, {{1}});
  densityrow r = overalldensity(one, false);
  EXPECT_EQ(r.n, 0);
  EXPECT_TRUE(r.binary);
  for (long double x : {r.mean, r.sum, r.stddev, r.avgdegree}) EXPECT_EQ(x, missingvalue);
  EXPECT_EQ(overalldensity(one, true).mean, 1);
}

class density : public cohesion::formtest {
 protected:
  density() : formtest("density") {}
  std::string lastlog() const {
    std::ifstream in(file("vantorlog" + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A dataset of the levels given, labelled when labels are given.
  void savestack(const std::string& name, const std::vector<rows>& levels, std::vector<std::string> labels = {}) {
    tsmatds m;
    for (const rows& r : levels) {
      fillmatrix(m, r);
      ASSERT_TRUE(m.savedat(file(name), 0));
    }
    m.nm = static_cast<std::int32_t>(levels.size());
    if (!labels.empty()) {
      m.mdvn.allocsize(m.nm);
      for (std::int32_t k = 1; k <= m.nm; ++k) m.mdvn.setvalue(k, labels[static_cast<std::size_t>(k - 1)]);
    }
    ASSERT_TRUE(m.savehdr(file(name)));
    m.ds.closeall();
  }
};

TEST_F(density, OneBinaryMatrixGivesDensityTiesAndDegree) {
  savestack("abc", {path3});
  ASSERT_TRUE(rundensity({"abc", "abc-density", false}));

  tsmatds out;
  ASSERT_TRUE(out.load(file("abc-density")));
  ASSERT_EQ(out.nr, 1);
  ASSERT_EQ(out.nc, 3);
  EXPECT_EQ(out.getrowlabel(1), "abc");
  EXPECT_EQ(out.getcollabel(1), "Density");
  EXPECT_EQ(out.getcollabel(2), "No. of Ties");
  EXPECT_EQ(out.getcollabel(3), "Avg Degree");
  EXPECT_NEAR(static_cast<double>(out.fget(1, 1)), 0.6667, 5e-5);
  EXPECT_EQ(out.fget(1, 2), 4);
  EXPECT_NEAR(static_cast<double>(out.fget(1, 3)), 1.3333, 5e-5);

  std::string log = lastlog();
  EXPECT_EQ(log.rfind("\xEF\xBB\xBF"
                      "DENSITY / AVERAGE MATRIX VALUE\r\n",
                      0),
            0u)
      << log;
  EXPECT_NE(log.find("Input dataset:                          abc (" + file("abc") + ")\r\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Output dataset:                         abc-density (" + file("abc-density") + ")\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("abc 0.667 4.000 1.333"), std::string::npos) << log;
}

TEST_F(density, AnyValuedRelationTurnsEveryRowIntoAverageAndSpread) {
  const rows valued = {{0, 2, 0}, {2, 0, 1}, {0, 1, 0}};
  savestack("two", {path3, valued}, {"friend", "money"});
  ASSERT_TRUE(rundensity({"two", "two-density", false}));

  expectvalueddensity(file("two-density"));
}

TEST_F(density, DiagonalBoxAndMissingRows) {
  savestack("pair", {{{1, 1}, {0, 0}}, {{M, M}, {M, M}}});
  ASSERT_TRUE(rundensity({"pair", "pair-d", true}));
  tsmatds out;
  ASSERT_TRUE(out.load(file("pair-d")));
  EXPECT_EQ(out.fget(1, 1), 0.5);  // 2 ties over 4 cells
  EXPECT_EQ(out.fget(1, 2), 2);
  EXPECT_EQ(out.fget(1, 3), 1);
  for (int j = 1; j <= 3; ++j) EXPECT_TRUE(out.isna(2, j)) << j;  // nothing counted
}

TEST_F(density, UnreadableInputWritesNoDataset) {
  EXPECT_FALSE(rundensity({"nosuch", "nosuch-density", false}));
  EXPECT_FALSE(sys::fileexists(file("nosuch-density.##h")));
  EXPECT_FALSE(sys::fileexists(file("nosuch-density.##d")));
  std::string log = lastlog();
  EXPECT_NE(log.find("Input dataset:"), std::string::npos) << log;
  EXPECT_EQ(log.find("Density"), std::string::npos) << log;

  // A body shorter than its header: the run stops before saving.
  savestack("short", {path3, path3});
  std::filesystem::resize_file(file("short.##d"), 3 * 3 * 4 + 8);
  EXPECT_FALSE(rundensity({"short", "short-density", false}));
  EXPECT_FALSE(sys::fileexists(file("short-density.##h")));
  EXPECT_FALSE(sys::fileexists(file("short-density.##d")));
}

TEST_F(density, FormNamesTheOutputAfterTheInputAndKeepsItsAnswers) {
  TNetworkDensity& f = networkdensityform();
  EXPECT_EQ(f.caption(), " Overall Network Density");
  EXPECT_EQ(f.DensityFn->text(), "-Density");  // the design text, until the form shows
  savestack("abc", {path3});
  forms::queueanswers(R"x(form TNetworkDensity
set "Network Dataset:" = C:\data\friends
set "Utilize diagonal (reflexive ties)" = yes
press Cancel
form TNetworkDensity
press Cancel
)x");
  EXPECT_EQ(f.showmodal(), forms::mrcancel);
  EXPECT_EQ(f.DensityFn->text(), "friends-density");
  EXPECT_EQ(f.showmodal(), forms::mrcancel);  // the boxes keep the last values
  EXPECT_EQ(f.InputFn->text(), "C:\\data\\friends");
  EXPECT_TRUE(f.Diagonal->checked());
  densitysettings s = f.settings();
  EXPECT_EQ(s.densityfn, "friends-density");
  EXPECT_TRUE(s.diagonal);
  EXPECT_FALSE(sys::fileexists(file("friends-density.##h")));
  f.Diagonal->setchecked(false);
}

// Sums over many blocks of rows are the same bit for bit with any number
// of threads; a hand-checked mean and deviation of values 0.1 and 0.3.
TEST(overalldensity, samebitsonanynumberofthreadsandrightvalues) {
  tsmat m;
  const std::int32_t n = 300;
  m.allocsize(n, n);
  std::mt19937 gen(9);
  std::uniform_real_distribution<float> value(0, 10);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.setvalue(i, j, i == j ? 1E38f : value(gen));
  std::vector<densityrow> rows;
  for (int threads : {1, 2, 7}) {
    sys::setthreadcount(threads);
    rows.push_back(overalldensity(m, false));
  }
  sys::setthreadcount(0);
  for (const densityrow& r : rows) {
    EXPECT_EQ(r.n, rows[0].n);
    EXPECT_EQ(r.mean, rows[0].mean);
    EXPECT_EQ(r.sum, rows[0].sum);
    EXPECT_EQ(r.stddev, rows[0].stddev);
  }
  EXPECT_EQ(rows[0].n, n * (n - 1));
  EXPECT_NEAR(static_cast<double>(rows[0].mean), 5.0, 0.05);

  // Half the cells 0.1, half 0.3: mean 0.2, deviation 0.1.
  tsmat h;
  h.allocsize(2, 2);
  h.setvalue(1, 1, 0.1f);
  h.setvalue(1, 2, 0.3f);
  h.setvalue(2, 1, 0.3f);
  h.setvalue(2, 2, 0.1f);
  const densityrow r = overalldensity(h, true);
  EXPECT_FALSE(r.binary);
  EXPECT_NEAR(static_cast<double>(r.mean), 0.2, 1e-7);
  EXPECT_NEAR(static_cast<double>(r.stddev), 0.1, 1e-7);
}

// The one pass over rows as they come gives the first pass's numbers bit
// for bit: sums of fractions over blocks of rows (a row count that is not a
// whole number of blocks), zeros of either sign, missing cells, the
// diagonal on and off, a non-square matrix.
TEST(overalldensity, rowbyrowpassgivesthesamebits) {
  std::mt19937 gen(17);
  std::uniform_real_distribution<float> value(0, 3);
  std::uniform_int_distribution<int> kind(0, 9);
  for (const auto& [nr, nc] : {std::pair{101, 101}, std::pair{70, 45}, std::pair{1, 1}}) {
    tsmat m;
    m.allocsize(nr, nc);
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        const int k = kind(gen);
        m.setvalue(i, j, k < 5 ? 0.0f : k == 5 ? -0.0f : k == 6 ? 1E38f : k == 7 ? 1.0f : value(gen));
      }
    for (bool diagonal : {false, true}) {
      SCOPED_TRACE(std::to_string(nr) + " x " + std::to_string(nc) + (diagonal ? ", diagonal" : ""));
      const densityrow want = overalldensity(m, diagonal);
      densitycounter count(nr, nc, diagonal);
      for (std::int32_t i = 1; i <= nr; ++i) count.add(i, std::as_const(m).row(i));
      const densityrow got = count.result();
      EXPECT_EQ(got.n, want.n);
      EXPECT_EQ(got.sum, want.sum);
      EXPECT_EQ(got.mean, want.mean);
      EXPECT_EQ(got.avgdegree, want.avgdegree);
      EXPECT_EQ(got.binary, want.binary);
    }
  }
  // Binary cells: 0, -0 and 1 only; the 1 x 1 matrix without its diagonal counts nothing.
  tsmat b;
  fillmatrix(b, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
  b.setvalue(1, 3, -0.0f);
  densitycounter count(3, 3, false);
  for (std::int32_t i = 1; i <= 3; ++i) count.add(i, std::as_const(b).row(i));
  const densityrow r = count.result();
  EXPECT_TRUE(r.binary);
  EXPECT_EQ(r.n, 6);
  EXPECT_EQ(r.sum, 4);
  densitycounter none(1, 1, false);
  const float one = 1;
  none.add(1, &one);
  EXPECT_EQ(none.result().mean, missingvalue);
}

}  // namespace
}  // namespace vt::test
