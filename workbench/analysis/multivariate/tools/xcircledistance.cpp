#include "workbench/analysis/multivariate/tools/xcircledistance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

long double spheredistance(long double lat1, long double lon1, long double lat2, long double lon2) {
  const long double c = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
  return std::acos(std::clamp(c, -1.0L, 1.0L)) * earthradiusmiles;
}

bool spheredistances(const tsmat& coords, bool degrees, tsmat& out) {
  const std::int32_t n = coords.nr;
  if (!out.allocsize(n, n)) return false;
  constexpr long double torad = 0.017453292519943295769L;
  // The input is read as stored singles; degrees become single radians.
  auto angle = [&](std::int32_t i, std::int32_t j) {
    const float v = coords.getvalue(i, j);
    return static_cast<long double>(degrees ? static_cast<float>(v * torad) : v);
  };
  const auto located = [&](std::int32_t i) { return !coords.isna(i, 1) && !coords.isna(i, 2); };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const float d = !located(i) || !located(j)
                          ? static_cast<float>(missingvalue)
                          : static_cast<float>(spheredistance(angle(i, 1), angle(i, 2), angle(j, 1), angle(j, 2)));
      out.setvalue(i, j, d);
      out.setvalue(j, i, d);
    }
  if (coords.rdvn.n >= coords.nr) {
    out.rdvn.copy(coords.rdvn);
    out.cdvn.copy(coords.rdvn);
  }
  return true;
}

bool runsphericaldistances(const std::string& inputfn, const std::string& outputfn, bool radians) {
  logfile log("Spherical distances from GIS/GPS Coordinates", logbanner);
  log.putfn("Input coordinates:", inputfn);
  log.putfn("Output distances:", outputfn);
  log.putstr("Coordinates are in ", radians ? "Radians" : "Degrees");
  tsmatds in, out;
  const bool loaded = in.load(inputfn);  // a failed load has said why
  if (!loaded || in.nc < 2 || !spheredistances(in, !radians, out) || !out.save(outputfn)) {
    if (loaded && in.nc < 2 && in.nr > 0) showerror("ERROR: " + inputfn + " needs a latitude and a longitude column.");
    log.done();
    return false;
  }
  if (out.nr < 250) {
    writematrixsimple(log, out, "");
  } else {
    log.lf(1);
    log.writeline("Display suppressed due to large size of matrix.");
  }
  log.browse();
  return true;
}

}  // namespace vt
