/*
 * Gives each fuzz process one private temporary folder and puts shared state back between inputs.
 * The first call to scratch() creates the folder, and the file helpers and resetstate() go through
 * it, so none needs it set up beforehand. Messages and the status code last until the next
 * resetstate(), so printmessages() has to come before that.
 */
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/general/ucommon.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::fuzz {

namespace {

std::string& scratchpath() {
  static std::string path;
  return path;
}

void removescratchatexit() {
  std::error_code ec;
  if (!scratchpath().empty()) std::filesystem::remove_all(scratchpath(), ec);
}

}  // namespace

const std::string& scratch() {
  std::string& path = scratchpath();
  if (!path.empty()) return path;
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string templ = (base / "vtfuzz-XXXXXX").string();
  // mkdtemp replaces the X's inside templ itself, so templ holds the real folder name afterwards.
  if (!mkdtemp(templ.data())) std::abort();  // nowhere safe to write: stop at once
  path = templ;
  std::filesystem::current_path(path);
  // Settings and documents go to the scratch folder as well.
  setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  setenv("HOME", path.c_str(), 1);
  setenv("TMPDIR", path.c_str(), 1);
  // The folders of logs and outputs (their defaults are those of the other platform).
  scratchfolder = path;
  workingfolder = path;
  outputfolder = path;
  // Registered once the path string exists, so at exit it runs before that string is destroyed.
  std::atexit(removescratchatexit);
  return path;
}

std::string writescratch(const std::string& name, const void* data, std::size_t n) {
  std::string full = scratch() + "/" + name;
  std::ofstream o(full, std::ios::binary | std::ios::trunc);
  o.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  return full;
}

// Empties the folder but keeps it, since it is the current directory and scratch() makes it only
// once.
void clearscratch() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(scratch(), ec)) std::filesystem::remove_all(e.path(), ec);
}

void printmessages() {
  for (const auto& m : sys::scriptedhandler().shown) std::printf("  message: %s\n", m.text.c_str());
  std::printf("  status: %d\n", static_cast<int>(statuscode));
}

void resetstate() {
  scratch();
  sys::setscriptedmode(true);
  sys::scriptedhandler().clear();
  sys::clearstartrecords();
  statuscode = 0;
}

}  // namespace vt::fuzz
