// Matrix base: creation, allocation helpers, cell access defaults, missing
// values, labels and the shape tests. The whole-matrix operations are in
// utmatops.cpp.
#include "core/matrices/utmat.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/datasets/udserrors.h"
#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmat3.h"

namespace vt {

// ---- comment list ------------------------------------------------------------

std::string tcommentlist::delimitedtext() const {
  std::string s;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) s += delimiter;
    s += lines[k];
  }
  return s;
}

void tcommentlist::setdelimitedtext(const std::string& s) {
  lines.clear();
  if (s.empty()) return;
  std::size_t a = 0;
  for (;;) {
    std::size_t b = s.find(delimiter, a);
    if (b == std::string::npos) {
      lines.push_back(s.substr(a));
      return;
    }
    lines.push_back(s.substr(a, b - a));
    a = b + 1;
  }
}

// ---- variants ------------------------------------------------------------------

namespace {
bool integral(const tvariant& v) {
  switch (v.kind()) {
    case varkind::empty:
    case varkind::integer:
    case varkind::int64:
    case varkind::boolean:
      return true;
    default:
      return false;
  }
}
}  // namespace

tvariant variantsum(const tvariant& a, const tvariant& b) {
  if (integral(a) && integral(b)) {
    std::int64_t x = a.isempty() ? 0 : a.toint64();
    std::int64_t y = b.isempty() ? 0 : b.toint64();
    std::int64_t s;
    if (!__builtin_add_overflow(x, y, &s)) {
      if (s >= INT32_MIN && s <= INT32_MAX) return tvariant(static_cast<std::int32_t>(s));
      return tvariant(s);
    }
  }
  return tvariant(a.toextended() + b.toextended());
}

// ---- lifecycle -------------------------------------------------------------------

tmat::tmat() {
  vmissing = tvariant(3.4E38L);
  rdvn.name = "row";
  cdvn.name = "column";
  mdvn.name = "relation";
}

std::unique_ptr<tmat> tmat::create() const { return std::make_unique<tmat>(); }
std::unique_ptr<tmat> tmat3::create() const { return std::make_unique<tmat3>(); }

void tmat::destroyconstituents() {
  try {
    if (hasval() && typeid(*this) != typeid(tmat)) dealloc();
    rdvn.dealloc();
    cdvn.dealloc();
    mdvn.dealloc();
    colformat.dealloc();
    rdsl.dealloc();
    cdsl.dealloc();
    mdsl.dealloc();
    comments.clear();
  } catch (...) {
    // Freeing is best effort; an object being released has no one to tell.
  }
}

// ---- abstract and default cell operations ----------------------------------------

bool tmat::allocate(std::int32_t, std::int32_t, std::int32_t, bool, bool) {
  showerror("wtf??");
  return false;
}

void tmat::deallocate() { showerror("Something's wrong. This should not be happening. Seriously."); }

bool tmat::savemat(ufile&) {
  showerror("stupid error");
  return false;
}

void tmat::swaprows(std::int32_t, std::int32_t) { showerror("must override"); }

extended tmat::fget(std::int32_t, std::int32_t) const { return 0; }
std::int32_t tmat::iget(std::int32_t, std::int32_t) const { return 0; }
tvariant tmat::vget(std::int32_t, std::int32_t) const { return tvariant(); }
tvariant tmat::vget(std::int32_t, std::int32_t, std::int32_t) const { return tvariant(); }
void tmat::fput(std::int32_t, std::int32_t, extended) {}
void tmat::iput(std::int32_t, std::int32_t, std::int32_t) {}
void tmat::vput(std::int32_t, std::int32_t, const tvariant&) {}
void tmat::vput(std::int32_t, std::int32_t, std::int32_t, const tvariant&) {}
void* tmat::mptr() const { return nullptr; }
void* tmat::rptr(std::int32_t) const { return nullptr; }
bool tmat::resizerowsto(std::int32_t, bool) { return false; }

void tmat::sortcolsbylabel(char) {}
void tmat::sortrowsbyattribute(const tvec&, char) {}
void tmat::sortrowsbycol(std::int32_t, char) {}
void tmat::sortrowsbylabel(char) {}

bool tmat::adjacent(std::int32_t i, std::int32_t j) const { return iget(i, j) > 0; }

bool tmat::equal(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const {
  return nearlyequal(fget(i1, j1), fget(i2, j2));
}

bool tmat::sameas(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) const {
  return vget(i1, j1) == vget(i2, j2);
}

bool tmat::hasval() const { return mptr() != nullptr || allocnr > 0 || allocnc > 0; }

bool tmat::isvalid(std::int32_t i, std::int32_t j) const { return vget(i, j) < vmissing; }
bool tmat::isna(std::int32_t i, std::int32_t j) const { return !isvalid(i, j); }

std::string tmat::sget(std::int32_t i, std::int32_t j) const {
  extended x = fget(i, j);
  return x >= missingthreshold ? std::string() : realstr(0, 3, x);
}

void tmat::addtie(std::int32_t i, std::int32_t j) {
  iput(i, j, 1);
  iput(j, i, 1);
}

void tmat::clear() {
  nr = nc = nm = 0;
  nd = 2;
}

void tmat::copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj) {
  vput(toi, toj, vget(fromi, fromj));
}

void tmat::swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) {
  tvariant a = vget(i1, j1);
  vput(i1, j1, vget(i2, j2));
  vput(i2, j2, a);
}

void tmat::faddto(std::int32_t i, std::int32_t j, extended x) { fput(i, j, fget(i, j) + x); }

void tmat::faddtona(std::int32_t i, std::int32_t j, extended x) {
  extended y = fget(i, j);
  fput(i, j, y < missingthreshold ? y + x : x);
}

void tmat::iaddto(std::int32_t i, std::int32_t j, std::int32_t x) { fput(i, j, fget(i, j) + x); }

namespace {
// A cell that holds a number below the missing threshold.
bool holdsvalue(const tvariant& v) { return !v.isempty() && v.hasnumber() && v.toextended() < missingthreshold; }
}  // namespace

void tmat::vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) {
  tvariant v = vget(i, j);
  vput(i, j, holdsvalue(v) ? variantsum(v, x) : x);
}

void tmat::vaddtona(std::int32_t k, std::int32_t i, std::int32_t j, const tvariant& x) {
  tvariant v = vget(k, i, j);
  vput(k, i, j, holdsvalue(v) ? variantsum(v, x) : x);
}

void tmat::fill(bool diagok, extended x) {
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if (diagok || i != j) fput(i, j, x);
}

void tmat::nafill(bool diagok) { fill(diagok, missingvalue); }

void tmat::zerofill(bool diagok) {
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      if (diagok || i != j) iput(i, j, 0);
}

// ---- load and save -------------------------------------------------------------

bool tmat::loadmat(ufile& f) {
  // Row records of the file layer's types; the rows must be there before the storage grows.
  checkbody(f, f.dt, f.dt != sparsedt, std::max(nr, 0), std::max(nc, 0));
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  for (std::int32_t i = 1; i <= nr; ++i) {
    void* row = rptr(i);
    if (row == nullptr || dt == nodt) {
      statuscode = 1;
      return false;
    }
    f.loadtyped(row, dt, nc);
  }
  return true;
}

bool tmat::savematdsl(ufile& f) {
  try {
    if (rdsl.n == 0) rdsl.allocsize(nr);
    if (cdsl.n == 0) cdsl.allocsize(nc);
    if (mdsl.n == 0) mdsl.allocsize(nm);
  } catch (const eallocerror&) {
    statuscode = 1;
    return false;
  }
  return savemat(f);
}

// ---- allocation ------------------------------------------------------------------

bool tmat::realloc(std::int32_t xnr, std::int32_t xnc, bool setsize) { return allocate(xnr, xnc, nm, setsize, false); }

bool tmat::alloc(std::int32_t xnr, std::int32_t xnc, bool setsize) { return allocate(xnr, xnc, nm, setsize, true); }
bool tmat::alloc(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm) { return allocate(xnr, xnc, xnm, false, true); }
bool tmat::alloc(std::int32_t xnr, std::int32_t xnc, bool setsize, std::int32_t xnm) {
  return allocate(xnr, xnc, xnm, setsize, true);
}
bool tmat::alloc(std::int32_t xnr, std::int32_t xnc) { return allocate(xnr, xnc, nm, false, true); }
bool tmat::alloc(std::int32_t n) { return allocate(n, n, nm, false, true); }

bool tmat::reallocsize(std::int32_t xnr, std::int32_t xnc) { return allocate(xnr, xnc, nm, true, false); }

bool tmat::allocsize(std::int32_t xnr, std::int32_t xnc) { return allocate(xnr, xnc < 0 ? xnr : xnc, nm, true, true); }
bool tmat::allocsize(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm) {
  return allocate(xnr, xnc, xnm, true, true);
}

bool tmat::alloclabels(std::int32_t dim) {
  statuscode = 0;
  try {
    if (dim == 0 || dim == 1) cdvn.allocsize(nc, false);
    if (dim == 0 || dim == 2) rdvn.allocsize(nr, false);
    if (dim == 0 || dim == 3) mdvn.allocsize(nm, false);
  } catch (const eallocerror&) {
    statuscode = 1;
  }
  return statuscode == 0;
}

namespace {
// n := count; a list holding fewer cells grows, selecting the added positions
// in order, so every listed position can be read.
void setdslcount(tdsl& l, std::int32_t count) {
  if (count < 0) count = 0;
  std::int32_t have = l.getallocn();
  if (have < count) {
    std::int32_t from = have < 0 ? 1 : have + 1;
    l.setallocn(count);
    for (std::int32_t k = from; k <= count; ++k) l.setvalue(k, k);
  }
  l.n = count;
}
}  // namespace

void tmat::setsize(std::int32_t xnr, std::int32_t xnc) {
  nr = xnr;
  nc = xnc;
  rdvn.n = xnr < 0 ? 0 : xnr;
  cdvn.n = xnc < 0 ? 0 : xnc;
  setdslcount(rdsl, xnr);
  setdslcount(cdsl, xnc);
}

void tmat::safeiput(std::int32_t i, std::int32_t j, std::int32_t x) {
  if (i <= 0 || j <= 0) return;
  if ((i > allocnr || j > allocnc) && !reallocsize(nr > i ? nr : i, nc > j ? nc : j)) return;
  iput(i, j, x);
}

bool tmat::sizesfit(std::int64_t xnr, std::int64_t xnc, std::int64_t xnm, std::int64_t cellsize) {
  if (xnr < 0 || xnc < 0 || xnm < 0 || cellsize < 0) return false;
  // Kinds keep an unused row 0 and cell 0, so count one more of each.
  unsigned __int128 bytes = static_cast<unsigned __int128>(xnr + 1) * static_cast<unsigned __int128>(xnc + 1);
  bytes *= static_cast<unsigned __int128>(xnm + 1);
  bytes *= static_cast<unsigned __int128>(cellsize);
  return bytes <= static_cast<unsigned __int128>(PTRDIFF_MAX);
}

bool tmat::allocfailed() {
  allocnr = allocnc = allocnm = 0;
  vptr = nullptr;
  statuscode = 1;
  return false;
}

void tmat::allocdone(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize) {
  allocnr = xnr;
  allocnc = xnc;
  allocnm = xnm;
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = xnm;
  }
}

// ---- labels and tests -------------------------------------------------------------

bool tmat::nonzero(std::int32_t i, std::int32_t j) const { return notnearlyequal(fget(i, j), 0); }

void tmat::copylabels(const tmat& m) {
  if (&m != this) {
    rdvn.cell = m.rdvn.cell;
    rdvn.n = m.rdvn.n;
    cdvn.cell = m.cdvn.cell;
    cdvn.n = m.cdvn.n;
    mdvn.cell = m.mdvn.cell;
    mdvn.n = m.mdvn.n;
  }
  mdvn.n = nm < 0 ? 0 : nm;
}

bool tmat::Is1mode() const {
  if (nr != nc) return false;
  for (std::int32_t i = 1; i <= nr; ++i)
    if (rdvn.lget(i) != cdvn.lget(i)) return false;
  return true;
}

bool tmat::IsSymmetric() const {
  if (nr != nc) return false;
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (!equal(i, j, j, i)) return false;
  return true;
}

bool tmat::IsValued(bool diagok) {
  bool skipdiag = !diagok && nr == nc;
  for (std::int32_t k = 1; k <= nm; ++k) {
    currentmat = k;
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        if (skipdiag && i == j) continue;
        if (!isvalid(i, j)) continue;
        extended x = fget(i, j);
        if (notnearlyequal(x, 1) && notnearlyequal(x, 0)) return true;
      }
  }
  return false;
}

bool tmat::isintegervalued(bool diagok) const {
  if (nr != nc) diagok = true;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (!diagok && i == j) continue;
      if (!isvalid(i, j)) continue;
      extended x = std::fabs(fget(i, j));
      if (x - std::floor(x) > 0.000001L) return false;
    }
  return true;
}

}  // namespace vt
