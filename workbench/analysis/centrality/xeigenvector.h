#pragma once
// Network > Centrality and Power > Eigenvector: Bonacich eigenvector
// centrality of every node, one result level per relation. Each level is
// symmetrized by the larger of x_ij and x_ji (missing cells count as 0) and
// its principal eigenvector found by a full symmetric decomposition (Slow)
// or by power iteration (Fast).
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run. The input name is
// not kept: it lives in the caller's argument.
struct eigenvectorsettings {
  std::string outputfn = "EigenvectorCentrality";
  std::int32_t method = 0;  // 0 Slow, 1 Fast
  bool fixsigns = true;     // force the majority of scores to be positive
};
eigenvectorsettings& eigenvectoroptions();

// The Fast method's iteration limit, as the matrix algebra's eigenvector
// functions use.
constexpr std::int32_t eigenvectormaxiter = 250;

// Shows the dialog and runs until a run succeeds or the dialog is
// cancelled; name holds the dialog's input text on return. True when a run
// succeeded.
bool runeigenvectorcentrality(std::string& name);
// Dialog to settings and name; false on Cancel.
bool geteigenvectorparams(std::string& name);
// One run on the named dataset: log, every level, the result saved. The
// log is shown and the answer true only when it all went well; otherwise the
// log is closed unseen.
bool eigenvectorpass(const std::string& name, const eigenvectorsettings& s);

}  // namespace vt
