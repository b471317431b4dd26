#pragma once
// Single-precision datasets written and read a block of rows at a time, so
// an n x n output or input is never held (or zero-filled) whole.
//
// tsmatrowsave: begin writes the header (sizes, title and labels of def,
// whose cells are not read; one level, or the levels given), each append
// takes the row in cells() as the next, and finish completes the save once
// every declared row is in. Rows go to the file in blocks of about 256 KB.
// Like a whole save it goes to temporary files renamed into place at the
// end (waiting in the current save group if there is one); a save that
// fails, ends short or is dropped before finish leaves the old dataset
// whole. Errors show the box of a failed save; every call returns false
// with statuscode 1 after one (a failed write may surface at a later
// append).
//
// tsmatrowload: begin reads the header into def (sizes, title and labels,
// as loadhdr does; no cells are allocated), and next gives the cells of
// rows 1..nr in turn, those of level 1 first, then those of each further
// level (nm of them), converted from the stored type as a whole load
// converts them. Errors are those of a whole load (the box of a failed
// read, statuscode 1); next returns null after one and after the last row.
#include <cstdint>
#include <string>

#include "core/datasets/utvtdataset.h"
#include "core/matrices/utsmat.h"

namespace vt {

class tsmatrowsave {
 public:
  tsmatrowsave() = default;
  ~tsmatrowsave();  // an unfinished save is dropped
  tsmatrowsave(const tsmatrowsave&) = delete;
  tsmatrowsave& operator=(const tsmatrowsave&) = delete;

  bool begin(const std::string& name, tmat& def) { return begin(name, def, 1); }
  // The header declares levels levels (def's level labels with them); the
  // rows of level 1 come first, then those of level 2, and so on. The cells
  // are stored as dt (a whole-number type rounds them as a whole save does).
  bool begin(const std::string& name, tmat& def, std::int32_t levels, datatype dt = singledt);
  // The next row's cells (def.nc of them), for the caller to fill; their
  // values stay from the row before.
  float* cells() { return slot(held_); }
  bool append();
  bool finish();
  std::int32_t rowsdone() const { return done_; }

 private:
  tvtdataset ds_;
  tsmat row_;  // a block of rows of nc cells
  std::int32_t rows_ = 0, done_ = 0, block_ = 1, held_ = 0;
  bool open_ = false;

  bool fail();
  bool flush();
  // Row k (0-based) of the block.
  float* slot(std::int32_t k) {
    return row_.cell.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(row_.allocnc);
  }
};

class tsmatrowload {
 public:
  tsmatrowload() = default;
  ~tsmatrowload() { close(); }
  tsmatrowload(const tsmatrowload&) = delete;
  tsmatrowload& operator=(const tsmatrowload&) = delete;

  bool begin(const std::string& name, tmat& def);
  const float* next();
  std::int32_t rowsdone() const { return done_; }
  // The input closed (also at the end of the last row and after a failure).
  void close();

 private:
  tvtdataset ds_;
  tsmat block_;
  std::int32_t rows_ = 0, done_ = 0, read_ = 0, at_ = 0, held_ = 0, blockrows_ = 1;
  bool open_ = false;
};

}  // namespace vt
