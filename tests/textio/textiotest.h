/*
 * Keeps tests that share process-wide settings from affecting one another. GoogleTest builds a new
 * fixture object for each test, so the temporary folder already exists when SetUp points the
 * scratch folder at it and turns scripted mode on. Tests write files in that folder, read them
 * back as raw bytes and split them into lines, or look at the messages shown. TearDown puts back
 * the scripted mode that SetUp found and clears the clock and start records.
 */
#pragma once
// The fixture the text input and log tests share: a fresh folder that is also
// the scratch folder, the settings at their values at load, no messages yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"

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
    // Remembered before the switch below, since TearDown restores this value.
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
    // Binary mode keeps the bytes as they are, so tests can check line ends and byte-order marks.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void writeall(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the bytes are on file
    // when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::vector<std::string> shown() { return shownmessages(); }

  // The lines a print writes into a text file.
  std::vector<std::string> printed(const std::function<void(textfile&)>& print) {
    textfile f;
    f.encoding = textencoding::utf8;
    f.assign(file("print.txt"));
    EXPECT_EQ(f.rewrite(), 0);
    print(f);
    // Closed before reading back, or the end of the output could still be in the buffer.
    f.close();
    return lines(readall(file("print.txt")), "\r\n");
  }
  // Every line, the last included, must finish with the given line end: "a\r\nb\r\n" gives a and b
  // with start at 6, the text's size. Leftover text fails the test and is not returned.
  static std::vector<std::string> lines(const std::string& text, const std::string& end) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find(end, start)) != std::string::npos; start = p + end.size())
      out.push_back(text.substr(start, p - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return out;
  }

  tempfolder dir{"vttextio"};
  bool wasscripted = false;
};

inline void setlabels(tstrvec& v, const std::vector<std::string>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()));
  // Labels are numbered from 1 in the vector, so l[0] goes to position 1.
  for (std::size_t k = 0; k < l.size(); ++k) v.setvalue(static_cast<std::int32_t>(k) + 1, l[k]);
}

}  // namespace vt::test
