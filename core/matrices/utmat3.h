#pragma once
// The three-dimensional branch of the matrix base; it adds nothing to tmat.
#include <memory>

#include "core/matrices/utmat.h"

namespace vt {

class tmat3 : public tmat {
 public:
  std::unique_ptr<tmat> create() const override;
};

}  // namespace vt
