#pragma once
// Network > Subgroups > Lambda Set: the hierarchy of lambda sets (groups
// whose pairs are joined by more edge-disjoint paths than any pair across
// the group's border) from the pairwise maximum flows, clustered by single
// linkage as similarities.
#include <string>

namespace vt {

struct lambdasettings {
  std::string partfn = "LambdaSetsPart";
  std::string flowfn = "LambdaSetsFlow";
  std::string permfn = "LambdaSetsPerm";
};
lambdasettings& lambdaoptions();

// Dialog and runs until a run ends or Cancel; name is the
// input shown first and holds the input accepted.
void runlambda(std::string& name);

}  // namespace vt
