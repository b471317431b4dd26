#pragma once
// The per-user registry as INI files: the key "Software\Quorvane\Vantor" is
// $XDG_CONFIG_HOME/Quorvane/Vantor.ini; deeper sub-keys are INI sections.
// Values are text; integers are stored as their decimal text. Every write goes
// to disk at once (a temporary file renamed over the old one), readable and
// writable by the owner only (mode 0600, folders made 0700). Names match
// ignoring letter case. The file layout and the escapes that let any text
// round-trip are described at the top of registry.cpp.
#include <optional>
#include <string>
#include <utility>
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
  // The value, or nullopt when absent: valueexists and readstring with one
  // read of the file.
  std::optional<std::string> readvalue(const std::string& name) const;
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

// Writes kept until commit, which gives each file the text that opening
// each key for writing (cancreate) and writing its value, in the order
// given, would leave, with one read and at most one write of the file. For
// a program's settings written together at its end.
class registrybatch {
 public:
  void writestring(const std::string& key, const std::string& name, const std::string& value);
  // False when a key is not valid or a file cannot be read or written; the
  // other files are still written. The batch is empty afterwards.
  bool commit();

 private:
  struct write {
    std::string key, name, value;
  };
  std::vector<write> writes_;
};

// The INI file of a key, e.g. "Software\Quorvane\Shared" -> <config>/Quorvane/Shared.ini.
std::string registryfile(const std::string& key);

}  // namespace vt::sys
