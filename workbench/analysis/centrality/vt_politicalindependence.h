#pragma once
// Network > Extras > Political Independence (PLI), its sibling over a
// positive and a negative network (PLI 2.0) and the earlier form that
// scores nothing. The scores are kernels/centrality/upoliticalindependence.h;
// here the logs, the inputs, the outgroup discount and the datasets.
#include <cstdint>
#include <string>

namespace vt {

extern const char* const plimethods[3];  // the "Method" items

struct politicalindependencesettings {
  std::string netfn;        // the network; the positive one for PLI 2.0
  std::string negfn;        // PLI 2.0 only
  std::string attribfn;     // optional
  std::string columntext;   // the combo box text, for the log
  std::int32_t column = 0;  // attribute column (1-based); 0 is "Select:"
  std::string outputfn = "QMZ";
  std::string partialsfn = "QMZpartials";
  std::string beta = "-.8";
  std::string maxdist;  // empty: n - 1
  std::string discount = ".5";
  std::string xdiscount = "0.95";
  bool diagnostics = false;
  std::int32_t method = 3;  // 1 to 3
};

// What the form does after a run.
enum class plioutcome { saved, closed, keepopen };

// " Political Independence (QMZ)".
plioutcome runpoliticalindependence(const politicalindependencesettings& s);
// " PLI 2.0": paths over both networks, only the positive strength scored.
plioutcome runpli2(const politicalindependencesettings& s);
// " QMZ Power": the dataset of zeros under s.outputfn; true when saved.
bool runqmzpower(const politicalindependencesettings& s);

}  // namespace vt
