#pragma once
// The double matrix bound to a dataset: a tdmat that loads and saves itself
// through the tvtdataset it owns. Saves store singles unless a datatype is
// given (save(name, doubledt) keeps every double).
#include <memory>

#include "core/matrices/utdmat.h"
#include "core/datasets/utdsbound.h"

namespace vt {

class tdmatds : public tdsbound<tdmat> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<tdmatds>(); }
};

}  // namespace vt
