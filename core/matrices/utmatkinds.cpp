/*
 * Carries matrix rows between typed file bodies and memory, and prints wrapped column headers. A
 * save settles the file's datatype through bodysavetype before its row records are written;
 * checkrowbody compares a body's size with the file ahead of loading. The node-list loader and
 * saver share one layout, a 32-bit count and then 1-based columns, so a change to one must be made
 * in the other.
 */
#include "core/matrices/utmatkinds.h"

#include <algorithm>
#include <ostream>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/codepage.h"

namespace vt {

bool savablebody(datatype d) {
  return d == bytedt || d == smallintdt || d == integerdt || d == singledt || d == nodelistdt;
}

bool bodysavetype(ufile& f, datatype own) {
  if (f.dt == nodt) f.dt = own;
  return savablebody(f.dt);
}

void checkrowbody(ufile& f, std::int64_t rows, std::int64_t cols) {
  const datatype d = f.dt;
  const bool dense =
      d == bytedt || d == booleandt || d == smallintdt || d == singledt || d == extendeddt || d == integerdt;
  // The rows must be in the file before the storage grows for them.
  checkbody(f, d, dense || d == nodelistdt, rows, cols);
  if (dense && cols == 0 && rows > maxdssize)
    throw einouterror("the header gives " + std::to_string(rows) + " rows of no columns");
}

void loadnodelistrecord(ufile& f, std::int32_t row, std::int64_t cols, std::vector<std::int32_t>& out) {
  unsigned char c[4];
  f.loadblock(c, 4);
  const std::int32_t k = getle<std::int32_t>(c);
  // The count is widened to 64 bits before it is multiplied: 600,000,000 entries take
  // 2,400,000,000 bytes, more than a 32-bit integer holds. The test comes first because the count
  // sizes the buffer below.
  if (k < 0 || k > cols || static_cast<std::int64_t>(k) * 4 > f.filesize() - f.position())
    throw einouterror("the node list of row " + std::to_string(row) + " gives " + std::to_string(k) + " alters");
  std::vector<unsigned char> b(static_cast<std::size_t>(k) * 4);
  if (k > 0) f.loadblock(b.data(), static_cast<std::int64_t>(b.size()));
  out.resize(static_cast<std::size_t>(k));
  for (std::int32_t e = 0; e < k; ++e) {
    const std::int32_t x = getle<std::int32_t>(b.data() + 4 * e);
    if (x < 1 || x > cols)
      throw einouterror("the node list of row " + std::to_string(row) + " lists node " + std::to_string(x) +
                        " outside 1.." + std::to_string(cols));
    out[static_cast<std::size_t>(e)] = x;
  }
}

void savenodelistrecord(ufile& f, std::vector<std::int32_t>& ibuf) {
  // Slot 0 is reserved for the count, so ibuf must never be empty: columns 2 and 5 arrive as {0,
  // 2, 5} and are written as 2, 2, 5.
  ibuf[0] = static_cast<std::int32_t>(ibuf.size()) - 1;
  std::vector<unsigned char> b(ibuf.size() * 4);
  for (std::size_t k = 0; k < ibuf.size(); ++k) putle(b.data() + 4 * k, ibuf[k]);
  f.saveblock(b.data(), static_cast<std::int64_t>(b.size()));
}

void savesinglerecord(ufile& f, const float* x, std::int32_t n, std::vector<std::int32_t>& ibuf) {
  switch (f.dt) {
    case singledt:
      f.savetyped(x, singledt, n);
      break;
    case nodelistdt: {
      ibuf.assign(1, 0);
      for (std::int32_t k = 0; k < n; ++k)
        if (x[k] > 0) ibuf.push_back(k + 1);
      savenodelistrecord(f, ibuf);
      break;
    }
    default:
      ibuf.resize(static_cast<std::size_t>(n));
      // 0 and 1, most cells of network data, need no rounding.
      for (std::int32_t k = 0; k < n; ++k) ibuf[k] = x[k] == 0 ? 0 : x[k] == 1 ? 1 : roundtotype(f.dt, x[k]);
      f.savetyped(ibuf.data(), integerdt, n);
      break;
  }
}

bool listwithin(const tdsl& l, std::int32_t limit) {
  for (std::int32_t k = 1; k <= l.n; ++k)
    if (l.getvalue(k) < 1 || l.getvalue(k) > limit) return false;
  return true;
}

bool filllist(tdsl& l, std::int32_t count) {
  try {
    // A list that already has entries is left alone, even when they exceed count; listwithin is
    // the check for that.
    if (l.n == 0) l.allocsize(std::max(count, 0));
  } catch (const eallocerror&) {
    return false;
  }
  return true;
}

bool storedlabels(const tstrvec& v) { return v.n > 0 && v.hasval(v.n); }

namespace {

// Pieces of w characters of s; one empty piece for the empty text.
std::vector<std::string> pieces(const std::string& s, std::int32_t w) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t a = i;
    // Advances by characters, not bytes, so no UTF-8 sequence is split. At least one character is
    // taken each time, which ends the loop when w is 0 or less.
    i = sys::utf8advance(s, i, static_cast<std::size_t>(std::max(w, 1)));
    out.push_back(s.substr(a, i - a));
  }
  if (out.empty()) out.emplace_back();
  return out;
}

}  // namespace

void headerlines(std::ostream& f, const std::string& prefix, const std::vector<std::string>& texts, std::int32_t w) {
  std::vector<std::vector<std::string>> cut;
  std::size_t lines = 0;
  for (const auto& t : texts) {
    cut.push_back(pieces(t, w));
    lines = std::max(lines, cut.back().size());
  }
  for (std::size_t p = 0; p < lines; ++p) {
    f << prefix;
    // A text that has run out of pieces is padded with blanks to keep the columns aligned. With w
    // = 3, "age" and "income" give "age inc" and then "ome" under blanks.
    for (const auto& c : cut) f << padleft(p < c.size() ? c[p] : std::string(), w) << ' ';
    f << '\n';
  }
}

}  // namespace vt
