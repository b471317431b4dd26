#pragma once
// The fixture of the drawing program's shell tests: a scripted run with its
// own settings folder, fresh model settings, reader state and hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "drawing/app/vs_session.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/system/registry.h"
#include "tests/support/formfixture.h"

namespace vt::drawing::test {

class vsapptest : public vt::test::scriptedformtest {
 protected:
  explicit vsapptest(const std::string& stem) : scriptedformtest(stem) {}
  void SetUp() override {
    scriptedformtest::SetUp();
    config = base + "/config";
    std::filesystem::create_directories(config);
    oldconfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", oldconfig.c_str(), 1);
    scriptedformtest::TearDown();
  }
  // The text of a key's INI file.
  static std::string ini(const std::string& key) {
    std::ifstream in(sys::registryfile(key));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string config, oldconfig;
};

}  // namespace vt::drawing::test
