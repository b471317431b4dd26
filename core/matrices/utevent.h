#pragma once
// An event of a member list: the numbers of its members in insertion order
// (the vector's elements), the position of its label among the list's row
// labels, and a date for chronological sorting.
#include <cstdint>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"

namespace vt {

class tevent : public tivec {
 public:
  std::int32_t id = 0;  // set when the list is allocated or loaded
  float date = 1E38f;   // missing
};

}  // namespace vt
