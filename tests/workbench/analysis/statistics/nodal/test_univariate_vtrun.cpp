// End to end: Univariate Stats through the test driver on datasets written
// from literal matrices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class univariatevtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& input, const std::string& dim, const std::string& diag,
                             const std::string& output = "") {
    std::string a = "form TUnivariateDlg\nset InputFn = \"" + input + "\"\nset WhichDim = \"" + dim +
                    "\"\nset Diagonal = \"" + diag + "\"\n";
    if (!output.empty()) a += "set Output = \"" + output + "\"\n";
    return a + "press OK\n";
  }
};

TEST_F(univariatevtrun, OneColumn) {
  writedataset("V", {{{1}, {2}, {3}, {4}}});
  result r = runanswers(answers("V", "Columns", "No"), {"Univariate1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues v = readdataset("V-Uni");
  ASSERT_EQ(v.nm, 1) << r.out;
  ASSERT_EQ(v.nr, 11);
  ASSERT_EQ(v.nc, 1);
  // Population standard deviation: sqrt(5 / 4).
  const double expected[11] = {2.5, 1.118034, 10, 1.25, 30, 5, 5.477226, 1, 4, 4, 0};
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(v.at(1, k + 1, 1), expected[k], 1e-5) << k;
}

}  // namespace
}  // namespace vt::test
