#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/textio/textiotest.h"
#include "textio/uquickparser.h"

using namespace vt;

namespace {

std::vector<std::string> words(Tquickparser& q) { return std::vector<std::string>(q.words().begin(), q.words().end()); }

TEST(Quickparser, SplitTable) {
  struct row {
    const char* text;
    std::vector<std::string> words;
  } rows[] = {
      {"a, b,,c", {"a", "b", "c"}},
      {"  lead\ttab  trail  ", {"lead", "tab", "trail"}},
      {"\"a b\" c", {"a\tb", "c"}},    // the blank inside the quotes became a tab
      {"\"\"\"hi\"\"\"", {"\"hi\""}},  // doubled quotes stand for one
      {"\"ab\"cd", {"ab", "cd"}},
      {"\"open b", {"open\tb"}},  // an unclosed quote runs to the end
      {"x\"y z", {"x\"y", "z"}},  // a quote inside a word is a character
      {"Caf\xC3\xA9,na\xC3\xAFve", {"Caf\xC3\xA9", "na\xC3\xAFve"}},
      {"", {}},
      {" , \t ,", {}},
  };
  for (const auto& r : rows) {
    Tquickparser q;
    q.setbuffer(r.text);
    EXPECT_EQ(words(q), r.words) << r.text;
    EXPECT_EQ(q.count(), static_cast<std::int32_t>(r.words.size()));
  }
}

TEST(Quickparser, PrintableDelimiterKeepsEmptyWords) {
  Tquickparser q;
  q.setdelimiter(';');
  q.setbuffer("a,,b c,");
  EXPECT_EQ(words(q), (std::vector<std::string>{"a", "", "b", "c", ""}));
}

TEST(Quickparser, HandingOutWords) {
  Tquickparser q;
  q.setbuffer("one 12a $1F 7 0x10 -3");
  EXPECT_EQ(q.getnextword(), "one");
  EXPECT_EQ(q.lastword, "one");
  q.putbacklastword();
  EXPECT_EQ(words(q), (std::vector<std::string>{"one", "12a", "$1F", "7", "0x10", "-3"}));
  q.getnextword();
  EXPECT_EQ(q.getnextint(), -1);  // 12a
  EXPECT_EQ(q.getnextint(), 31);
  EXPECT_EQ(q.nextword(), "7");
  EXPECT_EQ(q.getnextint(), 16);
  EXPECT_EQ(q.getnextint(), -3);
  EXPECT_TRUE(q.bufferisempty());
  EXPECT_EQ(q.getnextword(), "");
  EXPECT_EQ(q.lastword, "");
  EXPECT_EQ(q.getnextint(), -1);

  // The handed-out word is a short string; the list keeps the whole word.
  q.setbuffer(std::string(300, 'w') + " \xCE\xB1");
  EXPECT_EQ(q.words().front().size(), 300u);
  EXPECT_EQ(q.getnextword(), std::string(255, 'w'));
  EXPECT_EQ(q.getnextword(), "?");
}

TEST(Quickparser, BufferAsCommaTextAndRecode) {
  Tquickparser q;
  q.setbuffer("plain \"a b\" \"say \"\"x\"\"\" c,d");
  EXPECT_EQ(q.getbuffer(), "plain,\"a\tb\",\"say\t\"\"x\"\"\",c,d");
  q.setbuffer("\"\"");
  EXPECT_EQ(q.getbuffer(), "\"\"");

  q.setbuffer("A b a");
  q.recode("a", "A");  // each word once: no endless replacing of a word by itself
  EXPECT_EQ(words(q), (std::vector<std::string>{"A", "b", "A"}));
  q.recode("A", "x");
  EXPECT_EQ(words(q), (std::vector<std::string>{"x", "b", "x"}));
}

TEST(Quickparser, Nthword) {
  EXPECT_EQ(nthword("a b c", 2), "b");
  EXPECT_EQ(nthword("a b c", 0), "");
  EXPECT_EQ(nthword("a b c", 4), "");
  EXPECT_EQ(nthword("a,,c", 2), "c");
  EXPECT_EQ(nthword("", 1), "");
}

TEST(Quickparser, ReadsLinesFromAStream) {
  std::istringstream in(
      "\xEF\xBB\xBF"
      "first line\r\n\r\n  \t\r\nsecond,word\n   \n\t\n");
  Tquickparser q;
  EXPECT_TRUE(q.readbuffer(in));
  EXPECT_EQ(words(q), (std::vector<std::string>{"first", "line"}));
  EXPECT_TRUE(q.readbuffer(in));
  EXPECT_EQ(words(q), (std::vector<std::string>{"second", "word"}));
  EXPECT_FALSE(q.readbuffer(in));  // only blank lines were left
  EXPECT_TRUE(q.bufferisempty());
  EXPECT_FALSE(q.readbuffer(in));
}

class Quickfile : public vt::test::textiotest {};

TEST_F(Quickfile, ReadsLinesFromATextFile) {
  writeall(file("in.txt"), "\r\n  a b\r\n\r\n\t\nc\n  \n");
  textfile f;
  ASSERT_EQ(opentextfile(f, file("in.txt"), 'r', false), 0);
  Tquickparser q;
  EXPECT_TRUE(q.readbuffer(f));
  EXPECT_EQ(words(q), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(q.readbuffer(f));
  EXPECT_EQ(words(q), (std::vector<std::string>{"c"}));
  EXPECT_FALSE(q.readbuffer(f));
  EXPECT_TRUE(q.bufferisempty());
  closetextfile(f);
  q.setbuffer("x");
  EXPECT_FALSE(q.readbuffer(f));  // a read failure empties the list and raises nothing
  EXPECT_TRUE(q.bufferisempty());
}

}  // namespace
