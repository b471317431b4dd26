#pragma once
// The per-user registry as INI files: the key "Software\Quorvane\Vantor" is
// $XDG_CONFIG_HOME/Quorvane/Vantor.ini; deeper sub-keys are INI sections.
// Values are text; integers are stored as their decimal text. Every write goes
// to disk at once (a temporary file renamed over the old one), readable and
// writable by the owner only (mode 0600, folders made 0700). Names match
// ignoring letter case. The file layout and the escapes that let any text
// round-trip are described at the top of registry.cpp.
#include <string>
#include <vector>

namespace vt::sys {

class registrykey {
 public:
  // key: "Software\Quorvane\<Product>[\Sub\Key]" ("/" works too).
  bool openkey(const std::string& key, bool cancreate);
  void closekey();
  bool isopen() const { return !file_.empty(); }

  bool valueexists(const std::string& name) const;
  std::string readstring(const std::string& name) const;  // empty when absent
  // The value as an integer; def when absent or not an integer.
  int readinteger(const std::string& name, int def = 0) const;
  bool writestring(const std::string& name, const std::string& value);
  bool writeinteger(const std::string& name, int value);
  bool deletevalue(const std::string& name);
  std::vector<std::string> valuenames() const;

  std::string inifile() const { return file_; }  // for tests

 private:
  std::string file_;
  std::string section_;
};

// The INI file of a key, e.g. "Software\Quorvane\Shared" -> <config>/Quorvane/Shared.ini.
std::string registryfile(const std::string& key);

}  // namespace vt::sys
