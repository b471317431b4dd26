// Anova density saves its density table and expected values as one: a save
// refused at the first of them ends the run with the other as it was.
#include <gtest/gtest.h>

#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "workbench/analysis/statistics/models/xanovadensity.h"

namespace vt::test {
namespace {

class modelsoutputs : public scriptedformtest {
 protected:
  modelsoutputs() : scriptedformtest("modelsoutputs") {}
};

TEST_F(modelsoutputs, AnAnovaDensitySaveRefusedMidwayKeepsEveryOutput) {
  writeliteraldataset(file("net"), {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}});
  writeliteraldataset(file("classes"), {{{1}, {1}, {2}, {2}}});
  writeliteraldataset(file("expected"), {{{7}}});
  const std::string old = readfile(file("expected.##h"));
  sys::scriptedhandler().clear();
  anovadensitysettings s;
  s.input = file("net");
  s.attribute = file("classes");
  s.permutations = 10;
  s.densityfn = file("nofolder/table");  // refused at once
  s.expectedfn = file("expected");
  EXPECT_FALSE(anovadensitypass(s));
  EXPECT_EQ(shownmessages().size(), 1u);
  EXPECT_EQ(readfile(file("expected.##h")), old);
}

}  // namespace
}  // namespace vt::test
