#include <gtest/gtest.h>

#include "buildversion.h"
#include "platform/system/version.h"

using namespace vt::sys;

TEST(Version, FromTheBuild) {
  fileversion v = programversion();
  EXPECT_EQ(v.major, VT_VERSION_MAJOR);
  EXPECT_EQ(v.minor, VT_VERSION_MINOR);
  EXPECT_EQ(v.release, VT_VERSION_PATCH);
  EXPECT_EQ(v.build, VT_VERSION_BUILD);
  EXPECT_EQ(programversiontext(), VT_VERSION_TEXT);
  EXPECT_EQ(v.major, 6);
}
