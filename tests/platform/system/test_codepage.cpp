#include <gtest/gtest.h>

#include "platform/system/codepage.h"

using namespace vt::sys;

TEST(Codepage, Windows1252BytesToUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A z", "A z"},           {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"\x8A", "\xC5\xA0"},                                // S with caron
      {"\x96", "\xE2\x80\x93"},                            // en dash
      {"\x99", "\xE2\x84\xA2"},                            // trade mark
      {"\x9F", "\xC5\xB8"},                                // Y with diaeresis
      {"\x81", "\xC2\x81"},                                // unassigned: kept as the C1 control
      {"\xA0", "\xC2\xA0"},     {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
      {"\xFF", "\xC3\xBF"},     {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [cp, utf8] : cases) {
    EXPECT_EQ(cp1252toutf8(cp), utf8);
    EXPECT_EQ(utf8tocp1252(utf8), cp);
  }
}

TEST(Codepage, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8tocp1252(cp1252toutf8(one)), one) << b;
  }
}

TEST(Codepage, CharactersWindows1252LacksBecomeQuestionMarks) {
  EXPECT_EQ(utf8tocp1252("\xCE\xA9"), "?");  // Greek capital omega
  EXPECT_EQ(utf8tocp1252("x\xE6\x97\xA5\xE6\x9C\xAC"
                         "y"),
            "x??y");                                 // two CJK characters
  EXPECT_EQ(utf8tocp1252("\xF0\x9F\x98\x80"), "?");  // emoji, four bytes
  EXPECT_EQ(utf8tocp1252("\xC2\x80"), "?");          // U+0080: its byte means the euro sign here
  EXPECT_EQ(utf8tocp1252("\xC4\x80"), "?");          // A with macron, just past Latin-1
}

TEST(Codepage, InvalidUtf8BytesAreTakenAsWindows1252) {
  EXPECT_EQ(utf8tocp1252("caf\xE9"), "caf\xE9");                    // a Latin-1 text passed by mistake
  EXPECT_EQ(utf8tocp1252("\xC0\xAF"), "\xC0\xAF");                  // overlong form
  EXPECT_EQ(utf8tocp1252("\xED\xA0\x80"), "\xED\xA0\x80");          // encoded surrogate
  EXPECT_EQ(utf8tocp1252("\xE2\x82"), "\xE2\x82");                  // cut short
  EXPECT_EQ(utf8tocp1252("\xF4\x90\x80\x80"), "\xF4\x90\x80\x80");  // past U+10FFFF
  EXPECT_EQ(utf8toutf16("\x80x"), u"\u20ACx");
}

TEST(Codepage, Utf8AndUtf16) {
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"", u""},
      {"Ab", u"Ab"},
      {"\x7F", u"\x007F"},
      {"\xC2\x80", u"\x0080"},
      {"\xDF\xBF", u"\x07FF"},
      {"\xE0\xA0\x80", u"\x0800"},
      {"\xE2\x82\xAC", u"\x20AC"},
      {"\xEF\xBF\xBF", u"\xFFFF"},
      {"\xF0\x90\x80\x80", std::u16string{0xD800, 0xDC00}},
      {"\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xDE00}},
      {"\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(utf8toutf16(utf8), utf16) << utf8;
    EXPECT_EQ(utf16toutf8(utf16), utf8) << utf8;
  }
  // Unpaired surrogates become the replacement character.
  EXPECT_EQ(utf16toutf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(utf16toutf8(std::u16string{u'x', 0xDC00}), "x\xEF\xBF\xBD");
  EXPECT_EQ(utf16toutf8(std::u16string{0xD800}), "\xEF\xBF\xBD");
}
