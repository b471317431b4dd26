#pragma once
// The fixture the text input and log tests share: a fresh folder that is also
// the scratch folder, the settings at their values at load, no messages yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ucommon.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "textio/ulogfile.h"

namespace vt::test {

class textiotest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetsettings();
    logopenmode = "OVERWRITE";
    loglastresult = 0;
    logcursorhook = nullptr;
    scratchfolder = dir.path().string();
    statuscode = 0;
    sys::scriptedhandler().clear();
    sys::clearstartrecords();
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
  }
  void TearDown() override {
    sys::setscriptedmode(wasscripted);
    sys::clearfixedclock();
    sys::clearstartrecords();
    sys::scriptedhandler().clear();
    resetsettings();
    logopenmode = "OVERWRITE";
    logcursorhook = nullptr;
  }

  std::string file(const std::string& name) const { return dir.file(name); }

  static std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeall(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::vector<std::string> shown() { return shownmessages(); }

  tempfolder dir{"vttextio"};
  bool wasscripted = false;
};

}  // namespace vt::test
