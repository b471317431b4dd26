/*
 * Moves data between Excel workbooks and datasets, one worksheet per level. The import reads the
 * whole workbook, takes the dataset's size from the first worksheet, checks it against a limit
 * before allocating, then fills the levels and saves. The export loads the dataset into memory,
 * builds all sheets and writes them in one go. Worksheet cells count from 0 and dataset cells from
 * 1, and values from 1e37 up stand for missing. Both directions keep a log that each exit either
 * closes or opens for browsing.
 */
#include "workbench/exchange/vt_importexceldlg.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/excel/workbook.h"
#include "platform/grid/cellgrid.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

// An empty name stays empty instead of becoming the current folder, so callers can still tell that
// nothing was given.
std::string importexcelfull(const std::string& name) {
  if (name.empty() || name[0] == '/') return name;
  return sys::currentfolder() + "/" + name;
}

bool importexcelhasext(const std::string& name) {
  // Only the part after the last slash counts: in "/my.data/net" the dot belongs to the folder,
  // and the name has no extension.
  std::string file = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  return file.find('.') != std::string::npos;
}

// A worksheet cell as a number: empty 0, a number or boolean itself, a text
// that reads as a number that number, anything else missing.
double importexcelvalue(const excel::tcell& c, bool& error) {
  switch (c.kind) {
    case excel::cellkind::empty:
      return 0;
    case excel::cellkind::number:
    case excel::cellkind::boolean:
      return c.number;
    case excel::cellkind::text: {
      std::string t = trimblanks(c.text);
      extended x = 0;
      // A text that reads as infinite, or as 1e37 or more in size, falls through to missing.
      if (!t.empty() && strtoextended(t, x, false, 0) == 0 && std::isfinite(static_cast<double>(x)) &&
          std::fabs(static_cast<double>(x)) < 1e37)
        return static_cast<double>(x);
      return 1e38;
    }
    case excel::cellkind::error:
      break;
  }
  // Only an error cell gets here. The flag ends the caller's reading of that level, while a text
  // that is no number gives a missing value without raising it.
  error = true;
  return 1e38;
}

std::string importexcellabel(const excel::tsheet& s, std::int32_t r, std::int32_t c) {
  std::string t;
  excel::celltext(s.at(r, c), t);
  return t;
}

}  // namespace

std::string importexcelinputname(const std::string& typed) {
  std::string name = importexcelfull(trimblanks(typed));
  if (name.empty() || importexcelhasext(typed)) return name;
  // With "net" typed in the folder /work this gives /work/net.xlsx when only that file exists, and
  // /work/net.xls when both or neither do.
  if (!std::filesystem::exists(name + ".xls") && std::filesystem::exists(name + ".xlsx")) return name + ".xlsx";
  return name + ".xls";
}

bool importexcelsheets(const std::string& fn, const std::string& outfn, bool rowlabels, bool collabels) {
  logfile log("Import from Excel", logbanner);
  log.putstr("Input Excel file", fn);
  log.outfile("Output VANTOR dataset:", outfn);
  excel::tworkbook book;
  try {
    book = excel::readworkbook(fn);
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    log.closelogfile();
    return false;
  }
  // Row labels take up a column and column labels a row, so r is taken from the columns and c from
  // the rows. With both set, a used range of 11 rows by 6 columns leaves nr = 10 and nc = 5.
  const std::int32_t r = rowlabels ? 1 : 0, c = collabels ? 1 : 0;
  if (book.sheets.empty()) {
    showerror("The workbook " + fn + " holds no worksheet.");
    log.closelogfile();
    return false;
  }
  const excel::tsheet& first = book.sheets.front();
  const std::int32_t nr = first.rows() - c, nc = first.cols() - r;
  // The levels are the worksheets up to the first empty one.
  std::int32_t levels = 0;
  // A worksheet with no cells beside its labels ends the count; sheets behind it are not read even
  // when they hold data.
  for (const excel::tsheet& s : book.sheets) {
    if (s.rows() - c <= 0 || s.cols() - r <= 0) break;
    ++levels;
  }
  if (nr <= 0 || nc <= 0 || levels == 0) {
    showerror("The first worksheet of " + fn + " holds no data beside its labels.");
    log.closelogfile();
    return false;
  }
  // Multiplied as long long so that the product cannot wrap before the test. Three sheets of 5000
  // x 5000 make 75000000 cells, above the limit of 67108864, and are refused.
  if (static_cast<long long>(nr) * nc * levels > maximportexcelcells) {
    showerror("The workbook " + fn + " is too large to import: " + std::to_string(levels) + " worksheets of " +
              std::to_string(nr) + " x " + std::to_string(nc) + " cells.");
    log.closelogfile();
    return false;
  }
  tsmat3ds m;
  if (!m.allocate(nr, nc, levels, true, true)) {
    log.closelogfile();
    return false;
  }
  m.nm = levels;
  if (!m.alloclabels(0)) {
    log.closelogfile();
    return false;
  }
  // With column labels c is 1, so dataset row 1 takes its label from sheet row index 1, below the
  // label row; without them it takes index 0.
  if (rowlabels)
    for (std::int32_t i = 1; i <= nr; ++i) m.rdvn.setvalue(i, importexcellabel(first, i + c - 1, 0));
  else m.rdvn.dealloc();
  if (collabels)
    for (std::int32_t j = 1; j <= nc; ++j) m.cdvn.setvalue(j, importexcellabel(first, 0, j + r - 1));
  else m.cdvn.dealloc();
  for (std::int32_t k = 1; k <= levels; ++k) {
    const excel::tsheet& s = book.sheets[static_cast<std::size_t>(k - 1)];
    m.mdvn.setvalue(k, s.name);
    // Selects the level that the fput() calls below write to, so it must come before the cell
    // loop.
    m.currentmat = k;
    bool problem = false;
    for (std::int32_t i = 1; i <= nr && !problem; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        double v = importexcelvalue(s.at(i + c - 1, j + r - 1), problem);
        if (problem) break;
        m.fput(i, j, v);
      }
    if (problem)
      sys::messagebox(sys::msgkind::information, "Problem with your data. Check for spaces, hidden characters, etc");
  }
  m.nm = levels;
  const bool saved = m.save(outfn);
  m.ds.closeall();
  // lastoutput changes only after a successful save. The values are listed in the log only when
  // rows and columns are both within displaylimit.
  if (saved) {
    lastoutput = outfn;
    if (nr <= displaylimit && nc <= displaylimit) writematrixlevels(log, m, pagesize, -1, -1, 1, "0");
    log.browse();
  } else {
    log.closelogfile();
  }
  return saved;
}

bool runexport2excelNew(const std::string& inputfn, std::string& outputfn) {
  logfile log("Export to Excel", logbanner);
  log.dataset(inputfn);
  outputfn = importexcelfull(trimblanks(outputfn));
  log.outfile("Output Excel file:", outputfn);
  tsmat3ds m;
  if (!m.load(inputfn)) {
    m.ds.closeall();
    log.closelogfile();
    return false;
  }
  // The cells are read from memory below, so the dataset's files need not stay open.
  m.ds.closeall();
  std::vector<excel::twritesheet> sheets;
  std::vector<std::string> taken;
  for (std::int32_t k = 1; k <= m.nm; ++k) {
    m.currentmat = k;
    excel::twritesheet ws;
    // Excel wants sheet names unique and at most 31 characters long, so the name can differ from
    // the level label; taken holds the names given to earlier sheets.
    ws.name = excel::validsheetname(m.mdvn.labelget(k), taken);
    taken.push_back(ws.name);
    // One extra row and column hold the labels, so a 10 x 5 level makes an 11 x 6 sheet and value
    // (i, j) lands at index [i][j] without a shift.
    ws.rows.assign(static_cast<std::size_t>(m.nr) + 1, std::vector<excel::tcell>(static_cast<std::size_t>(m.nc) + 1));
    ws.rows[0][0] = excel::tcell{excel::cellkind::text, 0, m.mdvn.labelget(k)};
    for (std::int32_t j = 1; j <= m.nc; ++j)
      ws.rows[0][static_cast<std::size_t>(j)] = excel::tcell{excel::cellkind::text, 0, m.cdvn.labelget(j)};
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      auto& row = ws.rows[static_cast<std::size_t>(i)];
      row[0] = excel::tcell{excel::cellkind::text, 0, m.rdvn.labelget(i)};
      for (std::int32_t j = 1; j <= m.nc; ++j) {
        const extended v = m.fget(i, j);
        // The single as the dataset shows it (0.27, not 0.270000010728836);
        // a missing cell the text "?", which the import reads as missing
        // (an empty cell it reads as 0).
        row[static_cast<std::size_t>(j)] =
            v < 1e37L ? excel::tcell{excel::cellkind::number, grid::fromsingle(static_cast<float>(v)), ""}
                      : excel::tcell{excel::cellkind::text, 0, "?"};
      }
    }
    sheets.push_back(std::move(ws));
  }
  // An extension in the name is replaced: "net.xls" is written as "net.xlsx", and the log then
  // notes the change.
  const std::string written = stripext(outputfn) + ".xlsx";
  try {
    excel::writexlsx(written, sheets);
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    log.closelogfile();
    return false;
  }
  log.lf(1);
  log.writeline("Saved Excel file " + written);
  if (written != outputfn) log.writeline("(Workbooks are written in the .xlsx format.)");
  // Set only after the write succeeded, so the caller receives the name of a file that was
  // written.
  outputfn = written;
  log.browse();
  return true;
}

}  // namespace vt
