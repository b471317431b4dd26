#pragma once
// The DL formats that give a matrix by groups of cells: BLOCKMATRIX (blocks
// of rows, columns or diagonals that take one value; the second generation
// also knows node lists and random blocks) and PARTITION (groups of nodes,
// read as their co-membership matrix). Both generations, one behaviour
// each; called by the per-matrix steps of udlmatrix.h.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "formats/dl/udlsource.h"

namespace vt {

class matrix;
class tmat;

// Blocks up to a "!" line or the end of the data. 0, or 1 when a value or
// number list could not be read (the matrix ends there).
smallint readdlblock(dlsource& f, matrix& m);
smallint readdlblock(dlsource& f, tmat& m);

// One partition, up to the line that closes it ("#", or a group ending in
// "#", ";" or "|") or the end of the data; name receives the text after a
// closing "#". A node in no group is missing off the diagonal. 1 with
// "ERROR:  Unexpected end of file." when no data are left; the number
// list's status when a group cannot be read.
smallint readdlpartition(dlsource& f, matrix& m, std::string& name);
smallint readdlpartition(dlsource& f, tmat& m, std::string& name);

// One logical line: physical lines joined while one ends with "," or "-"
// (that character becoming a blank). False at the end of the data.
bool readdlcontinued(dlsource& f, std::string& line);

}  // namespace vt
