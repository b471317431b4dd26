#pragma once
// The single-precision matrix bound to a dataset: a tsmat that loads and
// saves itself through the tvtdataset it owns. Every operation returns true
// exactly when statuscode is 0 afterwards.
//
// Level by level: loaddat reads the next level of the dataset whose header
// was read last (the data file stays open between calls), and savedat
// appends the current values as the next level; savehdr after the last level
// completes the save and declares nm levels. A whole save (save, savedsl)
// declares the one level the matrix holds, so the header agrees with the
// body even for a matrix read from a stack; a dataset of several levels is
// read whole into tsmat3ds. A dataset read in the single-file form is saved
// in that form again (ds.filetype keeps the probed form).
#include <memory>
#include <string>

#include "core/datasets/utdslevels.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utvtdataset.h"

namespace vt {

class tsmatds : public tsmat {
 public:
  tvtdataset ds;

  tsmatds() = default;
  std::unique_ptr<tmat> create() const override { return std::make_unique<tsmatds>(); }

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The values of name, or of the dataset whose header was read last when name is empty.
  bool loaddat(const std::string& name = std::string()) { return ds.loadmat(*this, name); }
  // The stored datatype is the one ds.outfile already has, else singledt;
  // the second argument has no effect.
  bool savehdr(const std::string& name, datatype = nodt) { return ds.savehdr(name, *this, nodt); }
  bool savedat(const std::string& name, std::int32_t respectdsl) {
    if (!name.empty()) ds.outfn = name;
    return ds.savemat(*this, respectdsl);
  }
  // outdt nodt keeps the datatype of the last save (singledt at first).
  bool save(const std::string& name, datatype outdt = nodt) {
    tonelevelsave one(*this);
    return ds.save(name, *this, outdt);
  }
  // The rows and columns the selection lists select; always singledt.
  bool savedsl(const std::string& name, datatype outdt = singledt) {
    tonelevelsave one(*this);
    return ds.savedsl(name, *this, outdt);
  }
};

}  // namespace vt
