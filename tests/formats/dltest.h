#pragma once
// The fixture of the DL tests: a fresh folder for files written by a test,
// the shared DL fixtures, recorded message boxes, and a header read from a
// text into a first-generation matrix and a record.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"

namespace vt::test {

class dltest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetsettings();
    statuscode = 0;
    sys::scriptedhandler().clear();
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
  }
  void TearDown() override {
    sys::setscriptedmode(wasscripted);
    sys::scriptedhandler().clear();
    resetsettings();
  }

  std::string file(const std::string& name) const { return dir.file(name); }
  static std::string fixture(const std::string& name) { return std::string(VT_TESTDATA) + "/dl/" + name; }

  std::string write(const std::string& name, const std::string& bytes) const {
    std::string p = file(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::vector<std::string> shown() { return shownmessages(); }
  static void answer(int result) { sys::scriptedhandler().answers.push_back(result); }

  // The header of text (written to a file and opened), into hdr and rec;
  // the file stays open in in for the data.
  smallint header(const std::string& text) {
    path = write("h.txt", text);
    EXPECT_EQ(opentextfile(in, path, 'R', true), 0);
    return readdlheader(in, hdr, rec);
  }

  tempfolder dir{"vtdl"};
  bool wasscripted = false;
  std::string path;
  textfile in;
  smatrix hdr;
  dlrecord rec;
};

}  // namespace vt::test
