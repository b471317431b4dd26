#pragma once
// Runs the test driver vtrun in a fresh folder of its own (home, documents,
// temporary and configuration folders inside it) and returns its output with
// that folder shown as @ROOT@ and the version text as @VERSION@, as the
// golden files write them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/names/uregistry.h"
#include "tests/support/testsupport.h"

namespace vt::test {

inline std::string replaceall(std::string s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

inline std::string quoted(const std::string& s) { return "'" + replaceall(s, "'", "'\\''") + "'"; }

class vtrunner : public ::testing::Test {
 protected:
  void SetUp() override {
    base = std::filesystem::canonical(root.path()).string();
    for (const char* d : {"home", "docs", "tmp", "work", "runtime"}) std::filesystem::create_directories(path(d));
    std::filesystem::permissions(path("runtime"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
  std::string path(const std::string& rel) const { return base + "/" + rel; }
  // A fixture file into the working folder.
  void copyin(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(from, path("work/" + name), std::filesystem::copy_options::overwrite_existing);
  }

  // Fixture files of folder into the working folder under their own names.
  void copyin(const std::string& folder, std::initializer_list<const char*> names) const {
    for (const char* n : names) copyin(folder + "/" + n, n);
  }

  struct result {
    int code = -1;
    std::string out, err;
  };
  // vtrun in its folder with the arguments given, with its own home,
  // documents, temporary and runtime folders.
  result run(const std::vector<std::string>& args) const {
    const std::string cmd = commandline(args, path("stderr.txt"));
    result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = replaceall(replaceall(r.out, base, "@ROOT@"), versionstring(), "@VERSION@");
    r.err = readfile(path("stderr.txt"));
    record(r);
    return r;
  }
  // The shell command that runs vtrun so, its standard error into errfile.
  std::string commandline(const std::vector<std::string>& args, const std::string& errfile) const {
    std::string cmd = "cd " + quoted(base) + " && env HOME=" + quoted(path("home")) +
                      " XDG_DOCUMENTS_DIR=" + quoted(path("docs")) + " TMPDIR=" + quoted(path("tmp")) +
                      " XDG_RUNTIME_DIR=" + quoted(path("runtime")) + " QT_QPA_PLATFORM=offscreen " + launcher +
                      quoted(VT_VTRUN);
    for (const auto& a : args) cmd += " " + quoted(a);
    return cmd + " 2>" + quoted(errfile);
  }
  // With VT_RECORDRUNS set, each run's output and working folder are kept
  // under <VT_RECORDRUNS>/<test>/<n>, so that scripts/comparecommands can
  // compare every end-to-end run of two builds byte for byte.
  void record(const result& r) const {
    const char* to = std::getenv("VT_RECORDRUNS");
    if (!to || !*to) return;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!t) return;
    std::string name = std::string(t->test_suite_name()) + "." + t->name();
    for (char& c : name)
      if (c == '/') c = '_';
    const std::filesystem::path dir = std::filesystem::path(to) / name / std::to_string(++runs);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::exists(path("work")))
      std::filesystem::copy(path("work"), dir / "work", std::filesystem::copy_options::recursive, ec);
    std::ofstream((dir / "stdout.txt").string(), std::ios::binary) << r.out << "=== exit " << r.code << "\n" << r.err;
  }
  // vtrun in the working folder "work" with the configuration "config", the
  // fixed clock and the answers file given, running the handlers.
  result run(const std::string& answers, const std::vector<std::string>& handlers) const {
    std::vector<std::string> args = {"--cwd",     "work", "--config", "config", "--clock", "2026-01-02 03:04:05",
                                     "--answers", answers};
    args.insert(args.end(), handlers.begin(), handlers.end());
    return run(args);
  }

  // The run ended well, wrote nothing on stderr and printed what the file
  // expected holds.
  static void expectclean(const result& r, const std::string& expected) {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, readfile(expected));
  }

  tempfolder root{"vtrun"};
  std::string base;
  mutable int runs = 0;  // runs recorded so far
  std::string launcher;  // a command prefix vtrun is started through (permissionsbind::programprefix)
};

}  // namespace vt::test
