#pragma once
// Network > Roles & Positions > Structural > Concor > Interactive: the
// network is loaded once and its first correlation matrix computed; the
// person then splits blocks one at a time in a tree (each split runs the
// CONCOR iteration on that block alone), undoes splits, views the block
// densities with their fit and saves the partition. The forms live for the
// program run, so the tree and the loaded data survive between showings.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"

namespace vt {

namespace grid {
class tsheet;
}

// Block sums, cell counts and densities of every relation of m under a
// partition (part[i] in 1..nblocks for actor i = 1..n; part[0] unused);
// missing cells (1E37 and above) are not counted, diagonal cells only with
// diag. A block pair without a counted cell has density 0.
void concorblockdensities(const tsmat3& m, const std::vector<std::int32_t>& part, std::int32_t nblocks, bool diag,
                          tsmat3& sum, tsmat3& num, tsmat3& den);
// Per relation: the squared correlation between each valid cell (diagonal
// cells of a square relation only with diag) and the density of its block
// pair; 1E38 when the correlation is undefined.
void concorfit(const tsmat3& m, const tsmat3& den, const std::vector<std::int32_t>& part, std::vector<float>& rsq,
               bool diag);

class TConcorRun;

// One block of the tree: its members (actor numbers), the tree's item
// count when it was added (0 for the root) and its name ("0", "0.1", ...).
struct tblock {
  std::vector<std::int32_t> dsl;
  std::int32_t id = 0;
  std::string name;
};

}  // namespace vt
