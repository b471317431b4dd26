#pragma once
// The DL questionnaire formats (QVECTOR, Q1FM, Q1LH, Q2, QPR2, QPR1FM,
// QPR1LH, PAIREDCOMPARISON) and TRIADS. The questionnaires give, with the
// answers, the seed of the order in which the items were shown; the order is
// rebuilt with the global generator (a seed is read as a signed 16-bit
// value, 0 giving the plain order) and every answer goes back to its cell.
// Both generations; called by the per-matrix steps of udlmatrix.h.
//
// Results: 0; 1 when a seed is no integer or the matrix is not square where
// the format needs it (f.problem says which); dlshortdata when the data end
// before the matrix is complete.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "formats/dl/udlsource.h"

namespace vt {

class matrix;
class tmat;

// Whether readdlquestions reads the format (codes 11 to 18 and 28).
bool dlisquestionformat(std::int32_t format);
// Whether the format asks about pairs of the nc items (PAIREDCOMPARISON,
// QPR1FM, QPR1LH), so that its matrix is nc x nc whatever nr says: the
// caller sizes it so before the data are read.
bool dlquestionsquares(std::int32_t format);
smallint readdlquestions(dlsource& f, matrix& m, std::int32_t format, bool diagonal, bool ecl, bool erl);
smallint readdlquestions(dlsource& f, tmat& m, std::int32_t format, bool diagonal, bool ecl, bool erl);

// The order a questionnaire tool showed n items in, from the global
// generator's current seed: 1..n, then (unless the seed is 0) each position
// i = 1..n swapped with position 1 + randombelow(n). Position k holds the
// item shown k-th.
std::vector<std::int32_t> dlquestionorder(std::int32_t n);

}  // namespace vt
