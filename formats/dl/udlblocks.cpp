/*
 * Turns DL data given by groups of cells into matrix values, each format through one template that
 * serves both matrix types. For blocks, statements are gathered into a blockspec until a value
 * arrives, the spec is written to the matrix, and a fresh spec is begun while the value carries
 * over. For partitions, logical lines are parsed into groups, and each group raises the counts of
 * its pairs. An unreadable number list leaves its reason in f.problem and stops the reading, with
 * cells already written left as they are.
 */
#include "formats/dl/udlblocks.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/messages.h"
#include "textio/unumlist.h"

namespace vt {

namespace {

bool blockblank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The first word of a line (cut at blanks and tabs) and what follows it.
void blocksplit(const std::string& line, std::string& word, std::string& rest) {
  std::size_t i = 0;
  while (i < line.size() && blockblank(line[i])) ++i;
  const std::size_t b = i;
  while (i < line.size() && !blockblank(line[i])) ++i;
  // word must not be the same string as line, because it is assigned before rest is cut from line.
  // "ROWS 1 2" gives "ROWS" and " 1 2"; a blank line gives two empty strings.
  word = line.substr(b, i - b);
  rest = line.substr(i);
}

std::string blockupper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::int32_t> blockmembers(const dslvector& v) {
  std::vector<std::int32_t> r;
  // A vector without values gives an empty list, which blockfill treats like a list that was never
  // given.
  if (v.hasval())
    for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.iget(i));
  return r;
}

struct blockspec {
  std::vector<std::int32_t> rows, cols, diags;
  bool random = false;
};

// A number list into out; false when it does not parse.
bool blocklist(const std::string& text, std::vector<std::int32_t>& out, extended lo, extended hi) {
  dslvector v;
  if (parsenumlist(text, v, lo, hi, 1) != 0) return false;
  out = blockmembers(v);
  return true;
}

enum class blockend { filled, endmark, failed };

// The statements of one block; value keeps the previous block's value.
template <class M>
blockend blockstatements(dlsource& f, const M& m, bool second, blockspec& b, extended& value) {
  std::string line, word, rest;
  // At most two lines may come before the value: a third line without one ends the block with a
  // message, and the block is still filled, with the value carried over.
  for (int nonvalue = 0;;) {
    if (f.atend() || !f.readline(line)) return blockend::filled;
    blocksplit(line, word, rest);
    if (!word.empty() && word[0] == '!') return blockend::endmark;
    if (word.empty()) return blockend::filled;
    const std::string up = blockupper(word);
    const char c = up[0];
    bool isvalue = false;
    // In the second generation "D 0.3" sets a random block, while a word beginning with DI falls
    // through to the diagonal list; in the first, every D word is a diagonal list. This test must
    // stay ahead of the plain D case.
    if (c == 'V' || (second && c == 'D' && up.rfind("DI", 0) != 0)) {
      std::string v, ignored;
      blocksplit(rest, v, ignored);
      extended x = 0;
      if (strtoextended(v, x, true, 0) != 0) return blockend::failed;
      value = f.singlevalue(x, v, f.lastline());
      b.random = c == 'D';
      isvalue = true;
    } else if (c == 'C') {
      if (!blocklist(rest, b.cols, 1, m.nc)) return blockend::failed;
    } else if (c == 'D') {
      if (!blocklist(rest, b.diags, 1 - m.nc, m.nc - 1)) return blockend::failed;
    } else if (c == 'R') {
      if (!blocklist(rest, b.rows, 1, m.nr)) return blockend::failed;
    } else if (second && c == 'N') {
      if (!blocklist(rest, b.cols, 1, m.nc)) return blockend::failed;
      // With three rows and the nodes 1 2 4 5, rows keeps 1 2 4, and put later skips row 4 as out
      // of range.
      b.rows = b.cols;
      if (static_cast<std::int32_t>(b.rows.size()) > m.nr) b.rows.resize(static_cast<std::size_t>(m.nr));
    } else {
      // In the log too, which would otherwise read as if the block were whole.
      const std::string says = "ERROR: Unexpected characters (" + word + ") in file.";
      sys::messagebox(sys::msgkind::error, says);
      f.warnings.push_back(says);
    }
    if (isvalue) return blockend::filled;
    if (++nonvalue >= 3) {
      sys::messagebox(sys::msgkind::error, "ERROR:  Missing VALUE statement.");
      f.warnings.push_back("ERROR:  Missing VALUE statement.");
      return blockend::filled;
    }
  }
}

template <class M>
void blockfill(M& m, const blockspec& b, extended value) {
  // Each cell of a random block gets its own draw: with value 0.3, a draw of 0.2 writes 1 and one
  // of 0.7 writes 0.
  auto put = [&](std::int32_t i, std::int32_t j, bool drawn) {
    if (i < 1 || i > m.nr || j < 1 || j > m.nc) return;
    m.fput(i, j, drawn && b.random ? (random() <= value ? 1 : 0) : value);
  };
  if (!b.rows.empty() && b.cols.empty())
    for (std::int32_t r : b.rows)
      for (std::int32_t j = 1; j <= m.nc; ++j) put(r, j, true);
  if (!b.cols.empty() && b.rows.empty())
    for (std::int32_t c : b.cols)
      for (std::int32_t i = 1; i <= m.nr; ++i) put(i, c, true);
  if (!b.rows.empty() && !b.cols.empty())
    for (std::int32_t r : b.rows)
      for (std::int32_t c : b.cols) put(r, c, true);
  for (std::int32_t d : b.diags) {
    // With four columns, d = 1 gives (1,2), (2,3), (3,4) and d = -1 gives (2,1), (3,2), (4,3).
    // Diagonals take the value itself even in a random block.
    if (std::abs(d) >= m.nc) continue;
    if (d >= 0)
      for (std::int32_t i = 1; i <= m.nc - d; ++i) put(i, i + d, false);
    else
      for (std::int32_t i = -d + 1; i <= m.nc; ++i) put(i, i + d, false);
  }
}

template <class M>
smallint block(dlsource& f, M& m, bool second) {
  // Declared outside the loop so that a block closed without a value reuses the last one, or 0 at
  // the start. The matrix is not cleared here: cells that no block selects keep what the caller
  // put in them.
  extended value = 0;
  while (!f.atend()) {
    blockspec b;
    const blockend e = blockstatements(f, m, second, b, value);
    if (e == blockend::failed) {
      f.problem = "ERROR: A statement of the block matrix in " + f.context + " could not be read.";
      return 1;
    }
    if (e == blockend::endmark) break;
    blockfill(m, b, value);
  }
  return 0;
}

bool partitionsep(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '(' || c == ')' || c == ',' || c == ';' || c == '=';
}

template <class M>
smallint partition(dlsource& f, M& m, std::string& name) {
  name.clear();
  const std::int32_t n = std::min(m.nr, m.nc);
  if (f.atend()) {
    f.problem = "ERROR:  Unexpected end of file.";
    sys::messagebox(sys::msgkind::error, f.problem);
    return 1;
  }
  // The counts are built by adding to what the cells hold, so they must start at 0.
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) m.fput(i, j, 0);
  std::vector<std::int32_t> count(static_cast<std::size_t>(n) + 1, 0);
  std::string line;
  bool closed = false;
  while (!closed && readdlcontinued(f, line)) {
    if (line.empty() || line[0] == '"') continue;
    std::size_t b = 0;
    while (b < line.size() && partitionsep(line[b])) ++b;
    std::string_view s = std::string_view(line).substr(b);
    if (!s.empty() && s[0] == '#') {
      s.remove_prefix(1);
      while (!s.empty() && partitionsep(s.front())) s.remove_prefix(1);
      while (!s.empty() && partitionsep(s.back())) s.remove_suffix(1);
      name = std::string(s);
      closed = true;
      break;
    }
    while (!s.empty() && blockblank(s.back())) s.remove_suffix(1);
    if (s.empty()) continue;
    // The closing mark is stripped before parsing, so in "1 4 #" the group 1 4 is still counted
    // before the loop ends.
    if (s.back() == '#' || s.back() == ';' || s.back() == '|') {
      s.remove_suffix(1);
      closed = true;
    }
    dslvector v;
    if (const smallint st = parsenumlist(std::string(s), v, 1, n, 1); st != 0) {
      f.problem = "ERROR: A group of the partition in " + f.context + " could not be read.";
      return st;
    }
    std::vector<std::int32_t> g = blockmembers(v);
    g.erase(std::remove_if(g.begin(), g.end(), [&](std::int32_t a) { return a < 1 || a > n; }), g.end());
    for (std::size_t p = 0; p < g.size(); ++p) {
      ++count[static_cast<std::size_t>(g[p])];
      // Stopping at p visits each pair once and writes both orders, while p == q raises the
      // diagonal once. The group 2 5 adds 1 to (2,2), (5,2), (2,5) and (5,5).
      for (std::size_t q = 0; q <= p; ++q) {
        const std::int32_t a = g[p], c = g[q];
        m.fput(a, c, m.fget(a, c) + 1);
        if (p != q) m.fput(c, a, m.fget(c, a) + 1);
      }
    }
  }
  // A node in no group has no known co-membership with anyone.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && (count[static_cast<std::size_t>(i)] == 0 || count[static_cast<std::size_t>(j)] == 0))
        m.fput(i, j, missingvalue);
  return 0;
}

}  // namespace

bool readdlcontinued(dlsource& f, std::string& line) {
  line.clear();
  std::string part;
  bool any = false;
  while (f.readline(part)) {
    any = true;
    while (!part.empty() && part.back() == '\r') part.pop_back();
    // The mark must be the very last character, so a blank after the comma ends the logical line.
    // "1 2," followed by "3" becomes "1 2 3".
    if (!part.empty() && (part.back() == ',' || part.back() == '-')) {
      part.back() = ' ';
      line += part;
      continue;
    }
    line += part;
    return true;
  }
  // Data that end right after a continued line still hand over the text gathered so far.
  return any;
}

smallint readdlblock(dlsource& f, matrix& m) { return block(f, m, false); }
smallint readdlblock(dlsource& f, tmat& m) { return block(f, m, true); }
smallint readdlpartition(dlsource& f, matrix& m, std::string& name) { return partition(f, m, name); }
smallint readdlpartition(dlsource& f, tmat& m, std::string& name) { return partition(f, m, name); }

}  // namespace vt
