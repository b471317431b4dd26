#pragma once
// A sortable list of matrix cells, and a list of key patterns that is
// searched without regard to letter case.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vectors/utvec.h"

namespace vt::drawing {

struct tcell {
  std::int32_t r = 0, c = 0;
  float v = 0;
};

// Cells 1..n; the generic vector sort orders them by value, each cell
// keeping its row and column.
class tCellList : public tvec {
 public:
  std::vector<tcell> cell;  // allocn + 1 cells, cell 0 not an element

  tCellList();
  // num <= 0 empties the list; otherwise room for num cells (kept), zeroed
  // when zero; "Unable to allocate memory." when memory runs out.
  bool allocate(std::int32_t num, bool zero) override;
  bool reallocate(std::int32_t num, bool zero) override { return allocate(num, zero); }
  std::int32_t getallocn() const override { return static_cast<std::int32_t>(cell.size()) - 1; }
  void setallocn(std::int32_t x) override { allocate(x, false); }
  void dealloc() override;
  bool hasval(std::int32_t num) const override { return getallocn() >= num && num >= 0 && !cell.empty(); }
  extended fget(std::int32_t j) const override { return cell[static_cast<std::size_t>(j)].v; }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i).v < at(j).v; }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i).v > at(j).v; }
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i).v == at(j).v; }
  void swap(std::int32_t i, std::int32_t j) override {
    std::swap(cell[static_cast<std::size_t>(i)], cell[static_cast<std::size_t>(j)]);
  }
  // Cell n + 1 := (i, j, x); returns the new n. The list grows when full.
  std::int32_t addcell(std::int32_t i, std::int32_t j, float x);
  const tcell& at(std::int32_t j) const { return cell[static_cast<std::size_t>(j)]; }
};

// Items are key patterns: alternatives separated by "|", an alternative
// beginning with "@" must equal the text, any other must begin it; letter
// case never counts.
class tkeylist {
 public:
  std::vector<std::string> items;

  explicit tkeylist(bool ignorecase = true) {}
  void add(const std::string& s) { items.push_back(s); }
  std::int32_t count() const { return static_cast<std::int32_t>(items.size()); }
  // The 0-based position of the first item matching s, -1 when none; an
  // empty s is taken as ".##h".
  std::int32_t findkey(const std::string& s) const;
};

}  // namespace vt::drawing
