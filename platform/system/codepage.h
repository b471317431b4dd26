#pragma once
// 8-bit texts inside binary files are Windows-1252; in memory text is UTF-8.
#include <string>
#include <string_view>

namespace vt::sys {

std::string cp1252toutf8(std::string_view bytes);
// A character that Windows-1252 cannot hold becomes '?'; invalid UTF-8 bytes are taken as Windows-1252.
std::string utf8tocp1252(std::string_view text);

std::u16string utf8toutf16(std::string_view text);
// The character a single Windows-1252 byte stands for (the five unassigned
// bytes as the control characters of the same number).
char32_t cp1252char(unsigned char b);
// Bytes of a text file as UTF-8: well-formed UTF-8 passes, any other byte
// is a Windows-1252 character.
std::string textbytestoutf8(std::string_view bytes);
// True when bytes are well-formed UTF-8 throughout: textbytestoutf8 would
// give them back as they are.
bool wellformedutf8(std::string_view bytes);

// One UTF-8 character: decodeutf8 reads the well-formed sequence at s[i] and
// advances i past it; on a malformed or truncated sequence it returns false
// and leaves i. appendutf8 writes one code point.
bool decodeutf8(std::string_view s, std::size_t& i, char32_t& c);
void appendutf8(std::string& out, char32_t c);
// Characters in text, a stray byte counting as one.
std::size_t utf8length(std::string_view text);
// The byte position count characters on from i (at most text.size()), a
// stray byte counting as one character.
std::size_t utf8advance(std::string_view text, std::size_t i, std::size_t count);
std::string utf16toutf8(std::u16string_view text);

}  // namespace vt::sys
