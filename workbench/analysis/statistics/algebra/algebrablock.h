#pragma once
// A dataset held whole for the algebra functions that rearrange or combine
// its matrices: the cells of every level, the labels it stores and its
// title, read through the dataset reader and written through the dataset
// writer, which drops a save that fails, so the old dataset stays whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// The most cells a result built in memory may have (512 MB of singles).
constexpr std::int64_t algebramostcells = std::int64_t(1) << 27;

struct algebrablock {
  std::int32_t nr = 0, nc = 0, nm = 0;
  std::vector<float> cells;                   // level after level, row after row
  std::vector<std::string> rows, cols, mats;  // empty when the dataset stores none
  std::string title;

  // Sized r x c x m, every cell v, no labels; more than algebramostcells
  // cells raise efailure with the reason.
  void resize(std::int32_t r, std::int32_t c, std::int32_t m, float v = 0.0f);
  std::size_t index(std::int32_t m, std::int32_t i, std::int32_t j) const {
    return (static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(nr) + static_cast<std::size_t>(i - 1)) *
               static_cast<std::size_t>(nc) +
           static_cast<std::size_t>(j - 1);
  }
  float& at(std::int32_t m, std::int32_t i, std::int32_t j) { return cells[index(m, i, j)]; }
  float at(std::int32_t m, std::int32_t i, std::int32_t j) const { return cells[index(m, i, j)]; }
};

constexpr float algebrana = 1E38f;
inline bool algebraisna(double x) { return x >= 1E37; }

// The header of the dataset a token names (sizes, labels, title; no cells).
// False when it cannot be read (the reader has shown why).
bool algebrareadheader(const std::string& token, algebrablock& b);
// The header and the first `levels` matrices (all of them when levels < 0);
// nm stays the stored count.
bool algebraread(const std::string& token, algebrablock& b, std::int32_t levels = -1);
// b under the destination name, stored as dt. False, and nothing written,
// after a failure.
bool algebrawrite(const algebrablock& b, const std::string& dest, datatype dt = singledt);

}  // namespace vt
