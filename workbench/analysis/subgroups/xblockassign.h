#pragma once
// The shared tail of the faction and blockmodel commands: the block listing
// (a heading, one line per block with its members' labels), the
// block-by-actor indicator matrix it fills, and the partition dataset.
#include <cstdint>
#include <string>

namespace vt {

class logfile;
class matrix;
class sivector;

// Writes heading, an empty line, for each block 1..k its number in 5
// columns, ": " and a blank and the row label of x for every member, and an
// empty line; sets (k x n, allocated by the caller) gets 1 at (b, i) for
// every member i of block b and the column labels of x.
void writeblockassignments(logfile& log, const std::string& heading, const matrix& x, const sivector& part,
                           std::int32_t k, matrix& sets);
// The partition as an n x 1 16-bit dataset with x's row labels; the save's
// status.
std::int32_t savepartitionds(const std::string& name, const matrix& x, const sivector& part);

}  // namespace vt
