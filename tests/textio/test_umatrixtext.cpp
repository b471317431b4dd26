// The first-generation matrix over the text-file layer: its table written to
// a named file and to a log, and cells read from a text file.
#include <gtest/gtest.h>

#include <string>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/usmatrix.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"

using namespace vt;

namespace {

class Matrix1Text : public vt::test::textiotest {};

TEST_F(Matrix1Text, DisplaytofileWritesTheTableAsTextLines) {
  smatrix m;
  ASSERT_EQ(m.allocsize(1, 2), 0);
  m.fput(1, 1, 1);
  m.fput(1, 2, 22);
  ASSERT_EQ(m.cdvn.allocsize(2), 0);
  m.cdvn.sput(1, "\xC3\xA9t\xC3\xA9");  // été, cut to 2 characters
  m.cdvn.sput(2, "b");
  const std::string p = file("table.txt");
  ASSERT_EQ(m.displaytofile(p, 80, 3, 0), 0);
  EXPECT_EQ(readall(p),
            "\r\n"
            "         1  2\r\n"
            "        \xC3\xA9t  b\r\n"
            "        -- --\r\n"
            "    1    1 22\r\n"
            "\r\n");
  EXPECT_NE(m.displaytofile(file("no/such/folder/t.txt"), 80, 3, 0), 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].rfind("ERROR: Unable to open file ", 0), 0u);
}

TEST_F(Matrix1Text, DisplayIntoTheLog) {
  bmatrix m;
  ASSERT_EQ(m.allocsize(1, 1), 0);
  m.fput(1, 1, 1);
  logfile log;
  ASSERT_EQ(log.open(), 0);
  m.display(log, pagesize, columnwidth, decimals);
  log.closelogfile();
  EXPECT_NE(readall(log.fn).find("    1   1.000\r\n"), std::string::npos)
      << readall(log.fn);  // the 3 decimals of the setting
}

TEST_F(Matrix1Text, ReadcellTakesOneNumberAtATime) {
  writeall(file("in.txt"), "1.5  -2\r\n3E2 NA x");
  textfile f;
  ASSERT_EQ(opentextfile(f, file("in.txt"), 'r', true), 0);
  smatrix s;
  bmatrix b;
  ASSERT_EQ(s.allocsize(2, 2), 0);
  ASSERT_EQ(b.allocsize(1, 1), 0);
  EXPECT_EQ(s.readcell(f, 1, 1), 0);
  EXPECT_EQ(s.readcell(f, 1, 2), 0);
  EXPECT_EQ(s.readcell(f, 2, 1), 0);
  EXPECT_EQ(s.readcell(f, 2, 2), 0);  // a missing word is a missing value
  EXPECT_EQ(s.fget(1, 1), 1.5);
  EXPECT_EQ(s.fget(1, 2), -2);
  EXPECT_EQ(s.fget(2, 1), 300);
  EXPECT_GE(s.fget(2, 2), missingthreshold);
  b.fput(1, 1, 9);
  EXPECT_EQ(b.readcell(f, 1, 1), 1);  // "x" is no number: 0 in a byte matrix
  EXPECT_EQ(b.fget(1, 1), 0);
  EXPECT_EQ(s.readcell(f, 1, 1), 1);  // the end: missing in a single matrix
  EXPECT_GE(s.fget(1, 1), missingthreshold);
  closetextfile(f);
}

}  // namespace
