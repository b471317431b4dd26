/*
 * Stores settings under two registry keys, starts programs or opens documents, and takes version
 * texts apart. Each write opens its key anew through openforwriting and hands the result to
 * checkset, so a failure at either step reaches the caller as an eregistryexception. One value
 * under the drawing key is a handover that givevantorfolder leaves and takevantorfolderhandover
 * picks up. shellrun reports failures by return code instead.
 */
#include "core/names/uregistry.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/general/uconverterror.h"
#include "core/general/ugeneral.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/registry.h"
#include "platform/system/scripted.h"
#include "platform/system/version.h"

namespace vt {

const char* const workbenchkey = "Software\\Quorvane\\Vantor";
const char* const drawingkey = "Software\\Quorvane\\Vistane";

namespace {

sys::registrykey openforwriting(const std::string& key) {
  sys::registrykey k;
  if (!k.openkey(key, true)) throw eregistryexception("Unable to open registry key " + key + " for writing.");
  return k;
}

void checkset(bool ok, const std::string& name) {
  if (!ok) throw eregistryexception("Failed to set data for '" + name + "'");
}

}  // namespace

void writeregstr(const std::string& name, const std::string& value) {
  sys::registrykey k = openforwriting(workbenchkey);
  checkset(k.writestring(name, value), name);
}

void writeregint(const std::string& name, std::int32_t value) {
  sys::registrykey k = openforwriting(workbenchkey);
  checkset(k.writeinteger(name, value), name);
}

void writeregstrroot(const std::string& name, const std::string& value, registryroot root) {
  // Only the current user's root is accepted; another one raises the same message as a key that
  // cannot be opened.
  if (root != registryroot::currentuser)
    throw eregistryexception(std::string("Unable to open registry key ") + workbenchkey + " for writing.");
  writeregstr(name, value);
}

void writedrawregstr(const std::string& name, const std::string& value) {
  sys::registrykey k = openforwriting(drawingkey);
  checkset(k.writestring(name, value), name);
}

const char* const vantorfoldervalue = "VantorFolder";

void givevantorfolder(const std::string& folder) { writedrawregstr(vantorfoldervalue, folder); }

bool takevantorfolderhandover(std::string& folder) {
  sys::registrykey k;
  if (!k.openkey(drawingkey, false) || !k.valueexists(vantorfoldervalue)) return false;
  folder = k.readstring(vantorfoldervalue);
  // Removed after reading so that a folder is handed over once; without a value the function
  // returns false and leaves folder untouched.
  k.deletevalue(vantorfoldervalue);
  return true;
}

std::int32_t shellrun(const std::string& file, const std::vector<std::string>& args, const std::string& folder,
                      std::int32_t /*showcmd*/) {
  if (file.empty()) return shellfilenotfound;
  std::string program = sys::findprogram(file);
  // Arguments are for programs: a document given with them is not opened
  // without them.
  bool document = program.empty() && args.empty() && (sys::fileexists(file) || sys::folderexists(file));
  if (program.empty() && !document) return shellfilenotfound;
  if (!folder.empty() && !sys::folderexists(folder)) return shellpathnotfound;

  // A started program inherits the current folder; switch to the working
  // folder only for the moment of the start, with a relative name first
  // made to name the same file from there.
  std::string target = document ? file : program;
  std::string old;
  bool moved = false;
  // The current folder belongs to the whole process, so the switch affects all its threads. In
  // scripted mode the folder is checked above but not entered.
  if (!folder.empty() && !sys::scriptedmode()) {
    old = sys::currentfolder();
    target = sys::normalizepath(target);
    // With the old folder "/home/u", "bin/tool" becomes "/home/u/bin/tool" and survives the
    // switch.
    if (target.front() != '/') target = sys::joinpath(old, target);
    moved = sys::setcurrentfolder(folder);
  }
  bool ok = document ? sys::opendocument(target) : sys::startprogram(target, args);
  // Put back whether or not the start worked, so that relative names used later keep their
  // meaning.
  if (moved) sys::setcurrentfolder(old);
  if (ok) return shellok;
  return document ? shellnoassoc : shellstartfailed;
}

std::int32_t shellrun2(const std::string& file, const std::vector<std::string>& args, const std::string& folder,
                       std::int32_t showcmd) {
  return shellrun(file, args, folder, showcmd);
}

std::string fileversion(const std::string& file) {
  if (file.empty()) return sys::programversiontext();
  std::error_code ec;
  // On Linux this link leads to the running program. equivalent compares the files, not the path
  // texts, so another path to the program counts too; an error gives false and thus an empty
  // version.
  if (std::filesystem::equivalent(sys::normalizepath(file), "/proc/self/exe", ec)) return sys::programversiontext();
  return {};
}

void splitversion(const std::string& text, std::string& major, std::string& minor, std::string& build,
                  std::string& release) {
  std::vector<std::string> words;
  std::string w;
  // The added blank closes the last word. Empty words are skipped, so several separators in a row
  // act as one.
  for (char c : text + " ") {
    if (c == '.' || c == ' ' || c == ',' || c == '\t') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
  major = word(0);
  minor = word(1);
  release = word(2);
  std::int32_t b = 0;
  if (strtoint(word(3), b, false, 0) != 0) failnotinteger(word(3));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.3d", b);
  build = buf;
}

std::string versionstring(const std::string& file) {
  std::string major, minor, build, release;
  splitversion(fileversion(file), major, minor, build, release);
  return major + "." + build;
}

}  // namespace vt
