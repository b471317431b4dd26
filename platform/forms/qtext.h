#pragma once
// Conversions between the system's UTF-8 strings and Qt's, shared by the
// sources of the forms layer (never included by a public header).
#include <QString>

#include <string>

namespace vt::forms {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace vt::forms
