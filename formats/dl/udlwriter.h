#pragma once
// The DL writer: a header (writedlheader) and the data of one matrix in one
// of the eight formats that can be written (writedldata), once for the
// first-generation matrix (the export commands) and once for the
// second-generation tmat (the DL dataset class). Raw text is the data lines
// without the header.
//
// Missing cells are written as "?": while writedldata runs, the program's
// missing-value symbol is "?", and the symbol found is put back on return.
// Labels are written in double quotes (an existing pair is not doubled); a
// label holding a double quote is written in the other quotes its reader
// takes (dlheaderlabel, dldatalabel).
// Node lists cannot say "?", so they leave missing cells out; edge lists
// write them with the value "?" (and keepmissing, dlwriterkeepsmissing).
//
// Formats: FULLMATRIX, LOWERHALF, UPPERHALF, NODELIST1, NODELIST1B,
// EDGELIST1, EDGELIST2 and NODELIST2. Any other code writes the text of
// dlnowriter into the file instead of the data; callers that can refuse the
// format first ask dlhaswriter.
//
// Write failures raise the text file's etextfileerror; the file stays open
// between the matrices of one dataset and the caller closes it.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class lvector;
class matrix;
class textfile;
class tmat;

// The text written in place of data in a format without a writer.
constexpr const char* dlnowriter = "Selected matrix format not yet implemented.";

// A label (or title) as the header writes it: in double quotes, or in
// apostrophes when it holds a double quote. One holding both throws efailure
// naming it.
std::string dlheaderlabel(const std::string& label);
// A label as the data write it: in double quotes, or in the typographic
// quotes when it holds a double quote. One holding the double quote and the
// closing typographic quote throws efailure naming it.
std::string dldatalabel(const std::string& label);

// Whether writedldata writes data in the format.
bool dlhaswriter(std::int32_t format);
// The pairs of cells of matrix m (its current level) that differ from
// their mirrors, of which LOWERHALF and UPPERHALF write one; 0 for the other
// formats.
std::int64_t dlwriterhalfdiffers(const matrix& m, std::int32_t format);
// Whether the format keeps missing cells through Import DL's default
// reading when asked to (keepmissing of the header and the data: the edge
// lists). Their default reading recodes "?" as 0, so a dataset holding a
// missing cell is written with "RECODENA = NO" in the header and every
// other cell listed, a cell that is no tie with 0. Node lists cannot say
// "?" and leave missing cells out.
bool dlwriterkeepsmissing(std::int32_t format);
// The cells of matrix m (its current level) holding a value other than 0
// that the lists of the format leave out, being below cutoff (model and
// diagonal as writedldata takes them); 0 for the square formats.
std::int64_t dlwriterleftout(const matrix& m, std::int32_t format, float cutoff, std::int32_t model, bool diagonal);
// Whether the data of the format carry the row and column labels when asked
// to (FULLMATRIX, the node lists but NODELIST1B, the edge lists). A header
// says "LABELS EMBEDDED" only for those, so that what it says is what the
// data hold.
bool dlwriterembedslabels(std::int32_t format);

// The header lines: "DL", the sizes ("N=3", or "NR=5, NC=7", then " NM=2"
// for two matrices or more), the title, "FORMAT = <name> DIAGONAL
// PRESENT|ABSENT" (always ABSENT for EDGELIST1), "SYM = YES" for an
// undirected EDGELIST1 (model 1), the label blocks of the row, column and
// level labels that hold values, and "DATA:". Returns 0; a failed write
// throws the text file's input/output error.
smallint writedlheader(textfile& f, std::int32_t nr, std::int32_t nc, std::int32_t model, std::int32_t format,
                       bool diagonal, const std::string& title, bool embedmat, bool embedcol, bool embedrow,
                       const lvector& ldvn, const lvector& cdvn, const lvector& rdvn, std::int32_t nl,
                       bool keepmissing = false);

// One label block: "<word> LABELS:", the first count labels quoted, one a
// line, then "<word> LABELS EMBEDDED" when embedded.
void writedllabels(textfile& f, const lvector& labels, const std::string& word, bool embedded, std::int32_t count);

// Matrix k of m. cutoff: the least value of a tie in the lists; model 1
// undirected (EDGELIST1: the lower triangle only); decimals below 0 and
// width below 1 are chosen from the values; pagewidth breaks the rows of the
// square formats; sep is written before each field. Returns 0; a failed
// write throws the text file's input/output error.
smallint writedldata(textfile& f, const matrix& m, std::int32_t k, float cutoff, std::int32_t model,
                     std::int32_t format, std::int32_t decimals, std::int32_t width, std::int32_t pagewidth,
                     const std::string& sep, bool embedmat, bool embedcol, bool embedrow, bool diagonal,
                     bool keepmissing = false);

// The second generation: a tie is a value above 0, automatic decimals are 0
// for whole values and 2 otherwise, no matrix label line; symmetric stands
// for model 1.
smallint writedldata(textfile& f, const tmat& m, bool symmetric, std::int32_t format, std::int32_t decimals,
                     std::int32_t width, std::int32_t pagewidth, const std::string& sep, bool embedmat, bool embedcol,
                     bool embedrow, bool diagonal);

}  // namespace vt
