#pragma once
// Network > Centrality and Power > Distance-Weighted Betweenness and
// Attribute-Weighted Betweenness: Brandes betweenness in which each pair's
// shortest paths carry a weight, by their length or by an attribute of the
// two end nodes. Neither halves nor normalises: on undirected data every
// score is twice the usual betweenness.
#include <cstdint>
#include <string>

namespace vt {

extern const char* const distanceweightingmethods[3];
extern const char* const attributenormalizations[3];
extern const char* const attributeweightingmethods[2];

struct distweightedsettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t method = 1;  // 0 none, 1 beta^(length - 1), 2 geodesics of at most K links
  std::string beta = "0.8";
  std::string cutoff = "2";
};

struct attribweightedsettings {
  std::string inputfn;
  std::string outputfn;
  std::string attrfn;              // empty or "none": every weight 1
  std::string dim = "Column";      // the dimension holding the variables
  std::int32_t variable = 0;       // 0-based; below 0 the first
  std::string variablename;        // for the log
  std::int32_t normalization = 1;  // 0 none, 1 divide by mean, 2 Euclidean length 1
  std::int32_t method = 0;         // 0 product, 1 geometric mean
};

// Log, load, compute per relation, save, show the log. True when saved.
bool rundistweightedbetweenness(const distweightedsettings& s);
bool runattribweightedbetweenness(const attribweightedsettings& s);

}  // namespace vt
