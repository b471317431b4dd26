#pragma once
// The fixture of the tests that run forms: scripted mode in a fresh current
// folder (the scratch folder too), the forms kept for the run dropped, the
// settings at their values at load, an empty script and transcript, and the
// clock held at 2 January 2026, 03:04:05.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/general/ucommon.h"
#include "platform/forms/application.h"
#include "platform/forms/keptforms.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"

namespace vt::test {

class scriptedformtest : public ::testing::Test {
 protected:
  explicit scriptedformtest(const std::string& stem) : root(stem) {}
  void SetUp() override {
    base = std::filesystem::canonical(root.path()).string();
    oldcwd = sys::currentfolder();
    sys::setcurrentfolder(base);
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
    forms::application::ensure();
    // Each case starts from the forms as the program first makes them.
    forms::dropkeptforms();
    resetsettings();
    scratchfolder = base;
    forms::resetscript();
    sys::scriptedhandler().clear();
    sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});
  }
  void TearDown() override {
    sys::clearfixedclock();
    forms::resetscript();
    sys::scriptedhandler().clear();
    resetsettings();
    sys::setcurrentfolder(oldcwd);
    sys::setscriptedmode(wasscripted);
  }
  std::string file(const std::string& name) const { return base + "/" + name; }

  tempfolder root;
  std::string base, oldcwd;
  bool wasscripted = false;
};

}  // namespace vt::test
