/*
 * Runs one dataset loader, picked by number, on a named dataset so that a fuzzer can reach them
 * all through a single call. Variants 0 to 7 use the first-generation classes and 8 to 20 the
 * second. Load results are dropped, since only a crash or an escaping exception matters to the
 * caller. Two templates read stacked matrices level by level, one for each generation's calling
 * convention.
 */
#include "datasetloaders.h"

#include <algorithm>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/uematrix.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utimatds.h"
#include "core/matrices/utmemberlist.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utsparsematds.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utsvec.h"
#include "core/datasets/utvtdataset.h"
#include "kernels/graphs/utadjlistds.h"
#include "kernels/graphs/utnodelistds.h"

namespace vt::fuzz {

namespace {

// A stack read level by level, as the commands over several relations do.
template <class m>
void loaderlevels1(const std::string& name) {
  m x;
  // Here 0 means success, while the second-generation loader below returns true for it.
  if (x.loadhdr(vt::headerfilename(name)) != 0) return;
  // The level count comes from the file's own header, so the cap keeps a huge claim from running
  // the loop for long; a zero or negative count reads nothing.
  const std::int32_t levels = std::min<std::int32_t>(x.df.nl, 64);
  for (std::int32_t k = 1; k <= levels; ++k)
    if (x.loaddata(name) != 0) break;
  // Reached after a failed level too, because the loop breaks instead of returning.
  x.closeinfile();
}

template <class m>
void loaderlevels2(const std::string& name) {
  m x;
  if (!x.loadhdr(name)) return;
  const std::int32_t levels = std::min<std::int32_t>(x.nm, 64);
  for (std::int32_t k = 1; k <= levels; ++k)
    if (!x.loaddat()) break;
}

}  // namespace

void loaddataset(std::uint8_t variant, const std::string& name, bool secondonly) {
  int v = variant % datasetloadercount;
  // Moves a first-generation choice to a second-generation one: 255 % 21 = 3 becomes 11. The
  // result is at most 15, so it stays within the cases.
  if (secondonly && v < 8) v += 8;
  switch (v) {
    case 0: {
      vt::smatrix x;
      x.load(name);
      break;
    }
    case 1: {
      vt::simatrix x;
      x.load(name);
      break;
    }
    case 2: {
      vt::ematrix x;
      x.load(name);
      break;
    }
    case 3: {
      vt::bmatrix x;
      x.load(name);
      break;
    }
    case 4: {
      vt::lmatrix x;
      x.load(name);
      break;
    }
    case 5:
      loaderlevels1<vt::smatrix>(name);
      break;
    case 6: {
      vt::header h;
      h.load(vt::headerfilename(name));
      break;
    }
    case 7: {
      std::int32_t nr, nc, nm;
      vt::datatype dt;
      // Both peeks run whatever the first one reports, so the second also meets headers the first
      // rejected.
      vt::peekheader(name, nr, nc, nm);
      vt::peekdatatype(name, dt);
      break;
    }
    case 8: {
      vt::tsmatds x;
      x.load(name);
      break;
    }
    case 9:
      loaderlevels2<vt::tsmatds>(name);
      break;
    case 10: {
      vt::tsmat3ds x;
      x.load(name);
      break;
    }
    case 11: {
      vt::timatds x;
      x.load(name);
      break;
    }
    case 12: {
      vt::tsparsematds x;
      x.load(name);
      break;
    }
    case 13: {
      vt::tadjlistds x;
      x.load(name);
      break;
    }
    case 14: {
      vt::tefficientadjlistds x;
      x.load(name);
      break;
    }
    case 15: {
      vt::tnodelistds x;
      x.load(name);
      break;
    }
    case 16:
      loaderlevels2<vt::tnodelistds>(name);
      break;
    case 17: {
      vt::tsvec v;
      vt::loadvector(v, name, "c", 1);
      // Loads into the vector the previous call used, so reuse of the object is exercised too.
      vt::loadvector(v, name, "r", 2);
      break;
    }
    case 18: {
      std::int32_t nr, nc, nm;
      vt::datatype dt;
      vt::readdsinfo(name, nr, nc, dt, nm);
      vt::tstrvec v;
      vt::readcollabels(name, v);
      std::vector<std::string> list;
      vt::rowlabelstostrings(name, list);
      break;
    }
    case 19:
      loaderlevels2<vt::tadjlistds>(name);
      break;
    // Only 20 lands here. Raising datasetloadercount without adding cases would send the new
    // numbers here as well.
    default: {
      vt::tmemberlistds x;
      x.load(name);
      break;
    }
  }
}

}  // namespace vt::fuzz
