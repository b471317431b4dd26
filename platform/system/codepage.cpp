/*
 * Converts text between UTF-8, Windows-1252 and UTF-16, one code point at a time. decodeutf8 does
 * the checking for the readers of UTF-8: on failure it leaves the position alone, and the caller
 * decides what the byte at that position means. The converters then take that one byte as
 * Windows-1252 and go on, so malformed input never stops them; wellformedutf8 instead answers
 * false. appendutf8 is the common way of writing a code point out.
 */
#include "platform/system/codepage.h"

#include <algorithm>
#include <cstdint>

namespace vt::sys {

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes (kept as U+0080.. controls).
const char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                           0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// The lead byte carries the length and the top bits, each following byte six more bits. U+20AC
// takes the three-byte branch and gives E2 82 AC. The value is not checked, so callers must pass a
// valid code point, not a surrogate.
void appendutf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t cp1252char(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return high[b - 0x80] ? high[b - 0x80] : b;
  return b;
}

// The index i must be below s.size(), as s[i] is read before any check. Both i and c change only
// on success, which callers rely on to retry the same byte another way.
bool decodeutf8(std::string_view s, std::size_t& i, char32_t& c) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  // The leading bits give the length; a continuation byte or an impossible lead byte gives 0.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return false;
  char32_t v = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t >> 6) != 2) return false;
    v = (v << 6) | (t & 0x3F);
  }
  // The smallest value each length may carry, which rejects overlong forms: C0 80 decodes to 0,
  // below the 0x80 needed for two bytes.
  static const char32_t minv[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < minv[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  c = v;
  i += len;
  return true;
}

std::size_t utf8length(std::string_view text) {
  std::size_t n = 0;
  char32_t c;
  // Either the decoder moves i or the body does, so each pass consumes at least one byte and
  // counts one character.
  for (std::size_t i = 0; i < text.size(); ++n)
    if (!decodeutf8(text, i, c)) ++i;
  return n;
}

std::size_t utf8advance(std::string_view text, std::size_t i, std::size_t count) {
  char32_t c;
  for (; i < text.size() && count > 0; --count)
    if (!decodeutf8(text, i, c)) ++i;
  // A start already past the end is brought back to the size.
  return std::min(i, text.size());
}

std::string cp1252toutf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) appendutf8(out, cp1252char(static_cast<unsigned char>(ch)));
  return out;
}

std::string utf8tocp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c;
    if (!decodeutf8(text, i, c)) {  // a stray byte is taken as Windows-1252 already
      out += text[i++];
      continue;
    }
    // In these ranges the Windows-1252 byte equals the code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k)
      if (high[k] == c || (high[k] == 0 && c == static_cast<char32_t>(0x80 + k))) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    out += mapped;
  }
  return out;
}

std::string textbytestoutf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // The decoder advances j while i keeps the start, so a valid sequence can be copied unchanged
    // as the slice between them.
    std::size_t j = i;
    if (b < 0x80) {
      // Runs of ASCII, most of any log, go over whole.
      while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
      out.append(bytes.substr(i, j - i));
      i = j;
      continue;
    }
    char32_t c;
    if (decodeutf8(bytes, j, c)) {
      out.append(bytes.substr(i, j - i));
      i = j;
    } else {
      appendutf8(out, cp1252char(b));
      // Only one byte is consumed, so a valid sequence starting at the next byte is still
      // recognised.
      ++i;
    }
  }
  return out;
}

bool wellformedutf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    else if (!decodeutf8(bytes, i, c)) return false;
  }
  return true;
}

std::u16string utf8toutf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c;
    if (!decodeutf8(text, i, c)) c = cp1252char(static_cast<unsigned char>(text[i++]));
    // Code points above U+FFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600, which splits
    // into 0x3D and 0x200 and gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string utf16toutf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no valid UTF-8 form, so the replacement character
      // stands in for it.
      c = 0xFFFD;
    }
    appendutf8(out, c);
  }
  return out;
}

}  // namespace vt::sys
