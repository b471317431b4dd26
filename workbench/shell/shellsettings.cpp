#include "workbench/shell/shellsettings.h"

#include <optional>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "platform/system/files.h"
#include "platform/system/registry.h"

namespace vt {

std::string settingsfolder;
std::string foldersfile;
std::string vistanepath;
std::string pajekpath = "c:\\program files\\quorvane\\helper apps\\pajek.exe";
std::string magepath = "c:\\program files\\quorvane\\helper apps\\mage.exe";
std::string vtrpath;
std::string helpfile;

const char* const sharedkey = "Software\\Quorvane\\Shared";

void initsettingsunit() {
  settingsfolder.clear();
  foldersfile.clear();
  std::string appdata = appdatafolder();
  // Without an application-data folder the name would be relative to
  // whatever folder is current; then there is no settings folder at all.
  if (!appdata.empty()) {
    std::string folder = sys::joinpath(appdata, "Quorvane/Vantor");
    if (sys::createfolder(folder)) {
      settingsfolder = folder;
      foldersfile = sys::joinpath(folder, "folders.txt");
    }
  }
  // An unknown documents folder must not stop the program before it has a
  // window; the start-up then treats the data folder as not set up.
  try {
    datafilesdir = sys::joinpath(mydocumentsfolder(), "vantor data");
  } catch (const efailure&) {
    datafilesdir = nodatafolder;
  }
}

namespace {

// The value, when the key and the value are there, with one read of the file.
std::optional<std::string> readregvalue(const std::string& key, const std::string& name) {
  sys::registrykey k;
  if (!k.openkey(key, false)) return std::nullopt;
  return k.readvalue(name);
}

}  // namespace

std::string readregtext(const std::string& key, const std::string& name, const std::string& def) {
  return readregvalue(key, name).value_or(def);
}

std::int32_t readregnumber(const std::string& key, const std::string& name, std::int32_t def) {
  auto v = readregvalue(key, name);
  if (!v) return def;
  return strtointdef(trimset(*v, " "), def);
}

bool readregtruth(const std::string& key, const std::string& name, bool def) {
  auto v = readregvalue(key, name);
  if (!v) return def;
  const std::string& text = *v;
  std::string t = ucase(trimset(text, " "));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  std::int32_t n = 0;
  if (!t.empty() && strtoint(t, n, false, 0) == 0) return n != 0;
  throw efailure("'" + text + "' is not a valid boolean value");
}

void writeregtext(const std::string& key, const std::string& name, const std::string& value) {
  sys::registrykey k;
  if (!k.openkey(key, true)) throw eregistryexception("Unable to open registry key " + key + " for writing.");
  if (!k.writestring(name, value)) throw eregistryexception("Failed to set data for '" + name + "'");
}

}  // namespace vt
