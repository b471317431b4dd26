#pragma once
// Star-command files: sections introduced by a line beginning with "*", each
// a header line of column names and one line of words per row. The reader
// fills any grid that offers colcount, rowcount, setcolcount, setrowcount
// and setcell(col, row, text): the forms' string grid, the case tables, the
// spreadsheet grid, or a plain table in memory.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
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

  // The section under the current star-command line into sg.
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

  // The next line of the stream that holds words, split; false at the end.
  bool readheaderwords(std::vector<std::string>& words);
  static std::vector<std::string> splitwords(const std::string& line);

 private:
  class source;
  std::unique_ptr<source> stream_;
  bool nextline(std::string& line);

  template <class grid>
  bool readgrid(grid& sg, bool wide);
};

template <class grid>
bool tstarprocessor::readgrid(grid& sg, bool wide) {
  statuscode = 0;
  std::vector<std::string> words;
  readheaderwords(words);
  sg.setcolcount(static_cast<int>(words.size()));
  sg.setrowcount(101);
  for (std::size_t j = 0; j < words.size(); ++j) sg.setcell(static_cast<int>(j), 0, words[j]);
  int i = 0;
  while (readnextvalidline()) {
    bool star = isstarcommand();
    if (star && (!wide || starcom != stnone)) break;
    ++i;
    if (i >= sg.rowcount()) sg.setrowcount(i + 100);
    words = splitwords(starline);
    if (wide && static_cast<int>(words.size()) > sg.colcount()) sg.setcolcount(static_cast<int>(words.size()));
    int n = std::min(static_cast<int>(words.size()), sg.colcount());
    for (int j = 0; j < n; ++j) sg.setcell(j, i, words[static_cast<std::size_t>(j)]);
  }
  sg.setrowcount(i + 1);
  return true;
}

// The wanted sections of file fn into the four grids; flags[k] tells whether
// a section of kind k was read. Reading stops at a star command of no known
// kind when readset asks for it (stnone or stall).
template <class grid>
void readstarfile(const std::string& fn, grid& nodedata, grid& nodeproperties, grid& tiedata, grid& tieproperties,
                  std::array<bool, starcommandcount>& flags, const setofstarcommand& readset,
                  const std::function<void(const std::string&)>& memo = {}) {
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
    flags[sp.starcom] = true;
    sp.readstringgrid(*target);
  }
}

}  // namespace vt
