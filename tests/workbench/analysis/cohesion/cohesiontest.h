#pragma once
// What the cohesion form tests share: matrices from rows of cells, and a fixture
// that runs each test scripted in a fresh current folder with a fixed clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ucommon.h"
#include "core/utsmat.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"

namespace vt::test::cohesion {

constexpr float M = 1E38f;
using rows = std::vector<std::vector<float>>;

inline void fillmatrix(tsmat& m, const rows& r) {
  m.allocsize(static_cast<std::int32_t>(r.size()), static_cast<std::int32_t>(r[0].size()));
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = 0; j < r[i].size(); ++j)
      m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), r[i][j]);
}

class formtest : public ::testing::Test {
 protected:
  explicit formtest(const std::string& stem) : root(stem) {}
  void SetUp() override {
    base = std::filesystem::canonical(root.path()).string();
    oldcwd = sys::currentfolder();
    sys::setcurrentfolder(base);
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
    forms::application::ensure();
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

}  // namespace vt::test::cohesion
