/*
 * Turns cell values into text and text into cells, keeps a sheet's cells in a sparse list, picks
 * the reader for a workbook file and makes sheet names valid. A text becomes a number cell only
 * when printing that number gives back the same bytes, so the two conversions agree. Cells may be
 * stored in any order; the first lookup after an out-of-order store sorts the list and drops
 * replaced cells, so even a lookup on a const sheet can rewrite its storage.
 */
#include "platform/excel/workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/system/codepage.h"

namespace vt::excel {

std::string numbertext(double x) {
  if (x == 0) return "0";  // also -0
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", x);
  return buf;
}

bool celltext(const tcell& c, std::string& text) {
  switch (c.kind) {
    case cellkind::empty:
      text.clear();
      return true;
    case cellkind::number:
      text = numbertext(c.number);
      return true;
    case cellkind::text:
      text = c.text;
      return true;
    case cellkind::boolean:
      text = c.number != 0 ? "TRUE" : "FALSE";
      return true;
    case cellkind::error:
      break;
  }
  text.clear();
  return false;
}

namespace {
// The count of decimals of a text "-ddd.ddd" (no leading zeros, at most 15
// significant digits, a digit on each side of the point); -1 otherwise.
int fixeddecimals(const std::string& t) {
  // For "1.50" the point is at 1, so the result is 2. "007.5" fails on its leading zeros, and
  // "12345678901234.50" on its 16 significant digits. In "0.05" the zeros before the 5 do not
  // count as significant.
  std::size_t i = t[0] == '-' ? 1 : 0;
  const std::size_t point = t.find('.');
  if (point == std::string::npos || point == i || point + 1 == t.size()) return -1;
  if (t[i] == '0' && point != i + 1) return -1;
  int significant = 0;
  bool leading = true;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (k == point) continue;
    if (t[k] < '0' || t[k] > '9') return -1;
    if (t[k] != '0') leading = false;
    if (!leading) ++significant;
  }
  const auto decimals = static_cast<int>(t.size() - point - 1);
  return significant <= 15 && decimals <= 30 ? decimals : -1;
}
}  // namespace

tcell cellfromtext(const std::string& text) {
  tcell c;
  if (text.empty()) return c;
  double x = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  // The whole text must be consumed, so "12 kg" stays text. The finite test matters because
  // from_chars also reads "INF" and "NAN", which the general format prints back unchanged.
  if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(x)) {
    if (numbertext(x) == text) {
      c.kind = cellkind::number;
      c.number = x;
      return c;
    }
    const int d = fixeddecimals(text);
    char buf[64];
    // "1.50" reads as 1.5, which prints as "1.5" in general format but as "1.50" with two
    // decimals, so it becomes a number with decimals 2. A negative zero is kept out because its
    // sign would be lost. With at most 30 decimals and 15 significant digits the text fits the
    // buffer.
    if (d > 0 && !(x == 0 && text[0] == '-') && std::snprintf(buf, sizeof buf, "%.*f", d, x) > 0 && buf == text) {
      c.kind = cellkind::number;
      c.number = x;
      c.decimals = static_cast<std::int8_t>(d);
      return c;
    }
  }
  c.kind = cellkind::text;
  c.text = text;
  return c;
}

// ---- tsheet ----------------------------------------------------------------

void tsheet::put(std::int32_t r, std::int32_t c, tcell cell) {
  if (r < 0 || c < 0) return;
  // Dropped before the range is updated, so an empty cell neither widens the used range nor erases
  // a value stored earlier at that place.
  if (cell.kind == cellkind::empty) return;
  if (!cells_.empty()) {
    const placed& last = cells_.back();
    // An equal place clears the flag too: the list then holds a duplicate that only sort()
    // removes. Until then cellcount() counts both.
    if (r < last.r || (r == last.r && c <= last.c)) sorted_ = false;
  }
  cells_.push_back({r, c, std::move(cell)});
  rows_ = std::max(rows_, r + 1);
  cols_ = std::max(cols_, c + 1);
}

void tsheet::sort() const {
  if (sorted_) return;
  // Stable, so that of two stores of one place the later is last; keep that one.
  std::stable_sort(cells_.begin(), cells_.end(),
                   [](const placed& a, const placed& b) { return a.r != b.r ? a.r < b.r : a.c < b.c; });
  std::vector<placed> kept;
  kept.reserve(cells_.size());
  for (auto& p : cells_) {
    if (!kept.empty() && kept.back().r == p.r && kept.back().c == p.c) kept.back() = std::move(p);
    else kept.push_back(std::move(p));
  }
  cells_ = std::move(kept);
  sorted_ = true;
}

const tcell& tsheet::at(std::int32_t r, std::int32_t c) const {
  // Shared answer for every place without a stored cell, negative ones included. A reference to a
  // stored cell, by contrast, holds only until the next put() or sort, which may move the cells.
  static const tcell none;
  sort();
  auto it = std::lower_bound(cells_.begin(), cells_.end(), std::pair{r, c},
                             [](const placed& p, std::pair<std::int32_t, std::int32_t> k) {
                               return p.r != k.first ? p.r < k.first : p.c < k.second;
                             });
  return it != cells_.end() && it->r == r && it->c == c ? it->cell : none;
}

// ---- reading ---------------------------------------------------------------

namespace {
// Only s is folded, so tail must be given in lower case.
bool endswithci(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char a = s[s.size() - tail.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != tail[i]) return false;
  }
  return true;
}
}  // namespace

// By the first bytes, as a spreadsheet program does: a zip is ".xlsx", a
// compound document ".xls", whatever the name says; else by the extension.
tworkbook readworkbook(const std::string& path, const treadlimits& limits) {
  // A file that cannot be opened or has fewer than four bytes matches neither signature and goes
  // on to the choice by extension.
  char head[4] = {0, 0, 0, 0};
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    if (n == 4 && std::memcmp(head, "PK\x03\x04", 4) == 0) return readxlsx(path, limits);
    if (n == 4 && std::memcmp(head, "\xD0\xCF\x11\xE0", 4) == 0) return readxls(path, limits);
  }
  if (endswithci(path, ".xls")) return readxls(path, limits);
  return readxlsx(path, limits);
}

std::vector<std::string> sheetnames(const std::string& path, const treadlimits& limits) {
  std::vector<std::string> names;
  for (const tsheet& s : readworkbook(path, limits).sheets) names.push_back(s.name);
  return names;
}

// ---- names -----------------------------------------------------------------

namespace {
std::string lowerascii(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

std::string cutto(const std::string& s, std::size_t chars) {
  std::size_t i = sys::utf8advance(s, 0, chars);
  return i >= s.size() ? s : s.substr(0, i);
}
}  // namespace

// With "A_B" taken, "a/b" becomes "a_b", which collides without regard to case, and so the result
// is "a_b (2)".
std::string validsheetname(const std::string& want, const std::vector<std::string>& taken) {
  std::string base = sys::textbytestoutf8(want);
  for (char& ch : base)
    if (std::string_view("[]:*?/\\").find(ch) != std::string_view::npos || static_cast<unsigned char>(ch) < 32)
      ch = '_';
  // Excel refuses a name that begins or ends with an apostrophe.
  if (!base.empty() && base.front() == '\'') base.front() = '_';
  if (!base.empty() && base.back() == '\'') base.back() = '_';
  if (base.empty()) base = "Sheet" + std::to_string(taken.size() + 1);
  auto free = [&](const std::string& n) {
    std::string l = lowerascii(n);
    return std::none_of(taken.begin(), taken.end(), [&](const std::string& t) { return lowerascii(t) == l; });
  };
  std::string name = cutto(base, 31);
  for (int k = 2; !free(name); ++k) {
    std::string suffix = " (" + std::to_string(k) + ")";
    // The cut starts again from base each time, so suffixes do not pile up. " (2)" leaves 27
    // characters for the base and " (10)" leaves 26; the suffix is ASCII, so its byte count is its
    // character count.
    name = cutto(base, 31 - suffix.size()) + suffix;
  }
  return name;
}

}  // namespace vt::excel
