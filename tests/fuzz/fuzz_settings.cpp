// The settings store (the registry as INI files): a key's file as found,
// then one write or delete, which must round-trip its value and leave every
// other value as it was. Input: a variant byte, the file (a piece), the
// value name (a piece), then the value.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "fuzzsupport.h"
#include "platform/system/registry.h"

namespace {

char fuzzsettings_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string fuzzsettings_key(std::string s) {
  for (char& c : s) c = fuzzsettings_lower(c);
  return s;
}

// The values of the key, by name ignoring letter case (the first of equal names).
std::map<std::string, std::string> fuzzsettings_values(const vt::sys::registrykey& k) {
  std::map<std::string, std::string> v;
  for (const std::string& n : k.valuenames()) v.emplace(fuzzsettings_key(n), k.readstring(n));
  return v;
}

// Stops the run with the reason, so the fuzzer keeps the input.
[[noreturn]] void fuzzsettings_fail(const char* why) {
  std::fprintf(stderr, "settings store: %s\n", why);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string_view file = in.piece();
  const std::string name(in.piece());
  const std::string value(in.rest());
  const std::string key = variant & 1 ? "Software\\Quorvane\\Vantor\\Sub\\Key" : "Software\\Quorvane\\Vantor";
  std::filesystem::create_directories(vt::fuzz::scratch() + "/Quorvane");
  vt::fuzz::writescratch("Quorvane/Vantor.ini", file);

  vt::sys::registrykey k;
  if (!k.openkey(key, true)) return 0;
  std::map<std::string, std::string> before = fuzzsettings_values(k);
  k.readinteger(name, 7);
  const bool remove = variant & 2;
  const bool done = remove ? k.deletevalue(name) : k.writestring(name, value);
  if (!done) return 0;
  std::map<std::string, std::string> after = fuzzsettings_values(k);
  const std::string written = fuzzsettings_key(name);
  if (remove) {
    if (k.valueexists(name)) fuzzsettings_fail("the delete kept the value");
  } else {
    if (!k.valueexists(name) || k.readstring(name) != value) fuzzsettings_fail("the write did not round-trip");
    after.erase(written);
  }
  before.erase(written);
  if (before != after) {
    for (const auto& [n, v] : before)
      if (!after.count(n) || after[n] != v) std::fprintf(stderr, "value [%s] was [%s]\n", n.c_str(), v.c_str());
    for (const auto& [n, v] : after)
      if (!before.count(n)) std::fprintf(stderr, "value [%s] is new\n", n.c_str());
    fuzzsettings_fail("another value changed");
  }
  // A second rewrite of the file changes nothing either.
  if (!remove && k.writestring(name, value) && fuzzsettings_values(k) != [&] {
        auto v = after;
        v.emplace(written, value);
        return v;
      }())
    fuzzsettings_fail("a second write changed the values");
  return 0;
}
