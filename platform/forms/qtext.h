#pragma once
// Conversions between the system's UTF-8 strings and Qt's, shared by the
// sources of the forms layer (never included by a public header).
#include <QString>

#include <string>

namespace vt::forms {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// An "&" marks an access key only before a letter or digit ("&File");
// any other ("Blocks & Cutpoints") is text, which Qt wants doubled.
inline bool accesskeyafter(const std::string& c, std::size_t i) {
  if (i + 1 >= c.size()) return false;
  const auto n = static_cast<unsigned char>(c[i + 1]);
  return (n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z') || n >= 0x80;
}

// A caption for a Qt text that reads "&" as an access key.
inline QString qcaption(const std::string& c) {
  std::string out;
  out.reserve(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '&' && i + 1 < c.size() && c[i + 1] == '&') {
      out += "&&";
      ++i;
    } else if (c[i] == '&' && !accesskeyafter(c, i)) {
      out += "&&";
    } else {
      out += c[i];
    }
  }
  return qs(out);
}

}  // namespace vt::forms
