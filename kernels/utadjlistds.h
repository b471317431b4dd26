#pragma once
// The adjacency lists bound to a dataset: a tadjlist or tefficientadjlist
// that loads and saves itself through the tvtdataset it owns. Every
// operation returns true exactly when statuscode is 0 afterwards.
//
// Loading makes an arc of every cell that is a tie in the stored datatype
// (see tadjlist::loadmat); a dataset of several levels is read level by
// level with loadhdr and then loaddat per level. Saving writes the 0/1
// matrix of the arcs as singles unless ds.outfile was given another datatype
// (save with an outdt, or an earlier save of the same object); nodelistdt
// stores each row as its count and alters. A whole save declares one level.
#include <memory>
#include <string>

#include "core/utdslevels.h"
#include "core/utvtdataset.h"
#include "kernels/utadjlist.h"
#include "kernels/utefficientadjlist.h"

namespace vt {

// The operations both list kinds share; base is tadjlist or tefficientadjlist.
template <class base>
class tlistds : public base {
 public:
  tvtdataset ds;

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The next level of name, or of the dataset whose header was read last when name is empty.
  bool loaddat(const std::string& name = std::string()) { return ds.loadmat(*this, name); }
  // The stored datatype is the one ds.outfile already has, else singledt.
  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, nodt); }
  // Appends the lists as the next level of name (the last save's name when empty).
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

class tadjlistds : public tlistds<tadjlist> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<tadjlistds>(); }
};

class tefficientadjlistds : public tlistds<tefficientadjlist> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<tefficientadjlistds>(); }
};

}  // namespace vt
