// The services the text windows take from the shell: forwarded when the
// shell set them, safe fallbacks otherwise.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "platform/forms/forms.h"
#include "platform/system/scripted.h"
#include "textforms/shellservices.h"

using namespace vt;

namespace {

class ShellServices : public ::testing::Test {
 protected:
  // Services, settings, the output name and the script are process-wide, so a test starts from
  // none set, and TearDown clears them again for whatever runs next.
  void SetUp() override {
    sys::setscriptedmode(true);
    forms::application::ensure();
    forms::resetscript();
    resetsettings();
    clearshellservices();
  }
  void TearDown() override {
    clearshellservices();
    // Must follow clearshellservices: with services still set this call would go to a lambda
    // holding references to locals of a test body that has already returned.
    setdisplaygraphicaldendrograms(true);
    forms::resetscript();
    resetsettings();
  }
};

TEST_F(ShellServices, FallbacksWithoutAShell) {
  shellsetdefaultfile("camp");
  EXPECT_EQ(lastoutput, "camp");

  EXPECT_TRUE(displaygraphicaldendrograms());
  setdisplaygraphicaldendrograms(false);
  EXPECT_FALSE(displaygraphicaldendrograms());

  // Starts non-empty to show that the fallback empties the result as well as returning false.
  std::string result = "stale";
  EXPECT_FALSE(shellselectlabels("camp.##h", "R", result));
  EXPECT_EQ(result, "");

  forms::tform f("TSomeDialog");
  auto* e = f.add<forms::tedit>("Edit1", "kept");
  shellbrowsedatasetin(*e);
  EXPECT_EQ(e->text(), "kept");
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

TEST_F(ShellServices, SetServicesAreCalledWithTheirArguments) {
  std::string log;
  bool tick = false;
  shellservices s;
  s.textsave = [&](std::string& fn) {
    log += "save(" + fn + ") ";
    fn = "out.txt";
    return true;
  };
  s.browsedatasetin = [&](forms::tedit& e, unsigned o) {
    log += "browse(" + std::to_string(o) + ") ";
    e.settext("picked");
  };
  s.setdefaultfile = [&](const std::string& n) { log += "default(" + n + ") "; };
  s.selectlabels = [&](const std::string& f, const std::string& t, std::string& r) {
    log += "labels(" + f + "," + t + ") ";
    r = "1 3 ";
    return true;
  };
  s.graphicaldendrograms = [&] { return tick; };
  s.setgraphicaldendrograms = [&](bool on) { tick = on; };
  // The lambdas hold log and tick by reference, so the services are valid only while this test
  // body runs. s has been moved from and is not used again.
  setshellservices(std::move(s));

  std::string fn = "start.txt";
  EXPECT_TRUE(runtextsavedialog(fn));
  EXPECT_EQ(fn, "out.txt");
  forms::tform f("TSomeDialog");
  auto* e = f.add<forms::tedit>("Edit1");
  shellbrowsedatasetin(*e, forms::ofallowmultiselect);
  EXPECT_EQ(e->text(), "picked");
  // A marker: without a shell the next call would put camp here, as the fallback test shows.
  lastoutput = "untouched";
  shellsetdefaultfile("camp");
  EXPECT_EQ(lastoutput, "untouched");  // the shell's own routine keeps it
  std::string r;
  EXPECT_TRUE(shellselectlabels("camp.##h", "C", r));
  EXPECT_EQ(r, "1 3 ");
  EXPECT_FALSE(displaygraphicaldendrograms());
  setdisplaygraphicaldendrograms(true);
  EXPECT_TRUE(tick);
  // One string checks both the arguments and the order of the four logged calls; the dendrogram
  // pair is checked through tick instead.
  EXPECT_EQ(log, "save(start.txt) browse(" + std::to_string(forms::ofallowmultiselect) +
                     ") default(camp) labels(camp.##h,C) ");
}

}  // namespace
