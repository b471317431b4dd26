#include "textio/uclusterdiagram.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/firstgen/umatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/system/codepage.h"
#include "textio/utextfile.h"

namespace vt {

namespace {

std::int32_t cdchars(std::string_view s) { return static_cast<std::int32_t>(sys::utf8length(s)); }

// The k-th character of s (0-based) as its UTF-8 bytes.
std::string_view cdcharat(std::string_view s, std::int32_t k) {
  const std::size_t b = sys::utf8advance(s, 0, static_cast<std::size_t>(k));
  const std::size_t e = sys::utf8advance(s, b, 1);
  return s.substr(b, e - b);
}

void cdright(std::string& line, std::string_view s, std::int32_t w) {
  const std::int32_t c = cdchars(s);
  if (w > c) line.append(static_cast<std::size_t>(w - c), ' ');
  line += s;
}

std::string cdupper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool cdhaslabels(const lvector& v) { return v.hasval() && v.n > 0; }

// The longest level label and the level header.
std::int32_t cdlevelwidth(const matrix& p, const std::string& header) {
  std::int32_t w = cdchars(header);
  if (cdhaslabels(p.rdvn))
    for (std::int32_t k = 1; k <= p.nr; ++k) w = std::max(w, cdchars(p.rdvn.lget(k)));
  return w;
}

std::vector<std::int32_t> cdlevelorder(const matrix& p, bool fromfirst) {
  std::vector<std::int32_t> levels;
  for (std::int32_t k = 1; k <= p.nr; ++k) levels.push_back(k);
  if (!fromfirst) std::reverse(levels.begin(), levels.end());
  return levels;
}

void cdtitle(textfile& f, const std::string& title) {
  if (title.empty()) return;
  f.writeline(cdupper(title));
  f.writeline();
}

}  // namespace

smallint sortclustercolumns(const matrix& p, sivector& order, bool reverse, std::int32_t) {
  const std::int32_t nc = std::max(p.nc, 0);
  if (order.allocn < nc || order.n != nc) order.allocsize(std::max(nc, 1));
  order.n = nc;
  for (std::int32_t i = 1; i <= nc; ++i) order[i] = static_cast<smallint>(i);
  auto less = [&](std::int32_t x, std::int32_t y) {
    for (std::int32_t s = 1; s <= p.nr; ++s) {
      const std::int32_t k = reverse ? p.nr + 1 - s : s;
      const std::int32_t a = p.iget(k, x), b = p.iget(k, y);
      if (a != b) return a < b;
    }
    return false;
  };
  for (std::int32_t gap = nc / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= nc - gap; ++i)
      for (std::int32_t j = i; j >= 1 && less(order[j + gap], order[j]); j -= gap) {
        const smallint t = order[j];
        order[j] = order[j + gap];
        order[j + gap] = t;
      }
  return 0;
}

void writeclusterdiagram(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                         const std::string& title, bool reverse, char fill, std::int32_t, byte) {
  const std::int32_t nc = std::max(p.nc, 0);
  const std::int32_t W = cdlevelwidth(p, levelheader);
  const std::string lead(static_cast<std::size_t>(W + 2), ' ');
  cdtitle(f, title);
  std::string line;
  if (cdhaslabels(p.cdvn)) {
    std::vector<std::string> cut;
    std::int32_t depth = 0;
    for (std::int32_t q = 1; q <= nc; ++q) {
      std::string s = p.cdvn.lget(order[q]);
      s.resize(sys::utf8advance(s, 0, 11));
      depth = std::max(depth, cdchars(s));
      cut.push_back(std::move(s));
    }
    for (std::int32_t r = 0; r < depth; ++r) {
      line = lead;
      for (const std::string& s : cut) {
        line += ' ';
        const std::int32_t k = r - (depth - cdchars(s));
        if (k >= 0) line += cdcharat(s, k);
        else line += ' ';
      }
      f.writeline(line);
    }
    f.writeline();
  }
  std::vector<std::string> numbers;
  for (std::int32_t q = 1; q <= nc; ++q) {
    std::string s = std::to_string(order[q]);
    if (s.size() > 4) s = s.substr(s.size() - 4);
    numbers.push_back(std::string(4 - s.size(), ' ') + s);
  }
  const std::int32_t firstplace = nc > 999 ? 0 : nc > 99 ? 1 : nc > 9 ? 2 : 3;
  for (std::int32_t place = firstplace; place < 3; ++place) {
    line = lead;
    for (const std::string& s : numbers) {
      line += ' ';
      line += s[static_cast<std::size_t>(place)];
    }
    f.writeline(line);
  }
  line.clear();
  cdright(line, levelheader, W);
  line += "  ";
  for (const std::string& s : numbers) {
    line += ' ';
    line += s[3];
  }
  f.writeline(line);
  line.assign(static_cast<std::size_t>(W), '-');
  line += "  ";
  for (std::int32_t q = 1; q <= nc; ++q) line += " -";
  f.writeline(line);
  for (std::int32_t k : cdlevelorder(p, !reverse)) {
    line.clear();
    cdright(line, cdhaslabels(p.rdvn) ? p.rdvn.lget(k) : std::string(), W);
    line += "   ";
    auto same = [&](std::int32_t a, std::int32_t b) { return p.iget(k, order[a]) == p.iget(k, order[b]); };
    for (std::int32_t q = 1; q <= nc; ++q) {
      const bool joined = (q > 1 && same(q - 1, q)) || (q < nc && same(q, q + 1));
      line += joined ? fill : '.';
      if (q < nc) line += same(q, q + 1) ? fill : ' ';
    }
    f.writeline(line);
  }
  f.writeline();
  f.writeline();
}

void writeclusterdiagramint(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                            const std::string& title, bool reverse, char fill, std::int32_t, std::int32_t) {
  const std::int32_t nc = std::max(p.nc, 0);
  std::int32_t LW = 0;
  for (std::int32_t q = 1; q <= nc; ++q) LW = std::max(LW, cdchars(p.cdvn.lget(order[q])));
  const std::int32_t H = cdlevelwidth(p, levelheader);
  const std::vector<std::int32_t> levels = cdlevelorder(p, reverse);
  const std::string lead(static_cast<std::size_t>(LW + 1), ' ');
  cdtitle(f, title);
  std::string line;
  if (cdhaslabels(p.rdvn)) {
    std::vector<std::string> labels;
    for (std::int32_t k : levels) labels.push_back(p.rdvn.lget(k));
    for (std::int32_t r = 0; r < H; ++r) {
      line = lead;
      for (const std::string& s : labels) {
        const std::int32_t k = r - (H - cdchars(s));
        if (k >= 0) line += cdcharat(s, k);
        else line += ' ';
      }
      f.writeline(line);
    }
    line = lead;
    line.append(levels.size(), '-');
    f.writeline(line);
  }
  for (std::int32_t q = 1; q <= nc; ++q) {
    line.clear();
    cdright(line, p.cdvn.lget(order[q]), LW);
    line += ' ';
    for (std::int32_t k : levels) {
      const std::int32_t c = p.iget(k, order[q]);
      const bool joined = (q > 1 && p.iget(k, order[q - 1]) == c) || (q < nc && p.iget(k, order[q + 1]) == c);
      line += joined ? fill : ':';
    }
    f.writeline(line);
    if (q < nc) {
      line = lead;
      for (std::int32_t k : levels) line += p.iget(k, order[q]) == p.iget(k, order[q + 1]) ? fill : ' ';
      f.writeline(line);
    }
  }
  f.writeline();
  f.writeline();
}

}  // namespace vt
