// End to end: Data > Display through the test driver on datasets made here,
// the logs compared with the golden output of the text library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

// Kept as a std::string so that the tests can append file names to it with +.
const std::string golden = VT_TEXTIOGOLDEN;

class displayvtrun : public vtrunner {
 protected:
  // Runs before each test, so both read freshly saved datasets. A failed ASSERT here ends the
  // set-up and gtest then skips the test body.
  void SetUp() override {
    vtrunner::SetUp();
    // Five actors a..e, valued ties.
    tsmatds five;
    // Symmetric with a zero diagonal. The a-d tie of 2.5 is the one value that is not whole, so
    // the log has a decimal to lay out.
    const float v[5][5] = {{0, 1, 0, 2.5f, 0}, {1, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {2.5f, 0, 1, 0, 1}, {0, 0, 0, 1, 0}};
    ASSERT_TRUE(five.allocsize(5, 5));
    five.title = "Five";
    ASSERT_TRUE(five.alloclabels(0));
    for (std::int32_t i = 1; i <= 5; ++i) {
      five.rdvn.setvalue(i, std::string(1, static_cast<char>('a' + i - 1)));
      five.cdvn.setvalue(i, std::string(1, static_cast<char>('a' + i - 1)));
      for (std::int32_t j = 1; j <= 5; ++j) five.fput(i, j, v[i - 1][j - 1]);
    }
    ASSERT_TRUE(five.save(path("work/five")));
    // Three relations among three actors.
    tsmat3ds a3;
    ASSERT_TRUE(a3.allocsize(3, 3, 3));
    const char* rel[3] = {"friend", "money", "advice"};
    ASSERT_TRUE(a3.mdvn.allocsize(3));
    for (std::int32_t k = 1; k <= 3; ++k) {
      a3.mdvn.setvalue(k, rel[k - 1]);
      // fput takes only row and column, so the relation must be selected before its cells are
      // written.
      a3.currentmat = k;
      for (std::int32_t i = 1; i <= 3; ++i)
        for (std::int32_t j = 1; j <= 3; ++j) a3.fput(i, j, i == j ? 0 : static_cast<float>(k * (i + j) % 4));
    }
    ASSERT_TRUE(a3.save(path("work/a3")));
  }
};

TEST_F(displayvtrun, LayoutsOfTheLog) {
  result r = run(golden + "/display.answers", {"Display1Click", "Display1Click", "Display1Click", "Display1Click"});
  expectclean(r, golden + "/display.out");
}

TEST_F(displayvtrun, BadInputSaysWhatFailed) {
  result r = run(golden + "/displaybad.answers",
                 {"Display1Click", "Display1Click", "Display1Click", "Display1Click", "Display1Click"});
  expectclean(r, golden + "/displaybad.out");
}

}  // namespace
}  // namespace vt::test
