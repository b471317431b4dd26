#pragma once
// Star-command files: sections introduced by a line beginning with "*", each
// a header line of column names and one line of words per row. The reader
// fills any grid that offers colcount, rowcount, setcolcount, setrowcount
// and setcell(col, row, text): the forms' string grid, the case tables, the
// spreadsheet grid, or a plain table in memory.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

enum tstarcommand : std::uint8_t {
  stnone,
  stalterdata,
  stalterties,
  steof,
  stnodevars,
  stnodedata,
  stnodeproperties,
  strespdata,
  strespties,
  sttievars,
  sttiedata,
  sttieproperties,
  stall
};
constexpr int starcommandcount = 13;

class setofstarcommand {
 public:
  setofstarcommand() = default;
  setofstarcommand(std::initializer_list<tstarcommand> kinds) {
    for (tstarcommand k : kinds) include(k);
  }
  void include(tstarcommand k) { bits_ = static_cast<std::uint16_t>(bits_ | (1u << k)); }
  bool contains(tstarcommand k) const { return (bits_ >> k) & 1u; }

 private:
  std::uint16_t bits_ = 0;
};

enum class starencoding : std::uint8_t { ansi, utf8, utf16le, utf16be };

// Bounds on how many columns a section's header may name, by section kind
// (0: no bound). A section whose header names more is skipped unread, so a
// header of millions of names costs no grid; refused tells how many
// columns the header of a section so skipped named.
// maxword bounds a word (in the UTF-16 units a dataset label counts, 0: no
// bound): the first line holding a longer one stops the file, its number
// in longline, its section's flag false.
struct starwidths {
  std::array<std::int64_t, starcommandcount> most{};
  std::array<std::int64_t, starcommandcount> refused{};
  std::size_t maxword = 0;
  std::int64_t longline = 0;
  // Data lines of the sections read holding more words than their header
  // names (the words past them are not read), and the first of them.
  std::int64_t droppedlines = 0;
  std::int64_t firstdropped = 0;
};

// What a reader says of a file refused for a word longer than most units at
// line (an id cut short could merge two nodes, so nothing is read).
std::string starwordrefusal(const std::string& fn, std::int64_t line, std::size_t most);

// The words of a star-command file being written: each value in double
// quotes with its quotes doubled, so blanks, commas, tabs and quotes read
// back as they were. A line break (or a NUL, which ends a line's text)
// cannot be held, since the readers go line by line: the first such value
// is kept, and the writer refuses the save with refusal().
struct starquoter {
  std::string bad;  // the first value no line can hold
  std::string operator()(std::string_view v);
  // "Unable to save <fn>: "<the value, shortened>" holds a line break, ..."
  std::string refusal(const std::string& fn) const;
};

// A section in memory, for the readers that show no grid. Rows keep only
// the words their line had, so a wide header over many short lines costs no
// more than the file; a cell past its row's words reads empty.
struct stargrid {
  int cols = 0;
  std::vector<std::vector<std::string>> rows;
  int colcount() const { return cols; }
  int rowcount() const { return static_cast<int>(rows.size()); }
  void setcolcount(int n) { cols = std::max(n, 0); }
  void setrowcount(int n) { rows.resize(static_cast<std::size_t>(std::max(n, 0))); }
  void setcell(int c, int r, std::string t) {
    auto& row = rows[static_cast<std::size_t>(r)];
    if (row.size() <= static_cast<std::size_t>(c)) row.resize(static_cast<std::size_t>(c) + 1);
    row[static_cast<std::size_t>(c)] = std::move(t);
  }
  const std::string& cell(int c, int r) const {
    static const std::string none;
    if (c < 0 || r < 0 || r >= rowcount()) return none;
    const auto& row = rows[static_cast<std::size_t>(r)];
    return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : none;
  }
  int datarows() const { return std::max(rowcount() - 1, 0); }
  // The column named name (lower case; the names compared ignoring case), else def.
  int column(const std::string& name, int def) const;
};

// Whether the values a star-command file's counts claim together (the rows
// times the columns of its tables, the cells sized by them) are what the
// file fn can hold: a value takes at least a byte and its separator, and
// 8 per byte with a million besides leave room for cells a line leaves
// empty. Checked before anything is sized by the counts.
bool starclaimfits(const std::string& fn, double claimed);
// "the sections of <fn> name more columns than the file holds values for"
std::string starclaimrefusal(const std::string& fn);

class tstarprocessor {
 public:
  tstarprocessor();   // create
  ~tstarprocessor();  // Destroy: closes the file

  // False when fn cannot be opened. A byte-order mark chooses UTF-8 or
  // UTF-16; otherwise each character is UTF-8 where it can be, else Windows-1252.
  bool open(const std::string& fn);
  bool readnextvalidline();
  bool isstarcommand();
  tstarcommand whichstarcommand() const;
  tstarcommand readnextstarcommand();
  bool seekstarcommand(const std::string& s);
  bool oktoread(const setofstarcommand& readset) const;

  // The section under the current star-command line into sg; false, with
  // sg one empty cell and the section's lines passed over, when its header
  // or one of its data lines holds more than maxcols words (the count in
  // refusedcols), or when a line holds a word longer than maxword (that
  // line's number in longline; the rest of the file is passed over). A
  // data line's words past the header's are counted in droppedlines.
  template <class grid>
  bool readstringgrid(grid& sg) {
    return readgrid(sg, false);
  }
  // The same for the spreadsheet grid: a "*" line of no known kind is data,
  // and a longer line widens the grid.
  template <class grid>
  bool readprofgrid(grid& sg) {
    return readgrid(sg, true);
  }

  starencoding fencoding = starencoding::ansi;
  std::string starline;
  tstarcommand starcom = stnone;
  std::function<void(const std::string&)> memo;  // progress lines, when set
  std::int64_t maxcols = 0;                      // bound on a header's columns, 0 for none
  std::int64_t refusedcols = 0;                  // the columns of the last header refused
  std::size_t maxword = 0;                       // bound on a word's UTF-16 units, 0 for none
  std::int64_t longline = 0;                     // the line of the first word past maxword
  std::int64_t lineno = 0;                       // the file's line last read, from 1
  std::int64_t droppedlines = 0;                 // data lines with words past their header's names
  std::int64_t firstdropped = 0;                 // the first of them

  // The next line of the stream that holds words, split; false at the end.
  bool readheaderwords(std::vector<std::string>& words);
  // The next line of the stream, words or none, by the splitter's rule and
  // as the file has it: only its first keep words are held, each to its
  // first wordbytes bytes (0: whole; a longer word is cut there, on a whole
  // character and with its closing quote), the rest of the line walked over
  // and its words counted. For the readers of other line formats that bound
  // a line by its words. False at the end.
  bool readboundedline(std::string& line, std::size_t keep, std::size_t wordbytes);
  std::size_t linewords() const { return linewords_; }  // the words of the line last read
  bool linecut() const { return cutword_; }             // a word of it was cut
  bool linenul() const { return linenul_; }             // it held a NUL byte
  // The next line of the stream that holds words; false at the end.
  bool readheaderline(std::string& line);
  // The words of line (at most most of them), and their number.
  static std::vector<std::string> splitwords(const std::string& line, std::size_t most = static_cast<std::size_t>(-1));
  static std::size_t countwords(const std::string& line);

 private:
  class source;
  std::unique_ptr<source> stream_;
  // How a line is read: seek keeps star-command lines alone (the lines
  // between are walked over, never held), valid keeps the trimmed lines that
  // are no comment, header the next line with words. Of a line only its
  // first keep words are held (the rest are counted), a kept word of more
  // than wordbytes bytes (0: no bound) stops the line at once, and a
  // star-command line is held to its first 64 KB.
  enum class linemode : std::uint8_t { seek, valid, header };
  struct linerule {
    linemode mode;
    std::size_t keep;
    std::size_t wordbytes;
    bool cut = false;  // a kept word past wordbytes is cut there, not the line stopped
  };
  std::size_t linewords_ = 0;  // the words of the line last read
  bool longword_ = false;      // it held a kept word past wordbytes (the rest unread)
  bool cutword_ = false;       // a kept word of it was cut (a cut rule)
  bool linenul_ = false;       // a header line held a NUL
  bool linevalid_ = false, linestar_ = false;
  bool scanline(const linerule& r, std::string& text);
  bool readline(const linerule& r);  // into starline; false at the end
  bool readheader(std::string& line, std::size_t keep);
  std::size_t wordbound() const;
  linerule seekrule() const { return {linemode::seek, 0, 0, false}; }
  bool wordsfit(const std::vector<std::string>& words);

  template <class grid>
  bool readgrid(grid& sg, bool wide);
};

template <class grid>
bool tstarprocessor::readgrid(grid& sg, bool wide) {
  std::string header;
  // A header wider than maxcols is refused at its maxcols + 1st word: no
  // more of it is held.
  readheader(header, maxcols > 0 ? static_cast<std::size_t>(maxcols) + 1 : std::string::npos);
  auto passover = [&] {
    sg.setrowcount(1);
    sg.setcolcount(1);
    sg.setcell(0, 0, std::string());
  };
  // The section's lines after a refused line are passed over, unheld.
  auto refusewide = [&] {
    refusedcols = static_cast<std::int64_t>(linewords_);
    passover();
    while (readline(seekrule()))
      if (isstarcommand() && (!wide || starcom != stnone)) break;
    return false;
  };
  // The rest of the file is not read: its lines could hold more of the same.
  auto toolong = [&] {
    passover();
    starline.clear();
    starcom = steof;
    return false;
  };
  if (longword_) {
    longline = lineno;
    return toolong();
  }
  if (maxcols > 0 && static_cast<std::int64_t>(linewords_) > maxcols) return refusewide();
  std::vector<std::string> words = splitwords(header);
  header = std::string();
  if (!wordsfit(words)) return toolong();
  sg.setcolcount(static_cast<int>(words.size()));
  sg.setrowcount(101);
  for (std::size_t j = 0; j < words.size(); ++j) sg.setcell(static_cast<int>(j), 0, std::move(words[j]));
  // Words beyond the grid's width are never held: only counted.
  const linerule rows{linemode::valid,
                      wide ? std::string::npos : std::max<std::size_t>(static_cast<std::size_t>(sg.colcount()), 1),
                      wordbound(), false};
  int i = 0;
  while (readline(rows)) {
    if (longword_) {
      longline = lineno;
      return toolong();
    }
    bool star = isstarcommand();
    if (star && (!wide || starcom != stnone)) break;
    // A line wider than any header may be is no row of a section.
    if (!wide && maxcols > 0 && static_cast<std::int64_t>(linewords_) > maxcols) return refusewide();
    if (!wide && linewords_ > static_cast<std::size_t>(sg.colcount()) && droppedlines++ == 0) firstdropped = lineno;
    ++i;
    if (i >= sg.rowcount()) sg.setrowcount(i + 100);
    words = wide ? splitwords(starline) : splitwords(starline, static_cast<std::size_t>(sg.colcount()));
    if (!wordsfit(words)) return toolong();
    if (wide && static_cast<int>(words.size()) > sg.colcount()) sg.setcolcount(static_cast<int>(words.size()));
    int n = std::min(static_cast<int>(words.size()), sg.colcount());
    for (int j = 0; j < n; ++j) sg.setcell(j, i, std::move(words[static_cast<std::size_t>(j)]));
  }
  sg.setrowcount(i + 1);
  return true;
}

// The wanted sections of file fn into the four grids; flags[k] tells whether
// a section of kind k was read. Reading stops at a star command of no known
// kind when readset asks for it (stnone or stall). With widths, a section
// wider than its bound is skipped (its flag false) and its width kept there.
template <class grid>
void readstarfile(const std::string& fn, grid& nodedata, grid& nodeproperties, grid& tiedata, grid& tieproperties,
                  std::array<bool, starcommandcount>& flags, const setofstarcommand& readset,
                  const std::function<void(const std::string&)>& memo = {}, starwidths* widths = nullptr) {
  tstarprocessor sp;
  sp.memo = memo;
  flags.fill(false);
  for (grid* g : {&nodedata, &nodeproperties, &tiedata, &tieproperties}) {
    g->setrowcount(1);
    g->setcolcount(1);
    g->setcell(0, 0, std::string());
  }
  if (!sp.open(fn)) return;
  sp.readnextstarcommand();
  if (sp.memo) sp.memo("Reading file " + fn);
  while (sp.starcom != steof) {
    if (sp.memo) sp.memo("Processing " + sp.starline);
    if (!sp.oktoread(readset)) {
      sp.readnextstarcommand();
      continue;
    }
    grid* target = nullptr;
    switch (sp.starcom) {
      case stnone:
        if (sp.memo) sp.memo("Unrecognized command: " + sp.starline);
        return;
      case stnodedata:
        target = &nodedata;
        break;
      case stnodeproperties:
        target = &nodeproperties;
        break;
      case sttiedata:
        target = &tiedata;
        break;
      case sttieproperties:
        target = &tieproperties;
        break;
      default:
        break;
    }
    if (!target) {
      sp.readnextstarcommand();
      continue;
    }
    const tstarcommand kind = sp.starcom;
    flags[kind] = true;
    sp.maxcols = widths ? widths->most[kind] : 0;
    sp.maxword = widths ? widths->maxword : 0;
    if (!sp.readstringgrid(*target)) {
      flags[kind] = false;
      if (widths && sp.longline > 0) widths->longline = sp.longline;
      else if (widths) widths->refused[kind] = sp.refusedcols;
    }
  }
  if (widths) {
    widths->droppedlines = sp.droppedlines;
    widths->firstdropped = sp.firstdropped;
  }
}

}  // namespace vt
