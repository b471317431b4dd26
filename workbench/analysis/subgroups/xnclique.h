#pragma once
// Network > Subgroups > N-Cliques and N-Clan: maximal sets of nodes all
// within geodesic distance N of each other in the whole network (ties in
// either direction); n-clans keep those whose own subgraph has a diameter
// of at most N.
#include <cstdint>
#include <string>

namespace vt {

class timat;

struct ncliquesettings {
  std::string groupfn;
  std::string cofn;
  std::string partfn;
  bool analyse = true;
  std::int16_t n = 2;
  std::int16_t minsize = 3;
  std::string diagramtype = "Tree Diagram";
};
ncliquesettings& ncliqueoptions();
ncliquesettings& nclanoptions();

// The geodesic distances of the union of both directions of a (cells > 0
// are ties) in integer cells; unreachable pairs get n, the diagonal 0.
class bmatrix;
void uniondistances(const bmatrix& a, timat& d);

// Dialog and runs; name is the input shown first and holds the input last
// entered. N-cliques show the dialog again after a failed run, n-clans end.
void runncliques(std::string& name);
void runnclans(std::string& name);

}  // namespace vt
