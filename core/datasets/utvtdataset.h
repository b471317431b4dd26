#pragma once
// The dataset reader-writer through which every second-generation container
// loads and saves: the header ".##h" and data ".##d" pair, or the single
// file ".vtr" holding the same header followed by the same data (the byte
// layout is in core/datasets/utdsformat.h; each matrix kind reads and writes its own
// row records).
//
// Saves never destroy the input: the header and data are written to
// temporary files beside their targets and renamed into place once both are
// complete (at closeall, at the end of save, or when savehdr follows the
// data of the same save), so saving over the dataset being read, or a save
// that fails, leaves the old files whole. A failed save removes its
// temporary files; after a failure, savehdr and savemat refuse until
// closeall ends that save (save, savedsl and savevtr begin a new one). The
// destructor completes what closeall would.
//
// Names resolve to existing files exactly, else case-insensitively (the
// single-file form when base + ".vtr" exists); new files are created as named.
// Errors: an open failure shows the box of ufile; a malformed or short
// header or body shows "ERROR: Cannot read dataset <name>: <reason>."; a
// size the header cannot hold, "ERROR: Cannot save dataset <name>: <reason>.";
// each sets statuscode to 1 and makes the operation return false.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/datasets/usavefiles.h"
#include "core/vectors/utstrvec.h"

namespace vt {

class tmat;
class tvec;

class tvtdataset {
 public:
  std::vector<std::string> vtrlist;  // the known version tags
  tstrvec xlab;                      // labels read for a dimension beyond the third
  ufile infile;                      // the file being read
  ufile outfile;                     // the file being written (a temporary one until the save completes)
  char filetype = 'P';               // 'P' header and data pair, 'U' single file, '?' unknown (probe)
  std::string infn;                  // dataset name last read
  std::string outfn;                 // dataset name last written
  bool mustdestroy = false;          // not used
  // The label code headers are written with: 2 or 3, or 0 for the
  // labelformat setting.
  std::int16_t labelcode = 0;
  // A read that fails says nothing (a second look at data whose own read
  // reports); it still fails.
  bool quietreads = false;

  tvtdataset();
  ~tvtdataset();
  tvtdataset(const tvtdataset&) = delete;
  tvtdataset& operator=(const tvtdataset&) = delete;

  // Sizes, title and labels into mat, the stored datatype into infile.dt;
  // ft 'P', 'U' or '?' (probe with dstype). mat is unchanged when it fails.
  bool loadhdr(const std::string& name, tmat& mat, char ft);
  // The values (name empty: the dataset of the last loadhdr). Each call reads
  // on from where the last stopped, so a single-level kind reads the levels
  // of a stack one per call; the file stays open until closeall.
  bool loadmat(tmat& mat, const std::string& name = std::string());
  bool load(const std::string& name, tmat& mat, char ft);
  bool loadcolvec(tvec& vec, std::int32_t j, const std::string& name);
  bool loadrowvec(tvec& vec, std::int32_t i, const std::string& name);

  // The header of mat; outdt nodt keeps outfile.dt (singledt when unset).
  // Refuses a dimension over 32767 before anything is written.
  bool savehdr(const std::string& name, tmat& mat, datatype outdt);
  // The header of the part of mat its selection lists select.
  bool savehdrdsl(const std::string& name, tmat& mat, datatype outdt);
  // The values: respectdsl 0 all, 1 the selected part; each call appends.
  bool savemat(tmat& mat, std::int32_t respectdsl);
  bool savematdsl(tmat& mat) { return savemat(mat, 1); }
  bool save(const std::string& name, tmat& mat, datatype outdt);
  bool savedsl(const std::string& name, tmat& mat, datatype outdt);  // always singledt
  // The single-file form; filetype stays 'U'. Completes at closeall.
  bool savevtr(const std::string& name, tmat& mat, datatype outdt);

  void seekinputmatrix(tmat& mat, std::int64_t k);
  // Closes both files and completes (or, after a failure, discards) the
  // save. Levels of a header and data pair whose header was never written
  // are dropped: the run that wrote them ended before its last step. False
  // when the save it completed failed (statuscode 1, as before).
  bool closeall();
  // Drops what the current save wrote, so a run that fails half-way leaves
  // the old dataset whole; a new save may begin.
  void discardsave() { discard(); }
  char getfiletype() const { return filetype; }

 private:
  tsavefiles files_;            // the files of the current save, waiting for the rename
  std::int64_t datastart_ = 0;  // where the values begin in a single file being read
  int uncaught_ = 0;            // exceptions in flight when it was made

  bool openout(const std::string& target);
  void finishout();  // close outfile (completes its temporary file)
  bool commit();     // rename the written files into place (data first); false when that failed
  void abandon();    // drop the temporary files; the save stays failed
  void discard();    // the same, and a new save may begin
  bool readfail(const std::string& name, const std::string& why);
  bool savefail(const std::string& name, const std::string& why);
};

// Free routines; each works through a temporary tvtdataset, probing the file type.
bool loadcolvector(tvec& vec, std::int32_t j, const std::string& name);
// Column k when kind begins with "c" (any case), row k when with "r".
bool loadvector(tvec& vec, const std::string& name, const std::string& kind, std::int32_t k);
bool readcollabels(const std::string& name, tstrvec& vec);
bool readrowlabels(const std::string& name, tstrvec& vec);
// Appends every label as labelget gives it; false when the header cannot be read.
bool collabelstostrings(const std::string& name, std::vector<std::string>& list);
bool rowlabelstostrings(const std::string& name, std::vector<std::string>& list);
// Sizes from the header; dt becomes singledt (the reading matrix's type), not the stored one.
bool readdsinfo(const std::string& name, std::int32_t& nr, std::int32_t& nc, datatype& dt, std::int32_t& nm);
bool readdssize(const std::string& name, std::int32_t& nr, std::int32_t& nc, std::int32_t& nm);

}  // namespace vt
