// Scores of two-mode matrices from their decomposition, on tables worked by
// hand: correspondence analysis's standardised residuals, the scalings and
// the sign rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/linalg/twomodesvd.h"
#include "tests/kernels/densetest.h"

namespace vt::test {
namespace {

void expectcells(const smatrix& m, std::initializer_list<double> want, double tol = 1e-6) {
  auto it = want.begin();
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) EXPECT_NEAR(m.getvalue(i, j), *it++, tol) << i << "," << j;
}

TEST(TwoModeSvd, CorrespondenceStandardisedResiduals) {
  // [1 3; 3 1] / 8: masses 1/2 each, expected 1/4, residuals +-1/8 over 1/2.
  smatrix x;
  evector r, c;
  r.allocsize(2);
  c.allocsize(2);
  std::vector<std::int32_t> zr, zc;
  setcells(x, 2, 2, {1, 3, 3, 1});
  correspondencestandardise(x, 8, false, r, c, zr, zc);
  expectcells(x, {-0.25, 0.25, 0.25, -0.25});
  EXPECT_NEAR(static_cast<double>(r.fget(1)), 0.5, 1e-12);
  EXPECT_TRUE(zr.empty() && zc.empty());
  setcells(x, 2, 2, {1, 3, 3, 1});
  correspondencestandardise(x, 8, true, r, c, zr, zc);  // p / sqrt(r c)
  expectcells(x, {0.25, 0.75, 0.75, 0.25});
  // An empty row: its mass becomes 0.001 and is reported; its cells are
  // (0 - 0.001 * 0.5) / sqrt(0.0005).
  setcells(x, 2, 2, {1, 1, 0, 0});
  correspondencestandardise(x, 2, false, r, c, zr, zc);
  EXPECT_EQ(zr, std::vector<std::int32_t>{2});
  EXPECT_TRUE(zc.empty());
  expectcells(x, {0, 0, -std::sqrt(0.0005), -std::sqrt(0.0005)});
}

TEST(TwoModeSvd, ScalingsByMethod) {
  struct scaling {
    bool correspondence;
    std::int32_t method;
    double factor;  // on every score, w = 4 and masses 1/4
  };
  const scaling cases[] = {{false, 1, 4}, {false, 2, 2}, {false, 3, 1}, {true, 1, 8},
                           {true, 2, 4},  {true, 3, 2},  {true, 4, 8},  {true, 5, 1}};
  evector w, mass;
  w.allocsize(1);
  w.at(1) = 4;
  mass.allocsize(2);
  mass.at(1) = mass.at(2) = 0.25L;
  for (const scaling& s : cases) {
    smatrix u, v;
    setcells(u, 2, 1, {1, 2});
    setcells(v, 2, 1, {3, 4});
    scaletwomodescores(u, v, w, 1, s.correspondence, s.method, mass, mass);
    SCOPED_TRACE(std::to_string(s.correspondence) + " " + std::to_string(s.method));
    expectcells(u, {s.factor, 2 * s.factor});
    expectcells(v, {3 * s.factor, 4 * s.factor});
  }
}

TEST(TwoModeSvd, SignRules) {
  smatrix u, v;
  setcells(u, 2, 2, {-1, 5, -2, 6});
  setcells(v, 2, 2, {1, 7, 2, 8});
  svdsignrules(u, v, 2);  // u all negative in column 1: negated; v then agrees, kept
  expectcells(u, {1, -5, 2, -6});
  expectcells(v, {1, 7, 2, 8});
  setcells(u, 2, 1, {0.6, -0.8});
  setcells(v, 2, 1, {-0.6, 0.8});
  svdsignrules(u, v, 1);  // square, v's first column u's negated: v flipped
  expectcells(v, {0.6, -0.8});
}

}  // namespace
}  // namespace vt::test
