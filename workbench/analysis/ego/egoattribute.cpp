#include "workbench/analysis/ego/egoattribute.h"

#include <cmath>
#include <utility>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "core/names/ufilenames.h"
#include "textio/unumlist.h"

namespace vt {

const char* const egonettypeitems[4] = {"Both incoming and outgoing ties", "Outgoing ties only", "Incoming ties only",
                                        "Reciprocal ties only"};

bool getegoattribute(const std::string& name, std::int32_t dimension, std::int32_t k, std::vector<double>& attr,
                     egovalues want) {
  if (dimension != 0 && dimension != 1) return true;
  tsmatds a;
  if (!a.load(name)) return false;
  const std::int32_t count = dimension == 0 ? a.nr : a.nc;
  const char letter = dimension == 0 ? 'C' : 'R';
  if (k < 1 || k > (dimension == 0 ? a.nc : a.nr)) {
    showerror("ERROR: " + name + " has no " + (dimension == 0 ? "column " : "row ") + std::to_string(k) + ".");
    return false;
  }
  std::vector<double> read(static_cast<std::size_t>(count), 0);
  for (std::int32_t i = 1; i <= count; ++i) {
    const double x = static_cast<double>(dimension == 0 ? a.fget(i, k) : a.fget(k, i));
    read[static_cast<std::size_t>(i - 1)] = x;
    // A fraction would be a class of its own, apart from its rounded neighbour.
    if (want == egovalues::classes && x < 1E37 && x != std::trunc(x)) {
      showerror(fractionalcodemessage(name, letter, k, static_cast<extended>(x), i));
      return false;
    }
  }
  if (want != egovalues::any) {
    if (const std::string why = noknownvaluemessage(read, name, letter, k); !why.empty()) {
      showerror(why);
      return false;
    }
  }
  attr = std::move(read);
  return true;
}

bool squareegonetwork(const std::string& name, std::int32_t nr, std::int32_t nc) {
  if (nr == nc) return true;
  showerror("Network matrix must be square. " + name + " has " + std::to_string(nr) + " rows and " +
            std::to_string(nc) + " columns.");
  return false;
}

bool prepareegonetmatrix(tmat& m, std::int32_t type, const std::string& name) {
  // Every definition reads ego's row and column alike: a rectangle would be
  // cut to its square corner in silence.
  if (!squareegonetwork(name, m.nr, m.nc)) return false;
  switch (type) {
    case egoboth:
      m.symmetrize(1);
      return true;
    case egoincoming:
      return m.transposesquarematrix();
    case egoreciprocal:
      m.symmetrize(2);
      return true;
    default:
      return true;
  }
}

}  // namespace vt
