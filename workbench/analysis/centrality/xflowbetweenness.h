#pragma once
// Network > Centrality and Power > Flow Betweenness: how much of the
// maximum flow between the other pairs of nodes depends on each node
// ("Centrality in valued graphs: a measure of betweenness based on network
// flow", Social Networks 13, 1991). F holds the maximum flows of the
// network (whole capacities), F^-i those with node i's row and column set
// to 0 (by splitting on minimum cuts for symmetric data, by one flow per
// ordered pair for directed data). The current score of i is the sum over ordered pairs j != k (both
// != i) of the share of F_jk lost without i, 1 - F^-i_jk / F_jk; the older
// score is T_i - R_i, T_i the sum of F_jk and R_i that of F^-i_jk. Both are
// saved: the older under the output's folder + "old-" + its bare name.
#include <string>

namespace vt {

class matrix;
class smatrix;

struct flowbetweennesssettings {
  std::string outputfn = "FlowBetweenness";
};
flowbetweennesssettings& flowbetweennessoptions();

// The scores of a (first level, square) into current and older (n x 2:
// FlowBet, nFlowBet; a missing nFlowBet where its denominator is 0). False
// when a stop was asked for.
bool flowbetweennessscores(const matrix& a, bool symmetric, smatrix& current, smatrix& older);

// The older folder rule: the output's folder + "old-" + its bare name.
std::string oldflowname(const std::string& outputfn);

// Shows the dialog and runs until a run succeeds or the dialog is
// cancelled; name holds the dialog's input text on return.
void runflowbetweenness(std::string& name);
// Dialog to settings and name; false on Cancel.
bool getflowbetweennessparams(std::string& name);
// One run: true, and the log shown, only when it all went well.
bool flowbetweennesspass(const std::string& name, const flowbetweennesssettings& s);

}  // namespace vt
