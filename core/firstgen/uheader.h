#pragma once
// The first-generation dataset header: the sizes, labels and selection lists
// of up to 255 dimensions (1 columns, 2 rows, 3 levels) as the ".##h" file
// holds them, and datafile, the level information and typed files of a
// first-generation matrix's data file.
//
// The byte layout is the one of core/datasets/utdsformat.h, read and written through
// it: load reads the "DATE:" form, the untagged form and the "vtr61" form
// (its 32-bit sizes); labels of dimensions beyond the third are not kept.
// save writes the "DATE:" form with the label code of the labelformat
// setting (2 or 3), for 2 or 3 dimensions.
//
// Failures: an open failure shows the box of ufile and returns its status; a
// malformed or short header shows "ERROR: Cannot read dataset <name>: <reason>."
// and leaves the header as it was; a size over 32767 (or a dimension count
// other than 2 or 3) shows "ERROR: Cannot save dataset <name>: <reason>."
// before anything is written. Each of these returns a non-zero status.
// Saves are written to a temporary file and renamed into place when complete.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/firstgen/uvector.h"

namespace vt {

class tsavefiles;

class header {
 public:
  dimarray<std::int32_t> dim;  // size of dimension i (1-based)
  std::int32_t ndim = 0;       // dimensions in use
  lvectorarray labels;         // labels of each dimension
  dslvectorarray dsls;         // selected entries of each dimension
  std::string title;           // at most 255 characters
  std::int32_t temp = 0;       // not used
  datatype indt = nodt;        // read from the file
  datatype outdt = nodt;       // to write
  // The data file checked against the header load read (ufile::setpair;
  // 0, 0: none): values opened by name later must be that file.
  std::uint64_t pairdevice = 0, pairinode = 0;

  header();  // create: no dimensions, all sizes 0
  header(const header&) = delete;
  header& operator=(const header&) = delete;

  // Exchanges the sizes and label vectors of dimensions i and j.
  void swapdim(std::int32_t i, std::int32_t j);
  // Sizes, ndim, title, datatypes and the labels of dimensions 1..ndim
  // (a dimension without labels in x gets none); stops at the first failed copy.
  smallint copy(const header& x);
  // As copy, but a dimension whose selection list in x has values gets the
  // list's length as its size and only the selected labels, in list order.
  smallint copydsl(const header& x);
  smallint load(const std::string& name);
  smallint save(const std::string& name);
  smallint savedsl(const std::string& name);  // copydsl into a temporary header, then save
  // The same, written under a temporary name that files renames into place
  // at its commit (with the data file of the same save).
  smallint save(const std::string& name, tsavefiles& files);
  smallint savedsl(const std::string& name, tsavefiles& files);
  void dealloc();  // frees every label vector and selection list
};

class datafile {
 public:
  std::int32_t nl = 1;         // levels (matrices) in the data file
  lvector ldvn;                // level labels
  dslvector ldsl;              // level selection list
  ufile indf;                  // the data file being read
  ufile outdf;                 // the data file being written
  dimarray<std::int32_t> dim;  // sizes; all 0 at creation, 3 set by setnl

  datafile();
  datafile(const datafile&) = delete;
  datafile& operator=(const datafile&) = delete;

  // nl, both files' datatypes, the level labels, the level selection and the
  // sizes, each only when the copy before succeeded.
  smallint copy(const datafile& x);
  // nl := k; the level labels and selection take the length k when they have
  // no values; size 3 := k.
  void setnl(std::int32_t k);
};

// The stored datatype of the dataset's header; 1 when it cannot be read.
smallint peekdatatype(const std::string& name, datatype& dt);
// Rows (size 2), columns (size 1) and levels (size 3) of the dataset's header;
// the status of the load.
smallint peekheader(const std::string& name, std::int32_t& nr, std::int32_t& nc, std::int32_t& nm);

}  // namespace vt
