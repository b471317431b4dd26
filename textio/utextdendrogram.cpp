/*
 * Lays out a table of cluster numbers as text, with one two-character cell per node. nodeorder
 * first sorts the nodes by cluster; textdendrogramlines then builds title, vertical labels, node
 * numbers, rule and level lines, reading the nodes through that one order, which keeps a node in
 * the same column throughout. The print functions only write out the finished lines.
 */
#include "textio/utextdendrogram.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "platform/system/codepage.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"

namespace vt {

using std::int32_t;
using std::size_t;

namespace {

const char* const levelheading = "Level";
constexpr char joinchar = 'X';

int32_t textlength(const std::string& s) { return static_cast<int32_t>(sys::utf8length(s)); }

// The k-th character (1-based) of s.
std::string character(const std::string& s, int32_t k) {
  // Offsets are found by stepping over whole characters, so a multibyte character is not cut.
  const size_t a = sys::utf8advance(s, 0, static_cast<size_t>(k - 1));
  const size_t b = sys::utf8advance(s, a, 1);
  return s.substr(a, b - a);
}

// Nodes ordered by their clusters compared from the last level back, by a
// Shell sort of halving gaps (its order among equal nodes is part of the
// layout).
std::vector<int32_t> nodeorder(const timat& p) {
  const int32_t n = std::max(p.nr, 0), levels = std::max(p.nc, 0);
  // Slot 0 is a filler, so that positions and node numbers both run from 1.
  std::vector<int32_t> order(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) order[static_cast<size_t>(i)] = i;
  auto smaller = [&](int32_t u, int32_t v) {
    for (int32_t l = levels; l >= 1; --l) {
      const int32_t a = p.iget(u, l), b = p.iget(v, l);
      if (a != b) return a < b;
    }
    return false;
  };
  // Equal nodes are not swapped with each other, but a wide gap can carry one past another, so a
  // stable sort in its place could change the printed order.
  for (int32_t gap = n / 2; gap > 0; gap /= 2)
    for (int32_t b = 1; b <= n - gap; ++b)
      for (int32_t c = b; c > 0 && smaller(order[static_cast<size_t>(c + gap)], order[static_cast<size_t>(c)]);
           c -= gap)
        std::swap(order[static_cast<size_t>(c)], order[static_cast<size_t>(c + gap)]);
  return order;
}

}  // namespace

std::vector<std::string> textdendrogramlines(const timat& p, bool reverse) {
  std::vector<std::string> out;
  const int32_t n = std::max(p.nr, 0), levels = std::max(p.nc, 0);
  const std::vector<int32_t> order = nodeorder(p);
  if (!p.title.empty()) {
    out.push_back(ucase(p.title));
    out.emplace_back();
  }
  int32_t w = textlength(levelheading);
  for (int32_t l = 1; l <= levels; ++l) w = std::max(w, textlength(p.getcollabel(l)));
  const std::string margin(static_cast<size_t>(w) + 2, ' ');

  if (p.rdvn.hasval(0)) {
    int32_t longest = 0;
    for (int32_t i = 1; i <= n; ++i) longest = std::max(longest, std::min(textlength(p.getrowlabel(i)), 255));
    // Labels end on the bottom line: with longest 5, "abc" is blank for r = 5 and 4, then gives a,
    // b, c for r = 3 to 1. Beyond 255 characters the beginning is dropped: a label of 300 starts
    // at its 46th.
    for (int32_t r = longest; r >= 1; --r) {
      std::string line = margin;
      for (int32_t j = 1; j <= n; ++j) {
        const std::string label = p.getrowlabel(order[static_cast<size_t>(j)]);
        const int32_t len = textlength(label);
        line += len < r ? "  " : " " + character(label, len - r + 1);
      }
      out.push_back(line);
    }
  }
  out.emplace_back();

  // One line per digit of the largest node number, the units line last;
  // numbers right-aligned in at least 4 columns.
  const int32_t digits = textlength(std::to_string(std::max(n, 1)));
  const int32_t width = std::max<int32_t>(4, digits);
  // With n = 120, digits is 3 and width 4, so d runs from 2 to 4 and node 12 prints a blank, 1 and
  // 2.
  for (int32_t d = width - digits + 1; d <= width; ++d) {
    std::string line = padleft(d == width ? levelheading : "", w) + "  ";
    for (int32_t j = 1; j <= n; ++j) {
      const std::string number = intstr(order[static_cast<size_t>(j)], width);
      line += ' ';
      line += number[static_cast<size_t>(d - 1)];
    }
    out.push_back(line);
  }
  std::string rule = dashes(w) + "  ";
  for (int32_t j = 1; j <= n; ++j) rule += " -";
  out.push_back(rule);

  for (int32_t k = 1; k <= levels; ++k) {
    const int32_t l = reverse ? k : levels + 1 - k;
    auto cluster = [&](int32_t j) { return p.iget(order[static_cast<size_t>(j)], l); };
    std::string line = padleft(p.getcollabel(l), w) + "   ";
    for (int32_t j = 1; j <= n; ++j) {
      // Only neighbours are compared, so a cluster forms one run when its members are adjacent, as
      // they are if each level's clusters nest within those of the next. Clusters 1 1 2 print as
      // "XXX .".
      const bool withnext = j < n && cluster(j + 1) == cluster(j);
      const bool withprev = j > 1 && cluster(j - 1) == cluster(j);
      line += withnext || withprev ? joinchar : '.';
      if (j < n) line += withnext ? joinchar : ' ';
    }
    out.push_back(line);
  }
  out.emplace_back();
  return out;
}

void printtextdendrogram(textfile& f, const timat& p, bool reverse) {
  for (const std::string& line : textdendrogramlines(p, reverse)) f.writeline(line);
}

void printtextdendrogram(logfile& log, const timat& p, bool reverse) {
  for (const std::string& line : textdendrogramlines(p, reverse)) log.writeline(line);
}

}  // namespace vt
