#include "kernels/cluster/uhierclusterdataset.h"

#include <cstdio>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "platform/system/files.h"
#include "platform/system/progress.h"
#include "textio/uclusterdiagram.h"

namespace vt {

namespace {

// Labels, the diagram and the saved transpose of a partition matrix whose
// rows 1..K hold the levels.
smallint hcfinish(simatrix& p, std::int32_t K, const svector& levels, const smatrix& prox,
                  const clusterdiagram& diagram, const std::string& outname, bool printed) {
  const std::int32_t n = prox.nc;
  p.setsize(K, n);
  if (p.rdvn.allocsize(K) != 0) return 1;
  for (std::int32_t k = 1; k <= K; ++k) p.rdvn.lput(k, realstr(0, 3, levels.at(k)));
  if (prox.cdvn.hasval()) {
    if (p.cdvn.allocsize(n) != 0) return 1;
    for (std::int32_t i = 1; i <= n; ++i) p.cdvn.lput(i, prox.cdvn.lget(i));
  }
  p.title = "Partition Indicator Matrix";
  sivector order;
  sortclustercolumns(p, order, true, n);
  if (printed && diagram) diagram(p, order);

  simatrix t;
  if (t.alloc(n, K) != 0) return 1;
  t.setsize(n, K);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= K; ++k) t.setvalue(i, k, p.getvalue(k, i));
  if (p.cdvn.hasval() && t.rdvn.copy(p.cdvn) != 0) return 1;
  if (t.cdvn.copy(p.rdvn) != 0) return 1;
  t.title = p.title;
  return t.save(outname) == 0 ? 0 : 1;
}

// A stop during the merges leaves a part of the hierarchy: nothing is written.
bool stoppedhere() { return sys::progress().running() && sys::progress().stopped(); }

}  // namespace

smallint hierclusterdataset(smatrix& prox, const clusterdiagram& diagram, bool sim, smallint method,
                            const std::string& outname) {
  const std::int32_t n = prox.nc;
  svector levels;
  std::int32_t K = 0;
  // The levels go to a scratch file first, so a failure leaves the output
  // dataset alone. Its name is this process's own: two programs clustering at
  // once share the temporary folder.
  const std::string scratch = sys::tempbeside(sys::joinpath(tempfolder(), "clusterlevels")) + ".##d";
  simatrix p;
  {
    ufile out;
    if (out.open(scratch, 'W') != 0) return 1;
    out.dt = smallintdt;
    smallint s = 0;
    try {
      s = hierclustertofile(out, prox, sim, levels, K, method);
      out.closeufile();
    } catch (const einouterror&) {
      // The levels are not all on disk: the reason goes on to the command
      // (the file closes as out goes).
      std::remove(scratch.c_str());
      throw;
    }
    if (s != 0 || K == 0 || stoppedhere()) {
      std::remove(scratch.c_str());
      return 1;
    }
    ufile in;
    bool read = in.open(scratch, 'R') == 0 && p.alloc(K, n) == 0;
    if (read) {
      in.dt = smallintdt;
      p.setsize(K, n);
      read = p.loadfile(in) == 0;
    }
    in.closeufile();
    std::remove(scratch.c_str());
    if (!read) return 1;
  }
  return hcfinish(p, K, levels, prox, diagram, outname, n < displaylimit);
}

smallint hierclusterdatasetmem(smatrix& prox, const clusterdiagram& diagram, bool sim, smallint method,
                               const std::string& outname) {
  const std::int32_t n = prox.nc;
  simatrix p;
  if (p.alloc(n + 1, n) != 0) return 1;
  svector levels;
  std::int32_t K = 0;
  if (hiercluster(p, prox, sim, levels, K, method) != 0 || K == 0 || stoppedhere()) return 1;
  return hcfinish(p, K, levels, prox, diagram, outname, n <= displaylimit);
}

}  // namespace vt
