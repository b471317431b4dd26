#include "core/datasets/utrowsave.h"

#include "core/datasets/udserrors.h"
#include "core/datasets/utdslevels.h"
#include "core/general/ucommon.h"

namespace vt {

tsmatrowsave::~tsmatrowsave() {
  if (open_) ds_.discardsave();
}

bool tsmatrowsave::fail() {
  if (open_) ds_.discardsave();
  open_ = false;
  statuscode = 1;
  return false;
}

bool tsmatrowsave::begin(const std::string& name, tmat& def) {
  if (open_) ds_.discardsave();
  open_ = false;
  done_ = 0;
  rows_ = def.nr;
  if (def.nr < 0 || def.nc < 0 || !row_.allocsize(1, def.nc)) return fail();
  bool ok;
  {
    tonelevelsave one(def);
    ok = ds_.savehdr(name, def, singledt);
  }
  if (!ok) return fail();
  open_ = true;
  return true;
}

bool tsmatrowsave::append() {
  if (!open_ || done_ >= rows_) return fail();
  if (!ds_.savemat(row_, 0)) return fail();
  ++done_;
  return true;
}

bool tsmatrowsave::finish() {
  if (!open_) return fail();
  if (done_ != rows_) {
    showsavefailure(ds_.outfn, std::to_string(done_) + " of " + std::to_string(rows_) + " rows written");
    return fail();
  }
  // The header is written; an empty body still needs its (empty) data file.
  if (rows_ == 0 && !ds_.savemat(row_, 0)) return fail();
  open_ = false;
  statuscode = 0;
  ds_.closeall();
  return statuscode == 0;
}

}  // namespace vt
