#include "core/datasets/utrowsave.h"

#include <algorithm>

#include "core/datasets/udserrors.h"
#include "core/datasets/utdslevels.h"
#include "core/general/ucommon.h"

namespace vt {

namespace {
// Rows per block: about 256 KB of cells, at least one row.
std::int32_t rowblock(std::int32_t nc, std::int32_t rows) {
  const std::int64_t per = std::max<std::int64_t>(1, (256 * 1024) / (4 * std::max<std::int64_t>(nc, 1)));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(per, 1, std::max<std::int64_t>(rows, 1)));
}
}  // namespace

tsmatrowsave::~tsmatrowsave() {
  if (open_) ds_.discardsave();
}

bool tsmatrowsave::fail() {
  if (open_) ds_.discardsave();
  open_ = false;
  statuscode = 1;
  return false;
}

bool tsmatrowsave::begin(const std::string& name, tmat& def, std::int32_t levels, datatype dt) {
  if (open_) ds_.discardsave();
  open_ = false;
  done_ = held_ = 0;
  if (def.nr < 0 || def.nc < 0 || levels < 1) return fail();
  rows_ = def.nr * levels;
  block_ = rowblock(def.nc, rows_);
  if (!row_.allocsize(block_, def.nc)) return fail();
  bool ok;
  if (levels == 1) {
    tonelevelsave one(def);
    ok = ds_.savehdr(name, def, dt);
  } else {
    const std::int32_t nm = def.nm;
    def.nm = levels;
    ok = ds_.savehdr(name, def, dt);
    def.nm = nm;
  }
  if (!ok) return fail();
  open_ = true;
  return true;
}

bool tsmatrowsave::flush() {
  row_.nr = held_;
  const bool ok = held_ == 0 || ds_.savemat(row_, 0);
  row_.nr = block_;
  if (!ok) return false;
  // The next row starts from the values of the last one.
  if (held_ > 1) std::copy_n(slot(held_ - 1), row_.nc, slot(0));
  held_ = 0;
  return true;
}

bool tsmatrowsave::append() {
  if (!open_ || done_ >= rows_) return fail();
  ++done_;
  ++held_;
  if (held_ == block_ || done_ == rows_) {
    if (!flush()) return fail();
  } else {
    std::copy_n(slot(held_ - 1), row_.nc, slot(held_));
  }
  return true;
}

bool tsmatrowsave::finish() {
  if (!open_) return fail();
  if (done_ != rows_) {
    showsavefailure(ds_.outfn, std::to_string(done_) + " of " + std::to_string(rows_) + " rows written");
    return fail();
  }
  // The header is written; an empty body still needs its (empty) data file.
  if (rows_ == 0) {
    row_.nr = 0;
    if (!ds_.savemat(row_, 0)) return fail();
  }
  open_ = false;
  statuscode = 0;
  ds_.closeall();
  return statuscode == 0;
}

bool tsmatrowload::begin(const std::string& name, tmat& def) {
  close();
  done_ = read_ = at_ = held_ = rows_ = 0;
  if (!ds_.loadhdr(name, def, '?')) return false;
  rows_ = std::max(def.nr, 0) * std::max(def.nm, 1);
  // The block grows as its first rows are read, once the file is known to
  // hold them: a header alone sizes nothing.
  blockrows_ = rowblock(def.nc, rows_);
  block_.nc = std::max(def.nc, 0);
  open_ = true;
  return true;
}

const float* tsmatrowload::next() {
  if (!open_ || done_ >= rows_) {
    close();
    return nullptr;
  }
  if (at_ == held_) {
    held_ = std::min(blockrows_, rows_ - read_);
    block_.nr = held_;
    at_ = 0;
    if (!ds_.loadmat(block_)) {
      close();
      statuscode = 1;
      return nullptr;
    }
    read_ += held_;
  }
  ++done_;
  const float* r = static_cast<const tsmat&>(block_).row(++at_);
  if (done_ == rows_) close();  // the block stays for the caller
  return r;
}

void tsmatrowload::close() {
  if (!open_) return;
  open_ = false;
  const std::int32_t status = statuscode;
  ds_.closeall();
  statuscode = status;
}

}  // namespace vt
