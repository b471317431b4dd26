#pragma once
// What the cohesion form tests share: matrices from rows of cells, a check of
// the valued density stack, and the scripted form fixture with its last log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "tests/support/formfixture.h"

namespace vt::test::cohesion {

constexpr float M = 1E38f;
using rows = std::vector<std::vector<float>>;

inline void fillmatrix(tsmat& m, const rows& r) {
  m.allocsize(static_cast<std::int32_t>(r.size()), static_cast<std::int32_t>(r[0].size()));
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = 0; j < r[i].size(); ++j)
      m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), r[i][j]);
}

// Density of the stack "friend" (the path a-b-c) and "money" (the valued path
// 2, 2, 1, 1) as the dataset at fn holds it: averages, spreads and weighted
// degrees. The binary relation's spread is that of its 0/1 values:
// sqrt(2/3 * 1/3).
inline void expectvalueddensity(const std::string& fn) {
  tsmatds out;
  ASSERT_TRUE(out.load(fn));
  ASSERT_EQ(out.nr, 2);
  EXPECT_EQ(out.getrowlabel(1), "friend");
  EXPECT_EQ(out.getrowlabel(2), "money");
  EXPECT_EQ(out.getcollabel(1), "Avg Value");
  EXPECT_EQ(out.getcollabel(2), "Std Dev");
  EXPECT_EQ(out.getcollabel(3), "Avg Wtd Degree");
  const double want[2][3] = {{4.0 / 6, 0.4714045, 4.0 / 3}, {1, 0.8164966, 2}};
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(static_cast<double>(out.fget(k, j)), want[k - 1][j - 1], 1e-6) << k << "," << j;
}

// Each test scripted in a fresh current folder with a fixed clock.
class formtest : public scriptedformtest {
 protected:
  using scriptedformtest::scriptedformtest;
  // The text of the last log written, line ends as LF.
  std::string lastlog() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
};

}  // namespace vt::test::cohesion
