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

#include "core/datasets/utdsbound.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utefficientadjlist.h"

namespace vt {

class tadjlistds : public tdsbound<tadjlist> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<tadjlistds>(); }
};

class tefficientadjlistds : public tdsbound<tefficientadjlist> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<tefficientadjlistds>(); }
};

}  // namespace vt
