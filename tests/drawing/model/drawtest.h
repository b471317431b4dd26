#pragma once
// The fixture of the drawing-model tests: fresh draw settings, palette and
// message record for every test; adopt gives a graph the fixture's settings
// and canvas.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "drawing/model/ushape.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/system/messages.h"
#include "tests/support/testsupport.h"

namespace vt::drawing::test {

class drawtest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetpartitionpalette();
    sys::scriptedhandler().clear();
  }
  void TearDown() override {
    resetpartitionpalette();
    sys::scriptedhandler().clear();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
  void adopt(TGraph& g) const {
    g.settings = settings;
    g.canvas = painter;
  }
  tdrawsettings settings;
  forms::tpainter* painter = nullptr;
};

// The readers' and writers' tests: fresh reader state, a 440 x 340 drawing
// and a scratch folder of their own.
class drawfilestest : public drawtest {
 protected:
  explicit drawfilestest(const std::string& stem) : dir(stem) {}
  void SetUp() override {
    drawtest::SetUp();
    settings.drawrect = {0, 0, 440, 340};
    statuscode = 0;
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::string writetext(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  vt::test::tempfolder dir;
  tnetworkfilestate files;
};

// n nodes named A, B, C, ... at (40 i, 50), and the given links (relation 1, weight 1).
inline void buildgraph(TGraph& g, std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& e) {
  g.dealloc();
  for (std::int32_t i = 1; i <= n; ++i) {
    g.buildpoint(i, std::string(1, static_cast<char>('A' + i - 1)), std::string(1, static_cast<char>('A' + i - 1)));
    g.node(i).x = 40 * i;
    g.node(i).y = 50;
  }
  g.getrelationid("r", true);
  for (auto [a, b] : e) g.addlink(a, b, 1, 1.0f);
}

}  // namespace vt::drawing::test
