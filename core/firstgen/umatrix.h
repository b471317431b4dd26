#pragma once
// The first-generation matrix: nr rows by nc columns of one storage type,
// with row and column labels, comment lines, row and column selection lists
// and the dataset file pair it came from or goes to. The base holds no cells;
// the typed kinds (core/firstgen/usmatrix.h and its siblings) hold them in one
// std::vector, row after row with a stride of allocnc, so a cell is a plain
// indexed load and a row is one block for the file readers and writers.
// Mostly the older commands are written against this generation, the newer
// ones against core/matrices (ARCHITECTURE.md, "File name prefixes").
//
// Positions are 1-based and counted in 32 bits. Cell operations do not check
// their positions; callers keep to 1..nr and 1..nc. The whole-matrix
// operations check the selection and order lists they are given: an entry
// outside the matrix sets statuscode 1 and changes nothing.
//
// Datasets. The files are those of the second generation (core/datasets/utdsformat.h):
// a dataset saved here loads through tsmatds with the same values, labels,
// title and levels, and the reverse. Saves never destroy the input: the
// header and the data are written to temporary files beside their targets
// and renamed into place when both are complete (save does it at its end;
// the level-by-level form at closeoutfile, or at savehdr when the data were
// completed first). Values whose header never follows are dropped (at
// destruction, or when another save begins), so a run that fails between its
// levels and its header leaves the old dataset whole. A dimension over 32767 is refused
// before anything is written with "ERROR: Cannot save dataset <name>:
// <reason>."; a corrupt or short file fails its load with "ERROR: Cannot read
// dataset <name>: <reason>." and leaves the matrix as it was. Both set
// statuscode to 1.
//
// Text output: display writes lines to anything with writeline(text) (the
// text files of textio/utextfile.h, the logs of textio/ulogfile.h) or to a
// line sink; readcell reads from a text file of textio/utextfile.h. Those are
// templates so that this library does not link the text library.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/uvector.h"
#include "platform/system/codepage.h"

namespace vt {

class textfile;    // textio/utextfile.h
class tsavefiles;  // core/datasets/usavefiles.h

// One line of text output, without its line end.
using linesink = std::function<void(std::string_view)>;

class matrix {
 public:
  // Fields, in declared order.
  std::string title;
  datatype dt = nodt;
  std::int32_t nr = 0, nc = 0;
  std::int32_t allocnr = 0, allocnc = 0;
  lvector rdvn, cdvn;  // row and column labels
  lvector comment;     // lines printed under the table
  // display: each cell in at least three significant digits
  // (significantstr), for a table of values that follow the data's unit.
  bool significant = false;
  dslvector rdsl, cdsl;
  datafile df;
  std::int32_t bufsize = 0;
  byte startvalue = 0;

  matrix();
  virtual ~matrix();  // done: completes a pending save
  matrix(const matrix&) = delete;
  matrix& operator=(const matrix&) = delete;

  // A new empty matrix of this object's kind.
  virtual std::unique_ptr<matrix> create() const { return std::make_unique<matrix>(); }

  // ---- virtual operations, in slot order ---------------------------------
  // Status results are the shared statuscode, 0 on success.

  // r rows of c zero-filled cells (the old values go); the base holds none.
  // Clears statuscode first; 1 when the cells cannot be had.
  virtual smallint alloc(std::int32_t r, std::int32_t c);
  virtual smallint allocsize(std::int32_t r, std::int32_t c);
  virtual smallint checkbinsym(bool& binary, bool& symmetric, bool diagok);
  virtual smallint checksymmetry(bool& sym);  // 1 when not square
  virtual smallint copyval(const matrix& x);
  virtual void* cptr(std::int32_t i, std::int32_t j) const { return nullptr; }
  virtual extended fget(std::int32_t i, std::int32_t j) const { return 0; }
  virtual bool hasval() const { return allocnr > 0 || allocnc > 0; }
  virtual std::int32_t iget(std::int32_t i, std::int32_t j) const { return 0; }
  virtual bool isna(std::int32_t i, std::int32_t j) const { return fget(i, j) >= missingthreshold; }
  // The values of one level from f's position, converted from f.dt.
  virtual smallint loadfile(ufile& f);
  virtual smallint loadhdr(const std::string& name);
  virtual void* mptr() const { return nullptr; }
  virtual smallint reallocsize(std::int32_t r, std::int32_t c);
  // Column j := former column o[j]; o is read through iget.
  virtual smallint reordercols(const vector& o);
  virtual smallint reorderrows(const vector& o);
  virtual void* rptr(std::int32_t i) const { return nullptr; }
  virtual smallint savefile(ufile& f);
  virtual smallint savehdr(const std::string& name);
  // method 1 larger, 2 smaller, 3 mean of each mirrored pair; sym the share
  // of agreeing pairs (1E38 when none had both values).
  virtual smallint symmetrize(float& sym, smallint method);
  // Off the diagonal (on it too when diagok) a positive value becomes 1 and a
  // negative one 0; missing cells stay. bin: no cell had to change.
  virtual void binarize(bool& bin, bool diagok);
  virtual void copycell(std::int32_t i, std::int32_t j, std::int32_t fromi, std::int32_t fromj);
  virtual void dealloc();
  virtual void faddto(std::int32_t i, std::int32_t j, extended x) { fput(i, j, fget(i, j) + x); }
  virtual void faddtona(std::int32_t i, std::int32_t j, extended x);
  virtual void fput(std::int32_t i, std::int32_t j, extended x) {}
  virtual void getmaxminwhole(extended& max, extended& min, bool& whole);
  virtual void iaddto(std::int32_t i, std::int32_t j, std::int32_t k);
  virtual void iput(std::int32_t i, std::int32_t j, std::int32_t k) {}
  virtual void loadrow(ufile& f, std::int32_t i) {}
  virtual void nafill();  // base: zeros (kinds without a missing value)
  virtual void put(std::int32_t i, std::int32_t j, const void* p) {}
  virtual void recodena(std::int32_t i, std::int32_t j, extended y);
  virtual void saverow(ufile& f, std::int32_t i) {}
  // The columns of cdsl in its order; nothing when cdsl has no block.
  virtual void saverowdsl(ufile& f, std::int32_t i);
  virtual void zerofill();

  // ---- sizes and definitions ---------------------------------------------

  void setmaxbuffer() { bufsize = 2147450879; }
  // nr, nc and the counts of the label and selection vectors; no allocation.
  void setsize(std::int32_t r, std::int32_t c);
  bool inrange(std::int32_t i, std::int32_t j) const { return i >= 1 && i <= nr && j >= 1 && j <= nc; }
  bool square() const { return nr == nc; }
  std::int32_t n() const { return nc; }  // the nodes of a network matrix
  // dim 0 both, 1 the column labels, 2 the row labels.
  smallint alloclabels(std::int32_t dim);
  smallint copydef(const matrix& x);
  // The definition of x's selected part (x's empty selections count all).
  smallint copydefdsl(matrix& x);
  smallint copydsl(matrix& x) { return copydefdsl(x); }
  smallint copyvaldsl(matrix& x);
  smallint copy(const matrix& x);
  smallint copyd(matrix& x);

  // ---- datasets ------------------------------------------------------------

  // The next level of name's data file (it stays open between calls).
  smallint loaddata(const std::string& name);
  // The values as the next level of name's data file (opened when needed).
  smallint savedata(const std::string& name);
  // As savedata, the level's values written by writeall (every row, in
  // order) instead of from the cells held: "" when it wrote them, else why
  // not (the save then fails with that reason).
  smallint savedatawith(const std::string& name, const std::function<std::string(ufile&)>& writeall);
  smallint load(const std::string& name);
  smallint save(const std::string& name);
  smallint openinfile(const std::string& name);
  smallint openoutfile(const std::string& name);
  void closeinfile();
  // Closes the data being written and completes the save (or, after a
  // failure, drops it: statuscode 1).
  smallint closeoutfile();

  // ---- whole-matrix operations -------------------------------------------

  // The first column after alter whose cell in row ego is above 0; 0 when none.
  std::int32_t nextalter(std::int32_t ego, std::int32_t& alter) const;
  void findlargest(std::int32_t& imax, std::int32_t& jmax, bool diagok) const;
  smallint checkbinary(bool& binary, bool diagok) const;
  // The selected rows and columns in place, in ascending order; selections cleared.
  smallint submatrix();
  smallint transposesquare();
  // Orders rdsl by the values of column c; the cells stay where they are.
  smallint sortrows(std::int32_t c, char direction);

  // ---- text ------------------------------------------------------------------

  // The labelled table (see the comment of displayto in umatrix.cpp). Width
  // and decimals below 0 take the "ColumnWidth" and "Decimals" settings.
  // A sink of whole lines (lines, each line ending in lineend) takes the
  // rows of a long table a block of lines at a time.
  void displayto(const linesink& out, std::int32_t pagewidth, std::int32_t width, std::int32_t decimals,
                 const linesink& lines = {}, std::string_view lineend = {});
  template <class textout>
  requires requires(textout& f, std::string_view s) { f.writeline(s); }
  void display(textout& f, std::int32_t pagewidth, std::int32_t width, std::int32_t decimals) {
    if constexpr (requires(textout & t, std::string_view s) {
                    t.write(s);
                    textout::lineend();
                  })
      displayto([&f](std::string_view s) { f.writeline(s); }, pagewidth, width, decimals,
                [&f](std::string_view s) { f.write(s); }, textout::lineend());
    else displayto([&f](std::string_view s) { f.writeline(s); }, pagewidth, width, decimals);
  }
  // Creates the named text file (textio/utextfile.h must be included).
  template <class textout = textfile>
  smallint displaytofile(const std::string& name, std::int32_t pagewidth, std::int32_t width, std::int32_t decimals) {
    textout f;
    if (opentextfile(f, name, 'W', true) != 0) return static_cast<smallint>(statuscode);
    try {
      display(f, pagewidth, width, decimals);
    } catch (const einouterror& e) {
      closetextfile(f);
      statuscode = 1;
      showerror(e.what());
      return 1;
    }
    closetextfile(f);
    return 0;
  }
  void tbl();  // to standard output, page width 10000, automatic width and decimals

  // One real from the text file into cell (i, j): 0; when none can be read,
  // the cell gets 1E38 (single kind) or 0 and the result is 1.
  template <class textin>
  smallint readcell(textin& f, std::int32_t i, std::int32_t j) {
    std::string w;
    try {
      char32_t c;
      while (f.peekchar(c) && c <= U' ') f.readchar(c);
      while (f.peekchar(c) && c > U' ') {
        f.readchar(c);
        sys::appendutf8(w, c);
      }
    } catch (const einouterror&) {
      w.clear();
    }
    extended x = 0;
    if (w.empty() || strtoextended(w, x, false, 0) != 0) {
      fput(i, j, dt == singledt ? missingvalue : 0);
      return 1;
    }
    fput(i, j, x);
    return 0;
  }

 protected:
  // The header of name as loadhdr reads it, then readrow(f, i) for each row
  // i = 1..nr in order, with the data file at the row's start; the cells are
  // dropped first and none allocated. A failure reports as load's.
  smallint streamrows(const std::string& name, const std::function<void(ufile&, std::int32_t)>& readrow);
  // As loaddata for the next level of name's data file (opened when it is
  // not open), but readrow(f, i) for each row in turn instead of reading
  // into the cells, which are neither allocated nor changed. A failure
  // reports as loaddata's.
  smallint streamlevel(const std::string& name, const std::function<void(ufile&, std::int32_t)>& readrow);
  // As streamrows, for a reader of the non-zero cells that converts them to
  // m: when the file converts cell by cell to m (ufile::cellwise) and reads
  // at offsets, the rows' stored bytes are read in large blocks and their
  // non-zero cells found there, and storedrow(f, i, raw,
  // cols, count) gets each row in order (raw its stored
  // cells, cols the ascending columns of those not all zero bytes);
  // otherwise readrow(f, i) reads each row as streamrows does.
  smallint streamnonzerorows(const std::string& name, datatype m,
                             const std::function<void(ufile&, std::int32_t)>& readrow,
                             const std::function<void(ufile&, std::int32_t, const unsigned char*, const std::int32_t*,
                                                      std::int32_t)>& storedrow);

  // The kinds' storage hooks, used by the generic operations.
  // A new r x c block of zeros holding the values of the common area.
  virtual bool resizecells(std::int32_t r, std::int32_t c, bool keep);
  virtual void swapcells(matrix& other);  // the cell storage of two matrices of one kind
  // The datatype of the values in memory for the file layer (ufile).
  virtual datatype memdt() const { return dt; }

  smallint allocfailed();
  // Exchanges row and column labels and selection lists (the transposes).
  void swaplabelsandselections();
  // The count a selection list stands for: its own with a block, else all.
  static std::int32_t selcount(const dslvector& l, std::int32_t all) { return l.hasval() ? l.n : all; }
  // Every listed entry lies in 1..all and the block holds the count.
  static bool selectionfits(const dslvector& l, std::int32_t all);

 private:
  std::unique_ptr<tsavefiles> files_;  // the save in progress
  std::string outname_;                // dataset being written
  std::string datadone_;               // dataset whose data the last closeoutfile completed
  std::string inname_;                 // dataset being read
  std::string pairof_;                 // dataset whose header loadhdr read last

  tsavefiles& files();
  // Drops a completed stream of values whose header never followed.
  void dropdataonly();
  smallint savefail(const std::string& name, const std::string& why);
  smallint readfail(const std::string& name, const std::string& why);
  // readrow(f, i) for the nr rows of one level from f's position.
  smallint readrows(ufile& f, const std::function<void(ufile&, std::int32_t)>& readrow);
  // Takes over the header, labels, levels and cells that m has just loaded.
  void adopt(matrix& m);
  std::string readname(const ufile& f) const;
};

}  // namespace vt
