#include "workbench/exchange/rankdlg.h"
#include "workbench/exchange/rankdlgform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usimatrix.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace forms;

std::string& list2ranksoutput() {
  static std::string name = "RANKS";
  return name;
}

std::vector<int> list2ranksrow(const std::vector<int>& listed) {
  const int nc = static_cast<int>(listed.size());
  std::vector<int> pos(static_cast<std::size_t>(nc), 0);
  for (int j = 1; j <= nc; ++j) {
    const int x = listed[static_cast<std::size_t>(j - 1)];
    if (x >= 1 && x <= nc) pos[static_cast<std::size_t>(x - 1)] = j;
  }
  for (int& p : pos) p -= 1;
  return pos;
}

bool list2ranks(const std::string& inputfn, const std::string& outputfn) {
  logfile log("FILE>CONVERT>LISTS-TO-RANKS", "");
  log.dataset(inputfn);
  log.lf(1);
  simatrix x;
  if (x.loadhdr(headerfilename(inputfn)) != 0) return false;
  const std::int32_t nl = std::max<std::int32_t>(x.df.nl, 1);
  const bool levellabels = x.df.ldvn.hasval();
  std::vector<int> row(static_cast<std::size_t>(x.nc));
  for (std::int32_t v = 1; v <= nl; ++v) {
    if (x.loaddata(datafilename(inputfn)) != 0) return false;
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      for (std::int32_t j = 1; j <= x.nc; ++j) row[static_cast<std::size_t>(j - 1)] = x.iget(i, j);
      const std::vector<int> ranks = list2ranksrow(row);
      for (std::int32_t j = 1; j <= x.nc; ++j) x.iput(i, j, ranks[static_cast<std::size_t>(j - 1)]);
    }
    if (nl > 1) {
      log.lf(1);
      log.writeline("Matrix #" + std::to_string(v) + ":");
      log.writeline(levellabels ? x.df.ldvn.sget(v) : std::string());
    }
    x.display(log, pagesize, columnwidth, decimals);
    if (x.savedata(outputfn) != 0) return false;
  }
  x.closeinfile();
  if (x.closeoutfile() != 0 || x.savehdr(outputfn) != 0) return false;
  log.writeline("Rank matrix saved as dataset " + outputfn);
  log.browse();
  return true;
}

TRankDialog::TRankDialog() : tform("TRankDialog", "Rank") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "Browse files",
                       boxwidth::natural);
  InputFn->sethint("Enter dataset containing person-by-rank matrix (lists of items) to be converted.");
  OutputFn = datasetrow(*files, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout,
                        "Browse files", boxwidth::natural);
  OutputFn->sethint("Enter name of dataset to contain person-by-item matrix whose values are ranks.");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(2070); };
}

std::string runlist2ranks(const std::string& defaultname) {
  std::string input = defaultname;
  repeatdialogrun(
      [&] {
        TRankDialog d;
        d.InputFn->settext(fullpathnames ? input : barename(input));
        d.OutputFn->settext(list2ranksoutput());
        if (!askmodal(d)) return false;
        input = d.InputFn->text();
        list2ranksoutput() = datafolderfn(d.OutputFn->text());
        return true;
      },
      [&] { return list2ranks(input, list2ranksoutput()); });
  return input;
}

}  // namespace vt
