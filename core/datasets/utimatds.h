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

#include "core/datasets/utdsbound.h"
#include "core/matrices/utimat.h"

namespace vt {

class timatds : public tdsbound<timat> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<timatds>(); }
};

}  // namespace vt
