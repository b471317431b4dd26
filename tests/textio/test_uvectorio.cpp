// A vector printed as a one-column matrix and saved as a one-column dataset.
#include <gtest/gtest.h>

#include <string>

#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utsvec.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "textio/uvectorio.h"

using namespace vt;

namespace {

class Vectorio : public vt::test::textiotest {
 protected:
  // This overload hides the fixture's own printed(), which takes a print function. Passing a null
  // labels pointer prints the vector without labels.
  std::string printed(const tvec& v, const tstrvec* labels, std::int32_t decimals) {
    // Declared outside the block because the name is needed after the log object has gone.
    std::string name;
    {
      logfile log("Test", "");
      name = log.fn;
      printvector(log, v, labels, "Order", decimals);
      // The log is closed before the file is read back, so that the text still buffered reaches
      // it.
      log.closelogfile();
    }
    return readall(name);
  }
};

TEST_F(Vectorio, DecimalsFollowTheCellType) {
  tivec order;
  order.allocsize(3);
  order.setvalue(1, 3);
  order.setvalue(2, 10);
  order.setvalue(3, 7);
  tstrvec labels;
  labels.allocsize(3);
  labels.setvalue(1, "ann");
  labels.setvalue(2, "bob");
  labels.setvalue(3, "cy");
  // With -1 the cell type picks the decimals: whole numbers print with none, and the
  // single-precision vector below prints 2 as 2.000.
  const std::string ints = printed(order, &labels, -1);
  EXPECT_NE(ints.find("Order"), std::string::npos) << ints;
  EXPECT_NE(ints.find("bob"), std::string::npos) << ints;
  EXPECT_NE(ints.find(" 10"), std::string::npos) << ints;
  EXPECT_EQ(ints.find("10.0"), std::string::npos) << ints;
  tsvec half;
  half.allocsize(2);
  half.setvalue(1, 0.5f);
  half.setvalue(2, 2);
  const std::string reals = printed(half, nullptr, -1);
  EXPECT_NE(reals.find("0.500"), std::string::npos) << reals;
  EXPECT_NE(reals.find("2.000"), std::string::npos) << reals;
  EXPECT_NE(printed(half, nullptr, 1).find("0.5"), std::string::npos);
}

TEST_F(Vectorio, SavedAsOneColumn) {
  tivec order;
  order.allocsize(2);
  order.setvalue(1, 2);
  order.setvalue(2, 1);
  tstrvec labels;
  labels.allocsize(2);
  labels.setvalue(1, "x");
  labels.setvalue(2, "y");
  ASSERT_TRUE(savevector(file("perm"), order, &labels, "Rank"));
  tsmatds back;
  // Saving and loading use the same name without an extension, so both must resolve it to the same
  // file.
  ASSERT_TRUE(back.load(file("perm")));
  ASSERT_EQ(back.nr, 2);
  ASSERT_EQ(back.nc, 1);
  EXPECT_EQ(back.getvalue(1, 1), 2.0f);
  // The vector's labels become the row labels and the header text becomes the single column's
  // label.
  EXPECT_EQ(back.rdvn.lget(2), "y");
  EXPECT_EQ(back.cdvn.lget(1), "Rank");
  ASSERT_TRUE(savevector(file("bare"), order, nullptr, ""));
  // The same dataset object is loaded again, so its earlier contents must be replaced: cell (2, 1)
  // is 1 from the second file.
  ASSERT_TRUE(back.load(file("bare")));
  EXPECT_EQ(back.getvalue(2, 1), 1.0f);
}

}  // namespace
