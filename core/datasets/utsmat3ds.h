#pragma once
// The matrix stack bound to a dataset: a tsmat3 that loads and saves every
// level of a dataset through the tvtdataset it owns. Every operation returns
// true exactly when statuscode is 0 afterwards.
#include <memory>
#include <string>

#include "core/matrices/utsmat3.h"
#include "core/datasets/utvtdataset.h"

namespace vt {

class tsmat3ds : public tsmat3 {
 public:
  tvtdataset ds;

  tsmat3ds() = default;
  std::unique_ptr<tmat> create() const override { return std::make_unique<tsmat3ds>(); }

  // Sizes (levels included), title and labels (probing the form); the stored
  // datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  // Header and every level.
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // Every level of name, or of the dataset whose header was read last when name is empty.
  bool loaddat(const std::string& name = std::string()) { return ds.loadmat(*this, name); }
  // The stored datatype is the one ds.outfile already has, else singledt.
  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, nodt); }
  // Header and every level; outdt nodt keeps the datatype of the last save
  // (singledt at first).
  bool save(const std::string& name, datatype outdt = nodt) { return ds.save(name, *this, outdt); }
  // The header of the part the selection lists select, in ds.outfile's datatype.
  bool savehdrdsl(const std::string& name) { return ds.savehdrdsl(name, *this, nodt); }
  // The selected levels, rows and columns, header and values; always singledt.
  bool savedsl(const std::string& name) { return ds.savedsl(name, *this, singledt); }
};

}  // namespace vt
