#pragma once
// The function families of the algebra beyond the one-dataset functions and
// the cellwise combinations: aggregates, products and inverses, reshaping and
// construction (algebramatrices.cpp) and the network functions
// (algebranetworks.cpp). Each is a handler of the function table.
#include <cstdint>
#include <string>

#include "workbench/analysis/statistics/algebra/algebra.h"

namespace vt {

class logfile;

// The built-in command of word k of the command table (display 1, dir 3,
// svd 4, eigen 5, the QR eigenvalues 6, the left 7 and right 8 principal
// eigenvectors) on what it read from the line, into log; false for a
// command not built here. status comes in as the line's status after its
// argument list was read and receives the command's (0 success).
bool algebracommand(std::int32_t k, const std::string& what, logfile& log, algebrainteraction* ui,
                    std::int32_t& status);
// The test commands of the command table (density2 9, density1 10, dist1
// 11, lambda4 12, lookup 13, qap 14, rqap 15, ci 16), reading their words
// from the command tokenizer; false for another word. status receives the
// command's status.
bool algebratestcommand(std::int32_t k, parser& cmd, logfile& log, std::int32_t& status);

// WAV, WMA, WMI, STD, TOT: the entry selects the statistic.
void algebraaggregate(algebracall& c);
// PRO, BPRO, SPROD: the entry selects the product.
void algebraproduct(algebracall& c);
void algebrapower(algebracall& c);
// INV and GINV: the entry selects the inverse.
void algebrainverse(algebracall& c);
void algebratranspose(algebracall& c);
void algebralevtor(algebracall& c);
void algebrarowlas(algebracall& c);
// COL and ROW: the entry selects the dimension.
void algebraselect(algebracall& c);
void algebradiag(algebracall& c);
void algebrafill(algebracall& c);
void algebramat(algebracall& c);
void algebraidentity(algebracall& c);
void algebrarand(algebracall& c);
void algebradim(algebracall& c);
void algebraintersect(algebracall& c);

// GEO and DIST: the entry selects the tie rule and the log line.
void algebrageodesic(algebracall& c);
void algebraprcgeo(algebracall& c);
void algebrafcent(algebracall& c);
void algebranwc(algebracall& c);
void algebraopp(algebracall& c);
void algebrasri(algebracall& c);

// CORR, QAP, RQAP, CONG (with its dataset TMAT), CONC and ROT.
void algebracorr(algebracall& c);
void algebraqap(algebracall& c);
void algebrarqap(algebracall& c);
void algebracong(algebracall& c);
void algebraconc(algebracall& c);
void algebrarot(algebracall& c);

}  // namespace vt
