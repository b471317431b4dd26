#pragma once
// A DL file from its name: the header, the file its data come from
// (following DATAFILE), the checks made before anything is allocated, and
// the whole file read into second-generation single matrices, one per
// matrix of the file, or into one matrix stack.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utstrvec.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlsource.h"

namespace vt {

// Sets up src for the data of a DL file whose header was just read from f
// (opened as dlfile): the rest of f, or the file that DATAFILE names
// (dldatafilepath), which src then opens itself. used receives the name of
// the file the data are read from. 0 on success; 1 when the DATAFILE does not
// exist ("ERROR: The data file <path> named by DATAFILE does not exist.") or
// cannot be opened ("ERROR: Unable to open file <path> for INPUT."): the
// text is in src.problem and no box is shown.
smallint opendldata(const std::string& dlfile, const dlrecord& r, textfile& f, dlsource& src, std::string& used);

// Whether nl matrices of nr x nc single cells can be had: 0, or 1 with
// problem "ERROR: <nr> x <nc> x <nl> cells need <m> MB, more than this
// machine can give." Sizes outside 1..32767 are refused as the header
// reader refuses them.
smallint dlcheckallocation(std::int32_t nr, std::int32_t nc, std::int32_t nl, std::string& problem);

// Whether data of filebytes bytes can plausibly fill nm matrices of nr x nc
// nodes: always up to dltrustedcellbytes of cells, beyond only when the data
// have two bytes (a character and a separator) for each declared node and
// matrix. usedr, usedc and usedm are the highest row, column and matrix the
// data name (-1 when not known: the check comes before the data are read).
// 0, or 1 with "ERROR: The header declares <nr> x <nc> nodes (<m> MB of
// cells), but the data of <datafile> name none beyond <usedr> x <usedc>;
// correct N, NR, NC or NM in the header." (before the reading, or when they
// name them all: "... but the <b> bytes of <datafile> cannot name them;
// correct ...") in problem.
smallint dlcheckunnamed(std::int32_t nr, std::int32_t nc, std::int32_t nm, std::int32_t usedr, std::int32_t usedc,
                        std::int32_t usedm, const std::string& datafile, std::string& problem);

// The checks made before the matrices of a DL file are allocated, from the
// header's record and sizes and the file the data are read from: a format
// that no reader here reads ("ERROR: Data in the DL format <name> cannot be
// read yet."), a half matrix that is not square, data too small for the
// values the matrices need (each takes a character and a separator), data
// of a matrix format without a fixed count (block matrix, partition) that
// cannot plausibly fill the declared cells (dlcheckunnamed), or more cells
// than the machine can give (dlcheckallocation). 0, or 1 (or
// dlshortdata for short data) with the text in problem.
smallint dlcheckdata(const dlrecord& r, std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& datafile,
                     std::string& problem);

// The readers that hold every declared cell refuse data in a list format
// (whose value count the header does not fix) declaring more than
// dllistcellbytes of cells for nm matrices: 0, or 1 with "ERROR: The header
// of <fn> declares <nr> x <nc> x <nm> cells (<m> MB) for data in the <format>
// format; import a list this large with Import DL." in problem.
smallint dlchecklistcells(const dlrecord& r, std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& fn,
                          std::string& problem);

// What a reading of the declared matrices passed over, as the readers word
// it. The square formats (FULLMATRIX, LOWERHALF, UPPERHALF) take exactly the
// values the header declares: dlwordspast counts the words src holds past
// them, giving "WARNING: The data of <file> hold <k> words past the <nr> x
// <nc> matrix the header declares, from line <n>; they were not read." (the
// matrices counted when nl > 1), empty when none. dlmatricesabsent words a
// list whose data end before matrix k of nl: "WARNING: The data of <file>
// end before matrix <k> of the <nl> the header declares: matrix <k> holds no
// ties." (matrices <k> to <nl> hold).
bool dlexactformat(std::int32_t format);
std::string dlwordspast(dlsource& src, const std::string& datafile, std::int32_t nr, std::int32_t nc, std::int32_t nl);
std::string dlmatricesabsent(const std::string& datafile, std::int32_t k, std::int32_t nl);

// The contents of a DL file.
struct dlcontents {
  dlrecord rec;
  std::int32_t nr = 0, nc = 0, nm = 0;
  std::string title;
  std::vector<std::string> comments;
  tstrvec rlab, clab, mlab;                    // as the header and the data gave them (empty when none)
  std::vector<std::unique_ptr<tsmat>> levels;  // matrix k in levels[k - 1]
  std::string datafile;                        // the file the data were read from
  std::string problem;                         // why the read failed, or where the data ended early
  std::vector<std::string> warnings;           // values that were no numbers
};

// Reads the DL file fn whole. Every matrix is filled before it is read with
// 0 when the header recodes missing values (RECODENA, or the format's
// default) and with 1E38 otherwise, and labels copied from the header.
// Returns 0; dlnotdl or 1 when the header failed (its message was shown);
// 1 when the data could not be read; dlshortdata when they ended early (the
// matrices read so far are kept, the rest hold the fill). Except for the
// header's boxes, problems are left in out.problem, not shown. SYM and ALPHA
// are recorded in out.rec, not applied.
smallint readdlfile(const std::string& fn, dlcontents& out);
// The same into one matrix stack of nm levels (matrix k is level k); out
// holds everything but the levels.
smallint readdlfile(const std::string& fn, tsmat3& stack, dlcontents& out);

}  // namespace vt
