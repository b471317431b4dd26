#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textio/udelimited.h"

using namespace vt;

namespace {

using delimfields = std::vector<std::string>;

TEST(SplitDelimited, CommaRule) {
  struct row {
    std::string text;
    delimfields want;
  } rows[] = {
      // Four delimfields, the third empty, a blank after the first comma.
      {"a, b,,d", {"a", "b", "", "d"}},
      {"a b", {"a", "b"}},
      {"", {}},
      {"  \t \r\n", {}},
      {"a,", {"a", ""}},  // a trailing comma adds an empty field
      {"a, ", {"a"}},     // only a comma at the very end does
      {",a", {"", "a"}},
      {",", {"", ""}},
      {"a , , b", {"a", "", "b"}},
      {"a\r\nb", {"a", "b"}},  // line ends separate like blanks
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"ab\"cd,e", {"ab", "cd", "e"}},  // text after the closing quote is a new field
      {"\"open, end", {"open, end"}},     // an unclosed quote takes the rest
      {"x\"y", {"x\"y"}},
      {"\"\",b", {"", "b"}},
      {std::string("a,b\0,c", 7), {"a", "b"}},  // the text ends at a NUL
      {"Zo\xC3\xAB,\xC3\x85sa", {"Zo\xC3\xAB", "\xC3\x85sa"}},
  };
  for (const row& r : rows) {
    delimfields got{"stale"};
    splitdelimited(got, r.text, {","});
    EXPECT_EQ(got, r.want) << r.text;
  }
}

TEST(SplitDelimited, DelimiterChoice) {
  delimfields got;
  // Only the first character of the first string counts.
  splitdelimited(got, "a;b,c|d", {";,", "|"});
  EXPECT_EQ(got, (delimfields{"a", "b,c|d"}));
  // No delimiter: a blank, so only blanks and controls separate.
  splitdelimited(got, "a,b c", {});
  EXPECT_EQ(got, (delimfields{"a,b", "c"}));
  splitdelimited(got, "a,b c", {""});
  EXPECT_EQ(got, (delimfields{"a,b", "c"}));
  // A tab delimiter is a control character: runs of them give no empty field.
  splitdelimited(got, "a\t\tb", {"\t"});
  EXPECT_EQ(got, (delimfields{"a", "b"}));
  // A delimiter beyond ASCII is one whole character, not its first byte.
  splitdelimited(got,
                 "a\xC2\xB7"
                 "b\xC2\xB6"
                 "c",
                 {"\xC2\xB7"});
  EXPECT_EQ(got, (delimfields{"a",
                              "b\xC2\xB6"
                              "c"}));
}

}  // namespace
