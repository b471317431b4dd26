#pragma once
// The DL formats that describe every matrix of a file in one list: the edge
// arrays (codes 23 and 24), NORVEL (29) and EDGELIST3 (30). Their readers
// fill a whole stack at once. The stack keeps only the cells the data give
// (and the fill for the others), so a header that declares far more than
// the data name costs nothing until the caller settles the sizes.
//
// Words are split at blanks, commas and tabs; a word asked for beyond the
// end of a line is empty. A node number (and EDGELIST3's matrix number) that
// is no integer in its range ends the reading (false) with the item check's
// reason in f.problem; a NORVEL cell that names no matrix in range holds no
// tie. Labels are
// looked up by exact match in the header's labels and appended when new.
// Reading stops at the end of the data or at a line whose first word begins
// with "!" (NORVEL reads exactly nr lines).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/general/ucommon.h"
#include "formats/dl/udlsource.h"

namespace vt {

// Labels in order, with a hash beside them for the lookups.
class dllabellist {
 public:
  void assign(std::vector<std::string> v);
  // The position of s (the list readers take quotes off a word); appended
  // when new.
  std::int32_t find(std::string_view s);
  std::int32_t size() const { return static_cast<std::int32_t>(v_.size()); }
  void cut(std::int32_t n);
  const std::vector<std::string>& labels() const { return v_; }

 private:
  struct hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::vector<std::string> v_;
  std::unordered_map<std::string, std::int32_t, hash, std::equal_to<>> pos_;
};

// A stack of nm matrices of nr x nc cells, cell (k, i, j), with its labels.
class dlstack {
 public:
  std::int32_t nr = 0, nc = 0, nm = 0;
  dllabellist rows, cols, mats;
  // Fill kind 1: missing value; 2: zeros.
  void start(std::int32_t r, std::int32_t c, std::int32_t m, int fillkind);
  float fill() const { return fill_; }
  extended get(std::int32_t k, std::int32_t i, std::int32_t j) const;
  void set(std::int32_t k, std::int32_t i, std::int32_t j, extended x);
  // A missing cell becomes x, another x added; a missing x makes it missing.
  void add(std::int32_t k, std::int32_t i, std::int32_t j, extended x);
  // Whether any level holds a cell (i, j).
  bool haspair(std::int32_t i, std::int32_t j) const;
  bool inrange(std::int32_t k, std::int32_t i, std::int32_t j) const {
    return k >= 1 && k <= nm && i >= 1 && i <= nr && j >= 1 && j <= nc;
  }
  // The highest row, column and matrix given a cell (0 when none).
  std::int32_t maxrow() const { return maxrow_; }
  std::int32_t maxcol() const { return maxcol_; }
  std::int32_t maxmat() const { return maxmat_; }
  // Levels 1..nm, each as nr x nc cells, row after row.
  std::vector<std::vector<float>> levels() const;

 private:
  static std::uint64_t key(std::int32_t k, std::int32_t i, std::int32_t j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(k)) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(i)) << 16) | static_cast<std::uint16_t>(j);
  }
  float fill_ = 0;
  std::int32_t maxrow_ = 0, maxcol_ = 0, maxmat_ = 0;
  std::unordered_map<std::uint64_t, float> cells_;
  std::unordered_set<std::uint64_t> pairs_;  // (i, j) of the cells, level 0
};

// "Only <n> <name>s found." (dim := n) or "<n> <name>s found, not <m>."
// (labels cut to m), in boxes when show.
void checkdllabelcount(dllabellist& labels, std::int32_t& dim, const std::string& name, bool show);

// The readers; the stack is started (sized, filled, labels from the header)
// by the caller. True on success, false with the reason in f.problem.
bool readdledgearray1(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl);
bool readdledgearray2(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl);
bool readdledgelist3(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl);
bool readdlnorvel(dlsource& f, dlstack& s, bool erl, bool ell, bool ecl);
// The reader of a format code (23, 24, 29, 30); false for another code.
bool readdlarrays(dlsource& f, std::int32_t format, dlstack& s, bool erl, bool ell, bool ecl);

}  // namespace vt
