#pragma once
// Network > Core/Periphery > Categorical: a core (class 1) and a periphery
// (class 2) that make the network look most like dense ties in the core,
// none in the periphery and a chosen density (or none) between. A start
// cut from the leading eigenvector of X + X', then a greedy improvement.
#include <cstdint>
#include <functional>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct simplecoresettings {
  std::string typedata = "Positive";  // first letter p (either case): positive data
  std::string algorithm = "CORR";     // C, D, E, H or S
  extended density = missingvalue;    // core-to-periphery density; missing: no constraint
  std::int32_t iterations = 50;
  std::int32_t populationsize = 100;  // asked and logged only
  std::string outputpar = "CorePartition";
  std::string outputfn = "CoreClasses";
};
simplecoresettings& simplecoreoptions();

inline bool simplecorepositive(const simplecoresettings& s) {
  return !s.typedata.empty() && (s.typedata[0] == 'p' || s.typedata[0] == 'P');
}

// Higher is better. x square, no missing cells; part 1 core, 2 periphery.
using corefitness = std::function<double(const sivector& part)>;
// The fitness the settings choose over x; empty for a positive-data letter
// that names no measure.
corefitness simplecorefitness(const smatrix& x, const simplecoresettings& s);

// n div 2 passes of (X + X')e, then the split of the sorted scores that
// correlates best with a core indicator; all periphery when n < 2.
void simplecorestartpartition(sivector& part, const smatrix& x);
// Greedy passes moving one node at a time into the core while the fitness
// rises strictly; passes counts the passes made. Returns the best fitness.
double improvepartition(sivector& part, std::int32_t& passes, std::int32_t iterations, const corefitness& f,
                        std::int32_t classes);

// The dialog and a run until one succeeds or the dialog is cancelled; name
// is the shell's dataset on entry and the confirmed input on return.
void runsimplecoreperiphery(std::string& name);
// Dialog to settings and name; false on Cancel.
bool asksimplecore(std::string& name);
// One run; true when both outputs were saved and the log shown (otherwise
// the log is closed unseen).
bool simplecorepass(const std::string& name, const simplecoresettings& s);

}  // namespace vt
