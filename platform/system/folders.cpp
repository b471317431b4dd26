/*
 * Works out the user's folders from environment variables, falling back to the account's home
 * entry or to fixed names. Since env gives an empty string for an unset variable, unset and empty
 * ones are treated alike. Nothing is cached or created, so a folder returned here may not exist;
 * executablefolder asks /proc instead of the environment.
 */
#include "platform/system/folders.h"
#include "platform/system/files.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace vt::sys {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string homefolder() {
  std::string h = env("HOME");
  if (h.empty()) {
    // getpwuid's result lies in static storage that a later call may overwrite, so pw_dir is
    // copied into h at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
  }
  return withouttrailingseparator(h);
}

std::string documentsfolder() {
  std::string d = env("XDG_DOCUMENTS_DIR");
  if (!d.empty()) return withouttrailingseparator(d);
  std::string h = homefolder();
  return h.empty() ? std::string() : h + "/Documents";
}

std::string appdatafolder() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  std::string c = env("XDG_CONFIG_HOME");
  if (!c.empty() && c[0] == '/') return withouttrailingseparator(c);
  std::string h = homefolder();
  return h.empty() ? std::string() : h + "/.config";
}

std::string tempfolder() {
  std::string t = env("TMPDIR");
  return t.empty() ? std::string("/tmp") : withouttrailingseparator(t);
}

std::string executablefolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return exe.parent_path().string();
}

}  // namespace vt::sys
