#pragma once
// Network > Roles & Positions > Maximal Regular > REGE: how regularly
// equivalent every pair of actors is over all relations, refined over a
// number of iterations; the similarities are saved, printed and clustered.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct regesettings {
  std::string inputfn;
  std::int32_t iterations = 3;
  bool convert = false;
  std::string simfn = "Rege";
  std::string partfn = "RegePart";
  std::string diagramtype = "Dendrogram";
};
regesettings& regeoptions();

class smatrix;

// Every relation of name, n x n singles row-major; with convert each is
// first dichotomised and turned into geodesic distances (unreachable pairs
// n). A missing cell is no tie: 0 (convert: no tie of the dichotomy), and
// missing counts them. x keeps the header and labels. False after "ERROR
// reading datafile." or a failed conversion.
bool readregerelations(const std::string& name, std::int32_t nl, bool convert, smatrix& x,
                       std::vector<std::vector<float>>& relations, std::int64_t& missing);

// One run without a window; false when it stopped (the reason shown, the
// log closed unseen).
bool regepass(const regesettings& s);

// The dialog and its passes until Cancel or a pass that succeeds; name is
// the shell's dataset name, shown and given back.
void runrege(std::string& name);

}  // namespace vt
