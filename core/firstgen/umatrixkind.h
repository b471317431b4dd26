#pragma once
// The cell storage shared by the typed first-generation matrices: one
// std::vector of allocnr x allocnc cells, row after row, so cell (i, j) is
// cell[(i - 1) * allocnc + (j - 1)] and row i is one block for the file layer.
// Each kind (core/firstgen/usmatrix.h, usimatrix.h, ubmatrix.h, uematrix.h,
// ulmatrix.h) adds its conversions and out-of-range rules on top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/firstgen/umatrix.h"
#include "core/general/unonzerocells.h"
#include "core/general/urangecheck.h"
#include "platform/system/hugepages.h"

namespace vt {

// x rounded to the nearest integer (halves to even); 0 when the result lies
// outside lo..hi or x is not a number (missing values included).
inline std::int64_t roundedin(extended x, std::int64_t lo, std::int64_t hi) {
  if (!(x > static_cast<extended>(lo) - 1 && x < static_cast<extended>(hi) + 1)) return 0;
  const extended r = std::nearbyint(x);
  if (r < static_cast<extended>(lo) || r > static_cast<extended>(hi)) return 0;
  return static_cast<std::int64_t>(r);
}

// x rounded (halves to even) and kept within the 32-bit range; a missing
// value reads as 2147483647.
inline std::int32_t roundedint32(extended x) {
  if (x != x) return 0;
  if (x >= 2147483647.0L) return 2147483647;
  if (x <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<std::int32_t>(std::nearbyint(x));
}

// Whether differs(a, b) holds for the two cells of some pair i > j of the
// n x n cells of m (row i at m.row(i)), i in rows first..last (a caller on
// several cores gives each its run of rows); visited in tiles, so that both
// cells of a pair come from the cache on a large matrix.
template <class M, class F>
bool anyasymmetricpair(const M& m, std::int32_t n, F differs, std::int32_t first = 1, std::int32_t last = -1) {
  constexpr std::int32_t tile = 64;
  if (last < 0 || last > n) last = n;
  for (std::int32_t ti = first; ti <= last; ti += tile)
    for (std::int32_t tj = 1; tj <= ti; tj += tile)
      for (std::int32_t i = std::max(ti, 2); i <= std::min(last, ti + tile - 1); ++i) {
        const auto* ri = m.row(i);
        for (std::int32_t j = tj; j <= std::min(i - 1, tj + tile - 1); ++j)
          if (differs(ri[j - 1], m.row(j)[i - 1])) return true;
      }
  return false;
}

// T the cell type, D the kind's datatype, M the datatype that names T's
// layout to the file layer (the same except for the 32-bit kind).
template <class T, datatype D, datatype M = D>
class matrixkind : public matrix {
 public:
  using celltype = T;
  std::vector<T> cell;

  matrixkind() {
    dt = D;
    df.outdf.dt = M;
  }

  // Direct access for the loops of kernels: plain indexed loads.
  // cells (r x c, row after row) become the storage, sizes r x c, with no
  // fill or copy; false, nothing changed, when their number is not r x c.
  bool adoptcells(std::int32_t r, std::int32_t c, std::vector<T>&& cells) {
    if (r < 0 || c < 0 || cells.size() != static_cast<std::size_t>(r) * static_cast<std::size_t>(c)) return false;
    cell = std::move(cells);
    allocnr = r;
    allocnc = c;
    setsize(r, c);
    return true;
  }
  // The storage handed over when it is exactly nr x nc (allocnr = nr and
  // allocnc = nc), leaving no cells behind; otherwise a copy of the nr x nc
  // cells. Either way, row after row.
  std::vector<T> takecells() {
    if (allocnr == nr && allocnc == nc && cell.size() == static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc)) {
      std::vector<T> r;
      r.swap(cell);
      allocnr = allocnc = 0;
      return r;
    }
    std::vector<T> r(static_cast<std::size_t>(std::max(nr, 0)) * static_cast<std::size_t>(std::max(nc, 0)));
    for (std::int32_t i = 1; i <= nr; ++i) std::copy_n(row(i), nc, r.begin() + static_cast<std::ptrdiff_t>(i - 1) * nc);
    return r;
  }
  // As load, without holding the cells: the header as load sets it (sizes,
  // labels, title), then each(i, cells) for each row in turn, its nc cells
  // in one buffer that the next row reuses; no cells are allocated, so a
  // large matrix costs one row of memory. A failure reports as load's; the
  // rows handed before it stay handed.
  template <class F>
  smallint loadrows(const std::string& name, F each) {
    std::vector<T> buf;
    return streamrows(name, [&](ufile& f, std::int32_t i) {
      buf.resize(static_cast<std::size_t>(std::max(nc, 0)));
      f.loadtyped(buf.data(), M, nc);
      if (statuscode == 0) each(i, static_cast<const T*>(buf.data()));
    });
  }

  // As loadrows, handing each row's cells whose stored bytes are not all
  // zero (the others read as 0): each(i, cols, values, count), the columns
  // ascending and the values converted as load converts them (a value may
  // still be 0, as a negative zero or a fraction a whole kind rounds away).
  // The rows are read in large blocks and only those cells are converted,
  // so a sparse network costs about one pass over its bytes.
  template <class F>
  smallint loadnonzerorows(const std::string& name, F each) {
    nonzerorowreader<F> r(each);
    std::vector<T> values;
    return streamnonzerorows(
        name, M, [&r, this](ufile& f, std::int32_t i) { r.read(f, i, std::max(nc, 0)); },
        [&](ufile& f, std::int32_t i, const unsigned char* raw, const std::int32_t* at, std::int32_t count) {
          const auto size = static_cast<std::size_t>(sizeofdt(f.dt));
          values.resize(static_cast<std::size_t>(count));
          for (std::int32_t k = 0; k < count; ++k)
            f.convertstored(raw + static_cast<std::size_t>(at[k] - 1) * size, &values[static_cast<std::size_t>(k)], M,
                            1);
          if (statuscode == 0) each(i, at, static_cast<const T*>(values.data()), count);
        });
  }
  // As loadnonzerorows for the next level of name's data file, as loaddata
  // reads it (the file opened when it is not open, and left open for the
  // next level); the header must be loaded, and the cells are not touched.
  template <class F>
  smallint loadnonzerolevel(const std::string& name, F each) {
    nonzerorowreader<F> r(each);
    return streamlevel(name, [&r, this](ufile& f, std::int32_t i) { r.read(f, i, std::max(nc, 0)); });
  }

  // As savedata for a level whose cells are not held, so a large one is
  // written without being filled whole: rows(put) calls put(cells) for rows
  // 1..nr in order, nc cells each. Selections are refused.
  template <class R>
  smallint savedatarows(const std::string& name, R rows) {
    return savedatawith(name, [&](ufile& f) {
      if (rdsl.hasval() || cdsl.hasval()) return std::string("a selection lists an entry outside the matrix");
      statuscode = 0;
      std::int32_t done = 0;
      rows([&](const T* cells) {
        if (statuscode == 0 && ++done <= nr) f.savetyped(cells, M, nc);
      });
      return done == nr && statuscode == 0 ? std::string() : std::string("not every row was written");
    });
  }

  T getvalue(std::int32_t i, std::int32_t j) const { return at(i, j); }
  void setvalue(std::int32_t i, std::int32_t j, T x) { at(i, j) = x; }
  // Row i's first cell; a matrix of no columns has rows without cells.
  T* row(std::int32_t i) { return cell.data() + rowoffset(i); }
  const T* row(std::int32_t i) const { return cell.data() + rowoffset(i); }

  bool hasval() const override { return !cell.empty() || allocnr > 0 || allocnc > 0; }
  void* mptr() const override { return cell.empty() ? nullptr : const_cast<T*>(cell.data()); }
  void* rptr(std::int32_t i) const override {
    return cell.empty() ? nullptr : const_cast<T*>(cell.data() + offset(i, 1));
  }
  void* cptr(std::int32_t i, std::int32_t j) const override {
    return cell.empty() ? nullptr : const_cast<T*>(cell.data() + offset(i, j));
  }
  void copycell(std::int32_t i, std::int32_t j, std::int32_t fromi, std::int32_t fromj) override {
    at(i, j) = at(fromi, fromj);
  }
  void put(std::int32_t i, std::int32_t j, const void* p) override { at(i, j) = *static_cast<const T*>(p); }
  void zerofill() override {
    for (std::int32_t i = 1; i <= std::min(nr, allocnr); ++i) std::fill_n(row(i), std::min(nc, allocnc), T(0));
  }
  void loadrow(ufile& f, std::int32_t i) override { f.loadtyped(row(i), M, nc); }
  void saverow(ufile& f, std::int32_t i) override { f.savetyped(row(i), M, nc); }
  // The selected columns of row i gathered and written in one call.
  void saverowdsl(ufile& f, std::int32_t i) override {
    if (!cdsl.hasval()) return;
    std::vector<T> buf(static_cast<std::size_t>(std::max(cdsl.n, 0)));
    const T* r = row(i);
    for (std::int32_t k = 1; k <= cdsl.n; ++k) buf[k - 1] = r[cdsl.iget(k) - 1];
    f.savetyped(buf.data(), M, cdsl.n);
  }

 protected:
  // One row's stored bytes read in one block and only its non-zero cells
  // converted, handed to each(i, cols, values, count).
  template <class F>
  struct nonzerorowreader {
    explicit nonzerorowreader(F& f) : each(f) {}
    F& each;
    std::vector<unsigned char> raw;
    std::vector<T> full, values;
    std::vector<std::int32_t> cols;
    void read(ufile& f, std::int32_t i, std::int32_t n) {
      cols.clear();
      values.clear();
      if (f.cellwise(M)) {
        const auto size = static_cast<std::size_t>(sizeofdt(f.dt));
        raw.resize(static_cast<std::size_t>(n) * size);
        f.loadstored(raw.data(), n);
        eachnonzeroslot(raw.data(), n, size, [&](std::int32_t j) { cols.push_back(j); });
        values.resize(cols.size());
        for (std::size_t k = 0; k < cols.size(); ++k)
          f.convertstored(raw.data() + static_cast<std::size_t>(cols[k] - 1) * size, &values[k], M, 1);
      } else {
        full.resize(static_cast<std::size_t>(n));
        f.loadtyped(full.data(), M, n);
        eachnonzeroslot(full.data(), n, sizeof(T), [&](std::int32_t j) {
          cols.push_back(j);
          values.push_back(full[static_cast<std::size_t>(j - 1)]);
        });
      }
      if (statuscode == 0)
        each(i, static_cast<const std::int32_t*>(cols.data()), static_cast<const T*>(values.data()),
             static_cast<std::int32_t>(cols.size()));
    }
  };

  std::size_t rowoffset(std::int32_t i) const {
    VT_RANGECHECK(i >= 1 && i <= allocnr);
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc);
  }
  std::size_t offset(std::int32_t i, std::int32_t j) const {
    VT_RANGECHECK(i >= 1 && i <= allocnr && j >= 1 && j <= allocnc);
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(allocnc) + static_cast<std::size_t>(j - 1);
  }
  T& at(std::int32_t i, std::int32_t j) { return cell[offset(i, j)]; }
  const T& at(std::int32_t i, std::int32_t j) const { return cell[offset(i, j)]; }

  datatype memdt() const override { return M; }

  bool resizecells(std::int32_t r, std::int32_t c, bool keep) override {
    if (r < 0 || c < 0) return false;
    const std::uint64_t count = static_cast<std::uint64_t>(r) * static_cast<std::uint64_t>(c);
    std::vector<T> fresh;
    try {
      if (count > fresh.max_size()) return false;
      fresh.reserve(static_cast<std::size_t>(count));
      sys::advisehugepages(fresh.data(), static_cast<std::size_t>(count) * sizeof(T));  // before the zeros touch it
      fresh.assign(static_cast<std::size_t>(count), T(0));
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
    if (keep) {
      const std::int32_t rows = std::min(r, allocnr), cols = std::min(c, allocnc);
      for (std::int32_t i = 1; i <= rows; ++i)
        std::copy_n(cell.data() + rowoffset(i), cols, fresh.data() + static_cast<std::size_t>(i - 1) * c);
    }
    cell.swap(fresh);
    allocnr = r;
    allocnc = c;
    return true;
  }
  void swapcells(matrix& other) override {
    auto& o = static_cast<matrixkind&>(other);
    cell.swap(o.cell);
    std::swap(allocnr, o.allocnr);
    std::swap(allocnc, o.allocnc);
  }

  // This matrix := a x b in the kind's precision: for each row i of a, the
  // sum over its non-zero cells p of a(i, p) x b(p, k) in extended precision.
  // The operands are read before anything is stored, so either may be this
  // matrix; the buffers are sized in 64 bits. When a.nc differs from b.nr
  // nothing changes and the current statuscode is returned.
  smallint productcells(const matrix& a, const matrix& b) {
    if (a.nc != b.nr) return static_cast<smallint>(statuscode);
    statuscode = 0;
    const std::int32_t r = std::max(a.nr, 0), c = std::max(b.nc, 0), inner = std::max(a.nc, 0);
    try {
      std::vector<extended> bv = readall(b);
      std::vector<T> out(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), T(0));
      std::vector<extended> acc(static_cast<std::size_t>(c));
      std::vector<std::int32_t> pos;
      std::vector<extended> val;
      for (std::int32_t i = 1; i <= r; ++i) {
        pos.clear();
        val.clear();
        for (std::int32_t p = 1; p <= inner; ++p) {
          const extended v = a.fget(i, p);
          if (v != 0) {
            pos.push_back(p);
            val.push_back(v);
          }
        }
        if (pos.empty()) continue;
        std::fill(acc.begin(), acc.end(), 0.0L);
        for (std::size_t q = 0; q < pos.size(); ++q) {
          const extended* brow = bv.data() + static_cast<std::size_t>(pos[q] - 1) * c;
          for (std::int32_t k = 0; k < c; ++k) acc[k] += val[q] * brow[k];
        }
        T* orow = out.data() + static_cast<std::size_t>(i - 1) * c;
        for (std::int32_t k = 0; k < c; ++k) orow[k] = static_cast<T>(acc[k]);
      }
      cell.swap(out);
    } catch (const std::bad_alloc&) {
      statuscode = 1;
      return 1;
    } catch (const std::length_error&) {
      statuscode = 1;
      return 1;
    }
    allocnr = r;
    allocnc = c;
    setsize(r, c);
    return 0;
  }

  // The nr x nc values of x through its fget, row after row.
  static std::vector<extended> readall(const matrix& x) {
    const std::int32_t r = std::max(x.nr, 0), c = std::max(x.nc, 0);
    std::vector<extended> v(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    for (std::int32_t i = 1; i <= r; ++i)
      for (std::int32_t j = 1; j <= c; ++j) v[static_cast<std::size_t>(i - 1) * c + (j - 1)] = x.fget(i, j);
    return v;
  }

  // Takes an r x c block built elsewhere as the cells, with the sizes.
  void takecells(std::vector<T>& fresh, std::int32_t r, std::int32_t c) {
    cell.swap(fresh);
    allocnr = r;
    allocnc = c;
    setsize(r, c);
  }

  // The in-place transpose of the single, 16-bit and byte kinds.
  smallint transposecells() {
    statuscode = 0;
    std::vector<T> fresh;
    try {
      fresh.assign(static_cast<std::size_t>(std::max(nr, 0)) * static_cast<std::size_t>(std::max(nc, 0)), T(0));
    } catch (const std::bad_alloc&) {
      statuscode = 1;
      return 1;
    }
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) fresh[static_cast<std::size_t>(j - 1) * nr + (i - 1)] = at(i, j);
    cell.swap(fresh);
    std::swap(nr, nc);
    allocnr = nr;
    allocnc = nc;
    swaplabelsandselections();
    return 0;
  }
};

}  // namespace vt
