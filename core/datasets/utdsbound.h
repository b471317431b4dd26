#pragma once
// The common form of the dataset-bound containers whose operations are the
// plain ones (the integer matrix, the adjacency lists).
#include <string>

#include "core/datasets/utdslevels.h"
#include "core/datasets/utvtdataset.h"

namespace vt {

// A container bound to a dataset: base loads and saves itself through the
// tvtdataset it owns, level by level or whole (a whole save declares one level).
template <class base>
class tdsbound : public base {
 public:
  tvtdataset ds;

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The next level of name, or of the dataset whose header was read last when name is empty.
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
