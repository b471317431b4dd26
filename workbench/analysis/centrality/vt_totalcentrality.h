#pragma once
// Network > Centrality and Power > Total Centrality decomposition: each
// node's total centrality (what the others lose when it is isolated) split
// into its own score and the scores it induces in the others.
#include <cstdint>
#include <string>

namespace vt {

class tnodelist;
class tsvec;

// The base measure lists, OUT and IN (the combo box shows one of them).
extern const char* const totalcentralityoutnames[5];
extern const char* const totalcentralityinnames[5];

struct totalcentralitysettings {
  std::string inputfn;
  std::string outputfn;
  std::string depfn;
  std::int32_t measure = 0;  // index in the lists
  std::int32_t version = 0;  // 0 OUT, 1 IN
  std::string maxsteps = "2";
};

// c := the OUT (out true) or IN scores of measure 0..4 on g: degree, the
// right or left eigenvector scaled to its eigenvalue, reverse closeness,
// betweenness (the OUT form halved when symmetric is set), k-step reach. An
// index outside 0..4 leaves c as it was. The eigenvector's scores stay 0
// after a failed decomposition, whose reason goes to *failure when given
// (a worker of the per-node loop leaves it to the calling thread), else to
// an error box. Safe on several threads at once with failure given.
void totalcentralityscores(tsvec& c, const tnodelist& g, std::int32_t measure, bool out, bool symmetric,
                           std::int32_t kstep, std::string* failure = nullptr);

// Log, load, compute, save both outputs, show the log. True when both were saved.
bool runtotalcentrality(const totalcentralitysettings& s);

}  // namespace vt
