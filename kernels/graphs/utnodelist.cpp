#include "kernels/graphs/utnodelist.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utmatkinds.h"

namespace vt {

namespace {

// A fresh list of node i: no alters, element 0 the node's own number.
std::unique_ptr<tivec> newlist(std::int32_t i) {
  auto l = std::make_unique<tivec>();
  l->allocate(1, true);
  l->cell[0] = i;
  l->n = 0;
  return l;
}

bool qualifies(const tmat& d, std::int32_t i, std::int32_t j, float cutoff) {
  const extended v = d.fget(i, j);
  return v > cutoff && v < missingthreshold;
}

}  // namespace

// ---- storage ---------------------------------------------------------------------

bool tnodelist::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  statuscode = 0;
  try {
    const std::int32_t rows = std::max(xnr, 0);
    std::vector<std::unique_ptr<tivec>> fresh(static_cast<std::size_t>(rows) + 1);
    for (std::int32_t i = 1; i <= rows; ++i) fresh[static_cast<std::size_t>(i)] = newlist(i);
    egos.swap(fresh);
  } catch (const std::bad_alloc&) {
    egos.clear();
    return allocfailed();
  } catch (const std::length_error&) {
    egos.clear();
    return allocfailed();
  } catch (const eallocerror&) {
    egos.clear();
    return allocfailed();
  }
  allocnr = std::max(xnr, 0);
  allocnc = 0;
  allocnm = 1;
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = 1;
  }
  return true;
}

void tnodelist::recode(std::int32_t, bool, extended, extended) {}

// ---- reading lists -------------------------------------------------------------------

void tnodelist::setalters(std::int32_t ego, const tivec& alts) {
  setentries(ego, alts);
  egos[ego]->cell[0] = ego;
}

// ---- editing ---------------------------------------------------------------------------

void tnodelist::isolatenode(std::int32_t node) {
  if (tivec* l = listof(node)) l->n = 0;
  const std::int32_t m = std::min(nr, nc);
  for (std::int32_t i = 1; i <= m; ++i) removealter(i, node);
}

void tnodelist::removeego(std::int32_t ego) {
  if (!listof(ego)) return;
  egos.erase(egos.begin() + ego);
  for (std::int32_t i = ego; i < static_cast<std::int32_t>(egos.size()); ++i)
    egos[static_cast<std::size_t>(i)]->cell[0] = i;
  // The removed row's label goes with it, so the later rows keep theirs.
  if (ego <= rdvn.n && rdvn.getallocn() >= rdvn.n) {
    rdvn.cell.erase(rdvn.cell.begin() + ego);
    --rdvn.n;
  }
  allocnr = static_cast<std::int32_t>(egos.size()) - 1;
  --nr;
}

void tnodelist::swapegos(std::int32_t a, std::int32_t b) {
  if (a == b || !listof(a) || !listof(b)) return;
  egos[static_cast<std::size_t>(a)].swap(egos[static_cast<std::size_t>(b)]);
  egos[static_cast<std::size_t>(a)]->cell[0] = a;
  egos[static_cast<std::size_t>(b)]->cell[0] = b;
  if (rdvn.getallocn() >= std::max(a, b)) rdvn.swap(a, b);
}

void tnodelist::sortegosby(tvec& v) {
  const std::int32_t m = std::min(nr, v.n);
  for (std::int32_t gap = m / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= m - gap; ++i)
      for (std::int32_t j = i; j >= 1 && v.lessthan(j + gap, j); j -= gap) {
        swapegos(j, j + gap);
        v.swap(j, j + gap);
      }
}

std::unique_ptr<tivec> tnodelist::getcommonalters(std::int32_t i, std::int32_t j) const {
  auto r = std::make_unique<tivec>();
  if (const tivec* l = listof(i))
    for (std::int32_t k = 1; k <= l->n; ++k)
      if (isarc(j, l->getvalue(k))) r->iappendifnew(l->getvalue(k));
  return r;
}

std::unique_ptr<tivec> tnodelist::getexclusivealters(std::int32_t i, std::int32_t j) const {
  auto r = std::make_unique<tivec>();
  const std::int32_t ego[2] = {i, j};
  for (int s = 0; s < 2; ++s)
    if (const tivec* l = listof(ego[s]))
      for (std::int32_t k = 1; k <= l->n; ++k)
        if (!isarc(ego[1 - s], l->getvalue(k))) r->iappendifnew(l->getvalue(k));
  return r;
}

std::unique_ptr<tivec> tnodelist::getneighbors(std::int32_t v) const {
  auto r = std::make_unique<tivec>();
  if (const tivec* l = listof(v))
    for (std::int32_t k = 1; k <= l->n; ++k) r->iappendifnew(l->getvalue(k));
  for (std::int32_t i = 1; i <= nr; ++i)
    if (isarc(i, v)) r->iappendifnew(i);
  return r;
}

// ---- symmetry ----------------------------------------------------------------------------

bool tnodelist::symmetrize(const std::string& method) {
  const char c = method.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(method[0])));
  if (c == 'I') return symintersection();
  if (c == 'U') return symunion();
  return false;
}

bool tnodelist::issymmetric() const {
  for (std::int32_t i = 1; i <= nr; ++i)
    if (const tivec* l = listof(i))
      for (std::int32_t k = 1; k <= l->n; ++k)
        if (!isarc(l->getvalue(k), i)) return false;
  return true;
}

// ---- conversions ---------------------------------------------------------------------------

void tnodelist::CopyFromTmat(const tmat& d, float cutoff, bool symmetrize) {
  Clear();
  const std::int32_t n = std::max(std::min(d.nr, d.nc), 0);
  if (!allocsize(n, n)) return;
  // Every pair is visited once, so appending cannot repeat an alter.
  if (!symmetrize) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (qualifies(d, i, j, cutoff)) appendalter(i, j);
    return;
  }
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (qualifies(d, i, j, cutoff) || qualifies(d, j, i, cutoff)) {
        appendalter(i, j);
        appendalter(j, i);
      }
  for (std::int32_t i = 1; i <= n; ++i)
    if (qualifies(d, i, i, cutoff)) appendalter(i, i);
}

bool tnodelist::CopyFromTmatDsl(tmat& d, float cutoff, bool symmetrize) {
  if (d.rdsl.n == 0) d.rdsl.allocsize(d.nr);
  if (d.cdsl.n == 0) d.cdsl.allocsize(d.nc);
  const std::int32_t rows = d.rdsl.n, cols = d.cdsl.n;
  if (!listwithin(d.rdsl, d.nr) || !listwithin(d.cdsl, d.nc)) {
    allocsize(0, 0);
    return false;
  }
  if (!allocsize(rows, cols)) return false;
  // Labels only from label vectors that cover the matrix; a selection must not read past them.
  if (d.rdvn.getallocn() >= d.nr) rdvn.copydsl(d.rdvn, d.rdsl);
  if (d.cdvn.getallocn() >= d.nc) cdvn.copydsl(d.cdvn, d.cdsl);
  auto q = [&](std::int32_t r, std::int32_t c) { return qualifies(d, d.rdsl.getvalue(r), d.cdsl.getvalue(c), cutoff); };
  if (symmetrize && d.nr == d.nc && rows == cols) {
    for (std::int32_t r = 2; r <= rows; ++r)
      for (std::int32_t c = 1; c < r; ++c)
        if (q(r, c) || q(c, r)) {
          appendalter(r, c);
          appendalter(c, r);
        }
    for (std::int32_t r = 1; r <= rows; ++r)
      if (q(r, r)) appendalter(r, r);
  } else {
    for (std::int32_t r = 1; r <= rows; ++r)
      for (std::int32_t c = 1; c <= cols; ++c)
        if (q(r, c)) appendalter(r, c);
  }
  return true;
}

void tnodelist::CopyToTmat(tmat& d, bool symmetrize) const {
  if (!d.allocsize(nr, nc)) return;
  d.zerofill(true);  // a kind may keep old cells when its row length is unchanged
  for (std::int32_t i = 1; i <= nr; ++i)
    if (const tivec* l = listof(i))
      for (std::int32_t k = 1; k <= l->n; ++k) {
        const std::int32_t x = l->getvalue(k);
        if (x < 1 || x > nc) continue;
        d.iput(i, x, 1);
        if (symmetrize && x <= d.nr && i <= d.nc) d.iput(x, i, 1);
      }
}

void tnodelist::CopyTotimat(timat& m) const { CopyToTmat(m, false); }

// ---- text and files ----------------------------------------------------------------------------

std::vector<std::string> tnodelist::aslistlines(const std::string& separator) const {
  std::vector<std::string> lines{title, ""};
  for (std::int32_t i = 1; i <= nr; ++i) {
    std::string line = "  " + getrowlabel(i) + ": ";
    if (const tivec* l = listof(i))
      for (std::int32_t k = 1; k <= l->n; ++k) line += separator + getcollabel(l->getvalue(k));
    lines.push_back(std::move(line));
  }
  lines.emplace_back();
  return lines;
}

bool tnodelist::loadmat(ufile& f) {
  const datatype d = f.dt;
  const bool dense =
      d == bytedt || d == booleandt || d == smallintdt || d == singledt || d == extendeddt || d == integerdt;
  const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  checkrowbody(f, rows, cols);
  // The level count of the header stays, so a reader of several levels still knows it.
  const std::int32_t levels = nm;
  if (!allocsize(nr, nc)) return false;
  nm = levels;
  Clear();
  if (dense) {
    // Every column once per row, in order: no repeat can arise. Single
    // cells are read as they are stored (exact in extended precision).
    auto rowsas = [&](auto cell, datatype as) {
      std::vector<decltype(cell)> b(static_cast<std::size_t>(cols));
      for (std::int32_t i = 1; i <= nr; ++i) {
        f.loadtyped(b.data(), as, cols);
        for (std::int64_t j = 0; j < cols; ++j) {
          const long double v = b[static_cast<std::size_t>(j)];
          if (v > 0 && v < missingthreshold) appendalter(i, static_cast<std::int32_t>(j + 1));
        }
      }
    };
    if (d == singledt) rowsas(0.0f, singledt);
    else rowsas(0.0L, extendeddt);
  } else if (d == nodelistdt) {
    // A count, then that many alters; a repeat is dropped, a count above nc
    // or an alter outside 1..nc is a corrupt body.
    std::vector<std::int32_t> seen(static_cast<std::size_t>(cols) + 1, 0);
    std::vector<std::int32_t> alters;
    for (std::int32_t i = 1; i <= nr; ++i) {
      loadnodelistrecord(f, i, cols, alters);
      for (const std::int32_t x : alters) {
        if (seen[static_cast<std::size_t>(x)] == i) continue;
        seen[static_cast<std::size_t>(x)] = i;
        appendalter(i, x);
      }
    }
  }
  statuscode = 0;
  return true;
}

bool tnodelist::savemat(ufile& f) {
  if (f.dt == nodt) f.dt = singledt;
  const datatype d = f.dt;
  if (d != bytedt && d != smallintdt && d != singledt && d != extendeddt && d != integerdt && d != nodelistdt) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  const std::int32_t cols = std::max(nc, 0);
  try {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cols));
    std::vector<unsigned char> rec;
    for (std::int32_t i = 1; i <= nr; ++i) {
      std::fill(row.begin(), row.end(), 0);
      if (const tivec* l = listof(i))
        for (std::int32_t k = 1; k <= l->n; ++k) {
          const std::int32_t x = l->getvalue(k);
          if (x >= 1 && x <= cols) row[static_cast<std::size_t>(x - 1)] = 1;
        }
      if (d != nodelistdt) {
        f.savetyped(row.data(), bytedt, cols);
        continue;
      }
      // The node-list record of the same 0/1 row: its count, then its columns ascending.
      rec.assign(4, 0);
      std::int32_t count = 0;
      for (std::int32_t j = 1; j <= cols; ++j)
        if (row[static_cast<std::size_t>(j - 1)]) {
          rec.resize(rec.size() + 4);
          putle(rec.data() + rec.size() - 4, j);
          ++count;
        }
      putle(rec.data(), count);
      f.saveblock(rec.data(), static_cast<std::int64_t>(rec.size()));
    }
  } catch (const std::bad_alloc&) {
    statuscode = 1;
    return false;
  }
  return statuscode == 0;
}

}  // namespace vt
