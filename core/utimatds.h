#pragma once
// The integer matrix bound to a dataset: a timat that loads and saves itself
// through the tvtdataset it owns. Every operation returns true exactly when
// statuscode is 0 afterwards.
//
// Values are stored as singles unless ds.outfile was given another datatype
// (save with an outdt, or an earlier save of the same object): integers pass
// through singles exactly up to 2^24 and are rounded to the nearest single
// beyond, and a missing cell is stored as 1E38 and read back as missing.
// save(name, integerdt) keeps every integer exactly.
//
// Level by level: loaddat reads the next level of the dataset whose header
// was read last, savedat appends the current values as the next level, and
// savehdr (before the first or after the last level) declares nm levels.
// A whole save declares one level, the one the matrix holds.
#include <memory>
#include <string>

#include "core/utdslevels.h"
#include "core/utimat.h"
#include "core/utvtdataset.h"

namespace vt {

class timatds : public timat {
 public:
  tvtdataset ds;

  timatds() = default;
  std::unique_ptr<tmat> create() const override { return std::make_unique<timatds>(); }

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The values of name, or of the dataset whose header was read last when name is empty.
  bool loaddat(const std::string& name = std::string()) { return ds.loadmat(*this, name); }
  // The stored datatype is the one ds.outfile already has, else singledt.
  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, nodt); }
  // Appends the values as the next level of name (the last save's name when empty).
  bool savedat(const std::string& name = std::string()) {
    if (!name.empty()) ds.outfn = name;
    return ds.savemat(*this, 0);
  }
  // outdt nodt keeps the datatype of the last save (singledt at first).
  bool save(const std::string& name, datatype outdt = nodt) {
    tonelevelsave one(*this);
    return ds.save(name, *this, outdt);
  }
};

}  // namespace vt
