#pragma once
// The fixture of the shell's dialog tests: scripted mode, fresh settings and
// transcript, and a scratch folder made current that holds the dataset "camp".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/ucommon.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"

namespace vt::test {

class ShellDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    sys::setscriptedmode(true);
    forms::application::ensure();
    forms::resetscript();
    sys::scriptedhandler().clear();
    resetsettings();
    oldcwd_ = sys::currentfolder();
    ASSERT_TRUE(sys::setcurrentfolder(here.path().string()));
    cwd = sys::currentfolder();
    makedataset(here.file("camp"));
  }
  void TearDown() override {
    sys::setcurrentfolder(oldcwd_);
    forms::resetscript();
    resetsettings();
  }

  static void touch(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }
  static void makedataset(const std::string& base) {
    touch(base + ".##h");
    touch(base + ".##d");
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }

  tempfolder here{"vtshell"};
  tempfolder elsewhere{"vtother"};
  std::string cwd;  // the current folder as the platform gives it

 private:
  std::string oldcwd_;
};

}  // namespace vt::test
