#pragma once
// The fixture of the drawing-model tests: fresh module settings, palette
// and message record for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/model/ushape.h"
#include "drawing/model/utgraph2.h"
#include "platform/system/messages.h"

namespace vt::drawing::test {

class drawtest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetdrawsettings();
    resetpartitionpalette();
    sys::scriptedhandler().clear();
  }
  void TearDown() override {
    resetdrawsettings();
    resetpartitionpalette();
    sys::scriptedhandler().clear();
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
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
