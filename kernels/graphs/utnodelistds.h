#pragma once
// The node list bound to a dataset: it loads and saves itself through the
// tvtdataset it owns. Every load and save returns true exactly when
// statuscode is 0 afterwards.
//
// Level by level: loaddat reads the next level of the dataset whose header
// was read last (the data file stays open between calls) and keeps the
// header's level count; savedat appends the lists as the next level and
// savehdr after the last level declares nm levels. A whole save declares the
// one level the lists hold. The lists print as their 0/1 matrix by
// displaymat (textio/ulogfile.h).
#include <cstdint>
#include <memory>
#include <string>

#include "core/datasets/utdslevels.h"
#include "core/datasets/utvtdataset.h"
#include "kernels/graphs/utnodelist.h"

namespace vt {

class tnodelistds : public tnodelist {
 public:
  tvtdataset ds;

  tnodelistds() = default;
  std::unique_ptr<tmat> create() const override { return std::make_unique<tnodelistds>(); }

  // Sizes, title and labels (probing the form); the stored datatype into ds.infile.dt.
  bool loadhdr(const std::string& name) { return ds.loadhdr(name, *this, '?'); }
  bool load(const std::string& name) { return ds.load(name, *this, '?'); }
  // The next level of the dataset whose header was read last; the name is not consulted.
  bool loaddat(const std::string& = std::string()) { return ds.loadmat(*this); }
  // The stored datatype is the one ds.outfile already has, else single.
  bool savehdr(const std::string& name) { return ds.savehdr(name, *this, nodt); }
  bool save(const std::string& name) {
    tonelevelsave one(*this);
    return ds.save(name, *this, nodt);
  }
  // A non-empty name becomes the output name; then the lists are appended as the next level.
  bool savedat(const std::string& name = std::string()) {
    if (!name.empty()) ds.outfn = name;
    return ds.savemat(*this, 0);
  }
};

}  // namespace vt
