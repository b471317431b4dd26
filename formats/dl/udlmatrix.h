#pragma once
// The data part of a DL file, matrix by matrix: the per-matrix step, which
// reads an embedded matrix label and hands the source to the reader of the
// file's format, and the readers of the square formats FULLMATRIX, LOWERHALF
// and UPPERHALF. Each exists once for the first-generation matrix (matrix,
// in practice smatrix) and once for the second-generation tmat, with one
// behaviour: both are instances of one template.
//
// The caller sizes the matrix and fills it (0, or the missing value 1E38)
// before the call; cells that the data do not mention keep that fill. The
// matrices of one file are read from one dlsource in turn.
//
// Results:
//   0            the matrix was read;
//   1            the matrix has no cells, a label vector could not be
//                sized, no reader handles the format, or the file could not
//                be read (src.problem says which);
//   dlshortdata  the data ended before the matrix was complete: the cells
//                read so far are stored, the others keep the fill, and
//                src.problem says where the data ended, e.g. "ERROR: The data
//                of net.txt end at line 7 after 5 of the 9 values of matrix 1."
// Runs that were no numbers are read as missing and noted in src.warnings.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlsource.h"

namespace vt {

class lvector;
class matrix;
class tmat;
class tstrvec;

constexpr smallint dlshortdata = 2;

// First generation. matnum is the matrix's number (its label's position in
// m.df.ldvn); format and flags as the dlrecord has them.
smallint readdlmatrix(dlsource& f, matrix& m, std::int32_t matnum, std::int32_t format, bool symmet, bool ell, bool ecl,
                      bool erl, bool diagonal);
// Second generation; the embedded matrix label goes to position matnum of
// mlabels (matnum 0: read and not kept). A matrix stack (tsmat3) is read
// into its current level, so the caller sets currentmat to each level in turn.
smallint readdltmat(dlsource& f, tmat& m, tstrvec& mlabels, bool symmet, std::int32_t format, bool ell, bool ecl,
                    bool erl, bool diagonal, std::int32_t matnum);

// The three square readers, codes 1 to 3. The half formats store every value
// in both (i, j) and (j, i).
smallint readdlfull(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl);
smallint readdllowerhalf(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl);
smallint readdlupperhalf(dlsource& f, matrix& m, bool diagonal, bool ecl, bool erl);
smallint readdlfull(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl);
smallint readdllowerhalf(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl);
smallint readdlupperhalf(dlsource& f, tmat& m, bool diagonal, bool ecl, bool erl);

// The embedded label of matrix matnum into mlabels (sized to sizeto when
// they hold none), as the per-matrix step reads it; 0, 1 or dlshortdata.
smallint readdlmatrixlabel(dlsource& f, lvector& mlabels, std::int32_t sizeto, std::int32_t matnum);

// Whether a file of the format can be read (codes 23, 24, 29 and 30 by the
// import as a whole), and the refusal of one that cannot.
bool dlhasreader(std::int32_t format);
std::string dlnoreaderproblem(std::int32_t format);

// The values a matrix of the format takes from the file (labels not
// counted); -1 for the formats whose count depends on the data.
std::int64_t dlvaluecount(std::int32_t format, std::int32_t nr, std::int32_t nc, bool diagonal);

}  // namespace vt
