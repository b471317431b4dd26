#pragma once
// The word splitter: one line cut at blanks, commas and tabs into a list of
// words, handed out one at a time.
#include <cstdint>
#include <deque>
#include <istream>
#include <string>

#include "textio/utextfile.h"

namespace vt {

class Tquickparser {
 public:
  Tquickparser();           // create
  virtual ~Tquickparser();  // destroy

  // Separators become the list's delimiter character, then the text is split
  // as a delimited list: controls and blanks around words are skipped, a word
  // in double quotes runs to its closing quote ("" inside stands for one).
  // With the tab delimiter runs of separators give no empty words; with a
  // printable delimiter two separators in a row give an empty word.
  void setbuffer(const std::string& s);
  std::string getbuffer() const;  // the words left as comma-separated text
  std::string getnextword();      // the first word, removed; "" when none is left
  std::string nextword() { return getnextword(); }
  void putbacklastword();
  std::int32_t getnextint();  // the next word as a standard integer; -1 when it is none
  void setdelimiter(char c);
  bool bufferisempty() const { return buffer_.empty(); }
  std::int32_t count() const { return static_cast<std::int32_t>(buffer_.size()); }
  void recode(const std::string& olds, const std::string& news);  // each word equal to olds, any letter case
  // The next line of f that holds a word, split; false (and no words) at the
  // end or on any read failure.
  virtual bool readbuffer(textfile& f);
  // The same from a stream: the next line that holds more than blanks and controls.
  virtual bool readbuffer(std::istream& in);

  const std::deque<std::string>& words() const { return buffer_; }

  std::string lastword;  // a short string: Windows-1252 characters, at most 255
  std::string delims = " ,\t";
  bool uppercase = false;  // kept; nothing consults it

 private:
  std::deque<std::string> buffer_;
  char delimiter_ = '\t';
};

// Word n (from 1) of s; "" when n is outside 1..number of words.
std::string nthword(const std::string& s, std::int32_t n);

}  // namespace vt
