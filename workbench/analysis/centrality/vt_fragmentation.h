#pragma once
// Network > Centrality and Power > Fragmentation: the network's
// fragmentation (the share of ordered pairs that cannot reach each other)
// and its distance-weighted form, recomputed with each node taken out.
// "Identifying sets of key players in a social network", Computational and
// Mathematical Organization Theory 12, 2006.
// The older dialog's run (F or DWF with its PIF column) is kept beside it.
#include <cstdint>
#include <string>

namespace vt {

extern const char* const fragmentationmethods[2];   // the "Method" items: Removal, Isolation
extern const char* const fragmentationmeasures[2];  // the older dialog's "Measure:" items

struct fragmentationsettings {
  std::string inputfn;
  std::string outputfn = "Fragmentation";
  std::int32_t method = 0;  // 0 Removal (the node's pairs left out), 1 Isolation (counted as unreachable)
};

// Log, load, compute, save, show the log. True when the result was saved.
bool runfragmentation(const fragmentationsettings& s);

// The older dialog: index 0 the component measure F (NumComp, Fragmentation,
// PIF), 1 the distance-weighted DWF (DW-Fragmentation, DW-PIF). Stops
// without a word on an input that does not load or is not square. True when
// the result was saved.
bool runfragmentationcentrality(const std::string& inputfn, const std::string& outputfn, const std::string& caption,
                                std::int32_t index);

}  // namespace vt
