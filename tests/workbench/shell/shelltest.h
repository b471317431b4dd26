#pragma once
// The fixture of the shell tests: a fresh home, documents, configuration and
// temporary folder, a working folder that is current, the settings at their
// values at load and scripted mode with an empty transcript; and the lighter
// fixture of the dialog tests (ShellDialogs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/uregistry.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/keptforms.h"
#include "platform/forms/script.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/registry.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shelldialogs.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/shellsettings.h"

namespace vt::test {

// Each test starts from the shell's own commands and handlers and leaves
// them so: whatever it, or a subsystem it registered, published goes with it.
class freshcommands {
 public:
  freshcommands() { resetpublishedcommands(); }
  ~freshcommands() { resetpublishedcommands(); }
  freshcommands(const freshcommands&) = delete;
  freshcommands& operator=(const freshcommands&) = delete;
};

class shelltest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"home", "docs", "config", "tmp", "work"}) std::filesystem::create_directories(path(d));
    home_ = std::make_unique<envguard>("HOME", path("home").c_str());
    docs_ = std::make_unique<envguard>("XDG_DOCUMENTS_DIR", path("docs").c_str());
    config_ = std::make_unique<envguard>("XDG_CONFIG_HOME", path("config").c_str());
    tmp_ = std::make_unique<envguard>("TMPDIR", path("tmp").c_str());
    oldcwd_ = sys::currentfolder();
    sys::setcurrentfolder(path("work"));
    wasscripted_ = sys::scriptedmode();
    sys::setscriptedmode(true);
    forms::application::ensure();
    forms::dropkeptforms();
    resetsettings();
    logoption = "OVERWRITE";  // the shell's own setting, as at load
    forms::resetscript();
    sys::scriptedhandler().clear();
    initsettingsunit();
  }
  void TearDown() override {
    form.reset();
    forms::resetscript();
    sys::scriptedhandler().clear();
    resetsettings();
    sys::setcurrentfolder(oldcwd_);
    sys::setscriptedmode(wasscripted_);
    tmp_.reset();
    config_.reset();
    docs_.reset();
    home_.reset();
  }

  std::string path(const std::string& rel) const { return (std::filesystem::canonical(root.path()) / rel).string(); }
  std::string datafolder() const { return path("docs/VANTOR data"); }

  // A new main window on a 1920 x 1080 screen; sample: the "datafiles" folder it copies.
  TMainForm& make(const std::string& sample = {}, std::vector<std::string> args = {}) {
    form.reset();
    form = std::make_unique<TMainForm>(std::move(args));
    form->samplefolder = sample.empty() ? path("no-sample") : sample;
    form->screensize = [](int& w, int& h) {
      w = 1920;
      h = 1080;
    };
    return *form;
  }
  TMainForm& start(const std::string& sample = {}) {
    TMainForm& f = make(sample);
    f.FormActivate();
    return f;
  }

  static void setreg(const std::string& name, const std::string& value, const std::string& key = workbenchkey) {
    sys::registrykey k;
    ASSERT_TRUE(k.openkey(key, true));
    ASSERT_TRUE(k.writestring(name, value));
  }
  static std::string reg(const std::string& name, const std::string& key = workbenchkey) {
    sys::registrykey k;
    if (!k.openkey(key, false) || !k.valueexists(name)) return "<absent>";
    return k.readstring(name);
  }
  static std::vector<std::string> shown() { return shownmessages(); }
  static std::string readall(const std::string& p) { return readfile(p); }
  static void touch(const std::string& p, const std::string& text = "x") {
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  tempfolder root{"vtshell"};
  freshcommands commands;
  std::unique_ptr<TMainForm> form;

 private:
  std::unique_ptr<envguard> home_, docs_, config_, tmp_;
  std::string oldcwd_;
  bool wasscripted_ = false;
};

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
  std::vector<std::string> shown() const { return shownmessages(); }

  tempfolder here{"vtshell"};
  tempfolder elsewhere{"vtother"};
  std::string cwd;  // the current folder as the platform gives it

 private:
  std::string oldcwd_;
};

}  // namespace vt::test
