#include <gtest/gtest.h>

#include <string>

#include "platform/system/sharedlib.h"

using namespace vt::sys;

namespace {

std::string sharedlibfailure(sharedlib& lib, const char* symbol) {
  try {
    lib.symbol(symbol);
  } catch (const esharedlib& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// A function of a library opened on first use is the library's own; a
// library or a symbol that is not there is refused with its name and the
// loader's reason, never a null function.
TEST(SharedLib, OpensOnFirstUseAndNamesWhatIsMissing) {
  sharedlib m("libm.so.6");
  EXPECT_EQ(m.function<double(double)>("cos")(0.0), 1.0);
  EXPECT_EQ(m.function<double(double, double)>("hypot")(3.0, 4.0), 5.0);
  const std::string nosymbol = sharedlibfailure(m, "no_such_function_here");
  EXPECT_NE(nosymbol.find("libm.so.6 has no no_such_function_here"), std::string::npos) << nosymbol;

  sharedlib missing("libvt_no_such_library.so.9");
  const std::string nolib = sharedlibfailure(missing, "anything");
  EXPECT_NE(nolib.find("The library libvt_no_such_library.so.9 cannot be loaded: "), std::string::npos) << nolib;
  EXPECT_GT(nolib.size(), std::string("The library libvt_no_such_library.so.9 cannot be loaded: ").size())
      << "the loader's reason is kept";
  // A second attempt tries again and fails the same way.
  EXPECT_EQ(sharedlibfailure(missing, "anything"), nolib);
}
