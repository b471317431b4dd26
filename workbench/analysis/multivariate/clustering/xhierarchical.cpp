#include "workbench/analysis/multivariate/clustering/xhierarchical.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/uhiercluster.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "platform/system/files.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "kernels/cluster/clusteradequacy.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"

namespace vt {

using namespace vt::forms;

hierarchicalsettings& hierarchicaloptions() {
  static hierarchicalsettings s;
  return s;
}

namespace {

// Both cells of every pair become their mean, the diagonal 0; true when a
// pair differed.
bool hiersymmetrize(smatrix& a) {
  const std::int32_t n = a.nr;
  // Tiles of the lower triangle against their mirror images, so the
  // columns of the upper one are read a few cache lines at a time. A band
  // of tile rows on each core: the pairs of two bands' tiles never meet,
  // and each pair's mean is its own, so the cells do not depend on the
  // thread count.
  constexpr std::int32_t T = 64;
  const std::int64_t bands = sys::blockcount(n, T);
  std::vector<char> differed(static_cast<std::size_t>(bands), 0);
  sys::eachblock(n, T, [&](std::int64_t first, std::int64_t last) {
    const std::int64_t band = first / T;
    const auto i0 = static_cast<std::int32_t>(first + 1);
    const auto i1 = static_cast<std::int32_t>(last);
    bool d = false;
    for (std::int32_t j0 = 1; j0 <= i0; j0 += T) {
      const std::int32_t j1 = std::min(n, j0 + T - 1);
      for (std::int32_t i = i0; i <= i1; ++i) {
        float* ri = a.row(i);
        for (std::int32_t j = j0; j <= j1 && j < i; ++j) {
          float& y = a.row(j)[i - 1];
          const float x = ri[j - 1];
          if (x != y) {
            d = true;
            const float m = static_cast<float>((static_cast<extended>(x) + y) / 2);
            ri[j - 1] = m;
            y = m;
          }
        }
      }
    }
    differed[static_cast<std::size_t>(band)] = d;
  });
  for (std::int32_t i = 1; i <= n; ++i) a.setvalue(i, i, 0);
  return std::find(differed.begin(), differed.end(), 1) != differed.end();
}

// Each level's cluster numbers by first appearance; counts[k] the clusters of level k.
void hierrecodelevels(simatrix& p, std::int32_t K, std::vector<std::int32_t>& counts) {
  const std::int32_t n = p.nc;
  counts.assign(static_cast<std::size_t>(K) + 1, 0);
  // The levels are recoded apart from each other, a block of them on each core.
  constexpr std::int32_t levelsperblock = 64;
  sys::eachblock(K, levelsperblock, [&](std::int64_t first, std::int64_t last) {
    // code[label] holds for level k when stamp[label] is k.
    std::vector<std::int32_t> code(static_cast<std::size_t>(n) + 2, 0), stamp(static_cast<std::size_t>(n) + 2, 0);
    for (auto k = static_cast<std::int32_t>(first + 1); k <= static_cast<std::int32_t>(last); ++k) {
      std::int32_t next = 0;
      std::int16_t* row = p.row(k);
      for (std::int32_t i = 0; i < n; ++i) {
        // Labels are node numbers 1..n.
        const auto label = static_cast<std::size_t>(std::clamp<std::int32_t>(row[i], 0, n + 1));
        if (stamp[label] != k) {
          stamp[label] = k;
          code[label] = ++next;
        }
        row[i] = static_cast<std::int16_t>(code[label]);
      }
      counts[static_cast<std::size_t>(k)] = next;
    }
  });
}

std::string hiersuffixed(const std::string& name, bool several, const std::string& label) {
  return several ? name + "-" + label : name;
}

void hierrule(logfile& log, std::int32_t n) { log.writeline(std::string(static_cast<std::size_t>(n), '*')); }

// The cluster sizes of every level as proportions, rows cut to the clusters of level 1.
bool hiersizes(tsmatds& cs, const simatrix& p, std::int32_t K, const std::vector<std::int32_t>& counts,
               const tmat& ind) {
  const std::int32_t n = p.nc;
  // Storage of the right size or more is taken as it is: every cell is
  // written below, so zeros first would be a pass for nothing.
  const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(std::max(K, 0));
  if (cs.cell.size() >= count) {
    std::vector<float> cells;
    cells.swap(cs.cell);
    cells.resize(count);
    if (!cs.adoptcells(n, K, std::move(cells))) return false;
  } else if (!cs.allocsize(n, K)) {
    return false;
  }
  if (!cs.alloclabels(0)) return false;
  // A size s is the proportion s / n: one division per size, not per cell.
  std::vector<float> share(static_cast<std::size_t>(n) + 1);
  for (std::int32_t c = 0; c <= n; ++c)
    share[static_cast<std::size_t>(c)] = static_cast<float>(static_cast<extended>(c) / n);
  const auto missing = static_cast<float>(static_cast<extended>(missingvalue));
  // The sizes of a block of levels (size[c * B + level in the block]), then
  // each row of cs written once along the block; a block of levels on each
  // core, each writing its own columns.
  constexpr std::int32_t B = 64;
  const auto N = static_cast<std::size_t>(n) + 1;
  sys::blockrunner runner(sys::blockcount(K, B));
  std::vector<std::vector<std::int32_t>> sizes(static_cast<std::size_t>(runner.workers()));
  runner.run(
      [&](std::int64_t block, int worker, int) {
        std::vector<std::int32_t>& size = sizes[static_cast<std::size_t>(worker)];
        size.resize(N * B);
        const auto k0 = static_cast<std::int32_t>(1 + block * B);
        const std::int32_t k1 = std::min(K, k0 + B - 1), w = k1 - k0 + 1;
        for (std::int32_t k = k0; k <= k1; ++k) {
          std::int32_t* sz = size.data() + (k - k0);
          // Labels are 1..counts[k] (recoded by first appearance).
          const std::int32_t m = counts[static_cast<std::size_t>(k)];
          for (std::int32_t c = 0; c <= m; ++c) sz[static_cast<std::size_t>(c) * B] = 0;
          const std::int16_t* row = p.row(k);
          for (std::int32_t i = 0; i < n; ++i) ++sz[static_cast<std::size_t>(row[i]) * B];
        }
        const std::int32_t* cnt = counts.data() + k0;
        for (std::int32_t c = 1; c <= n; ++c) {
          float* r = cs.cell.data() + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(cs.allocnc) + (k0 - 1);
          const std::int32_t* sz = size.data() + static_cast<std::size_t>(c) * B;
          for (std::int32_t x = 0; x < w; ++x) r[x] = c <= cnt[x] ? share[static_cast<std::size_t>(sz[x])] : missing;
        }
      },
      [](std::int64_t, int) {});
  for (std::int32_t r = 1; r <= n; ++r) cs.rdvn.setvalue(r, "CL" + std::to_string(r));
  for (std::int32_t k = 1; k <= K; ++k) cs.cdvn.setvalue(k, ind.getcollabel(k));
  cs.title = "Size of each cluster, expressed as a proportion of the total population clustered";
  const std::int32_t rows = K > 0 ? counts[1] : 0;
  cs.setsize(rows, K);
  cs.rdvn.n = rows;
  return true;
}

// Column k of the nodes x K indicator is row k of the levels p: the rows
// of a block of nodes are gathered in tiles of levels (p read along its
// rows, each line of the block written whole), a block on each core, and
// handed to the row writer in order.
bool hiersaveindicator(const std::string& name, tsmat& def, const simatrix& p, std::int32_t K) {
  const std::int32_t n = def.nr;
  tsmatrowsave save;
  if (!save.begin(name, def, 1, singledt)) return false;
  constexpr std::int32_t B = 64, T = 16;
  const auto W = static_cast<std::size_t>(K);
  sys::blockrunner runner(sys::blockcount(n, B));
  std::vector<std::vector<float>> blocks(static_cast<std::size_t>(runner.buffers()));
  bool ok = true;
  runner.run(
      [&](std::int64_t b, int, int buf) {
        std::vector<float>& block = blocks[static_cast<std::size_t>(buf)];
        block.resize(static_cast<std::size_t>(B) * W);
        const auto i0 = static_cast<std::int32_t>(1 + b * B);
        const std::int32_t i1 = std::min(n, i0 + B - 1);
        const std::int16_t* rows[T];
        for (std::int32_t k0 = 1; k0 <= K; k0 += T) {
          const std::int32_t t = std::min(T, K - k0 + 1);
          for (std::int32_t x = 0; x < t; ++x) rows[x] = p.row(k0 + x);
          for (std::int32_t i = i0; i <= i1; ++i) {
            float* r = block.data() + static_cast<std::size_t>(i - i0) * W + static_cast<std::size_t>(k0 - 1);
            for (std::int32_t x = 0; x < t; ++x) r[x] = rows[x][i - 1];
          }
        }
      },
      [&](std::int64_t b, int buf) {
        const std::vector<float>& block = blocks[static_cast<std::size_t>(buf)];
        const auto i0 = static_cast<std::int32_t>(1 + b * B);
        const std::int32_t i1 = std::min(n, i0 + B - 1);
        for (std::int32_t i = i0; i <= i1 && ok; ++i) {
          std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - i0) * W), W,
                      save.cells());
          ok = save.append();
        }
      });
  return ok && save.finish();
}

}  // namespace

std::int32_t hierleveldecimals(const svector& levels, std::int32_t K) {
  bool whole = true;
  extended smallest = 0;
  for (std::int32_t k = 1; k <= K; ++k) {
    const extended v = levels.at(k);
    if (k == 1 || v < smallest) smallest = v;
    if (v < 2147483647.0L && std::fabs(v - std::round(v)) > 1E-7L) whole = false;
  }
  if (whole) return 0;
  if (smallest < 1) return 4;
  if (smallest < 10) return 3;
  if (smallest < 100) return 2;
  if (smallest < 1000) return 1;
  return 0;
}

namespace {

// The ultrametric by bisection over the levels per pair: the definition,
// kept for levels that are not nested.
void hierultrametricbysearch(const simatrix& part, std::int32_t K, const svector& levels, smatrix& u) {
  const std::int32_t n = part.nc;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      auto share = [&](std::int32_t k) { return part.getvalue(k, i) == part.getvalue(k, j); };
      if (K < 1 || !share(K)) continue;
      std::int32_t lo = 1, hi = K;  // share(hi) holds
      while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (share(mid)) hi = mid;
        else lo = mid + 1;
      }
      const float v = levels.at(hi);
      u.setvalue(i, j, v);
      u.setvalue(j, i, v);
    }
}

}  // namespace

smallint hierultrametric(const simatrix& part, std::int32_t K, const svector& levels, smatrix& u) {
  const std::int32_t n = part.nc;
  // Cells of the right size are used where they are: fresh memory costs
  // more than writing them. Every cell is written below.
  const auto cells = static_cast<std::size_t>(std::max(n, 0)) * static_cast<std::size_t>(std::max(n, 0));
  if (u.allocnr == n && u.allocnc == n && u.cell.size() == cells) {
    u.setsize(n, n);
  } else if (u.allocsize(n, n) != 0) {
    return 1;
  }
  if (n < 1) return 0;
  if (K < 1 || n < 2) {
    u.zerofill();
    return 0;
  }
  // Nested levels: the clusters of level k - 1 that share a label at level
  // k join there. Clusters are chains of nodes (next, from the head, kept
  // by label), and a join appends whole chains, so every cluster of every
  // level is a run of the final chains; at[i] is the level at which node
  // i's chain went on to next[i]. A pair then shares first at the highest
  // such level between them in chain order, so each row is one walk out
  // from its node. Only the clusters with a node whose label changed are
  // walked, each checked to move whole (a kernel's levels relabel only the
  // clusters a merge absorbs); the first level whose clusters are not
  // unions of the last one's hands the work to the search.
  const auto N = static_cast<std::size_t>(n);
  std::vector<std::int32_t> next(N + 1, 0), at(N + 1, 0), first(65536, 0), last(65536, 0), seen(65536, 0);
  struct hiermove {
    std::int32_t head, tail;
    std::size_t to;
  };
  std::vector<hiermove> moves;
  auto slot = [](std::int16_t label) { return static_cast<std::size_t>(label + 32768); };
  auto append = [&](std::size_t to, std::int32_t h, std::int32_t t, std::int32_t k) {
    if (first[to] == 0) {
      first[to] = h;
    } else {
      next[static_cast<std::size_t>(last[to])] = h;
      at[static_cast<std::size_t>(last[to])] = k;
    }
    last[to] = t;
  };
  {
    const std::int16_t* row = part.row(1);
    for (std::int32_t i = 1; i <= n; ++i) append(slot(row[i - 1]), i, i, 1);
  }
  for (std::int32_t k = 2; k <= K; ++k) {
    const std::int16_t *was = part.row(k - 1), *row = part.row(k);
    moves.clear();
    for (std::int32_t i = 1; i <= n; ++i) {
      if (row[i - 1] == was[i - 1]) continue;
      const std::size_t from = slot(was[i - 1]);
      if (seen[from] == k) continue;
      seen[from] = k;
      const std::int16_t to = row[i - 1];
      for (std::int32_t j = first[from]; j != 0; j = next[static_cast<std::size_t>(j)])
        if (row[j - 1] != to) {
          u.zerofill();
          hierultrametricbysearch(part, K, levels, u);
          return 0;
        }
      moves.push_back({first[from], last[from], slot(to)});
    }
    for (const hiermove& m : moves) {
      first[static_cast<std::size_t>(slot(was[m.head - 1]))] = 0;
    }
    for (const hiermove& m : moves) append(m.to, m.head, m.tail, k);
  }
  // The chains end to end (order), gap[q] the level joining positions q and
  // q + 1: K + 1 between chains, whose pairs never share (value 0).
  std::vector<std::int32_t> order;
  std::vector<std::int32_t> gap;
  order.reserve(N);
  gap.reserve(N);
  {
    const std::int16_t* row = part.row(K);
    for (std::int32_t h = 1; h <= n; ++h) {
      if (first[slot(row[h - 1])] != h) continue;
      for (std::int32_t i = h; i != 0; i = next[static_cast<std::size_t>(i)]) {
        order.push_back(i);
        gap.push_back(next[static_cast<std::size_t>(i)] != 0 ? at[static_cast<std::size_t>(i)] : K + 1);
      }
    }
  }
  std::vector<float> value(static_cast<std::size_t>(K) + 2, 0.0f);
  for (std::int32_t k = 1; k <= K; ++k) value[static_cast<std::size_t>(k)] = levels.at(k);
  // Each walk fills its own row: a block of rows on each core.
  constexpr std::int64_t rowsperblock = 64;
  sys::eachblock(static_cast<std::int64_t>(N), rowsperblock, [&](std::int64_t first, std::int64_t last) {
    for (auto q = static_cast<std::size_t>(first); q < static_cast<std::size_t>(last); ++q) {
      float* r = u.row(order[q]);
      r[order[q] - 1] = 0;
      std::int32_t m = 0;
      for (std::size_t x = q + 1; x < N; ++x) {
        m = std::max(m, gap[x - 1]);
        r[order[x] - 1] = value[static_cast<std::size_t>(m)];
      }
      m = 0;
      for (std::size_t x = q; x-- > 0;) {
        m = std::max(m, gap[x]);
        r[order[x] - 1] = value[static_cast<std::size_t>(m)];
      }
    }
  });
  return 0;
}

// ---- the run -------------------------------------------------------------------

namespace {
// saved gets the log's lines of the outputs saved, for the log once the
// group has committed them.
bool hierarchicalbody(logfile& log, const hierarchicalsettings& s, sys::progressmonitor& wait, bool& draw,
                      bool* refused, std::vector<std::string>& saved);
}  // namespace

bool hierarchicalrun(const hierarchicalsettings& s, bool* refused) {
  if (refused) *refused = false;
  logfile log("Johnson's hierarchical clustering", logbanner);
  bool ok = false, stopped = false, draw = false;
  std::vector<std::string> saved;
  {
    // The partitions, measures, sizes, ultrametric and order datasets are
    // renamed into place together; a stop or failure leaves the old ones.
    tsavegroup outputs;
    sys::progressscope wait("Calculating ...", 0);
    ok = hierarchicalbody(log, s, wait.monitor(), draw, refused, saved);
    stopped = wait.monitor().stopped();
    if (ok && !stopped) ok = outputs.commit();
  }
  if (stopped) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  if (!ok) return false;
  for (const std::string& line : saved) log.writeline(line);
  if (draw) drawdendrogram(s.partitionfn, false, s.graphical, false);
  lastoutput = s.inputfn;
  log.browse();
  return true;
}

namespace {

bool hierarchicalbody(logfile& log, const hierarchicalsettings& s, sys::progressmonitor& wait, bool& draw,
                      bool* refused, std::vector<std::string>& saved) {
  const bool sim = s.datatype == 0;
  log.putstr("Method: ", s.methodtext);
  log.putstr("Type of Data:", sim ? "Similarities" : "Dissimilarities");
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix a;
  if (a.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!a.square()) {
    showerror("ERROR: Data matrix must be square.");
    if (refused) *refused = true;
    return false;
  }
  const std::int32_t n = a.nr, nl = a.df.nl;
  if (n < 2) {
    showerror("ERROR: At least two nodes are needed to cluster.");
    if (refused) *refused = true;
    return false;
  }
  a.df.ldvn.returnblank = true;
  std::vector<std::string> rowlabels, matlabels;
  for (std::int32_t i = 1; i <= n; ++i) rowlabels.push_back(a.rdvn.lget(i));
  for (std::int32_t l = 1; l <= nl; ++l) matlabels.push_back(a.df.ldvn.sget(l));
  const bool several = nl > 1;

  simatrix order;
  if (order.allocsize(n, nl) != 0) return false;
  smatrix ult;
  ult.df.outdf.dt = singledt;
  // The ultrametric's header once its last matrix is written.
  auto ultheader = [&] {
    ult.title = "Ultrametric proximities";
    if (ult.rdvn.allocsize(n) != 0 || ult.cdvn.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      ult.rdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
      ult.cdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    }
    ult.df.setnl(nl);
    if (ult.df.ldvn.allocsize(nl) != 0) return false;
    for (std::int32_t l = 1; l <= nl; ++l) ult.df.ldvn.lput(l, matlabels[static_cast<std::size_t>(l - 1)]);
    return ult.closeoutfile() == 0 && ult.savehdr(s.ultrafn) == 0;
  };

  // The one n x n block of singles of the run, touched once: it holds the
  // matrix read, the kernel's working cells, the ultrametric, the matrix
  // read again for the adequacy measures and the sizes in turn, and goes on
  // to the next matrix. Fresh memory costs more than a second read.
  std::vector<float> block;
  for (std::int32_t l = 1; l <= nl; ++l) {
    const std::string& mlabel = matlabels[static_cast<std::size_t>(l - 1)];
    if (!block.empty() && !a.adoptcells(n, n, std::move(block))) return false;
    if (a.loaddata(datafilename(s.inputfn)) != 0) return false;
    if (several) {
      hierrule(log, 58);
      log.writeline("Matrix " + mlabel + " in dataset " + s.inputfn);
      hierrule(log, 58);
      log.lf(1);
    }
    // A missing proximity is no distance to merge at: refused before
    // anything of this matrix is computed.
    if (const std::int64_t missing = countmissingties(a); missing > 0) {
      showerror("ERROR: " + (several ? "Matrix " + mlabel + " of " : std::string()) + s.inputfn + " has " +
                std::to_string(missing) + (missing == 1 ? " missing cell" : " missing cells") +
                " off the diagonal, and a missing proximity cannot be clustered.");
      if (refused) *refused = true;
      return false;
    }
    if (hiersymmetrize(a)) {
      log.writeline("WARNING: Data symmetrized by averaging Xij and Xji.");
      log.lf(1);
    }

    simatrix p;
    svector levels;
    std::int32_t K = 0;
    const smallint st =
        s.method == 5 ? modularitycluster(p, a, sim, levels, K, s.method) : hiercluster(p, a, sim, levels, K, s.method);
    if (wait.stopped()) return false;
    if (st != 0 || K < 1) return false;
    p.setsize(K, n);
    if (s.computeult) {
      // From the levels as the kernel labels them (a merge relabels only
      // what it absorbs), in the kernel's working cells.
      if (!ult.adoptcells(n, n, a.takecells())) return false;
      if (hierultrametric(p, K, levels, ult) != 0) return false;
      if (ult.savedata(s.ultrafn) != 0) return false;
      if (!a.adoptcells(n, n, ult.takecells())) return false;
      // One matrix: the dataset is whole now, and joins the group while the
      // run goes on (its pages go to the disk beside it).
      if (!several && !ultheader()) return false;
    }
    sivector ord;
    sortclustercolumns(p, ord, true, n);
    for (std::int32_t i = 1; i <= n; ++i) order.setvalue(i, l, ord[i]);
    const std::int32_t dec = hierleveldecimals(levels, K);
    if (p.rdvn.allocsize(K) != 0 || p.cdvn.allocsize(n) != 0) return false;
    for (std::int32_t k = 1; k <= K; ++k) p.rdvn.lput(k, realstr(0, dec, levels.at(k)));
    for (std::int32_t i = 1; i <= n; ++i) p.cdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    std::vector<std::int32_t> counts;
    hierrecodelevels(p, K, counts);

    // A log that cannot be written says so once; the results are still saved.
    if (s.textual == 0) log.writeline("Textual dendrogram suppressed.");
    else if (s.textual == 1)
      log.writethrough([&](textfile& out) {
        writeclusterdiagram(out, p, ord, "Level", "Hierarchical Clustering", false, 'X', pagesize, 0);
      });
    else
      log.writethrough([&](textfile& out) {
        writeclusterdiagramint(out, p, ord, "Level", "Hierarchical Clustering", false, 'X', pagesize, displaylimit);
      });

    // The partition indicator matrix (nodes x levels) is written from the
    // level rows a block of nodes at a time, never held whole; ind carries
    // its sizes and labels.
    tsmat ind;
    ind.nr = n;
    ind.nc = K;
    ind.nm = 1;
    if (!ind.alloclabels(0)) return false;
    for (std::int32_t k = 1; k <= K; ++k) ind.cdvn.setvalue(k, p.rdvn.lget(k));
    for (std::int32_t i = 1; i <= n; ++i) ind.rdvn.setvalue(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    ind.title = "Partition Indicator Matrix";
    if (!hiersaveindicator(hiersuffixed(s.partitionfn, several, mlabel), ind, p, K)) return false;

    // The matrix as stored again, in the kernel's working cells.
    a.df.indf.seekmatrix(l, n, n);
    if (a.loaddata(datafilename(s.inputfn)) != 0) return false;
    tsmatds data;
    if (!data.adoptcells(n, n, a.takecells())) return false;

    tsmatds measures;
    if (!clusteradequacylevels(measures, data, p, K, ind, false)) return false;
    measures.setsize(4, K - 1);
    measures.cdvn.n = K - 1;
    writematrix(log, measures, pagesize, 0, 3, 1, "0", ".");
    if (!measures.save(hiersuffixed("ClusterMetrics", several, mlabel))) return false;

    // The data are done with: their storage holds the sizes.
    std::vector<float> spare;
    spare.swap(data.cell);
    data.deallocate();
    tsmatds cs;
    cs.cell.swap(spare);
    if (!hiersizes(cs, p, K, counts, ind)) return false;
    // Saved before it is printed: its pages go to the disk on a helper
    // thread while the long table is written, not inside the commit's rename.
    if (!cs.save(hiersuffixed("CS", several, mlabel))) return false;
    writematrix(log, cs, pagesize, 0, 3, 1, "0", ".");

    block = std::move(cs.cell);
    cs.deallocate();
    block.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  }
  a.closeinfile();

  order.title = "Hierarchical Clustering Permutation";
  if (order.cdvn.allocsize(nl) != 0) return false;
  for (std::int32_t l = 1; l <= nl; ++l) order.cdvn.lput(l, matlabels[static_cast<std::size_t>(l - 1)]);
  if (order.save(datafolderfn("hicluspermutation")) != 0) return false;
  if (several) saved.push_back("Actor-by-Partition indicator matrices saved as files prefixed by " + s.partitionfn);
  else saved.push_back("Actor-by-Partition indicator matrix saved as dataset " + s.partitionfn);
  if (s.computeult) {
    if (several && !ultheader()) return false;
    saved.push_back("Ultrametric proximities saved as dataset " + s.ultrafn);
  }
  draw = s.graphical > 0 && !several;
  if (!draw) {
    log.writeline("Graphical dendrogram suppressed.");
    if (s.graphical == 0 && n > hierdiagramlimit)
      log.writeline("The graphical dendrogram is not drawn for more than " + intstr(hierdiagramlimit) + " nodes.");
  }
  return true;
}

}  // namespace

}  // namespace vt
