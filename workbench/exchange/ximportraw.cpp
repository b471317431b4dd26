#include "workbench/exchange/ximportraw.h"
#include "workbench/exchange/ximportrawform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>

#include "coreforms/boxreaders.h"
#include "core/datasets/utdsformat.h"
#include "core/firstgen/ubmatrix.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/system/files.h"
#include "platform/system/localenumbers.h"
#include "textio/udelimited.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "textio/utextfile.h"
#include "workbench/exchange/xfreeformat.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

importrawsettings importraw;

namespace {

// The largest matrix either import allocates: a dataset dimension holds
// 32767, and the cells stay within what memory can be asked for.
constexpr std::int32_t ximportrawmaxdim = 32767;
constexpr std::int64_t ximportrawmaxcells = std::int64_t{1} << 28;

bool ximportrawfits(std::int64_t nr, std::int64_t nc, std::int64_t nm) {
  if (nr <= ximportrawmaxdim && nc <= ximportrawmaxdim && nr * nc * nm <= ximportrawmaxcells) return true;
  showerror("ERROR: A matrix of " + intstr(nr) + " x " + intstr(nc) + (nm > 1 ? " x " + intstr(nm) : "") +
            " cells is too large to import.");
  return false;
}

// The first line of the file; false when it cannot be read.
bool ximportrawfirstline(const std::string& fn, std::string& line) {
  textfile f;
  if (opentextfile(f, fn, 'I', false) != 0) return false;
  bool read = true;
  try {
    line = f.readline();
  } catch (const einouterror&) {
    read = false;  // only a guess of the sizes: the import itself reads the file and says why it cannot
  }
  closetextfile(f);
  return read;
}

// What a reading noted of the values beside the cells: those beyond what a
// single-precision cell holds, read as missing.
struct ximportrawvalues {
  std::int64_t beyond = 0;
  std::string first, where;  // the first beyond, and where it stands
  extended take(extended x, const std::string& text, const std::function<std::string()>& at) {
    if (beyondsingle(x)) {
      if (beyond++ == 0) {
        first = text.substr(0, 64);
        where = at();
      }
      x = missingvalue;
    }
    return x;
  }
  // The log's word for those beyond, empty when none.
  std::string note() const {
    if (beyond == 0) return {};
    const bool one = beyond == 1;
    return "WARNING: " + intstr(beyond) + (one ? " value lies" : " values lie") +
           " beyond the range of single-precision cells and " + (one ? "was" : "were") +
           " read as missing; the first is [" + first + "] " + where + ".";
  }
};

std::string ximportrawnotext(const std::string& fn, char32_t c, std::int64_t line) {
  static const char hex[] = "0123456789ABCDEF";
  const std::string code = {'0', 'x', hex[(c >> 4) & 15], hex[c & 15]};
  return "ERROR: " + fn + " is not a text file: line " + intstr(line) + " holds the control character " + code +
         ": nothing was saved.";
}

std::string ximportrawnonumber(const std::string& fn) {
  return "ERROR: " + fn + " holds no numbers: nothing was saved.";
}

std::string ximportrawnocells(const std::string& fn, std::int64_t nr, std::int64_t nc) {
  return "ERROR: The " + intstr(nr) + " x " + intstr(nc) + " matrix asked of " + fn +
         " holds no cells: nothing was saved.";
}

}  // namespace

std::string rawtypename(std::int32_t type) {
  switch (type) {
    case 1:
      return "Byte";
    case 2:
      return "integer";
    case 3:
      return "Real";
    default:
      return "Unknown";
  }
}

bool guessrawfirstline(const std::string& fn, std::int32_t& count, std::int32_t& type) {
  std::string line;
  if (!ximportrawfirstline(fn, line)) return false;
  count = 0;
  bool real = false;
  extended largest = 0;
  std::istringstream words(line);
  for (std::string w; words >> w;) {
    ++count;
    extended x = 0;
    if (strtoextended(w, x, false, missingvalue) != 0 || x >= missingthreshold || x < 0 || std::floor(x) != x)
      real = true;
    else largest = std::max(largest, x);
  }
  type = real ? 3 : largest > 255 ? 2 : 1;
  return true;
}

bool importrawfile(const importrawsettings& s) {
  logfile log = logfile::stdcreate("Import Raw Text File", logbanner);
  log.putstr("Input file:", s.inputfn);
  log.putstr("# of rows:", intstr(s.nr));
  log.putstr("# of columns:", intstr(s.nc));
  log.putstr("Output datatype:", rawtypename(s.type));
  log.putfn("Output dataset: ", s.outputfn);
  log.lf(1);
  smatrix m;
  textfile f;
  // A file too short for the cells asked is refused, as Import DL refuses
  // it, rather than saved with zeros for the cells it does not hold: known
  // from its size before anything is allocated (each number a character
  // and a separator), else when its numbers run out.
  const std::int64_t asked = static_cast<std::int64_t>(std::max(s.nr, 0)) * std::max(s.nc, 0);
  auto shortfile = [&](std::int64_t found) {
    const std::string why = "ERROR: " + s.inputfn + " holds " + intstr(found) + " numbers, where the " + intstr(s.nr) +
                            " x " + intstr(s.nc) + " matrix asked needs " + intstr(asked) + ": nothing was saved.";
    log.writeline(why);
    showerror(why);
    log.browse();
    return false;
  };
  auto refuse = [&](const std::string& why) {
    log.writeline(why);
    showerror(why);
    log.browse();
    return false;
  };
  if (s.nr < 0 || s.nc < 0 || !ximportrawfits(s.nr, s.nc, 1)) {
    log.browse();
    return false;
  }
  std::error_code sizeerror;
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(s.inputfn, sizeerror));
  // An empty file or no cells asked would save a dataset of nothing.
  if (!sizeerror && bytes == 0) return refuse(ximportrawnonumber(s.inputfn));
  if (asked == 0) return refuse(ximportrawnocells(s.inputfn, s.nr, s.nc));
  // This routine reads bytes as UTF-8 or Windows-1252; UTF-16 text would
  // read as a control character after every one.
  char mark[2] = {};
  if (std::ifstream(s.inputfn, std::ios::binary).read(mark, 2) &&
      ((mark[0] == '\xFF' && mark[1] == '\xFE') || (mark[0] == '\xFE' && mark[1] == '\xFF')))
    return refuse("ERROR: " + s.inputfn +
                  " is UTF-16 text, which this routine does not read (the new raw matrix reader does): nothing was "
                  "saved.");
  if (!sizeerror && asked > 0 && bytes < 2 * asked - 1) {
    const std::string why = "ERROR: " + s.inputfn + " is too short: " + intstr(bytes) + " bytes cannot hold the " +
                            intstr(asked) + " numbers of the " + intstr(s.nr) + " x " + intstr(s.nc) +
                            " matrix asked: nothing was saved.";
    log.writeline(why);
    showerror(why);
    log.browse();
    return false;
  }
  if (m.allocsize(s.nr, s.nc) != 0 || opentextfile(f, s.inputfn, 'I', true) != 0) {
    log.browse();
    return false;
  }
  std::int64_t found = 0;
  std::int64_t line = 0;
  std::string w;
  freeoddcontrol odd;
  ximportrawvalues values;
  try {
    for (std::int32_t i = 1; i <= s.nr; ++i)
      for (std::int32_t j = 1; j <= s.nc; ++j) {
        const bool more = readfreeword(f, w, line, &odd);
        // Bytes that no text holds make the file no raw matrix, however
        // many of its words look like numbers.
        if (odd.seen) {
          closetextfile(f);
          return refuse(ximportrawnotext(s.inputfn, odd.c, odd.line));
        }
        if (!more) {
          closetextfile(f);
          return found == 0 ? refuse(ximportrawnonumber(s.inputfn)) : shortfile(found);
        }
        ++found;
        extended x = 0;
        if (strtoextended(w, x, false, missingvalue) != 0) x = missingvalue;
        m.fput(i, j, values.take(x, w, [&] { return "on line " + intstr(line + 1) + " of " + s.inputfn; }));
      }
  } catch (const einouterror& e) {
    closetextfile(f);
    showerror(e.what());
    log.browse();
    return false;
  }
  closetextfile(f);
  if (!values.note().empty()) log.writeline(values.note());

  // Byte and small integer cells would keep the low bits of what they
  // cannot hold: refuse such a value rather than save another.
  integercells cells(s.type == 1 ? bytedt : s.type == 2 ? smallintdt : singledt);
  for (std::int32_t i = 1; i <= s.nr; ++i)
    for (std::int32_t j = 1; j <= s.nc; ++j) cells.look(static_cast<float>(m.fget(i, j)));
  if (!cells.fits()) {
    log.writeline(cells.refusal(s.inputfn));
    showerror(cells.refusal(s.inputfn));
    log.browse();
    return false;
  }
  for (const std::string& line : cells.notes()) log.writeline("NOTE: " + line);

  std::unique_ptr<matrix> out;
  if (s.type == 1) out = std::make_unique<bmatrix>();
  else if (s.type == 2) out = std::make_unique<simatrix>();
  if (out && out->copyval(m) != 0) {
    log.browse();
    return false;
  }
  matrix& saved = out ? *out : m;
  saved.df.setnl(1);
  if (!saved.df.ldvn.hasval() || saved.df.ldvn.sget(1).empty()) saved.df.ldvn.sput(1, barename(s.outputfn));
  if (saved.title.empty()) saved.title = ("Imported from " + s.inputfn).substr(0, 255);
  if (saved.save(s.outputfn) != 0) {
    log.browse();
    return false;
  }
  saved.display(log, pagesize, -1, -1);
  log.lf(1);
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

// ---- the old dialog ----------------------------------------------------------------

TImportRawDlg::TImportRawDlg() : Taskparameters0dlg("TImportRawDlg", "Import \"Raw\" Text File") {
  helpcontext = 1062;
  GroupBox1->setcaption("Parameters");
  OpenTextDialog = add<topendialog>("OpenTextDialog");
  OpenTextDialog->filter = "Text files|*.txt;;*.prn|Excel files|*.xls;*.xlw|All files|*.*";
  OpenTextDialog->options = offilemustexist;
  tbutton* b1 = nullptr;
  tbutton* b2 = nullptr;
  InputFn = filerow(*GroupBox1, "Input text file:", "InputFn", "InputBtn", b1, "");
  InputFn->sethint("File containing data to be imported.");
  OutputFn = filerow(*GroupBox1, "Output dataset:", "OutputFn", "OutputBtn", b2, "");
  OutputFn->sethint("Dataset name to contain converted data.");
  OutputType = comborow(*GroupBox1, {"OutputTypeLabel", "Output data type:", rowend::skip}, "OutputType",
                        tcombostyle::dropdownlist, {"Byte", "Smallint", "Real"});
  nrf = plainrow(*GroupBox1, {"nrfLabel", "# of rows:", rowend::skip}, "nrf");
  nrf->sethint("Enter number of logical rows in matrix");
  ncf = plainrow(*GroupBox1, {"ncfLabel", "# of columns:", rowend::skip}, "ncf");
  ncf->sethint("Enter number of columns in matrix");
  activecontrol = InputFn;

  auto browsein = [this] {
    browseopentext(*OpenTextDialog, *InputFn);
    if (InputFn->onexit) InputFn->onexit();
  };
  b1->onclick = browsein;
  InputFn->ondblclick = [this] { browseopentext(*OpenTextDialog, *InputFn); };
  wirebrowsebutton(*OutputFn, *b2, browsekind::datasetout);
  OutputFn->ondblclick = [this] { browsedatasetout(*OutputFn); };
  outputnamebox(*OutputFn);
  ncf->onchange = [this] { nrf->settext(ncf->text()); };
  InputFn->onchange = [this] {
    const std::string fn = InputFn->text();
    OutputFn->settext(barename(fn));
    std::int32_t count = 0, type = 3;
    if (fn != "*.txt" && sys::fileexists(fn) && guessrawfirstline(fn, count, type)) {
      ncf->settext(intstr(count));
      nrf->settext(intstr(count));
      OutputType->setitemindex(type - 1);
    }
  };
  InputFn->onexit = [this] {
    OutputFn->settext(fullpathnames ? stripext(InputFn->text()) : barename(InputFn->text()));
  };
}

void TImportRawDlg::OkBtnClick() {
  if (trimblanks(InputFn->text()).empty()) return;
  std::int32_t v = 0;
  // Reading a box trims it, which is no typing: the rows are not overwritten
  // by the columns.
  const auto copy = std::exchange(ncf->onchange, nullptr);
  for (tedit* e : {nrf, ncf})
    if (strtoint(*e, v, true, 0, 1, maxdssize) != 0) {
      ncf->onchange = copy;
      modalresult = mrnone;
      e->setfocus();
      return;
    }
  ncf->onchange = copy;
}

void runimportraw() {
  importrawsettings& s = importraw;
  {
    TImportRawDlg d;
    d.InputFn->settext(s.inputfn);
    d.nrf->settext(intstr(s.nr));
    d.ncf->settext(intstr(s.nc));
    d.nrf->settext(intstr(s.nr));
    d.OutputType->setitemindex(std::clamp(s.type, 1, 3) - 1);
    std::string out = s.outputfn;
    if (!s.inputfn.empty() && out.empty()) out = stripext(s.inputfn);
    std::string t;
    showfnedit(t, out);
    d.OutputFn->settext(t);
    if (d.showmodal() != mrok) return;
    s.inputfn = d.InputFn->text();
    if (trimblanks(s.inputfn).empty()) return;
    s.nr = intsetting(d.nrf->text(), 0);
    s.nc = intsetting(d.ncf->text(), 0);
    const std::string type = ucase(trimblanks(d.OutputType->text()));
    s.type = type.empty() ? 0 : type[0] == 'B' ? 1 : type[0] == 'S' ? 2 : type[0] == 'R' ? 3 : 0;
    s.outputfn = datafolderfn(trimblanks(d.OutputFn->text()));
  }
  importrawfile(s);
}

// ---- the new raw matrix reader --------------------------------------------------

const std::vector<std::string>& rawseparatornames() {
  static const std::vector<std::string> names = {"Comma", "Space", "Tab", "Semicolon", "Carriage return", "Line feed"};
  return names;
}

std::string rawseparatorchar(std::size_t index) {
  static const char chars[] = {',', ' ', '\t', ';', '\r', '\n'};
  return index < sizeof chars ? std::string(1, chars[index]) : std::string();
}

namespace {

std::vector<std::string> ximportrawseparators(const std::vector<bool>& separators) {
  std::vector<std::string> list;
  for (std::size_t k = 0; k < separators.size(); ++k)
    if (separators[k]) list.push_back(rawseparatorchar(k));
  return list;
}

}  // namespace

std::vector<std::string> rawmatrixfields(const std::string& text, const std::vector<bool>& separators) {
  std::vector<std::string> fields;
  splitdelimited(fields, text, ximportrawseparators(separators));
  return fields;
}

namespace {

// A field as a number, missing when it is none; a value beyond a single is
// kept for the reader to note.
extended rawfieldnumber(const std::string& field) {
  // A field far longer than any number's text is none: its copies on the
  // way to a value would cost many times its size.
  constexpr std::size_t longestnumber = 4096;
  std::size_t from = 0, to = field.size();
  while (from < to && field[from] == ' ') ++from;
  while (to > from && field[to - 1] == ' ') --to;
  if (to - from > longestnumber) return missingvalue;
  std::string t = field.substr(from, to - from);  // trimmed of blanks
  const char sep = sys::decimalseparator();
  if (sep != '.') {
    // The locale's separator alone marks decimals: a point makes no number.
    if (t.find('.') != std::string::npos) return missingvalue;
    std::replace(t.begin(), t.end(), sep, '.');
  }
  extended x = missingvalue;
  if (t.empty() || strtoextended(t, x, false, missingvalue) != 0) return missingvalue;
  return x;
}

}  // namespace

extended rawmatrixnumber(const std::string& field) {
  const extended x = rawfieldnumber(field);
  return beyondsingle(x) ? missingvalue : x;
}

namespace {

bool ximportrawreadall(const std::string& fn, std::string& text) {
  std::ifstream in(fn, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  // Read at its size in one go (a file that grows meanwhile is read on).
  std::error_code ec;
  const auto size = std::filesystem::file_size(fn, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  std::string block(std::size_t{1} << 16, '\0');
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    bytes.append(block, 0, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return false;
  // Plain ASCII is its own UTF-8: the file's text is held once, not twice.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    text = std::move(bytes);
    return true;
  }
  text = textfiletoutf8(bytes);
  return true;
}

}  // namespace

bool importrawmatrix(const importrawmatrixsettings& s) {
  tlogfile log = tlogfile::stdcreate("Import data in raw matrix form");
  log.putfn("Input file:", s.inputfn);
  log.putstr("Rows:", s.rows);
  log.putstr("Columns:", s.cols);
  log.putstr("Matrices:", s.mats);
  log.putfn("Output dataset", s.outputfn);
  log.lf(1);
  auto refuse = [&](const std::string& why) {
    log.put(why);
    showerror(why);
    log.browse("vantorlog");
    return false;
  };
  std::string text;
  if (!ximportrawreadall(s.inputfn, text)) {
    showerror("ERROR: Unable to open file " + s.inputfn + " for INPUT.");
    log.browse("vantorlog");
    return false;
  }
  // A byte-order mark is no part of the first field.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // Bytes that no text holds make the file no raw matrix.
  const auto odd =
      std::find_if(text.begin(), text.end(), [](char c) { return isoddcontrol(static_cast<unsigned char>(c)); });
  if (odd != text.end())
    return refuse(
        ximportrawnotext(s.inputfn, static_cast<unsigned char>(*odd), 1 + std::count(text.begin(), odd, '\n')));
  if (text.find_first_not_of(" \t\r\n\v\f\x1A") == std::string::npos) return refuse(ximportrawnonumber(s.inputfn));
  std::int32_t nm = 1, nr = 0, nc = 0;
  if (standardint(trimblanks(s.mats), nm)) nm = std::max(nm, 1);
  else nm = 1;
  if (!standardint(trimblanks(s.rows), nr)) {
    nr = 0;
    log.put("No rows specified.");
  }
  if (!standardint(trimblanks(s.cols), nc)) {
    nc = 0;
    log.put("No columns specified.");
  }
  nr = std::max(nr, 0);
  nc = std::max(nc, 0);
  const std::int64_t level = static_cast<std::int64_t>(nr) * nc, expected = level * nm;
  if (expected == 0) return refuse(ximportrawnocells(s.inputfn, nr, nc));
  // The fields are taken as they are split, never held as a list: counted
  // first (up to the cells asked; those past them are not split off), then
  // read into the matrix sized by the count, so a file costs its text and
  // the cells it fills.
  const std::vector<std::string> separators = ximportrawseparators(s.separators);
  const std::string_view delimiter = delimiterof(separators);
  const auto found =
      static_cast<std::int64_t>(delimitedfieldcount(text, delimiter, static_cast<std::size_t>(expected)));
  // A file short of the cells asked is refused, as the old routine refuses
  // it: saved, the cells it lacks would read as zeros it never held.
  if (found < expected)
    return refuse("ERROR: " + s.inputfn + " holds " + intstr(found) + " numbers, where the " + intstr(nr) + " x " +
                  intstr(nc) + (nm > 1 ? " x " + intstr(nm) + " matrices asked need " : " matrix asked needs ") +
                  intstr(expected) + ": nothing was saved.");
  const std::int64_t rows = nr, levels = nm;
  if (!ximportrawfits(rows, nc, levels)) {
    log.browse("vantorlog");
    return false;
  }
  tsmat3ds m;
  if (!m.allocate(static_cast<std::int32_t>(rows), nc, static_cast<std::int32_t>(levels), true, true)) {
    showerror("out of memory");
    log.browse("vantorlog");
    return false;
  }
  m.nm = static_cast<std::int32_t>(levels);
  std::int64_t at = 0;
  const std::int64_t cells = std::int64_t{m.nr} * nc;
  ximportrawvalues values;
  eachdelimitedfield(text, delimiter, static_cast<std::size_t>(std::min(found, cells * m.nm)), [&](std::string&& f) {
    m.currentmat = static_cast<std::int32_t>(at / cells) + 1;
    const std::int64_t inlevel = at % cells;
    const auto i = static_cast<std::int32_t>(inlevel / nc) + 1, j = static_cast<std::int32_t>(inlevel % nc) + 1;
    m.fput(i, j, values.take(rawfieldnumber(f), f, [&] {
      return "in cell (" + intstr(i) + ", " + intstr(j) + ")" + (m.nm > 1 ? " of matrix " + intstr(m.currentmat) : "") +
             " of " + s.inputfn;
    }));
    ++at;
  });
  text = std::string();
  if (!values.note().empty()) {
    log.put(values.note());
    log.lf(1);
  }
  const bool saved = m.save(s.outputfn);
  m.ds.closeall();
  if (saved) {
    for (std::int32_t k = 1; k <= m.nm; ++k) {
      m.currentmat = k;
      if (m.nm > 1) log.put("Matrix " + intstr(k));
      writematrixstream(log, m, tdisplayoptions{});
    }
  }
  log.browse("vantorlog");
  return saved;
}

TImportRawMatrix::TImportRawMatrix() : tform("TImportRawMatrix", "  Import Raw Data in Matrix Form") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, "Input text file", "InputFn", "InputBtn", InputBtn, "");
  OutputFn = filerow(*files, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, "");
  auto* dims = add<tgroupbox>("DimensionsGroup", "Dimensions");
  dims->setflow(tflow::grid, 2);
  Rows = plainrow(*dims, {"RowsLabel", "Rows: ", rowend::none}, "Rows");
  Cols = plainrow(*dims, {"ColsLabel", "Columns: ", rowend::none}, "Cols");
  Mats = plainrow(*dims, {"MatsLabel", "Matrices: ", rowend::none}, "Mats", "1");
  auto* seps = add<tgroupbox>("SeparatorsGroup", "Field Separators");
  for (const std::string& name : rawseparatornames()) {
    std::string control = name;
    control.erase(std::remove(control.begin(), control.end(), ' '), control.end());
    Separators.push_back(seps->add<tcheckbox>(control, name, true));
  }
  addokcancelhelp(*this);
  OpenTextDialog = add<topendialog>("OpenTextDialog");
  OpenTextDialog->filter = "Text files|*.txt;*.prn;*.csv|All files|*.*";
  activecontrol = InputFn;
  onactivate = [this] { OpenTextDialog->initialdir = sys::currentfolder(); };
  InputBtn->onclick = [this] { browseopentext(*OpenTextDialog, *InputFn); };
  wirebrowsebutton(*OutputFn, *OutputBtn, browsekind::datasetout);
  Rows->onchange = [this] { Cols->settext(Rows->text()); };
  InputFn->onchange = [this] {
    OutputFn->settext(stripext(InputFn->text()));
    getdimensions();
  };
  for (tcheckbox* c : Separators) c->onclick = [this] { getdimensions(); };
  OKBtn->onclick = [this] {
    if (!sys::fileexists(InputFn->text())) {
      showerror("Input file does not exist.");
      modalresult = mrnone;
      return;
    }
    // A count that is no whole number is refused by name, never read as 0 or 1.
    if (!wholeboxok(*this, *Rows, 0, ximportrawmaxdim, true) || !wholeboxok(*this, *Cols, 0, ximportrawmaxdim, true) ||
        !wholeboxok(*this, *Mats, 1, static_cast<std::int32_t>(ximportrawmaxcells), true))
      return;
    importrawmatrix(settings());
  };
  HelpBtn->onclick = [] { showhelpcontext(3990); };
}

importrawmatrixsettings TImportRawMatrix::settings() const {
  importrawmatrixsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.rows = Rows->text();
  s.cols = Cols->text();
  s.mats = Mats->text();
  for (std::size_t k = 0; k < Separators.size(); ++k) s.separators[k] = Separators[k]->checked();
  return s;
}

void TImportRawMatrix::getdimensions() {
  const std::string fn = InputFn->text();
  std::string line;
  if (!sys::fileexists(fn) || !ximportrawfirstline(fn, line)) return;
  // Counted, not split: a first line of millions of fields builds none.
  const std::vector<std::string> separators = ximportrawseparators(settings().separators);
  const std::string n = intstr(static_cast<std::int64_t>(delimitedfieldcount(line, delimiterof(separators))));
  Rows->settext(n);  // copies into Cols as typing does
  Cols->settext(n);
}

TImportRawMatrix& importrawmatrixform() { return keptform<TImportRawMatrix>(); }

}  // namespace vt
