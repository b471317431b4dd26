#pragma once
// A DL text file read into second-generation matrices one matrix at a time,
// and a matrix written as a DL text file: what the multiple-file import and
// the drawing program read DL through.
//
// loadhdr reads the header and leaves the file (or the file DATAFILE
// names) at the first datum; each loadmat reads the next matrix into a
// matrix sized by the header and filled with 0, so cells that no datum
// mentions are 0. A format no reader here handles (EDGELIST1B, the edge
// arrays, NORVEL, EDGELIST3), data too short for the header's matrices, a
// list declaring more than dllistcellbytes of cells, or more cells than the
// machine gives fail loadmat with a message box naming the reason, before
// anything is allocated.
//
// Every operation that reports returns true on success; a failure's reason
// is left in problem.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utstrvec.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlsource.h"

namespace vt {

class tmat;
class tsmat3;
class tvt5dataset;

// Where the labels of a dimension are.
enum : byte { dlnolabels = 0, dllabelslisted = 1, dllabelsembedded = 2, dllabelsboth = 3 };

class tdldataset {
 public:
  std::string title;
  std::vector<std::string> msgs;  // what the node-list readers and the data source noted
  std::int32_t ncol = 0, nrow = 0, nmat = 0;
  tstrvec clab, rlab, mlab, xlab;  // xlab is not used
  byte rlabpos = dllabelslisted, clabpos = dllabelslisted, mlabpos = dllabelslisted;
  std::int32_t pwidth = 2147483647;  // page width for writing
  std::int32_t fwidth = 7;           // field width for writing
  std::int32_t fdecimals = 3;        // decimals for writing
  bool sortalphabetically = false;   // ALPHA
  bool symmetrize = false;           // SYM
  bool rec2zero = false;             // RECODENA
  bool diagonalpresent = false;      // DIAGONAL
  ttextfile infile, outfile;
  std::int32_t format = 0;  // DL format code
  char filetype = 'P';
  std::string infn, outfn;
  // Why the last operation failed (also shown), empty otherwise.
  std::string problem;

  tdldataset() = default;
  tdldataset(const tdldataset&) = delete;
  tdldataset& operator=(const tdldataset&) = delete;

  // loadhdr, then the first matrix.
  bool load(const std::string& fn, tmat& mat, char ft);
  // The header, then mat given the sizes, title and labels.
  bool loadhdr(const std::string& fn, tmat& mat, char ft);
  // The header into the fields; the labels are emptied first.
  bool loadhdr(const std::string& fn);
  // The next matrix of the open file into mat (a matrix without rows first
  // takes the header). A file whose input was closed is opened again at its
  // first matrix.
  bool loadmat(tmat& mat);
  // The checks loadmat makes before a matrix is sized by the header (the
  // format has a reader here, the data can hold the declared matrices, the
  // cells can be had), for a caller that sizes matrices itself: false with
  // the reason shown. Made once per header.
  bool checkdata();

  // Sizes, title and labels into a matrix; the stack also takes the count
  // of matrices and their labels.
  void copyheadertomat(tmat& mat) const;
  void copyheadertomat(tsmat3& mat) const;
  // Labels and counts into a dataset writer; false when any of the label
  // copies failed.
  bool copyheadertodataset(tvt5dataset& ds) const;

  // The header lines from the fields (the output opened as fn when it is
  // not open): "DL", "n = 3" or "nr = 4, nc = 5" (then " nm = 2"), the
  // title, "Comment = "File created <date>"", the format with its options,
  // the label blocks, "DATA:". Read back by readdlheader with the same values.
  bool savehdr(const std::string& fn);
  // The sizes and the row and column labels from mat first; twodim: one matrix.
  bool savehdr(const std::string& fn, const tmat& mat, bool twodim);
  // The same with nl matrices labelled ldvn.
  bool savehdr(const std::string& fn, const tmat& mat, std::int32_t nl, const tstrvec& ldvn);
  // One matrix's data in the output.
  bool savemat(const tmat& mat, std::int32_t matnum);
  // savehdr (one matrix), then savemat, then the file put in place.
  bool save(const std::string& fn, const tmat& mat, std::int32_t matnum);
  // Closes the files; the output is written beside its name and only now
  // put in its place (a failure shown). A write that failed has dropped it.
  void closeall();

 private:
  bool fail(const std::string& why, bool show);
  bool openoutput(const std::string& fn);
  bool closeoutput();  // puts the output in place; false with the reason shown
  dlrecord rec_;
  dlsource src_;
  std::string datafile_;     // the file the data are read from
  bool checked_ = false;     // the data were checked against the header
  std::int32_t loaded_ = 0;  // the matrices loadmat read since the header
  bool absentsaid_ = false;  // the data's end before a declared matrix is in msgs
};

}  // namespace vt
