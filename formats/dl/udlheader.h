#pragma once
// The header of a DL text file: its keywords, the data format codes and
// their names, label lists, the yes/no options and the defaults that depend
// on the format. readdlheader fills a first-generation matrix (sizes, title,
// comments, row, column and level labels) and a dlrecord (format, options,
// file names); the data readers of udlmatrix.h then read the data part.
//
// Sizes are checked as they are read: a number of rows, columns or matrices
// that is no whole number from 1 to 32767 (what a dataset holds) stops the
// header with "ERROR: The number of <rows|columns|matrices|rows and columns>
// must be a whole number from 1 to 32767, not <value>." before anything is
// sized by it (a value that is no number at all leaves the size as it was).
// A label list that ends before it holds the declared number of labels (at
// the end of the file, or at an unquoted DATA keyword) stops the header with
// "ERROR: Only <k> of the <n> <row|column|matrix> labels were found."
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class textfile;

// Format codes, what the DL readers, the writer, the editor and the exports exchange.
enum : std::int32_t {
  dlfullmatrix = 1,
  dllowerhalf = 2,
  dlupperhalf = 3,
  dlnodelist1 = 4,
  dlnodelist1b = 5,
  dledgelist1 = 6,
  dledgelist1b = 7,
  dledgelist2 = 8,
  dlblockmatrix = 9,
  dlpartition = 10,
  dlpairedcomparison = 11,
  dlqvector = 12,
  dlq1lh = 13,
  dlq1fm = 14,
  dlq2 = 15,
  dlqpr2 = 16,
  dlqpr1fm = 17,
  dlqpr1lh = 18,
  dlnodelist2 = 19,
  dlnodelist2b = 20,
  dlrankedlist1 = 21,
  dlrankedlist2 = 22,
  dledgearray1 = 23,
  dledgearray2 = 24,  // named "UNKNOWN"
  dlfreelist = 25,
  dlpilesort = 26,
  dlwordlist = 27,
  dltriads = 28,
  dlnorvel = 29,
  dledgelist3 = 30
};

// The largest number of rows, columns or matrices: a dataset header stores
// each size in 16 bits.
constexpr std::int32_t dlmaxdimension = 32767;
// Above this many bytes of cells, data in a list format (whose value count
// the header does not fix) must name the nodes the header declares before
// the cells are had.
constexpr std::int64_t dllistcellbytes = std::int64_t{256} << 20;
// Up to this many bytes of cells a header is taken at its word whatever
// its data name (a large sparse network whose last nodes are isolates);
// beyond, the data must have room to name each declared node and matrix
// (dlcheckunnamed), so that a few bytes never claim gigabytes. A variable
// so that the fuzz targets can hold a run under their allocation bound.
extern std::int64_t dltrustedcellbytes;

// readdlheader's result when the file does not begin with the word DL.
constexpr smallint dlnotdl = 200;

struct dlrecord {
  bool erl = false;       // row labels embedded in the data
  bool ecl = false;       // column labels embedded
  bool ell = false;       // matrix labels embedded
  bool diagonal = true;   // the data include the diagonal
  bool rec2zero = false;  // missing values recoded to 0
  bool symmet = false;    // symmetrise
  bool alpha = false;     // sort rows and columns by label
  std::int32_t format = dlfullmatrix;
  std::string dfn;       // DATAFILE
  std::string igfn;      // IGNORE, STOP
  std::string designfn;  // DESIGN
  // Not a header field: the number of the line that follows the DATA line,
  // so that the data readers' messages can name lines of the file.
  std::int64_t dataline = 1;
};

// Reads the header from f (open for reading at its start) into m and r:
// m.nr, m.nc, m.title, m.comment, m.rdvn, m.cdvn, m.df.nl, m.df.ldvn. On
// success (0) f is positioned at the start of the line after the one that
// holds DATA. 1 on an error, dlnotdl (200) when the first word is not DL;
// f is closed on a non-zero status.
// Messages are error boxes; an unknown word asks with OK (go on) and Cancel;
// labels past a list's count up to the next keyword are ignored with one
// warning box.
smallint readdlheader(textfile& f, matrix& m, dlrecord& r);

// The code of a format word (prefixes of the names and short forms, first
// match in a fixed order); 1 for the empty word, 0 when unknown.
smallint dlformatcode(const std::string& word);
// The name of a code, as the DL writers put it after "Format ="; "UNKNOWN"
// for 24 and any code outside 1..30.
std::string dlformatname(std::int32_t code);
// The keyword slot of a word: 29 for the empty word, else the highest slot
// 28..1 whose patterns match it (any letter case), 0 when none does.
byte dlkeyword(const std::string& word);

// The file a DATAFILE statement names: a relative name is taken in the
// folder of the DL file (dlfile as it was opened), an absolute one as it is;
// "\" counts as a folder separator. A name with a drive letter ("C:\data\x.txt",
// written on another system) is looked for by its file name in the DL
// file's folder.
std::string dldatafilepath(const std::string& dlfile, const std::string& dfn);

}  // namespace vt
