#pragma once
// The base of every second-generation matrix. It owns what all kinds share
// (sizes, labels, selection lists, comments, display flags) and declares the
// virtual cell interface that each kind implements over its own storage; the
// whole-matrix operations are written once on that interface.
// Many older commands still use the first generation (core/firstgen).
//
// Indices are 1-based: rows 1..nr, columns 1..nc, levels 1..nm. Counts and
// indices are 32-bit signed; ncells is 64-bit.
//
// Speed: the virtual families (fget/fput, iget/iput, vget/vput) are the slow,
// generic path. Kernels that loop over cells use a kind's typed row pointers
// and direct accessors, which are plain indexed loads. The cell operations do
// not check indices; callers keep them within the allocated sizes.
//
// A kind that overrides one form of an overloaded virtual (vget, vput,
// vaddtona) adds `using tmat::vget;` (etc.) so the other form stays visible.
//
// Text output goes to a std::ostream with "\n" line ends; the report's text
// file layer wraps it.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "core/vectors/uvariant.h"
#include "foundation/utunivariate.h"

namespace vt {

class ufile;

// Kind tag; only the matrix stack sets its own value.
enum matrixtype { mt_unknown, mt_tdmat, mt_timat, mt_tsmat, mt_tsmat3 };

// Comparison codes of recode, istie and dichotomize.
enum : std::int32_t {
  cmp_greater = 0,       // x > cut
  cmp_greaterequal = 1,  // x >= cut
  cmp_nearlyequal = 2,   // |x - cut| < 0.0003
  cmp_lessequal = 3,     // x <= cut
  cmp_less = 4,          // x < cut
  cmp_notequal = 5       // recode: x != cut exactly; istie: |x - cut| >= 0.0003
};
// Whether x passes the comparison op with cut: cmp_notequal is exact when
// exactnotequal (recode), by the tolerance of cmp_nearlyequal otherwise
// (istie). An unknown code passes nothing.
bool comparecut(std::int32_t op, extended x, extended cut, bool exactnotequal);

// The comment lines of a dataset. As one text (the form a header stores) the
// lines are joined by the delimiter, a vertical bar.
struct tcommentlist {
  std::vector<std::string> lines;
  char delimiter = '|';

  std::int32_t count() const { return static_cast<std::int32_t>(lines.size()); }
  bool empty() const { return lines.empty(); }
  void clear() { lines.clear(); }
  void add(const std::string& s) { lines.push_back(s); }
  std::string delimitedtext() const;
  // Splits at every delimiter; the empty text gives no lines.
  void setdelimitedtext(const std::string& s);
};

class tmat {
 public:
  // Fields, in declared order.
  std::string title;
  datatype dt = nodt;  // the kind's cell type; nodt in the base
  matrixtype mt = mt_unknown;
  std::int32_t nr = 0;
  std::int32_t nc = 0;
  std::int32_t nm = 1;
  std::int32_t nd = 2;
  std::int32_t allocnr = 0;
  std::int32_t allocnc = 0;
  std::int32_t allocnm = 0;
  std::int32_t nways = 3;
  std::int32_t nmodes = 3;
  tstrvec rdvn;       // row labels, vector name "row"
  tstrvec cdvn;       // column labels, vector name "column"
  tstrvec mdvn;       // level labels, vector name "relation"
  tstrvec colformat;  // per-column format texts of storecol and replacecol
  tdsl rdsl;          // selected rows in selection order
  tdsl cdsl;
  tdsl mdsl;
  void* vptr = nullptr;         // the kind's cell storage after each allocation
  tvariant vmissing;            // a cell at or above it is missing; 3.4E38 in the base
  std::int32_t currentmat = 0;  // level on which a stack's two-index operations act
  tcommentlist comments;
  byte simdissim = 0;
  bool binary = false;
  bool writerownumbers = true;
  bool writecolnumbers = true;
  bool writedimensions = true;
  // displayasmatrix: each cell in at least three significant digits
  // (significantstr), for values that follow the data's unit.
  bool writesignificant = false;

  tmat();
  virtual ~tmat() = default;
  // Matrices are handled by reference; copies go through copy/copyval.
  tmat(const tmat&) = delete;
  tmat& operator=(const tmat&) = delete;

  // ---- virtual operations, in slot order ---------------------------------

  // A new empty matrix of this object's kind (the virtual constructor).
  virtual std::unique_ptr<tmat> create() const;
  // Appends a row labelled label with value in column j; returns the new nr.
  virtual std::int32_t addkeypair(const std::string& label, const tvariant& value, std::int32_t j);
  virtual bool adjacent(std::int32_t i, std::int32_t j) const;  // iget > 0
  // Sizes the storage to xnr x xnc (x xnm); see the kinds for what zero does.
  // Clears statuscode first; true when it is still 0. On failure the kind
  // frees its storage, sets allocnr/allocnc/allocnm to 0 and statuscode to 1.
  // The base shows "wtf??" and returns false.
  virtual bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero);
  virtual bool copy(const tmat& source);
  virtual bool copydef(const tmat& source);
  // Fills the source's empty selection lists with 1..n.
  virtual bool copydefdsl(tmat& source);
  virtual bool copydeftransposed(const tmat& source);
  virtual bool copydsl(tmat& source);
  virtual bool copyval(const tmat& source);
  virtual bool copyvaldsl(tmat& source);
  virtual bool copyvaltransposed(const tmat& source);
  virtual bool equal(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const;
  virtual bool extractcolumn(tvec& v, std::int32_t j) const;
  virtual bool extractrow(tvec& v, std::int32_t i) const;
  virtual extended fget(std::int32_t i, std::int32_t j) const;  // base: 0
  virtual bool hasval() const;
  virtual std::int32_t iget(std::int32_t i, std::int32_t j) const;  // base: 0
  virtual bool isna(std::int32_t i, std::int32_t j) const;
  virtual bool IsSymmetric() const;
  virtual bool istie(std::int32_t i, std::int32_t j, std::int32_t op, extended cut) const;
  virtual bool isvalid(std::int32_t i, std::int32_t j) const;
  // Moves currentmat (left at nm).
  virtual bool IsValued(bool diagok);
  // Reads the data body from f (its dt is the stored datatype).
  virtual bool loadmat(ufile& f);
  // The address of the cell storage; null while the kind holds none.
  virtual void* mptr() const;
  virtual bool product(const tmat& a, const tmat& b, bool diagok);
  virtual bool realloc(std::int32_t xnr, std::int32_t xnc, bool setsize);
  virtual bool reordercols(const tivec& o);
  virtual bool reorderrows(const tivec& o);
  virtual std::int32_t replacecol(std::int32_t j, const tvec& data, const std::string& name, const std::string& format);
  virtual bool resizerowsto(std::int32_t newnc, bool changenc);  // base: false
  // The address of cell (i, 1), writable; null in the base or without storage.
  virtual void* rptr(std::int32_t i) const;
  virtual bool sameas(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const;
  // The base shows "stupid error" and returns false.
  virtual bool savemat(ufile& f);
  virtual bool savematdsl(ufile& f);
  virtual std::string sget(std::int32_t i, std::int32_t j) const;
  virtual bool transpose();
  virtual bool transposesquarematrix();
  virtual tvariant vget(std::int32_t i, std::int32_t j) const;  // base: empty
  virtual tvariant vget(std::int32_t k, std::int32_t i, std::int32_t j) const;
  virtual void addtie(std::int32_t i, std::int32_t j);  // base: iput 1 into (i, j) and (j, i)
  virtual void appendrows(const tmat& x);
  virtual void clear();
  virtual void copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj);
  virtual void copycol2vec(tvec& v, std::int32_t j) const;
  virtual void copyrow2vec(tvec& v, std::int32_t i) const;
  virtual void copyvec2col(const tvec& v, std::int32_t j);
  virtual void copyvec2row(const tvec& v, std::int32_t i);
  // The base shows "Something's wrong. This should not be happening. Seriously."
  virtual void deallocate();
  virtual void destroyconstituents();
  virtual void faddto(std::int32_t i, std::int32_t j, extended x);
  virtual void faddtona(std::int32_t i, std::int32_t j, extended x);
  virtual void fill(bool diagok, extended x);
  virtual void fput(std::int32_t i, std::int32_t j, extended x);  // base: nothing
  virtual void getmarginals(tdvec& r, tdvec& c, bool diagok) const;
  virtual void iaddto(std::int32_t i, std::int32_t j, std::int32_t x);
  virtual void iput(std::int32_t i, std::int32_t j, std::int32_t x);  // base: nothing
  virtual void meancenter(bool diagok);
  virtual void nafill(bool diagok);
  virtual void recode(std::int32_t op, bool diagok, extended cut, extended newval);
  virtual void reversecols();
  // The sorts do nothing in the base; every sort is ascending.
  virtual void sortcolsbylabel(char direction);
  virtual void sortrowsbyattribute(const tvec& v, char direction);
  virtual void sortrowsbycol(std::int32_t j, char direction);
  virtual void sortrowsbylabel(char direction);
  virtual void standardize(bool diagok);
  virtual void submatrix();
  virtual void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2);
  virtual void swapcols(std::int32_t j1, std::int32_t j2);
  virtual void swaprows(std::int32_t i1, std::int32_t i2);  // base shows "must override"
  virtual void vaddtona(std::int32_t i, std::int32_t j, const tvariant& x);
  virtual void vaddtona(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x);
  virtual void vput(std::int32_t i, std::int32_t j, const tvariant& x);  // base: nothing
  virtual void vput(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x);
  virtual void zerofill(bool diagok);

  // ---- allocation and sizes ----------------------------------------------

  bool alloc(std::int32_t xnr, std::int32_t xnc, bool setsize);      // nm levels, zero
  bool alloc(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm);  // sizes unchanged
  bool alloc(std::int32_t xnr, std::int32_t xnc, bool setsize, std::int32_t xnm);
  bool alloc(std::int32_t xnr, std::int32_t xnc);        // sizes unchanged
  bool alloc(std::int32_t n);                            // n x n, sizes unchanged
  bool reallocsize(std::int32_t xnr, std::int32_t xnc);  // values kept, sizes set
  // Sizes set, zero asked; xnc < 0 means a square xnr x xnr matrix.
  bool allocsize(std::int32_t xnr, std::int32_t xnc = -1);
  bool allocsize(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm);
  void dealloc() { deallocate(); }
  // Sizes the label vectors to the sizes: dim 0 all, 1 columns, 2 rows, 3 levels.
  bool alloclabels(std::int32_t dim);
  // nr, nc and the counts of the row and column labels and lists; no storage.
  void setsize(std::int32_t xnr, std::int32_t xnc);
  void setn(std::int32_t n) { nr = nc = n; }
  std::int32_t calcn() const { return nr < nc ? nr : nc; }
  std::int64_t ncells() const {
    return static_cast<std::int64_t>(nr) * static_cast<std::int64_t>(nc) * static_cast<std::int64_t>(nm);
  }
  bool inrange(std::int32_t i, std::int32_t j) const { return i >= 1 && i <= nr && j >= 1 && j <= nc; }
  // iput that grows the storage (values kept); i <= 0 or j <= 0 is ignored.
  void safeiput(std::int32_t i, std::int32_t j, std::int32_t x);

  // ---- cells, labels, shape tests ----------------------------------------

  bool nonzero(std::int32_t i, std::int32_t j) const;  // notnearlyequal(fget, 0)
  std::string getrowlabel(std::int32_t i) const { return rdvn.lget(i); }
  std::string getcollabel(std::int32_t j) const { return cdvn.lget(j); }
  std::string getmatlabel(std::int32_t k) const { return mdvn.lget(k); }
  // The three label vectors of m; the level-label count becomes this nm.
  void copylabels(const tmat& m);
  bool IsSquare() const { return nr == nc; }
  bool Is1mode() const;
  bool isintegervalued(bool diagok) const;
  // Free the owned parts (not the object, which its owner releases).
  void Destroy() { destroyconstituents(); }
  void done() { destroyconstituents(); }

  // ---- whole-matrix operations -------------------------------------------

  // diags: 0 diagonal 0, 1 missing, 2 thenval, 3 elseval, 4 like any cell.
  // A missing cell is compared as a number (1E38 exceeds any cutoff) unless
  // missingfails, when it never passes and takes elseval.
  void dichotomize(std::int32_t op, std::int32_t diags, extended cutoff, extended thenval, extended elseval,
                   bool missingfails = false);
  // 1 larger, 2 smaller, 3 mean of each mirrored pair; a missing member takes the other's value.
  void symmetrize(std::int32_t method);

  // data may be null (no values). Returns the column number.
  std::int32_t storecol(std::int32_t j, const tvec* data, const std::string& name, const std::string& format);
  std::int32_t storevariable(const std::string& name, const tvec* data, const std::string& format);
  std::int32_t appendcol(const std::string& name, const tvec* data, const std::string& format);
  std::int32_t insertcol(std::int32_t k, const std::string& name, const std::string& format, const tvec* data);

  tvariant getrowsum(std::int32_t i, bool diagok) const;
  tstatsrec getstats(bool diagok) const;
  tstatsrec getrowstats(std::int32_t i, bool diagok) const;
  tstatsrec getcolstats(std::int32_t j, bool diagok) const;
  void getminmax(extended& min, extended& max, pairofextended& pair, bool diagok, bool lower) const;
  std::int32_t getminwidth(std::int32_t d, std::int32_t num, bool diagok) const;

  // The labelled display of reports; w < 0 and d < 0 take the settings.
  void displayasmatrix(std::ostream& f, std::int32_t w, std::int32_t d) const;
  // Onto a named file, replacing its contents; false when it cannot be written.
  bool displayasmatrix(const std::string& filename, std::int32_t w, std::int32_t d) const;
  void writecsv(std::ostream& f) const;

 protected:
  // For a kind's allocate: false when an xnr x xnc x xnm block of cellsize
  // bytes per cell cannot exist (a negative size, a byte count past the
  // address space).
  static bool sizesfit(std::int64_t xnr, std::int64_t xnc, std::int64_t xnm, std::int64_t cellsize);
  // For a kind's allocate on failure: allocated sizes 0, statuscode 1, false.
  bool allocfailed();
  // For a kind's allocate on success: allocated sizes, sizes when setsize.
  void allocdone(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize);
};

// The sum of two variants: integers stay integers while they fit 32 bits
// (64 bits beyond), anything else adds as extended reals.
tvariant variantsum(const tvariant& a, const tvariant& b);

}  // namespace vt
