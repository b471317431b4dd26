#pragma once
// 8-bit texts inside binary files are Windows-1252; in memory text is UTF-8.
#include <string>
#include <string_view>

namespace vt::sys {

std::string cp1252toutf8(std::string_view bytes);
// A character that Windows-1252 cannot hold becomes '?'; invalid UTF-8 bytes are taken as Windows-1252.
std::string utf8tocp1252(std::string_view text);

std::u16string utf8toutf16(std::string_view text);
std::string utf16toutf8(std::u16string_view text);

}  // namespace vt::sys
