#pragma once
// The DL formats of open elicitation tasks, one answer a line under a line
// naming the respondent: FREELIST (the rank at which each respondent named
// each item), WORDLIST (how often each respondent used each word) and
// PILESORT (one co-occurrence matrix of the items per respondent). Both
// generations; called by the per-matrix steps of udlmatrix.h.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "formats/dl/udlsource.h"

namespace vt {

class matrix;
class tmat;

// Respondents become rows and items columns; the sizes shrink to what was
// found, with the count boxes. 0.
smallint readdlfreelist(dlsource& f, matrix& m);
smallint readdlfreelist(dlsource& f, tmat& m);
smallint readdlwordlist(dlsource& f, matrix& m);
smallint readdlwordlist(dlsource& f, tmat& m);

// One respondent's piles into m (items by number, or by label when labels);
// name receives the respondent's name. Matrix 1 starts afresh: the line
// that begins the next respondent is carried only between the matrices of
// one file. 1 when no data are left.
smallint readdlpilesort(dlsource& f, matrix& m, bool labels, std::int32_t matnum, std::string& name);
smallint readdlpilesort(dlsource& f, tmat& m, bool labels, std::int32_t matnum, std::string& name);

}  // namespace vt
