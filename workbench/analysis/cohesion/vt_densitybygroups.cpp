#include "workbench/analysis/cohesion/vt_densitybygroups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utdvec.h"
#include "kernels/stats/ustats.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/analysis/cohesion/vt_cohesionpartition.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

void blockcells::add(long double x) {
  ++n;
  sum += x;
  const long double d = x - mean;
  mean += d / static_cast<long double>(n);
  squares += d * (x - mean);
  if (x != 0 && x != 1) binary = false;
}

double blockcells::meanormissing() const {
  return n > 0 ? static_cast<double>(mean) : static_cast<double>(missingvalue);
}
double blockcells::sumormissing() const { return n > 0 ? static_cast<double>(sum) : static_cast<double>(missingvalue); }
double blockcells::stddevormissing() const {
  if (n == 0) return static_cast<double>(missingvalue);
  const long double variance = squares / static_cast<long double>(n);
  return variance > 0 ? static_cast<double>(std::sqrt(variance)) : 0;
}

// A keyword partition: 'I' identity, 'C' complete, 0 a dataset.
char densitygroupskeyword(const std::string& name) {
  const std::string t = ucase(trimset(name, " ,\t"));
  if (t.empty() || t.rfind("IDENTITY", 0) == 0) return 'I';
  if (t.rfind("COMPLETE", 0) == 0) return 'C';
  return 0;
}

namespace {

// f(i, j, x) for every counted cell, rows then columns.
template <class F>
void densitygroupscells(const tmat& m, bool diagonal, F f) {
  const bool diagcounts = diagonal || m.nr != m.nc;
  const auto* s = dynamic_cast<const tsmat*>(&m);
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      if (i == j && !diagcounts) continue;
      const long double x = s ? static_cast<long double>(s->row(i)[j - 1]) : m.fget(i, j);
      if (x < 1E37L) f(i, j, x);
    }
}

}  // namespace

std::vector<blockcells> blocksums(const tmat& m, const std::vector<std::int32_t>& rowgroup, std::int32_t kr,
                                  const std::vector<std::int32_t>& colgroup, std::int32_t kc, bool diagonal) {
  std::vector<blockcells> blocks(static_cast<std::size_t>(kr) * static_cast<std::size_t>(kc));
  densitygroupscells(m, diagonal, [&](std::int32_t i, std::int32_t j, long double x) {
    blocks[static_cast<std::size_t>(rowgroup[static_cast<std::size_t>(i)] - 1) * static_cast<std::size_t>(kc) +
           static_cast<std::size_t>(colgroup[static_cast<std::size_t>(j)] - 1)]
        .add(x);
  });
  return blocks;
}

double blockautocorrelation(const tmat& m, const std::vector<std::int32_t>& rowgroup, std::int32_t kr,
                            const std::vector<std::int32_t>& colgroup, std::int32_t kc, bool diagonal) {
  const std::vector<blockcells> blocks = blocksums(m, rowgroup, kr, colgroup, kc, diagonal);
  // Pearson over the pairs (cell, block mean) in centred running sums, so
  // data far from 0 or in small units lose nothing to cancellation.
  extended n = 0, dx = 0, dy = 0, mx = 0, my = 0, vx = 0, vy = 0, cov = 0;
  densitygroupscells(m, diagonal, [&](std::int32_t i, std::int32_t j, long double x) {
    const long double y =
        blocks[static_cast<std::size_t>(rowgroup[static_cast<std::size_t>(i)] - 1) * static_cast<std::size_t>(kc) +
               static_cast<std::size_t>(colgroup[static_cast<std::size_t>(j)] - 1)]
            .mean;
    welfordpair(x, y, n, dx, dy, mx, my, vx, vy, cov);
  });
  if (n < 1) return static_cast<double>(missingvalue);
  if (nospread(vx, mx, n) || nospread(vy, my, n)) return static_cast<double>(missingvalue);
  return static_cast<double>(cov / std::sqrt(vx * vy));
}

// ---- the command ------------------------------------------------------------

namespace {

struct densitygroupspart {
  cohesionpartition p;
  std::vector<double> raw;  // the values as loaded, to tell two partitions apart
};

// The partition of n rows or columns; false after its message.
bool densitygroupspartition(const std::string& name, char dim, std::int32_t index, std::int32_t n,
                            densitygroupspart& out) {
  const char keyword = densitygroupskeyword(name);
  if (keyword != 0) {
    cohesionpartitionfixed(n, keyword == 'I', out.p);
    out.raw.assign(static_cast<std::size_t>(n), 1);
    if (keyword == 'I')
      for (std::int32_t i = 1; i <= n; ++i) out.raw[static_cast<std::size_t>(i - 1)] = i;
    return true;
  }
  tdvec v;
  std::string why;
  if (!loadvector(v, name, dim == 'R' ? "r" : "c", std::max(index, 1)) || !cohesionpartitionof(v, out.p, &why)) {
    sys::messagebox(sys::msgkind::error,
                    "Problems extracting partition " + name + (why.empty() ? "" : ": " + why + "."));
    return false;
  }
  if (v.n != n) {
    sys::messagebox(sys::msgkind::error, partitionlengthmessage(name, v.n, n));
    return false;
  }
  out.raw.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) out.raw[static_cast<std::size_t>(i - 1)] = static_cast<double>(v.fget(i));
  return true;
}

void densitygroupslabels(tsmatds& m, const cohesionpartition& rows, const cohesionpartition& cols,
                         const std::vector<std::string>& rowvalues, const std::vector<std::string>& colvalues) {
  for (std::int32_t a = 1; a <= rows.k; ++a)
    m.rdvn.setvalue(a, static_cast<std::size_t>(a) <= rowvalues.size() ? rowvalues[static_cast<std::size_t>(a - 1)]
                                                                       : std::to_string(rows.translation.getvalue(a)));
  for (std::int32_t b = 1; b <= cols.k; ++b)
    m.cdvn.setvalue(b, static_cast<std::size_t>(b) <= colvalues.size() ? colvalues[static_cast<std::size_t>(b - 1)]
                                                                       : std::to_string(cols.translation.getvalue(b)));
}

std::string densitygroupsfixed(double x, int width, int d) {
  if (x >= 1E37) return missingsymbol;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, d, x);
  return buf;
}

}  // namespace

bool rundensitybygroups(const densitygroupsettings& s) {
  logfile log("Densities or Average Tie Strengths Within/Between Groups", logbanner);
  // Its tables are renamed into place together, only when every one was
  // written; a run that fails leaves every earlier dataset whole.
  tsavegroup outputs;
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("Row partition:", s.rowfn);
  log.putstr("Column partition:", s.colfn);
  log.putstr("Diagonal valid?", s.diagonal ? "YES" : "NO");
  const std::string denfn = s.prefix + "-den", sumfn = s.prefix + "-sum", sdfn = s.prefix + "-sd",
                    grpfn = s.prefix + "-grpden";
  log.outfile("Density table:", denfn);
  log.outfile("Sum of ties able:", sumfn);
  log.outfile("Std dev table:", sdfn);
  log.outfile("Group densities:", grpfn);
  log.lf(1);

  tsmatds net;
  if (!net.loadhdr(s.inputfn)) {
    log.browse();
    return false;
  }
  const std::int32_t nr = net.nr, nc = net.nc, nm = net.nm;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  densitygroupspart rows, cols;
  // A partition that cannot be read, or does not fit: its message, the log unshown.
  if (!densitygroupspartition(s.rowfn, s.rowdim, s.rowindex, nr, rows)) return false;
  writecohesionpartition(log, rows.p, net.rdvn, "Row Partition");
  if (!densitygroupspartition(s.colfn, s.coldim, s.colindex, nc, cols)) return false;
  writecohesionpartition(log, cols.p, net.cdvn, "Column Partition");
  // The same partition on both sides when the loaded values are.
  const bool same = rows.raw == cols.raw;
  const std::int32_t kr = rows.p.k, kc = cols.p.k;

  tsmatds sums, dens, sds, group;
  for (tsmatds* t : {&sums, &dens, &sds}) {
    if (!t->allocsize(kr, kc) || !t->alloclabels(0)) {
      log.browse();
      return false;
    }
    t->mdvn.copytstrvec(net.mdvn);
    t->nm = nm;
  }
  sums.title = "Number of ties/Sum of tie-strengths";
  dens.title = "Density (prop of ties) / Average tie strength";
  sds.title = "Standard Deviations within blocks";
  if (same) {
    if (!group.allocsize(kr, 2) || !group.alloclabels(0)) {
      log.browse();
      return false;
    }
    group.title = "Ties within each group";
    group.cdvn.setvalue(1, "Number");
    group.cdvn.setvalue(2, "Density");
    for (std::int32_t a = 1; a <= kr; ++a) group.rdvn.setvalue(a, std::to_string(rows.p.translation.getvalue(a)));
    group.mdvn.copytstrvec(net.mdvn);
    group.nm = nm;
  }

  bool valued = false, complete = true;
  for (std::int32_t j = 1; j <= nm && complete; ++j) {
    if (!net.loaddat()) {
      complete = false;
      break;
    }
    log.lf(1);
    if (nm > 1) log.writeline("Relation: " + net.getmatlabel(j));
    log.lf(1);
    const bool single = kr == 1 && kc == 1;
    if (!single && nr < 200 && nc < 200) {
      log.writeline(" ");
      writeblockedmatrix(log, net, rows.p.recoded, cols.p.recoded, pagesize, columnwidth, decimals, 1, "0");
    }
    const std::vector<blockcells> blocks = blocksums(net, rows.p.code, kr, cols.p.code, kc, s.diagonal);
    for (std::int32_t a = 1; a <= kr; ++a)
      for (std::int32_t b = 1; b <= kc; ++b) {
        const blockcells& c =
            blocks[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(kc) + static_cast<std::size_t>(b - 1)];
        sums.fput(a, b, c.sumormissing());
        dens.fput(a, b, c.meanormissing());
        sds.fput(a, b, c.stddevormissing());
        valued = valued || !c.binary;
      }
    if (single) {
      log.writeline("Number of ties (matrix sum) = " + cohesionnumber(sums.fget(1, 1), 4));
      log.writeline("Density (matrix average) = " + cohesionnumber(dens.fget(1, 1), 4));
      log.writeline("Standard deviation = " + cohesionnumber(sds.fget(1, 1), 4));
    } else {
      for (tsmatds* t : {&sums, &dens, &sds})
        densitygroupslabels(*t, rows.p, cols.p, s.rowvaluelabels, s.colvaluelabels);
      writematrix(log, sums, pagesize, columnwidth, decimals, 1, "0", ".");
      writematrix(log, dens, pagesize, columnwidth, decimals, 1, "0", ".");
      if (valued) writematrix(log, sds, pagesize, columnwidth, decimals, 1, "0", ".");
    }
    log.lf(1);
    if (!sums.savedat(sumfn, 0) || !dens.savedat(denfn, 0) || !sds.savedat(sdfn, 0)) {
      complete = false;
      break;
    }
    if (same) {
      for (std::int32_t a = 1; a <= kr; ++a) {
        group.fput(a, 1, sums.fget(a, a));
        group.fput(a, 2, dens.fget(a, a));
      }
      if (!group.savedat(grpfn, 0)) {
        complete = false;
        break;
      }
    }
    const double r = blockautocorrelation(net, rows.p.code, kr, cols.p.code, kc, s.diagonal);
    log.writeline("Autocorrelation: " + (r < 1E37 ? densitygroupsfixed(r, 8, 3) : std::string("undefined")));
    log.lf(1);
    if (same) writematrix(log, group, pagesize, -1, decimals, 1, "0", ".");
  }
  bool saved = false;
  if (complete) {
    saved = sums.savehdr(sumfn) && dens.savehdr(denfn) && sds.savehdr(sdfn);
    if (same) saved = group.savehdr(grpfn) && saved;
    saved = saved && outputs.commit();
  }
  net.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
