#pragma once
// A single-precision dataset saved row by row as a command computes its
// rows, so an n x n output is never held (or zero-filled) whole: begin writes
// the header (sizes, title and labels of def, whose cells are not read; one
// level), each append writes the row in cells() as the next, and finish
// completes the save once every declared row is in. Like a whole save it
// goes to temporary files renamed into place at the end (waiting in the
// current save group if there is one); a save that fails, ends short or is
// dropped before finish leaves the old dataset whole. Errors show the box
// of a failed save; every call returns false with statuscode 1 after one.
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

  bool begin(const std::string& name, tmat& def);
  // The next row's cells (def.nc of them), for the caller to fill; their
  // values stay from the row before.
  float* cells() { return row_.cell.data(); }
  bool append();
  bool finish();
  std::int32_t rowsdone() const { return done_; }

 private:
  tvtdataset ds_;
  tsmat row_;  // one row of nc cells
  std::int32_t rows_ = 0, done_ = 0;
  bool open_ = false;

  bool fail();
};

}  // namespace vt
