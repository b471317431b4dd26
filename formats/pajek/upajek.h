#pragma once
// Reading Pajek network files (".net"): the vertices with their labels and
// coordinates, and the arc, edge and matrix sections (pairs, lists, rows), into one
// network matrix (several relations merge, later values winning). Shared by
// the workbench's import and the drawing program; no forms.
//
// A "*Vertices n m" line makes the file 2-mode: vertices 1..m are the rows,
// m+1..n the columns.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/packedrows.h"
#include "textio/uquickparser.h"

namespace vt {

// The largest network a Pajek file may make, in cells: a vertex count
// beyond it fails the read with a message instead of exhausting memory.
extern std::uint64_t pajekmaxcells;
// The most words a line may hold: a list line of a vertex tied to a million
// others, a matrix row of a million columns, far more than a network matrix
// holds. A longer line refuses the file, naming it.
extern std::size_t pajekmaxlinewords;
// What a word of a line keeps, in bytes: more than the 255 characters a
// vertex label keeps; the rest of a longer word is walked over, and the
// label is cut with its note.
constexpr std::size_t pajekwordbytes = 4 * 255 + 16;

// The lines of a file, packed (sys::packedrows): a line of a long tie list
// costs its bytes and about 9 more, not a string of its own.
class pajeklines {
 public:
  std::size_t size() const { return static_cast<std::size_t>(rows_.size()); }
  bool empty() const { return rows_.size() == 0; }
  std::string operator[](std::size_t k) const { return std::string(rows_.get(static_cast<int>(k))); }
  void push_back(std::string_view line) { rows_.push(line); }
  void clear() { rows_.clear(); }

  class iterator {
   public:
    iterator(const pajeklines* l, std::size_t k) : l_(l), k_(k) {}
    std::string operator*() const { return (*l_)[k_]; }
    iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return k_ != o.k_; }

   private:
    const pajeklines* l_;
    std::size_t k_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  sys::packedrows rows_;
};

struct pajekreader {
  pajeklines lines;    // trimmed
  std::size_t at = 0;  // the current line
  Tquickparser words;
  std::int32_t n = 0, rows = 0, cols = 0;
  bool twomode = false;
  bool hascoords = false;
  bool hasvertices = false;
  smatrix* net = nullptr;
  smatrix* crd = nullptr;
  std::vector<std::string> notes;  // lines for the log: sections skipped
  std::int64_t dropped = 0;        // ties naming vertices that do not exist
  std::string firstdropped;        // where the first of them stood
  std::int64_t refused = 0;        // vertex lines naming no vertex 1..n
  std::string firstrefused;
  std::vector<bool> labelled;  // by vertex number: its line gave a label (an empty one too)
  std::int64_t cut = 0;        // vertex labels longer than a label keeps, cut
  std::string firstcut;
  // Set: every tie goes here as the file gives it (vertex numbers 1..n, both
  // directions of an edge, 2-mode files too) and no network matrix is made,
  // so a reader keeping ties as links costs what the file holds.
  std::function<void(std::int32_t, std::int32_t, float)> ontie;
};

// Each starts on its section line and leaves at on the next line beginning
// with "*", or past the end. readpajekvertices returns false when the read
// fails (no vertex count, one no network can hold, or no memory), each but
// the last with an error naming the line. Ties the network has no cells for
// are dropped and counted.
bool readpajekvertices(pajekreader& r);
void readpajekpairs(pajekreader& r, bool edges);
void readpajeklist(pajekreader& r, bool edges);
void readpajeklist2mode(pajekreader& r, bool edges);
// A matrix section: one line per row (of rows x cols, as the vertices line
// makes them), the values of its columns in turn; a word that is no number
// gives the missing value, as it does in a pair section (whose line without
// a value is a tie of 1). A body with fewer values, or more rows, is read as far as it
// goes and said in a note.
void readpajekmatrix(pajekreader& r);

// The trimmed lines of fn, which end in LF, CR LF or CR; false, with "Can't
// seem to open " + fn, when it cannot be read, with "Error: Line <k> of
// the Pajek file <fn> holds a NUL byte: ..." when it is no plain text, and
// with "Error: Line <k> of the Pajek file <fn> holds <n> words, ..." when a
// line holds more than pajekmaxlinewords. The file is read a block at a
// time, never held whole; a word keeps its first pajekwordbytes bytes. Text
// that is not UTF-8 is read as Windows-1252, and a byte-order mark of
// UTF-16 is honoured.
bool readpajeklines(const std::string& fn, std::vector<std::string>& lines);
bool readpajeklines(const std::string& fn, pajeklines& lines);
// Every section of r.lines from r.at on; lines outside the known sections
// are passed over. False when a vertices section fails. The notes then tell
// of the ties dropped and the vertex lines refused.
bool readpajeksections(pajekreader& r);

// Reads fn into net and crd (n x 3, the vertex labels as row labels);
// hascoords tells whether any coordinate was read. A file that cannot be read
// gives the error "Can't seem to open " + fn, one without a vertices
// section "Error reading data: <fn> has no vertices section.". Returns true on success;
// notes (when given) receives what was skipped, and how many
// ties were dropped for naming vertices that do not exist, with the first.
bool readpajek(const std::string& fn, smatrix& net, smatrix& crd, bool& hascoords,
               std::vector<std::string>* notes = nullptr);

// Lines of a written network file, shared by the writers: a vertex ("     k"
// and its label in double quotes, a quote inside doubled, then each coordinate in 9 characters with
// 4 decimals, nonzerorealstr) and an arc (the two numbers in 7 characters each, a blank and
// the value text).
std::string pajekvertexline(std::int64_t k, const std::string& label, const std::vector<double>& coords);
std::string pajekarcline(std::int64_t from, std::int64_t to, const std::string& value);

// Pajek's code for an unknown value in a partition or vector file: what a
// writer puts for a missing value, and what a reader takes as one.
constexpr extended pajekmissingcode = 9999998;
// "2 missing values of <what> were written to <file> as 9999998, Pajek's
// code for an unknown value."
std::string pajekmissingwritten(const std::string& what, std::int64_t count, const std::string& file);

}  // namespace vt
