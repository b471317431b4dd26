/*
 * Holds a stack of equally sized matrices of singles in one block, level after level and row after
 * row within a level. Access by row and column works on level currentmat, while filling, checking,
 * transposing, copying and file transfer walk the levels explicitly. Copies between stacks turn
 * selection lists into position vectors, gather the chosen cells in a buffer and only then resize
 * the target. Many operations report failure by setting statuscode and returning false. The
 * display methods move currentmat from level to level as they print.
 */
#include "core/matrices/utsmat3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "core/vectors/utrealcells.h"

namespace vt {

namespace {

// The positions a selection list selects, or 1..count when it is empty;
// empty when an entry lies outside 1..count.
bool positions(const tdsl& l, std::int32_t count, std::vector<std::int32_t>& out) {
  // Order and repeats in the list are kept. The return value has to be tested, because entries
  // accepted before a bad one stay in out: a list of 2, 5 with count 4 gives false and leaves 2
  // there.
  out.clear();
  if (l.n <= 0) {
    for (std::int32_t k = 1; k <= count; ++k) out.push_back(k);
    return true;
  }
  for (std::int32_t k = 1; k <= l.n; ++k) {
    std::int32_t p = l.getvalue(k);
    if (p < 1 || p > count) return false;
    out.push_back(p);
  }
  return true;
}

}  // namespace

// currentmat starts at 1 so that access by row and column refers to the first level as soon as
// storage exists.
tsmat3::tsmat3() {
  dt = singledt;
  mt = mt_tsmat3;
  currentmat = 1;
}

std::unique_ptr<tmat> tsmat3::create() const { return std::make_unique<tsmat3>(); }

// ---- storage ---------------------------------------------------------------------

bool tsmat3::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool) {
  statuscode = 0;
  auto fail = [&] {
    std::vector<float>().swap(cell);
    return allocfailed();
  };
  // A product of three 32-bit sizes can exceed even 64 bits, so the sizes are checked before they
  // are multiplied below.
  if (!sizesfit(xnr, xnc, xnm, sizeof(float))) return fail();
  const std::size_t count =
      static_cast<std::size_t>(xnm) * static_cast<std::size_t>(xnr) * static_cast<std::size_t>(xnc);
  try {
    // With an unchanged row and column count each level keeps its place: going from 2 to 3 levels
    // of 3 x 4 leaves the first 24 cells alone and appends 12 zeros. In any other case levels and
    // rows start elsewhere and must be copied.
    if ((xnr == allocnr && xnc == allocnc) || cell.empty()) {
      // Same level shape (or nothing to keep): kept levels stay where they are.
      if (xnr != allocnr || xnc != allocnc) cell.clear();
      cell.resize(count, 0.0f);
    } else {
      std::vector<float> grown(count, 0.0f);
      // Only the part common to the old and the new shape is copied; all other cells keep the 0
      // that grown was created with.
      const std::int32_t keepm = std::min(xnm, allocnm), keepr = std::min(xnr, allocnr), keepc = std::min(xnc, allocnc);
      for (std::int32_t k = 1; k <= keepm; ++k)
        for (std::int32_t i = 1; i <= keepr; ++i) {
          // The target position follows the new shape, while offset still follows the old one
          // because the size members have not changed yet. When 2 x 2 levels become 3 x 3, level 2
          // row 1 moves from index 4 to (1 * 3 + 0) * 3 = 9.
          const std::size_t to =
              (static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(xnr) + static_cast<std::size_t>(i - 1)) *
              static_cast<std::size_t>(xnc);
          std::memcpy(grown.data() + to, cell.data() + offset(k, i, 1),
                      sizeof(float) * static_cast<std::size_t>(keepc));
        }
      cell.swap(grown);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  } catch (const std::length_error&) {
    return fail();
  }
  // The sizes are recorded only now, after the copy that depended on the old ones, and vptr is
  // renewed because the block may have moved.
  allocdone(xnr, xnc, xnm, setsize);
  vptr = cell.empty() ? nullptr : cell.data();
  return statuscode == 0;
}

void tsmat3::deallocate() {
  // Swapping with an empty vector releases the memory, which clear would not. The used sizes nr,
  // nc and nm are left as they are.
  std::vector<float>().swap(cell);
  allocnr = allocnc = allocnm = 0;
  vptr = nullptr;
}

void* tsmat3::mptr() const { return cell.empty() ? nullptr : const_cast<float*>(cell.data()); }

void* tsmat3::rptr(std::int32_t i) const {
  // currentmat can be set apart from the storage, so the level is checked along with the row.
  // Callers have to expect a null pointer.
  if (currentmat < 1 || currentmat > allocnm || i < 1 || i > allocnr || allocnc <= 0) return nullptr;
  return const_cast<float*>(cell.data() + offset(currentmat, i, 1));
}

std::int32_t tsmat3::iget(std::int32_t i, std::int32_t j) const {
  const float x = at(currentmat, i, j);
  // Missing is decided before the conversion, because the fill values lie far outside the 32-bit
  // range.
  return x >= missingvalue ? intmissing : realtoint32(x);
}

void tsmat3::faddto(std::int32_t i, std::int32_t j, extended x) {
  float& c = at(currentmat, i, j);
  c = static_cast<float>(c + x);
}

void tsmat3::faddtona(std::int32_t i, std::int32_t j, extended x) {
  float& c = at(currentmat, i, j);
  // A missing cell takes x as its new value; adding to it would leave it missing.
  c = c < missingvalue ? static_cast<float>(c + x) : static_cast<float>(x);
}

void tsmat3::vaddtona(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x) {
  float& c = at(k, i, j);
  // Converted before the cell is changed, so a variant that raises leaves the cell as it was.
  const extended v = x.toextended();
  c = static_cast<double>(c) < 1E37 ? static_cast<float>(c + v) : static_cast<float>(v);
}

void tsmat3::fill(bool diagok, extended x) {
  const float v = static_cast<float>(x);
  // Each dimension is clipped to what is allocated, so sizes set ahead of the storage cannot lead
  // outside the block.
  const std::int32_t m = std::min(nm, allocnm), r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t k = 1; k <= m; ++k)
    for (std::int32_t i = 1; i <= r; ++i) {
      float* row = levelrow(k, i);
      for (std::int32_t j = 1; j <= c; ++j)
        if (diagok || i != j) row[j - 1] = v;
    }
}

// ---- level operations --------------------------------------------------------------

bool tsmat3::issymmetric() const {
  // Every level must be symmetric within the tolerance of notnearlyequal. Comparing the cells
  // below the diagonal with their mirror images covers each pair once. A square stack without
  // levels counts as symmetric.
  if (nr != nc) return false;
  for (std::int32_t k = 1; k <= nm; ++k)
    for (std::int32_t i = 2; i <= nr; ++i)
      for (std::int32_t j = 1; j < i; ++j)
        if (notnearlyequal(at(k, i, j), at(k, j, i))) return false;
  return true;
}

std::int64_t tsmat3::replacena(bool diagok, float x) {
  // The count runs over all levels in 64 bits, since three 32-bit sizes can give more cells than
  // 32 bits can number.
  std::int64_t count = 0;
  const std::int32_t m = std::min(nm, allocnm), r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t k = 1; k <= m; ++k)
    for (std::int32_t i = 1; i <= r; ++i) {
      float* row = levelrow(k, i);
      for (std::int32_t j = 1; j <= c; ++j)
        if ((diagok || i != j) && static_cast<double>(row[j - 1]) >= 1E37) {
          row[j - 1] = x;
          ++count;
        }
    }
  return count;
}

void tsmat3::dichotomize(float) {
  const std::int32_t m = std::min(nm, allocnm), r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t k = 1; k <= m; ++k)
    for (std::int32_t i = 1; i <= r; ++i) {
      float* row = levelrow(k, i);
      for (std::int32_t j = 0; j < c; ++j)
        if (row[j] > 0) row[j] = 1;
    }
}

std::int32_t tsmat3::storecolumn(std::int32_t k, const std::string& name, const tvec& v) {
  std::int32_t col = 0;
  try {
    // 0 means the name is not yet among the column labels, in which case it is appended and its
    // position becomes the column.
    col = cdvn.lookupstr(name);
    if (col == 0) {
      // Columns without stored labels keep their places: the new name goes
      // after them, not over column 1.
      cdvn.storenumbered(nc);
      col = cdvn.appendstr(name);
      if (col == 0) throw eallocerror();
    }
    // Appending a label can take the label vector past the allocated columns. The cells must exist
    // before the loop writes to them, so the storage grows here; other new cells are 0.
    if (cdvn.n > allocnc && !alloc(nr, cdvn.n, nm)) throw eallocerror();
    if (k < 1 || k > allocnm) throw efailure("no level " + std::to_string(k));
    // Only rows present in both the stack and v are written. Further rows of the column keep what
    // they held.
    const std::int32_t top = std::min(nr, v.n);
    for (std::int32_t i = 1; i <= top; ++i) at(k, i, col) = static_cast<float>(v.fget(i));
  } catch (...) {
    // No exception leaves this method. The name may already have been found or appended when a
    // later step failed, so col can be non-zero although the values were not stored.
    showerror("Unable to store results for " + name + " for matrix " + std::to_string(k));
  }
  return col;
}

// ---- copies ---------------------------------------------------------------------------

bool tsmat3::copyselected(const tsmat3& s, const std::vector<std::int32_t>& ks, const std::vector<std::int32_t>& rs,
                          const std::vector<std::int32_t>& cs) {
  // Only the upper bounds are checked, against the allocated sizes. The lists come from positions,
  // which yields numbers from 1 up.
  for (std::int32_t k : ks)
    if (k > s.allocnm) return false;
  for (std::int32_t i : rs)
    if (i > s.allocnr) return false;
  for (std::int32_t j : cs)
    if (j > s.allocnc) return false;
  const auto mn = static_cast<std::int32_t>(ks.size()), rn = static_cast<std::int32_t>(rs.size()),
             cn = static_cast<std::int32_t>(cs.size());
  // The cells are gathered before allocsize reshapes this stack, because s may be this same
  // object. A failure up to that point leaves the target's cells as they were.
  std::vector<float> buf;
  try {
    buf.resize(static_cast<std::size_t>(mn) * static_cast<std::size_t>(rn) * static_cast<std::size_t>(cn));
  } catch (const std::exception&) {
    return false;
  }
  std::size_t p = 0;
  // The loops run in storage order, so buf can be copied over as one block. For ks 2, rs 1, 3 and
  // cs 1, 2 it holds (2,1,1), (2,1,2), (2,3,1), (2,3,2).
  for (std::int32_t k : ks)
    for (std::int32_t i : rs) {
      const float* row = s.levelrow(k, i);
      for (std::int32_t j : cs) buf[p++] = row[j - 1];
    }
  if (!allocsize(rn, cn, mn)) return false;
  if (!buf.empty()) std::memcpy(cell.data(), buf.data(), sizeof(float) * buf.size());  // this stack is mn x rn x cn now
  return true;
}

bool tsmat3::copyplain(const tmat& s, const std::vector<std::int32_t>& rs, const std::vector<std::int32_t>& cs) {
  const auto rn = static_cast<std::int32_t>(rs.size()), cn = static_cast<std::int32_t>(cs.size());
  // All values are converted before the stack changes, so a variant that raises leaves the stack
  // untouched.
  std::vector<float> buf;
  buf.reserve(static_cast<std::size_t>(rn) * static_cast<std::size_t>(cn));
  for (std::int32_t i : rs)
    for (std::int32_t j : cs) buf.push_back(static_cast<float>(s.vget(i, j).toextended()));
  // The matrix replaces one level, the current one, or level 1 when currentmat is below 1.
  const std::int32_t k = std::max(currentmat, 1);
  // The storage only grows, and without setting the sizes, so the other levels survive. For a 5 x
  // 3 source put into level 2 of a stack of three 4 x 4 levels it becomes 5 x 4 with 3 levels;
  // afterwards nr is 5, nc is 3 and nm stays 3.
  if ((allocnr < rn || allocnc < cn || allocnm < k) &&
      !allocate(std::max(rn, allocnr), std::max(cn, allocnc), std::max({nm, k, allocnm}), false, true))
    return false;
  currentmat = k;
  std::size_t p = 0;
  for (std::int32_t i = 1; i <= rn; ++i)
    for (std::int32_t j = 1; j <= cn; ++j) at(k, i, j) = buf[p++];
  // nr and nc hold for the whole stack, so the other levels are now seen in the size of the copied
  // matrix. nm grows only when the level lies beyond it.
  nr = rn;
  nc = cn;
  nm = std::max(nm, k);
  return statuscode == 0;
}

bool tsmat3::copyval(const tmat& source) {
  std::vector<std::int32_t> ks, rs, cs;
  // Both the class and mt must say that the source is a stack. It is then copied with all selected
  // levels, whereas any other source fills a single level.
  if (const auto* s = dynamic_cast<const tsmat3*>(&source); s && source.mt == mt_tsmat3) {
    if (!positions(s->mdsl, s->nm, ks) || !positions(s->rdsl, s->nr, rs) || !positions(s->cdsl, s->nc, cs) ||
        !copyselected(*s, ks, rs, cs)) {
      statuscode = 1;
      return false;
    }
    return statuscode == 0;
  }
  // The source's selection lists restrict what is copied, and an empty list selects everything. An
  // entry outside the matrix fails before this stack's cells change.
  if (!positions(source.rdsl, source.nr, rs) || !positions(source.cdsl, source.nc, cs) || !copyplain(source, rs, cs)) {
    statuscode = 1;
    return false;
  }
  return statuscode == 0;
}

bool tsmat3::copyvaldsl(tmat& source) {
  if (auto* s = dynamic_cast<tsmat3*>(&source); s && source.mt == mt_tsmat3) return copyvaldsl3(*s);
  // The source is not const because filllist works on its own lists. copyval then reads the same
  // lists, so they have to be ready first.
  if (!filllist(source.rdsl, source.nr) || !filllist(source.cdsl, source.nc)) {
    statuscode = 1;
    return false;
  }
  return copyval(source);
}

bool tsmat3::copyvaldsl3(tsmat3& source) {
  // A stack has a level list besides the row and column lists, and all three must succeed before
  // anything is copied.
  if (!filllist(source.mdsl, source.nm) || !filllist(source.rdsl, source.nr) || !filllist(source.cdsl, source.nc)) {
    statuscode = 1;
    return false;
  }
  return copyval(source);
}

bool tsmat3::copyval3(const tsmat3& source) {
  std::vector<std::int32_t> ks, rs, cs;
  // An empty list makes positions return 1..count, so the source's own selections are ignored.
  // With no entries there is nothing to reject, which is why the results are not tested.
  tdsl none;
  positions(none, source.nm, ks);
  positions(none, source.nr, rs);
  positions(none, source.nc, cs);
  if (!copyselected(source, ks, rs, cs)) {
    statuscode = 1;
    return false;
  }
  return statuscode == 0;
}

bool tsmat3::transpose() {
  const std::int32_t m = nm, r = nr, c = nc;
  // Sizes beyond the allocation would make the loops read cells that do not exist.
  if (m > allocnm || r > allocnr || c > allocnc) {
    statuscode = 1;
    return false;
  }
  std::vector<float> t;
  try {
    t.resize(static_cast<std::size_t>(m) * static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t k = 1; k <= m; ++k) {
    // Each level takes r * c cells in t and is transposed within its own part. With r = 2 and c =
    // 3, cell (1, 3) of level 2 goes to 6 + 2 * 2 + 0 = index 10.
    float* level =
        t.data() + static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(r) * static_cast<std::size_t>(c);
    for (std::int32_t i = 1; i <= r; ++i) {
      const float* row = levelrow(k, i);
      for (std::int32_t j = 1; j <= c; ++j) level[static_cast<std::size_t>(j - 1) * r + (i - 1)] = row[j - 1];
    }
  }
  // The exchange comes after every step that can run out of memory, so a failure leaves cells,
  // sizes and labels as they were.
  cell.swap(t);
  allocnm = nm = m;
  allocnr = nr = c;
  allocnc = nc = r;
  vptr = cell.empty() ? nullptr : cell.data();
  // Row and column labels and selections change sides with the cells, while the levels keep their
  // order.
  rdvn.swapwith(cdvn);
  rdsl.swapwith(cdsl);
  title = title.empty() ? "Transpose" : "Transpose of " + title;
  statuscode = 0;
  return true;
}

// ---- dataset body ------------------------------------------------------------------------

bool tsmat3::loadmat(ufile& f) {
  const datatype d = f.dt;
  const bool dense =
      d == bytedt || d == booleandt || d == smallintdt || d == singledt || d == extendeddt || d == integerdt;
  const std::int64_t levels = std::max(nm, 0), rows = std::max(nr, 0), cols = std::max(nc, 0);
  // Every row of every level must be in the file before the storage grows.
  checkbody(f, d, dense || d == nodelistdt, rows, cols, levels);
  // Any dimension that is too small triggers the allocation. Otherwise the existing block is used,
  // possibly with spare cells.
  if ((allocnr < nr || allocnc < nc || allocnm < nm) && !allocsize(nr, nc, nm)) return false;
  if (dense && cols == 0) return true;  // rows without cells: nothing to read
  // One transfer per level needs rows without spare cells between them. With nc = 3 and allocnc =
  // 4, a single read would put the first value of row 2 into the spare cell of row 1. Node lists
  // are read row by row in any case.
  const bool whole = nc == allocnc && nr == allocnr && d != nodelistdt;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (whole && rows > 0 && cols > 0) {
      f.loadtyped(levelrow(k, 1), singledt, rows * cols);  // a level in one transfer
    } else {
      for (std::int32_t i = 1; i <= nr; ++i) f.loadtyped(levelrow(k, i), singledt, cols);
    }
  }
  return true;
}

bool tsmat3::savemat(ufile& f) {
  // An unsuitable type is refused before storage is allocated or anything is written.
  if (!savablebody(f.dt)) {
    statuscode = 1;
    return false;
  }
  if ((allocnr < nr || allocnc < nc || allocnm < nm) && !alloc(nr, nc, nm)) return false;
  statuscode = 0;
  const std::int32_t cols = std::max(nc, 0);
  std::vector<std::int32_t> ibuf;
  for (std::int32_t k = 1; k <= nm; ++k) {
    // One block per level, not one for the whole stack, because spare rows may lie between levels
    // when allocnr exceeds nr.
    if (f.dt == singledt && nc == allocnc && nr > 0) {
      f.savetyped(levelrow(k, 1), singledt, static_cast<std::int64_t>(nr) * cols);  // one block per level
    } else {
      for (std::int32_t i = 1; i <= nr; ++i) savesinglerecord(f, levelrow(k, i), cols, ibuf);
    }
  }
  return statuscode == 0;
}

bool tsmat3::savematdsl(ufile& f) {
  if ((allocnr < nr || allocnc < nc || allocnm < nm) && !alloc(nr, nc, nm)) return false;
  std::vector<std::int32_t> ks, rs, cs;
  // The order matters: filllist works on the lists before positions reads them. positions then
  // rejects entries outside the stack, so a bad selection fails before the first row is written.
  if (!bodysavetype(f, singledt) || !filllist(mdsl, nm) || !filllist(rdsl, nr) || !filllist(cdsl, nc) ||
      !positions(mdsl, nm, ks) || !positions(rdsl, nr, rs) || !positions(cdsl, nc, cs)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf(cs.size());
  std::vector<std::int32_t> ibuf;
  for (std::int32_t k : ks)
    for (std::int32_t i : rs) {
      const float* row = levelrow(k, i);
      // Collects the selected columns, in list order, into one contiguous record for
      // savesinglerecord.
      for (std::size_t c = 0; c < cs.size(); ++c) buf[c] = row[cs[c] - 1];
      savesinglerecord(f, buf.data(), static_cast<std::int32_t>(cs.size()), ibuf);
    }
  return statuscode == 0;
}

// ---- display ------------------------------------------------------------------------------

void tsmat3::displayasmatrix(std::ostream& f, std::int32_t w, std::int32_t d) {
  f << title << "\n\n";
  const bool rowlabels = storedlabels(rdvn);
  // L is the width of the label column: the longest stored label, or the number of digits in nr
  // when no labels are stored.
  const std::int32_t L = rowlabels ? rdvn.getmaxlength(nr) : static_cast<std::int32_t>(std::to_string(nr).size());
  // As wide as the start of each data row, which is a number in 5, a blank, the label in L and two
  // blanks. Header texts and dashes therefore stand above their columns; for L = 4 the prefix has
  // 12 blanks.
  const std::string prefix(static_cast<std::size_t>(5 + 1 + L + 2), ' ');
  for (std::int32_t k = 1; k <= nm; ++k) {
    currentmat = k;
    // Decimals and width are settled on the first level and then kept, so all levels share one
    // layout. A negative w takes columnwidth, and a w of 0 is then replaced by a fitted width.
    if (k == 1) {
      if (d < 0) d = isintegervalued(true) ? 0 : std::abs(decimals);
      if (w < 0) w = columnwidth;
      if (w == 0) w = getminwidth(d, nc, true);
    }
    if (nm > 1) f << "Matrix: " << getmatlabel(k) << "\n\n";
    // Columns per page part, each taking its width and a blank. With pagesize 80, L = 4 and w = 6
    // this is 68 / 7 = 9. The 64-bit type keeps abs from overflowing on the lowest 32-bit value.
    const std::int64_t per =
        (static_cast<std::int64_t>(pagesize) - L - 8) / (std::abs(static_cast<std::int64_t>(w)) + 1);
    // At least 1, since j0 advances by block and the loop would not end with 0. The upper bound
    // uses max because clamp requires it not to lie below the lower one.
    const std::int32_t block = static_cast<std::int32_t>(std::clamp<std::int64_t>(per, 1, std::max(nc, 1)));
    // Stands in for a missing cell so that later columns stay aligned. A negative w would become a
    // huge length, hence the max.
    const std::string blank(static_cast<std::size_t>(std::max(w, 0)), ' ');
    for (std::int32_t j0 = 1; j0 <= nc; j0 += block) {
      const std::int32_t j1 = std::min(nc, j0 + block - 1);
      std::vector<std::string> texts;
      // With stored column labels the numbers get a header of their own above the labels. texts
      // must be emptied before it is filled again.
      if (storedlabels(cdvn)) {
        for (std::int32_t j = j0; j <= j1; ++j) texts.push_back(std::to_string(j));
        headerlines(f, prefix, texts, w);
        texts.clear();
      }
      for (std::int32_t j = j0; j <= j1; ++j) texts.push_back(cdvn.lget(j));
      headerlines(f, prefix, texts, w);
      f << prefix;
      for (std::int32_t j = j0; j <= j1; ++j) f << dashes(w) << ' ';
      f << '\n';
      for (std::int32_t i = 1; i <= nr; ++i) {
        // Without stored row labels the number column stays blank, but its five characters are
        // still written to keep the alignment with prefix.
        f << (rowlabels ? intstr(i, 5) : std::string(5, ' ')) << ' ' << padleft(rdvn.getlabel(i, L), L) << "  ";
        for (std::int32_t j = j0; j <= j1; ++j) f << (isna(k, i, j) ? blank : realstr(w, d, at(k, i, j))) << ' ';
        f << '\n';
      }
      f << '\n';
    }
  }
  f << '\n' << nr << " rows, " << nc << " columns, " << nm << " levels.\n";
}

// The tag argument selects this overload, which writes each row on a single line without dividing
// the columns by pagesize and without column headers. Row labels get a fixed width of 10.
void tsmat3::displayasmatrix(astextfile_t, std::ostream& f, std::int32_t w, std::int32_t d) {
  f << title << "\n\n";
  for (std::int32_t k = 1; k <= nm; ++k) {
    currentmat = k;
    // As in the paged form, the format chosen on level 1 serves all further levels.
    if (k == 1) {
      if (d < 0) d = isintegervalued(true) ? 0 : decimals;
      if (w < 0) w = columnwidth;
      if (w == 0) w = getminwidth(d, nc, true);
    }
    f << "Matrix: " << getmatlabel(k) << "\n\n";
    const std::string blank(static_cast<std::size_t>(std::max(w, 0)), ' ');
    for (std::int32_t i = 1; i <= nr; ++i) {
      f << intstr(i, 5) << ' ' << rdvn.getlabel(i, 10) << ' ';
      for (std::int32_t j = 1; j <= nc; ++j) f << (isna(k, i, j) ? blank : realstr(w, d, at(k, i, j))) << ' ';
      f << '\n';
    }
    f << '\n';
  }
}

}  // namespace vt
