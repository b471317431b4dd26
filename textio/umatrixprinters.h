#pragma once
// The labelled and partitioned matrix printers of the display command and
// the role analyses, for the dataset matrix (tmat, tsmatds) and the
// first-generation matrix (defined in ulogmatrix.cpp beside the other
// printers).
//
// Labelled: an empty line, the title, then blocks of (page width - L - 4)
// div width columns (all in one block when that is 0 or less), L being the
// longest shown row label + 2 (1 without labels): column numbers (one line,
// or one line per digit when the width cannot hold them), column labels cut
// to width - 1, a rule, and each row as its number in 3, its label and the
// cells. A zero text "0" prints as the number 0 in the cell format.
//
// Partitioned: rows and columns ordered by their classes (partitions indexed
// by row and column number; an empty one puts everything in one class; the
// order within a class is the display order), " |" after each column class
// and a rule of hyphens between row classes; blocks of (page width - L - 6)
// div width. A non-empty partition that misses a shown row or column prints
// nothing and the printer answers false.
//
// Common: negative width and decimals take the "ColumnWidth" and "Decimals"
// settings, a width still below 1 or decimals still negative come from the
// shown values; missing cells print as missingsymbol, cells nearer to 0 than
// 1E-7 as the zero text, others as value x multiplier. Labels are measured
// and padded in characters. Into a text file write errors propagate; into a
// log they end its writing as its other writes do.
#include <cstdint>
#include <string>

namespace vt {

class tmat;
class tdsl;
class matrix;
class sivector;
class textfile;
class logfile;

void writelabelledtsmat(textfile& f, const tmat& m, std::int32_t pw, const std::string& zero, float scale,
                        std::int32_t d, std::int32_t w);
void writelabelledtsmat(logfile& log, const tmat& m, std::int32_t pw, const std::string& zero, float scale,
                        std::int32_t d, std::int32_t w);
void writelabelledmatrix(textfile& f, const matrix& m, std::int32_t pw, const std::string& zero, float scale,
                         std::int32_t d, std::int32_t w);
void writelabelledmatrix(logfile& log, const matrix& m, std::int32_t pw, const std::string& zero, float scale,
                         std::int32_t d, std::int32_t w);
bool writepartitionedtsmat(textfile& f, const tmat& m, const tdsl& rowpart, const std::string& zero, float scale,
                           std::int32_t d, std::int32_t w, std::int32_t pw, const tdsl& colpart);
bool writepartitionedtsmat(logfile& log, const tmat& m, const tdsl& rowpart, const std::string& zero, float scale,
                           std::int32_t d, std::int32_t w, std::int32_t pw, const tdsl& colpart);
bool writepartitionedmatrix(textfile& f, const matrix& m, const sivector& rowpart, const std::string& zero, float scale,
                            std::int32_t d, std::int32_t w, std::int32_t pw, const sivector& colpart);
bool writepartitionedmatrix(logfile& log, const matrix& m, const sivector& rowpart, const std::string& zero,
                            float scale, std::int32_t d, std::int32_t w, std::int32_t pw, const sivector& colpart);

// The legend of the partition metrics table (kernels' partitionmetrics):
// "LEGEND:", one line per row kind, and an empty line.
void writepartitionmetricslegend(logfile& log);

}  // namespace vt
