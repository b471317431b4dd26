#pragma once
// The data part of a DL file as the format readers see it: a stream of
// values, labels, integers and lines, read from a buffer of raw bytes so that
// a matrix of millions of numbers is read without an allocation per number.
//
// A source continues a text file where the header reader left it (or opens
// a data file of its own) and then owns the rest of that file: it reads
// ahead, so nothing else reads the file after it. The format readers take
// the source, so consecutive matrices are read from one source in turn.
//
// Text is decoded as the text files decode it: UTF-8 where the bytes form
// UTF-8, Windows-1252 otherwise. Line numbers count from the line the source
// began at (dlrecord::dataline after the header), for messages.
//
// The readers report through the source: `problem` holds the text of the
// last failure (for the caller to log or show) and `warnings` the notes of
// values that were not numbers; no message box is shown here.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "textio/utextfile.h"

namespace vt {

class dlsource {
 public:
  dlsource() = default;
  // Continues f from its current position; f must stay open while this
  // source reads. firstline is the number of the line f stands at.
  explicit dlsource(textfile& f, std::int64_t firstline = 1);
  ~dlsource();
  // The same for a source made empty: continues f from its position.
  void attach(textfile& f, std::int64_t firstline = 1);
  dlsource(const dlsource&) = delete;
  dlsource& operator=(const dlsource&) = delete;

  // Opens a file of its own from its start (a UTF-8 byte-order mark is
  // skipped); 0 or the error number. With msg a failure
  // shows "ERROR: Unable to open file <name> for INPUT.".
  std::int32_t open(const std::string& name, bool msg);
  void close();  // closes an own file; a borrowed one is left to its owner
  bool isopen() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }

  // ---- reading primitives ----------------------------------------------
  // A value: blanks, tabs and line ends skipped, then the run of characters
  // up to the next one below code 33, read as a decimal number (sign, digits,
  // a point, exponent; any locale). A run that is no number gives 1E38 and is
  // counted (see notnumbers) unless it is a missing-value mark ("?..." , ".",
  // "NA", "MISSING"). False at the end of the data, x unchanged.
  bool readvalue(extended& x);
  // The same value in single precision (the missing value as 1E38).
  bool readsingle(float& x) {
    // Most matrix data: a one-digit value after blanks, inside the buffer.
    const char* p = buf_.data();
    std::size_t i = pos_;
    while (i < end_ && (p[i] == ' ' || p[i] == '\t')) ++i;
    if (i + 1 < end_ && p[i] >= '0' && p[i] <= '9' && static_cast<unsigned char>(p[i + 1]) <= ' ') {
      x = static_cast<float>(p[i] - '0');
      aftercr_ = false;
      lastline_ = line_;
      pos_ = i + 1;
      return true;
    }
    return readsinglerun(x);
  }
  // A label: the separators (tab, line feed, carriage return, blank, "(",
  // ")", ",", ";", "=") skipped; one that opens with a double quote (or a
  // typographic one) runs to its own closing quote (\u201D for \u201C, so
  // it may hold the other forms), else to the next separator or
  // quote; the character that ends it is consumed. False at the end.
  bool readlabel(std::string& s);
  // The next blank-separated word (as readvalue delimits it); false at the end.
  bool readword(std::string& s);
  // The next word as an integer: false at the end; v := 0 when the word is
  // no integer (the standard integer conversion).
  bool readint(std::int32_t& v);
  // The rest of the current line without its line end; false at the end.
  bool readline(std::string& s);
  // Only blanks, tabs and line ends are left.
  bool atend();
  // The line the next character lies on.
  std::int64_t line() const { return line_; }
  // The line of the last character read that was not blank (0 before any).
  std::int64_t lastline() const { return lastline_; }
  // Why the file could not be read further, when a read failed (the data
  // then end there); empty otherwise.
  const std::string& ioerror() const { return ioerror_; }

  // ---- reports -------------------------------------------------------------
  std::string problem;  // the last failure of a reader
  // What the readers' messages call the matrix being read; the per-matrix
  // step sets "matrix <k>".
  std::string context = "the matrix";
  std::vector<std::string> warnings;  // notes for the log

  // Runs read as values that were neither numbers nor missing-value marks,
  // since the last takenotnumbers: how many, and the first with its line.
  std::int64_t notnumbers = 0;
  std::string firstnotnumber;
  std::int64_t firstnotnumberline = 0;
  // Numbers beyond what a single-precision cell holds (1E39, -1E39), read
  // as missing: how many, and the first with its line.
  std::int64_t outofrange = 0;
  std::string firstoutofrange;
  std::int64_t firstoutofrangeline = 0;
  // x, or the missing value counted in outofrange when x is beyondsingle;
  // run is its text, line the line it stands on. For the readers that
  // convert their own words (the lists, the block values).
  extended singlevalue(extended x, std::string_view run, std::int64_t line);
  // When runs were counted, appends to warnings
  // "WARNING: <k> value(s) of <what> were not numbers and were read as
  // missing; the first is [<run>] on line <n>." and, for the numbers out of
  // range, "WARNING: <k> value(s) of <what> lay beyond the range of
  // single-precision cells and were read as missing; the first is [<run>] on
  // line <n> of <file>.", and resets the counts.
  void takenotnumbers(const std::string& what);

 private:
  bool fill();                 // more bytes into the buffer; false when the file has no more
  bool skipblanks();           // past characters below code 33; false at the end
  bool nextchar(char32_t& c);  // decoded; false at the end
  bool peekbyte(unsigned char& b);
  void passbyte(unsigned char b);                  // counts line ends
  std::size_t runend();                            // the end of the run of characters above code 32 at pos_
  double runnumber(const char* p, std::size_t n);  // counts the runs that are no numbers
  bool readrun(double& x);
  bool readsinglerun(float& x);  // readsingle past its quick case
  void reset();

  textfile own_;
  textfile* file_ = nullptr;
  bool borrowed_ = false;
  std::string name_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  std::int64_t line_ = 1;
  std::int64_t lastline_ = 0;
  bool aftercr_ = false;
  std::string ioerror_;  // "\r" just passed: a following "\n" ends no new line
};

}  // namespace vt
