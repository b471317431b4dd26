#pragma once
// Network > Centrality and Power > Multiple Measures: a chosen set of node
// centralities (degree, Bonacich power, k-step reach, average reciprocal
// distance, eigenvector, betweenness) for every relation of a network, as
// one actor-by-measure-by-relation dataset. Every positive cell is a tie.
// Directed relations give paired Out/In columns; a column a relation does
// not produce keeps the missing value in that relation's level.
#include <cstdint>
#include <string>

namespace vt {

extern const char* const multiplecentralitytypes[3];    // the "Data are ..." items
extern const char* const multiplecentralityreports[2];  // the "Report ..." items

// The form's answers.
struct multiplecentralitysettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t graphtype = 2;  // 0 directed, 1 undirected (symmetrized by union), 2 auto-detect
  bool norm = false;           // normalised scores
  bool degree = true;
  bool betweenness = true;
  bool bonacich = true;
  bool ard = true;
  bool kstep = true;
  std::string maxsteps = "2";  // k; a text that is no integer gives 2
  // 0 unchecked, 1 checked, 2 greyed: eigenvector of the symmetric relations only.
  std::int32_t eigenvector = 2;
  std::string betastr = "auto";  // a text that is no number: beta from each relation's largest eigenvalue
};

// Log, load, compute, save, show the log. True when the result was saved.
bool runmultiplecentrality(const multiplecentralitysettings& s);

}  // namespace vt
