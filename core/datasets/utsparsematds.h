#pragma once
// The sparse matrix bound to a dataset: a tsparsemat that loads and saves
// itself through the tvtdataset it owns. Every operation returns true
// exactly when statuscode is 0 afterwards. Values are written as singles
// unless an earlier save of the same object gave ds.outfile another
// datatype; sizes the header cannot hold are refused by ds.
#include <memory>
#include <string>

#include "core/matrices/utsparsemat.h"
#include "core/datasets/utvtdataset.h"

namespace vt {

class tsparsematds : public tsparsemat {
 public:
  tvtdataset ds;

  tsparsematds() = default;
  std::unique_ptr<tmat> create() const override { return std::make_unique<tsparsematds>(); }

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The values of name, or of the dataset whose header was read last when name is empty.
  bool loaddat(const std::string& name = std::string()) { return ds.loadmat(*this, name); }
  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, nodt); }
  bool savedat(const std::string& name) {
    if (!name.empty()) ds.outfn = name;
    return ds.savemat(*this, 0);
  }
  bool save(const std::string& name) { return ds.save(name, *this, nodt); }
};

}  // namespace vt
