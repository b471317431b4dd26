#include "workbench/analysis/cohesion/xwalks.h"
#include "workbench/analysis/cohesion/xwalksform.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/uematrix.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

walkssettings& walkssettingsofrun() {
  static walkssettings s;
  return s;
}

namespace {

constexpr std::int64_t walkrows = 16;

}  // namespace

bool walksrun(const std::string& input, walkssettings& s) {
  logfile log("Volume of walks of specified length", logbanner);
  log.putstr("Maximum length:", std::to_string(s.maxlen));
  log.putstr("Stopping criterion:", realstr(0, 7, s.stopcrit));
  log.dataset(input);
  log.lf(1);
  smatrix a;
  if (a.loadhdr(headerfilename(input)) != 0) return false;
  if (!a.square()) {
    showerror(notsquaremessage(input));
    return false;
  }
  const std::int32_t n = a.nr, levels = std::max<std::int32_t>(1, a.df.nl);
  ematrix w, b;
  if (w.allocsize(n, n) != 0 || b.allocsize(n, n) != 0) return false;
  w.rdvn.copy(a.rdvn);
  w.cdvn.copy(a.cdvn);
  b.rdvn.copy(a.rdvn);
  b.cdvn.copy(a.cdvn);
  b.df.setnl(levels);
  b.df.ldvn.copy(a.df.ldvn);
  b.title = "Total number of walks";
  sys::progressscope waiting("Calculating ...", 100, 10);
  const std::int32_t limit = s.maxlen;  // the same for every relation of this run
  bool recoded = false;
  std::vector<std::vector<std::int32_t>> out(static_cast<std::size_t>(n) + 1);
  std::vector<std::vector<double>> rows;
  std::vector<double> marg(static_cast<std::size_t>(n) + 1), prev(static_cast<std::size_t>(n) + 1);
  for (std::int32_t r = 1; r <= levels; ++r) {
    if (levels > 1) {
      log.writeline("Relation #" + std::to_string(r) + ": " + a.df.ldvn.sget(r));
      log.lf(1);
    }
    if (a.loaddata(datafilename(input)) != 0) return false;
    b.zerofill();
    for (std::int32_t i = 1; i <= n; ++i) {
      auto& o = out[static_cast<std::size_t>(i)];
      o.clear();
      for (std::int32_t j = 1; j <= n; ++j) {
        const extended x = a.fget(i, j);
        if (x > 1 && x < missingthreshold) recoded = true;
        const double v = iscelltie(x) ? 1 : 0;
        w.fput(i, j, v);
        if (v != 0) o.push_back(j);
      }
    }
    w.title = "# of walks of length 1";
    w.display(log, pagesize, 0, -1);
    std::fill(prev.begin(), prev.end(), 0.0);
    for (std::int32_t k = 1; k < limit;) {
      if (sys::progress().checkstop()) return false;
      ++k;
      // W := W x A over the non-zero cells of W's rows and A's lists. A row
      // of the product needs only the same row of W, so blocks of rows run
      // on every core, each worker with a row of sums of its own.
      sys::blockrunner runner(sys::blockcount(n, walkrows));
      rows.resize(static_cast<std::size_t>(runner.workers()));
      for (auto& r : rows) r.resize(static_cast<std::size_t>(n) + 1);
      runner.run(
          [&](std::int64_t block, int worker, int) {
            std::vector<double>& row = rows[static_cast<std::size_t>(worker)];
            const auto first = static_cast<std::int32_t>(block * walkrows) + 1;
            const std::int32_t last = std::min<std::int32_t>(n, first + static_cast<std::int32_t>(walkrows) - 1);
            for (std::int32_t i = first; i <= last; ++i) {
              std::fill(row.begin(), row.end(), 0.0);
              extended* wi = w.row(i);
              extended* bi = b.row(i);
              for (std::int32_t j = 1; j <= n; ++j) {
                const double x = static_cast<double>(wi[j - 1]);
                if (x == 0) continue;
                for (const std::int32_t m : out[static_cast<std::size_t>(j)]) row[static_cast<std::size_t>(m)] += x;
              }
              double sum = 0;
              for (std::int32_t m = 1; m <= n; ++m) {
                const double x = row[static_cast<std::size_t>(m)];
                wi[m - 1] = x;
                bi[m - 1] += x;
                sum += x;
              }
              marg[static_cast<std::size_t>(i)] = sum;
            }
          },
          [](std::int64_t, int) {});
      double total = 0;
      for (std::int32_t i = 1; i <= n; ++i) total += marg[static_cast<std::size_t>(i)];
      w.title = "# of walks of length " + std::to_string(k);
      w.display(log, pagesize, 0, -1);
      if (total == 0) {
        log.writeline("Matrix total is zero.");
        break;
      }
      double change = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        const double p = marg[static_cast<std::size_t>(i)] / total;
        change = std::max(change, std::fabs(p - prev[static_cast<std::size_t>(i)]));
        prev[static_cast<std::size_t>(i)] = p;
      }
      log.writeline("Largest change in marginal proportions: " + realstr(0, 5, change));
      if (static_cast<double>(s.stopcrit) < 1E37 && change < s.stopcrit) {
        s.maxlen = static_cast<smallint>(k);
        log.writeline("Iterations stopped: convergence achieved.");
        break;
      }
    }
    if (b.savedata(s.outputfn) != 0) return false;
    b.display(log, pagesize, 0, -1);
  }
  a.closeinfile();
  if (recoded) log.writeline("WARNING: All values greater than 1 have been recoded to 1.");
  if (b.closeoutfile() != 0 || b.savehdr(s.outputfn) != 0) return false;
  log.outfile("Output matrix of total walks between nodes saved as dataset ", s.outputfn);
  log.browse();
  return true;
}

TWalksDlg::TWalksDlg() : tform("TWalksDlg", "WalksDlg") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, {"LabelInputFn", "Input dataset:"}, "InputFn", "InputFnBrowse", InputFnBrowse,
                       browsekind::datasetin);
  MaxLen = plainrow(*g, {"LabelMaxLen", "Max length of walks:", "Spacer1"}, "MaxLen");
  StopCrit = plainrow(*g, {"LabelStopCrit", "Stopping criterion (if any):", "Spacer2"}, "StopCrit");
  StopCrit->sethint("If none then all walks up to specified length are produced.");
  OutputFn = datasetrow(*g, {"LabelOutputFn", "Output Filename:"}, "OutputFn", "OutputFnBrowse", OutputFnBrowse,
                        browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *OutputFn, "output dataset");
  };
}

std::string runwalks(std::string& name) {
  walkssettings& s = walkssettingsofrun();
  std::string saved;
  repeatdialogrun(
      [&] {
        TWalksDlg d;
        d.InputFn->settext(name);
        d.MaxLen->settext(std::to_string(s.maxlen));
        d.StopCrit->settext(realstr(0, 7, s.stopcrit));
        d.OutputFn->settext(s.outputfn);
        // A length or criterion that does not read shows the dialog again.
        smallint len = static_cast<smallint>(s.maxlen);
        float stop = s.stopcrit;
        do
          if (!askmodal(d)) return false;
        while (strtosmallint(*d.MaxLen, len, true, len, 1) != 0 ||
               strtosingleormissing(*d.StopCrit, stop, true, stop) != 0);
        name = d.InputFn->text();
        s.outputfn = datafolderfn(d.OutputFn->text());
        s.maxlen = len;
        s.stopcrit = stop;
        return true;
      },
      [&] {
        if (!walksrun(name, s)) return false;
        saved = s.outputfn;
        return true;
      });
  return saved;
}

}  // namespace vt
