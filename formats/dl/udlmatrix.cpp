/*
 * Fills one matrix at a time from the data part of a DL source, with the same templates serving
 * the first-generation matrix and the second-generation tmat through small overloads that hide
 * their differences. Control enters at readdlmatrix or readdltmat, which both lead to matrixstep;
 * it reads an embedded matrix label, picks a reader by format code and turns exceptions into a
 * status. The full and half matrices are read here value by value, the other formats by their own
 * readers. The source carries shared state: its position moves on from matrix to matrix, its
 * context names the matrix in messages, and its problem text explains a nonzero status.
 */
#include "formats/dl/udlmatrix.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utstrvec.h"
#include "formats/dl/udlblocks.h"
#include "formats/dl/udlelicit.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlquestions.h"

namespace vt {

namespace {

// What the readers need of a matrix, for each generation.
lvector& rowlabels(matrix& m) { return m.rdvn; }
lvector& collabels(matrix& m) { return m.cdvn; }
tstrvec& rowlabels(tmat& m) { return m.rdvn; }
tstrvec& collabels(tmat& m) { return m.cdvn; }

bool hasvalues(const lvector& v) { return v.hasval(); }
bool hasvalues(const tstrvec& v) { return v.hasval(0) && v.n > 0; }
// The two allocsize calls report success in opposite ways, 0 for an lvector and true for a
// tstrvec; these overloads turn both into true for success.
bool sizelabels(lvector& v, std::int32_t n) { return v.allocsize(n) == 0; }
bool sizelabels(tstrvec& v, std::int32_t n) { return v.allocsize(n, true); }
void setlabel(lvector& v, std::int32_t i, const std::string& s) { v.sput(i, s); }
void setlabel(tstrvec& v, std::int32_t i, const std::string& s) { v.safesetvalue(i, s); }

// Single cells are written through their rows (smatrix, tsmat); other
// kinds through fput.
class cellwriter {
 public:
  // Row pointers are taken once, so the writer must be made after cellsready has passed and
  // dropped before the matrix is resized or moves to another level. The table has nr + 1 entries
  // so that rows are indexed from 1; entry 0 stays null.
  template <class M>
  explicit cellwriter(M& m) : single_(m.dt == singledt && m.rptr(1) != nullptr) {
    if (single_) {
      rows_.resize(static_cast<std::size_t>(m.nr) + 1);
      for (std::int32_t i = 1; i <= m.nr; ++i) rows_[static_cast<std::size_t>(i)] = static_cast<float*>(m.rptr(i));
    }
  }
  bool single() const { return single_; }
  // Valid only when single() is true and i is from 1 to nr: otherwise the table is empty or the
  // index falls outside it.
  float* row(std::int32_t i) const { return rows_[static_cast<std::size_t>(i)]; }

 private:
  bool single_;
  std::vector<float*> rows_;
};

// The next value into (i, j), and into (j, i) when mirrored.
template <class M>
bool putnext(dlsource& f, M& m, const cellwriter& w, std::int32_t i, std::int32_t j, bool mirrored) {
  // Rows count from 1 but the cells within a row from 0: a mirrored value for (3, 1) goes to
  // row(3)[0] and row(1)[2]. When the read fails, neither cell is written.
  if (w.single()) {
    float x;
    if (!f.readsingle(x)) return false;
    w.row(i)[j - 1] = x;
    if (mirrored) w.row(j)[i - 1] = x;
    return true;
  }
  extended x;
  if (!f.readvalue(x)) return false;
  m.fput(i, j, x);
  if (mirrored) m.fput(j, i, x);
  return true;
}

// The cells cover nr x nc (of the current level of a stack), so no reader
// writes outside them.
bool cellsready(const matrix& m) {
  // Sizes of zero are refused too, so the readers can take row 1 for granted.
  return m.hasval() && m.nr >= 1 && m.nc >= 1 && m.allocnr >= m.nr && m.allocnc >= m.nc;
}
// In a stack of type mt_tsmat3 the current level must also lie among the allocated ones, since the
// row pointers and fput work on that level.
bool cellsready(const tmat& m) {
  return m.hasval() && m.nr >= 1 && m.nc >= 1 && m.allocnr >= m.nr && m.allocnc >= m.nc &&
         (m.mt != mt_tsmat3 || (m.currentmat >= 1 && m.currentmat <= m.allocnm));
}

std::string where(const dlsource& f) { return "The data of " + f.name() + " end after line " + intstr(f.lastline()); }

// The data ended because the file could not be read: a failure, not short data.
smallint readfailed(dlsource& f) {
  f.problem = "ERROR: Unable to read the data of " + f.name() + ": " + f.ioerror();
  return 1;
}

// done counts the values read before the one that failed: a 3 x 3 matrix whose data stop after
// seven values reports 7 of the 9. A read error is tested first, because it also makes a read fail
// and would otherwise be reported as short data.
smallint shortvalues(dlsource& f, std::int64_t done, std::int64_t expected) {
  if (!f.ioerror().empty()) return readfailed(f);
  f.problem = "ERROR: " + where(f) + ", with " + intstr(done) + " of the " + intstr(expected) + " values of " +
              f.context + " read.";
  return dlshortdata;
}

smallint shortlabel(dlsource& f, const char* dim, std::int32_t k) {
  if (!f.ioerror().empty()) return readfailed(f);
  f.problem =
      "ERROR: " + where(f) + ", where the label of " + dim + " " + intstr(k) + " of " + f.context + " was expected.";
  return dlshortdata;
}

smallint notsized(dlsource& f) {
  f.problem = "ERROR: Unable to size the labels of " + f.context + ".";
  return 1;
}

smallint notsquare(dlsource& f, std::int32_t format, std::int32_t nr, std::int32_t nc) {
  f.problem = "ERROR: A " + dlformatname(format) + " matrix must be square; " + f.context + " has " + intstr(nr) +
              " rows and " + intstr(nc) + " columns.";
  return 1;
}

smallint notready(dlsource& f) {
  f.problem = "ERROR: No cells were allocated for " + f.context + ".";
  return 1;
}

// Row labels sized when embedded; column labels when embedded and empty.
template <class M>
bool sizeembedded(M& m, bool ecl, bool erl) {
  // Column labels that already hold values keep their size and are overwritten one by one by
  // readlabels.
  if (erl && !sizelabels(rowlabels(m), m.nr)) return false;
  if (ecl && !hasvalues(collabels(m)) && !sizelabels(collabels(m), m.nc)) return false;
  return true;
}

// Reads labels from..to into their own positions, so a half matrix can leave out the row or column
// that has no values. It stops at the first failure, and the labels set before it stay.
template <class M>
smallint readlabels(dlsource& f, M& m, bool cols, std::int32_t from, std::int32_t to) {
  std::string s;
  for (std::int32_t k = from; k <= to; ++k) {
    if (!f.readlabel(s)) return shortlabel(f, cols ? "column" : "row", k);
    setlabel(cols ? collabels(m) : rowlabels(m), k, s);
  }
  return 0;
}

// The data come in a fixed order: all column labels, then for each row its label followed by its
// values. Labels and values share one stream, so reading a label too many or too few would shift
// everything after it.
template <class M>
smallint full(dlsource& f, M& m, bool diagonal, bool ecl, bool erl) {
  if (!cellsready(m)) return notready(f);
  if (!sizeembedded(m, ecl, erl)) return notsized(f);
  const std::int32_t nr = m.nr, nc = m.nc;
  if (ecl && readlabels(f, m, true, 1, nc) != 0) return dlshortdata;
  // Used only in the message for short data; the loops set how much is read.
  const std::int64_t expected = dlvaluecount(dlfullmatrix, nr, nc, diagonal);
  std::int64_t done = 0;
  std::string s;
  const cellwriter w(m);
  for (std::int32_t i = 1; i <= nr; ++i) {
    if (erl) {
      if (!f.readlabel(s)) return shortlabel(f, "row", i);
      setlabel(rowlabels(m), i, s);
    }
    if (w.single()) {
      // The bulk of a full matrix: single cells straight into the row.
      float* row = w.row(i);
      for (std::int32_t j = 1; j <= nc; ++j) {
        // An absent diagonal takes no value from the data, and its cell keeps what it held. A 2 x
        // 3 matrix then reads 4 values, skipping (1, 1) and (2, 2).
        if (j == i && !diagonal) continue;
        if (!f.readsingle(row[j - 1])) return shortvalues(f, done, expected);
        ++done;
      }
      continue;
    }
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (j == i && !diagonal) continue;
      if (!putnext(f, m, w, i, j, false)) return shortvalues(f, done, expected);
      ++done;
    }
  }
  return 0;
}

template <class M>
smallint lowerhalf(dlsource& f, M& m, bool diagonal, bool ecl, bool erl) {
  if (!cellsready(m)) return notready(f);
  const std::int32_t n = m.nr;
  // Checked before anything is read, because each value is also written to its mirror cell, which
  // lies inside the matrix only when it is square.
  if (m.nc != n) return notsquare(f, dllowerhalf, m.nr, m.nc);
  if (!sizeembedded(m, ecl, erl)) return notsized(f);
  // Without a diagonal the last column of a lower half has no values, so its label is not in the
  // data; likewise row 1 has neither label nor values. For n = 4 the column labels are 1 to 3 and
  // the rows 2 to 4 give 1 + 2 + 3 = 6 values.
  if (ecl && readlabels(f, m, true, 1, diagonal ? n : n - 1) != 0) return dlshortdata;
  const std::int64_t expected = dlvaluecount(dllowerhalf, n, n, diagonal);
  std::int64_t done = 0;
  std::string s;
  const cellwriter w(m);
  for (std::int32_t i = diagonal ? 1 : 2; i <= n; ++i) {
    if (erl) {
      if (!f.readlabel(s)) return shortlabel(f, "row", i);
      setlabel(rowlabels(m), i, s);
    }
    const std::int32_t last = diagonal ? i : i - 1;
    for (std::int32_t j = 1; j <= last; ++j) {
      if (!putnext(f, m, w, i, j, true)) return shortvalues(f, done, expected);
      ++done;
    }
  }
  return 0;
}

template <class M>
smallint upperhalf(dlsource& f, M& m, bool diagonal, bool ecl, bool erl) {
  if (!cellsready(m)) return notready(f);
  const std::int32_t n = m.nr;
  if (m.nc != n) return notsquare(f, dlupperhalf, m.nr, m.nc);
  if (!sizeembedded(m, ecl, erl)) return notsized(f);
  // The reverse of the lower half: without a diagonal, column 1 and row n have no values and no
  // labels. For n = 4 the column labels are 2 to 4 and the rows 1 to 3 give 3 + 2 + 1 = 6 values.
  if (ecl && readlabels(f, m, true, diagonal ? 1 : 2, n) != 0) return dlshortdata;
  const std::int64_t expected = dlvaluecount(dlupperhalf, n, n, diagonal);
  std::int64_t done = 0;
  std::string s;
  const cellwriter w(m);
  for (std::int32_t i = 1; i <= (diagonal ? n : n - 1); ++i) {
    if (erl) {
      if (!f.readlabel(s)) return shortlabel(f, "row", i);
      setlabel(rowlabels(m), i, s);
    }
    for (std::int32_t j = diagonal ? i : i + 1; j <= n; ++j) {
      if (!putnext(f, m, w, i, j, true)) return shortvalues(f, done, expected);
      ++done;
    }
  }
  return 0;
}

// The embedded label of matrix matnum (0: read and not kept); the labels
// are sized to sizeto when they hold none.
template <class L>
smallint matrixlabel(dlsource& f, L& mlabels, std::int32_t sizeto, std::int32_t matnum) {
  // Labels that already hold values are not sized again, which keeps the names stored for earlier
  // matrices.
  if (!hasvalues(mlabels) && sizeto > 0 && !sizelabels(mlabels, sizeto)) return notsized(f);
  std::string s;
  if (!f.readlabel(s)) {
    if (!f.ioerror().empty()) return readfailed(f);
    f.problem = "ERROR: " + where(f) + ", where the label of " + f.context + " was expected.";
    return dlshortdata;
  }
  if (matnum > 0) setlabel(mlabels, matnum, s);
  return 0;
}

// The per-matrix step of both generations. sizeto: the count the matrix
// labels are sized to when they hold none.
template <class M, class L>
smallint matrixstep(dlsource& f, M& m, L& mlabels, std::int32_t sizeto, std::int32_t matnum, std::int32_t format,
                    bool symmet, bool ell, bool ecl, bool erl, bool diagonal) {
  // The context must be set before the first check, since the messages of every helper here quote
  // it.
  f.problem.clear();
  f.context = matnum > 0 ? "matrix " + intstr(matnum) : std::string("the matrix");
  if (!cellsready(m)) return notready(f);
  smallint st = 0;
  try {
    // For these three formats no label is read ahead of the data; a pile sort hands its name back
    // from its reader instead.
    if (ell && format != dlfreelist && format != dlpilesort && format != dlwordlist) {
      const smallint lt = matrixlabel(f, mlabels, sizeto, matnum);
      if (lt != 0) return lt;
    }
    switch (format) {
      case dlfullmatrix:
        st = full(f, m, diagonal, ecl, erl);
        break;
      case dllowerhalf:
        st = lowerhalf(f, m, diagonal, ecl, erl);
        break;
      case dlupperhalf:
        st = upperhalf(f, m, diagonal, ecl, erl);
        break;
      case dlblockmatrix:
        st = readdlblock(f, m);
        break;
      case dlfreelist:
        st = readdlfreelist(f, m);
        break;
      case dlwordlist:
        st = readdlwordlist(f, m);
        break;
      case dlpilesort: {
        std::string name;
        st = readdlpilesort(f, m, erl || ecl, matnum, name);
        if (st == 0 && !name.empty() && matnum > 0) {
          // The label step above was skipped for this format, so the vector may still need its
          // size here. The name is kept whether or not ell is set.
          if (!hasvalues(mlabels) && sizeto > 0 && !sizelabels(mlabels, sizeto)) return notsized(f);
          setlabel(mlabels, matnum, name);
        }
        break;
      }
      case dlpartition: {
        std::string name;
        // With ell set, the label step has already stored a label for this matrix; a name found
        // here together with embedded row labels replaces it.
        st = readdlpartition(f, m, name);
        // The partition's name labels the matrix when matrix and row labels are embedded.
        if (st == 0 && ell && erl && !name.empty() && matnum > 0) setlabel(mlabels, matnum, name);
        break;
      }
      default:
        if (dlisquestionformat(format)) {
          st = readdlquestions(f, m, format, diagonal, ecl, erl);
        } else if (dlislistformat(format)) {
          // The type of m picks the overload, and the reader may shrink the matrix to the labels
          // found, so sizes taken earlier no longer hold afterwards.
          st = readdllist(f, m, format, symmet, erl, ecl);
          if (st != 0 && f.problem.empty()) f.problem = "ERROR: The data of " + f.context + " could not be read.";
        } else if (!dlhasreader(format)) {
          f.problem = dlnoreaderproblem(format);
          st = 1;
        }
        // Codes 23, 24, 29 and 30 describe all matrices at once and are read
        // whole by the import; here the matrix keeps its fill.
        break;
    }
  } catch (const std::exception& e) {
    // Cells and labels written before the exception stay in the matrix, so a nonzero status means
    // its contents are incomplete.
    f.problem = std::string("ERROR: Unable to read the data of ") + f.name() + ": " + e.what();
    st = 1;
  }
  f.takenotnumbers(f.context);
  return st;
}

}  // namespace

// Does not set the context, which the caller must have done, as the messages name the matrix by
// it.
smallint readdlmatrixlabel(dlsource& f, lvector& mlabels, std::int32_t sizeto, std::int32_t matnum) {
  return matrixlabel(f, mlabels, sizeto, matnum);
}

// True also for the codes that matrixstep leaves alone because they describe all matrices at once;
// for those it returns 0 with the cells untouched.
bool dlhasreader(std::int32_t format) { return format >= 1 && format <= 30 && format != dledgelist1b; }

std::string dlnoreaderproblem(std::int32_t format) {
  if (format == dledgelist1b)
    return "ERROR: The DL format EDGELIST1B has no reader; give the data as EDGELIST1 or EDGELIST2.";
  return "ERROR: Data in the DL format " + dlformatname(format) + " cannot be read yet.";
}

// Gives -1 where the sizes do not settle the count: formats other than these three, and a half
// matrix that is not square. The sizes are widened before multiplying, since 50000 x 50000 is
// 2,500,000,000, more than 32 signed bits hold.
std::int64_t dlvaluecount(std::int32_t format, std::int32_t nr, std::int32_t nc, bool diagonal) {
  const std::int64_t r = nr, c = nc;
  switch (format) {
    case dlfullmatrix:
      return r * c - (diagonal ? 0 : std::min(r, c));
    case dllowerhalf:
    case dlupperhalf:
      if (nr != nc) return -1;
      return diagonal ? r * (r + 1) / 2 : r * (r - 1) / 2;
    default:
      return -1;
  }
}

smallint readdlmatrix(dlsource& f, matrix& m, std::int32_t matnum, std::int32_t format, bool symmet, bool ell, bool ecl,
                      bool erl, bool diagonal) {
  return matrixstep(f, m, m.df.ldvn, m.df.nl, matnum, format, symmet, ell, ecl, erl, diagonal);
}

smallint readdltmat(dlsource& f, tmat& m, tstrvec& mlabels, bool symmet, std::int32_t format, bool ell, bool ecl,
                    bool erl, bool diagonal, std::int32_t matnum) {
  // The matrix number doubles as the size for empty labels: if matrix 3 is the first to bring a
  // label, the vector is sized to 3. For number 0 nothing is sized or stored.
  return matrixstep(f, m, mlabels, matnum, matnum, format, symmet, ell, ecl, erl, diagonal);
}

// These direct entries bypass matrixstep: the old problem text is not cleared, the context is the
// caller's to set, no matrix label is read, and exceptions pass through to the caller.
smallint readdlfull(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl) {
  return full(f, m, diagonal, ecl, erl);
}
smallint readdllowerhalf(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl) {
  return lowerhalf(f, m, diagonal, ecl, erl);
}
smallint readdlupperhalf(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl) {
  return upperhalf(f, m, diagonal, ecl, erl);
}
smallint readdlfull(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl) { return full(f, m, diagonal, ecl, erl); }
smallint readdllowerhalf(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl) {
  return lowerhalf(f, m, diagonal, ecl, erl);
}
smallint readdlupperhalf(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl) {
  return upperhalf(f, m, diagonal, ecl, erl);
}

}  // namespace vt
