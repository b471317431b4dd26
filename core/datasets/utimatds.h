#pragma once
// The integer matrix bound to a dataset: a timat that loads and saves itself
// through the tvtdataset it owns. Every operation returns true exactly when
// statuscode is 0 afterwards.
//
// Values are stored as singles unless ds.outfile was given another datatype
// (save with an outdt, or an earlier save of the same object) or a cell lies
// beyond 2^24, which a single would round (a count of 16781311 saved as
// 16781312): then as 32-bit integers, which every reader takes. A missing
// cell is stored as 1E38 in singles and read back as missing, so a matrix
// with a missing cell stays in singles. save(name, integerdt) keeps every
// integer exactly.
//
// Level by level: loaddat reads the next level of the dataset whose header
// was read last, savedat appends the current values as the next level, and
// savehdr (before the first or after the last level) declares nm levels.
// A whole save declares one level, the one the matrix holds.
#include <cstdint>
#include <memory>
#include <string>

#include "core/datasets/utdsbound.h"
#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"

namespace vt {

class timatds : public tdsbound<timat> {
 public:
  std::unique_ptr<tmat> create() const override { return std::make_unique<timatds>(); }

  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, exactdt(nodt)); }
  bool save(const std::string& name, datatype outdt = nodt) { return tdsbound<timat>::save(name, exactdt(outdt)); }
  // Levels are stored as 32-bit integers, unless the first one holds a
  // missing cell: then in singles, where it reads back as missing and not
  // as the number 2147483647.
  bool savedat(const std::string& name = std::string()) {
    if (ds.outfile.dt == nodt && !ds.outfile.isopen && holdsmissing()) ds.outfile.dt = singledt;
    return tdsbound<timat>::savedat(name);
  }

 private:
  // outdt, or when none is set yet the stored type that holds every cell
  // exactly: singles while every cell is within 2^24 (or one is missing).
  bool holdsmissing() const {
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        if (iget(i, j) == intmissing) return true;
    return false;
  }
  datatype exactdt(datatype outdt) const {
    if (outdt != nodt || ds.outfile.dt != nodt) return outdt;
    constexpr std::int64_t exactsingle = 16777216;  // 2^24
    bool wide = false;
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        const std::int32_t v = iget(i, j);
        if (v == intmissing) return nodt;
        if (v > exactsingle || v < -exactsingle) wide = true;
      }
    return wide ? integerdt : nodt;
  }
};

}  // namespace vt
