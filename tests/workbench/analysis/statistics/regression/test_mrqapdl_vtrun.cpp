// End to end from DL files: the four MRQAP commands on the 6-node fixture,
// their logs compared with the golden output (the layouts of the reports),
// and a Cancel that writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using mrqapdlvtrun = vtrunner;

TEST_F(mrqapdlvtrun, FourCommandsFromDlFiles) {
  const std::string golden = VT_REGRESSIONGOLDEN;
  copyin(golden, {"mrqapx1.dl", "mrqapx2.dl", "mrqapy.dl"});
  result r = run(golden + "/mrqapdl.answers",
                 {"DL1Click", "DL1Click", "DL1Click", "QAPRegressionwmissing1Click", "FullPartialling1Click",
                  "DekkerPartialling1Click", "NewSemiPartiallingMRQAP1Click", "NewSemiPartiallingMRQAP1Click"});
  expectclean(r, golden + "/mrqapdl.out");
  const dsvalues pred = readliteraldataset(path("work/ypred"));
  EXPECT_EQ(pred.rows, (std::vector<std::string>{"ann", "bob", "cal", "dee", "eve", "fay"}));
  EXPECT_EQ(readliteraldataset(path("work/mrqapy-mrcoef")).nr, 3);
}

}  // namespace
}  // namespace vt::test
