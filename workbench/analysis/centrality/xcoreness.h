#pragma once
// Network > Core/Periphery > Continuous: a coreness score c(i) for every node
// such that the ties are reproduced by c(i) c(j) (positive data) or by
// c(i) - c(j) (negative data); then the concentration of the scores, the
// recommended core size, its partition and the expected values.
#include <cstdint>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct corenesssettings {
  std::string inputfn;
  std::string outputfn = "Coreness";
  std::string concentrationfn = "Concentration";
  std::string partitionfn = "CorenessPart";
  std::int32_t maxiterations = 1000;
  bool preventnegatives = true;
  bool diagonalvalid = false;
  std::string datatype = "POSITIVE";  // only the first letter counts: P positive
  std::string algorithm = "MINRES";   // C Corr, D Distance, E, M Minres
};
corenesssettings& corenessoptions();

inline bool corenesspositive(const corenesssettings& s) {
  return !s.datatype.empty() && (s.datatype[0] == 'P' || s.datatype[0] == 'p');
}
// An algorithm the model knows: M with any data, C, D or E with positive
// data, any letter with negative data (the difference model).
bool corenessalgorithmknown(const corenesssettings& s);

// The fits; x square with no missing cells, c sized n.
void fitcorenessminres(const smatrix& x, evector& c, extended& fit, const corenesssettings& s);
// The start vector (row-sum power passes, R kept between passes, scaled by
// its largest value), the search, the absolute values. The iterations
// reached go to evaluations; "Initial correlation: " into log lines.
void fitcorenesssimplex(const smatrix& x, evector& c, extended& fit, const corenesssettings& s,
                        std::int32_t& evaluations, extended& initialcorrelation);
void corenessstartvector(const smatrix& x, evector& c);
// The simplex objective at c; the correlation model scores an undefined
// correlation as 2, the worst value.
extended corenessobjective(const smatrix& x, const evector& c, const corenesssettings& s);
// Pearson correlation of the valid cells with c(i) c(j) (positive) or
// |c(i) - c(j)| (negative); 1E38 when undefined.
extended corenessfitcorrelation(const smatrix& x, const evector& c, const corenesssettings& s);

// The dialog again after an error in the settings, else one run.
void runcontinuouscoreness();
// Dialog to settings; false on Cancel.
bool askcoreness();
// One run with the settings: log, fit, report, datasets. True when the log
// was shown.
bool corenesspass(const corenesssettings& s);

}  // namespace vt
