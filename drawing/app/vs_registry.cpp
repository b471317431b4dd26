#include "drawing/app/vs_registry.h"

#include <filesystem>
#include <system_error>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/names/uregistry.h"
#include "drawing/model/ushape.h"
#include "drawing/model/utgraph2.h"
#include "platform/system/process.h"
#include "platform/system/registry.h"

namespace vt::drawing {

const char* const sharedkey = "Software\\Quorvane\\Shared";
const char* const defaultmagepath = "c:\\program files\\quorvane\\helper apps\\mage.exe";

namespace {

sys::registrykey vsregistry_open(const std::string& key) {
  sys::registrykey k;
  if (!k.openkey(key, true)) throw eregistryexception("Unable to open registry key " + key + " for writing.");
  return k;
}

void vsregistry_check(bool ok, const std::string& name) {
  if (!ok) throw eregistryexception("Failed to set data for '" + name + "'");
}

std::string vsregistry_readshared(const std::string& name, const std::string& def) {
  sys::registrykey k;
  if (!k.openkey(sharedkey, true)) return def;
  return k.readvalue(name).value_or(def);
}

void vsregistry_writeshared(const std::string& name, const std::string& value) {
  sys::registrykey k = vsregistry_open(sharedkey);
  vsregistry_check(k.writestring(name, value), name);
}

std::string vsregistry_runningprogram() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// Colours are stored as the signed decimal of the colour number, so a
// system colour reads back as the negative number the other programs write.
tcolorref vsregistry_readcolor(const std::string& name, tcolorref def) {
  return static_cast<tcolorref>(regreadinteger(name, static_cast<std::int32_t>(def)));
}

}  // namespace

std::string regreadstring(const std::string& name, const std::string& def) {
  sys::registrykey k;
  if (!k.openkey(drawingkey, true)) return def;
  return k.readvalue(name).value_or(def);
}

std::string workbenchscratchfolder() {
  sys::registrykey k;
  if (!k.openkey(workbenchkey, false)) return appdatafolder();
  return k.readvalue("ScratchPath").value_or(appdatafolder());
}

std::int32_t regreadinteger(const std::string& name, std::int32_t def) {
  sys::registrykey k;
  if (!k.openkey(drawingkey, true)) return def;
  return k.readinteger(name, def);
}

void regwriteinteger(const std::string& name, std::int32_t value) {
  sys::registrykey k = vsregistry_open(drawingkey);
  vsregistry_check(k.writeinteger(name, value), name);
}

void regwritestring(const std::string& name, const std::string& value) {
  sys::registrykey k = vsregistry_open(drawingkey);
  vsregistry_check(k.writestring(name, value), name);
}

void regwritecolor(const std::string& name, std::uint32_t color) {
  regwritestring(name, std::to_string(static_cast<std::int32_t>(color)));
}

void regdeletevalue(const std::string& name) {
  sys::registrykey k;
  if (k.openkey(drawingkey, true)) k.deletevalue(name);
}

void registerprogrampath(const std::string& path) {
  vsregistry_writeshared("Vistane", path.empty() ? vsregistry_runningprogram() : path);
}

void savemagepath(const std::string& path) { vsregistry_writeshared("Mage", path); }

std::string loadhelperpaths() { return vsregistry_readshared("Mage", defaultmagepath); }

std::string resolvemagepath(const std::string& path) {
  if (path.empty()) return {};
  if (std::string p = sys::findprogram(path); !p.empty()) return p;
  // A path of the other platform: its file name, with and without ".exe".
  std::string name = path;
  if (auto cut = name.find_last_of("\\/"); cut != std::string::npos) name = name.substr(cut + 1);
  if (name.empty()) return {};
  if (std::string p = sys::findprogram(name); !p.empty()) return p;
  if (name.size() > 4 && asciilower(name.substr(name.size() - 4)) == ".exe")
    return sys::findprogram(name.substr(0, name.size() - 4));
  return {};
}

void savewindowplacement(const twindowplacement& p) {
  sys::registrykey k = vsregistry_open(drawingkey);
  vsregistry_check(k.writeinteger("Top", p.top), "Top");
  vsregistry_check(k.writeinteger("Left", p.left), "Left");
  vsregistry_check(k.writeinteger("Width", p.width), "Width");
  vsregistry_check(k.writeinteger("Height", p.height), "Height");
  vsregistry_check(k.writeinteger("State", p.state), "State");
}

twindowplacement loadwindowplacement(const twindowplacement& current) {
  twindowplacement p;
  p.top = regreadinteger("Top", current.top);
  p.left = regreadinteger("Left", current.left);
  p.width = regreadinteger("Width", current.width);
  p.height = regreadinteger("Height", current.height);
  p.state = regreadinteger("State", current.state);
  if (p.state < 0 || p.state > 2) p.state = 0;
  return p;
}

void loadstyledefaults(tdrawsettings& s) {
  s.defaultnodecolor = vsregistry_readcolor("NodeColor", s.defaultnodecolor);
  s.defaultnodesize = regreadinteger("NodeSize", s.defaultnodesize);
  s.defaultnodeshape = shapefromordinal(regreadinteger("NodeShape", s.defaultnodeshape));
  s.defaultfontcolor = vsregistry_readcolor("FontColor", s.defaultfontcolor);
  s.defaultfontsize = regreadinteger("FontSize", s.defaultfontsize);
  s.defaultlabelgapx = regreadinteger("LabelGapX", s.defaultlabelgapx);
  s.defaultlabelgapy = regreadinteger("LabelGapY", s.defaultlabelgapy);
  s.labelontop = regreadinteger("NodeLabelOnTop", s.labelontop ? 1 : 0) != 0;
  s.labeltime = regreadinteger("NodeLabelTime", s.labeltime);
  s.defaultrimcolor = vsregistry_readcolor("NodeRimColor", s.defaultrimcolor);
  s.defaultrimsize = regreadinteger("NodeRimSize", s.defaultrimsize);
  s.defaultlinkcolor = vsregistry_readcolor("LinkColor", s.defaultlinkcolor);
  s.defaultlinksize = regreadinteger("LinkSize", s.defaultlinksize);
  const std::int32_t style = regreadinteger("LinkStyle", s.defaultlinkstyle);
  s.defaultlinkstyle =
      style >= forms::pssolid && style <= forms::psclear ? static_cast<forms::tpenstyle>(style) : forms::pssolid;
  s.backgroundcolor = vsregistry_readcolor("BackgroundColor", s.backgroundcolor);
}

}  // namespace vt::drawing
