#pragma once
// Network > Ego Networks > Egonet basic measures: fourteen descriptive
// measures of every node's ego network in a network of 0/1 ties.
#include <string>

namespace vt {

class bmatrix;
class smatrix;

// The dialog's last answers, kept for the whole program run.
struct egonetmeasuressettings {
  std::string inputfn;
  std::string outputfn = "EgoNet";
  std::string egotype = "UNDIRECTED";
};
egonetmeasuressettings& egonetmeasuressettingsofrun();

// result (n x 14, sized and labelled here) := the measures of every ego of
// the square 0/1 matrix m (cells other than 0 are ties). The alters of i
// are the nodes j != i with j -> i when the type begins with "I", i -> j
// with "O", either with "U" (any letter case); none otherwise. Size, Ties
// (directed ties among the alters), Pairs k(k - 1), Density 100 Ties /
// Pairs, AvgDist and Diameter over the alters' directed geodesics (missing
// unless the alters form one weak component and reach each other),
// nWeakComp, pWeakComp, 2StepReach 100 |R| / (n - 1) with R the alters and
// their neighbours in either direction (ego left out), ReachEffic 100 |R| /
// (k + sum of those alters' neighbour counts), Broker (ordered alter pairs
// without a tie) / 2, nBroker 2 Broker / Pairs, and ego's betweenness in
// its ego network (halved when that graph is symmetric) with its
// normalised form. An ego without alters keeps a row of zeros.
void egonetmeasurestable(const bmatrix& m, const std::string& egotype, smatrix& result);

// The entry point: the dialog again after every input error until a run
// succeeds or Cancel; after a run lastoutput is the output name.
void runegonetmeasures();
// Dialog to settings; false on Cancel.
bool askegonetmeasures();

}  // namespace vt
