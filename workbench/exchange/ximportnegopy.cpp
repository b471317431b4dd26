#include "workbench/exchange/ximportnegopy.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/exchange/xfreeformat.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

importnegopysettings importnegopy;
std::int64_t negopymaxcells = std::int64_t{1} << 26;

namespace {

// The most a dataset dimension holds.
constexpr std::int32_t negopymaxdim = 32767;

// The free-format reader of both files: words separated by blanks, tabs
// and line ends; the line counter says where a bad word stood.
struct negopyreader {
  textfile f;
  std::int64_t line = 1;

  bool open(const std::string& name) { return opentextfile(f, name, 'I', true) == 0; }
  // The next word; false at the end of the file.
  bool word(std::string& w) { return readfreeword(f, w, line); }
  // The rest of the line, line end consumed.
  std::string rest() {
    ++line;
    return f.readline();
  }
  // A whole number; 0 at the end of the file, as the run-time reads it.
  bool integer(std::int32_t& v, const std::string& fn) {
    std::string w;
    v = 0;
    if (!word(w)) return true;
    if (standardint(w, v)) return true;
    showerror("ERROR: \"" + w + "\" is not a node number (line " + intstr(line) + " of file " + fn + ").");
    return false;
  }
  bool real(extended& v, const std::string& fn) {
    std::string w;
    v = 0;
    if (!word(w)) return true;
    if (strtoextended(w, v, false, 0) == 0) return true;
    showerror("ERROR: \"" + w + "\" is not a number (line " + intstr(line) + " of file " + fn + ").");
    return false;
  }
};

// The name file: n and the labels, or false after the message. One
// reading: the labels are kept as they come, for numbers a dataset dimension
// can hold, until the largest number sizes the list.
bool ximportnegopynames(const std::string& fn, std::int32_t levels, std::int32_t& n, std::vector<std::string>& names) {
  n = 0;
  names.clear();
  negopyreader r;
  if (!r.open(fn)) return false;
  if (!r.f.eof()) r.rest();
  while (!r.f.eof()) {
    std::int32_t k = 0;
    if (!r.integer(k, fn)) return false;
    std::string name = trimcontrols(r.rest());
    n = std::max(n, k);
    if (k >= 1 && k <= negopymaxdim) {
      if (names.size() <= static_cast<std::size_t>(k)) names.resize(static_cast<std::size_t>(k) + 1);
      names[static_cast<std::size_t>(k)] = std::move(name);
    }
  }
  if (n < 1) {
    showerror("ERROR: File " + fn + " names no node.");
    return false;
  }
  if (n > negopymaxdim || static_cast<std::int64_t>(n) * n * levels > negopymaxcells) {
    showerror("ERROR: Node number " + intstr(n) + " in file " + fn + " is too large for this import.");
    return false;
  }
  names.resize(static_cast<std::size_t>(n) + 1);
  return true;
}

}  // namespace

bool importnegopyfiles(const importnegopysettings& s) {
  logfile log = logfile::stdcreate("Import Negopy File", logbanner);
  log.putfn("Link file:", s.linkfn);
  log.putfn("Name file:", s.namefn);
  log.putstr("Number of relations:", intstr(s.relations));
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  const std::int32_t k = s.relations;
  if (k > maxnegopyrelations) {
    showerror("This procedure can only handle up to 25 relations.");
    return false;
  }
  if (k < 0) {
    showerror("ERROR: The number of relations cannot be negative.");
    return false;
  }
  std::int32_t n = 0;
  std::vector<std::string> names;
  if (!ximportnegopynames(s.namefn, k + 1, n, names)) return false;
  // The link file is opened before anything is allocated: a link file that
  // cannot be read leaves no dataset of zeros behind.
  negopyreader r;
  if (!r.open(s.linkfn)) return false;
  std::vector<smatrix> level(static_cast<std::size_t>(k) + 1);
  for (smatrix& m : level)
    if (m.allocsize(n, n) != 0) return false;

  if (!r.f.eof()) r.rest();
  std::int64_t c = 0;
  while (!r.f.eof()) {
    std::int32_t from = 0, to = 0;
    if (!r.integer(from, s.linkfn) || !r.integer(to, s.linkfn)) return false;
    if (from != 0 && to != 0) {
      ++c;
      // Numbers below 1 cannot index a node either.
      if (from < 1 || to < 1 || from > n || to > n) {
        log.writeline("Node indices (" + intstr(from) + "," + intstr(to) + ") out of range at line " + intstr(c) + ".");
      } else {
        smatrix& overall = level[0];
        overall.faddto(from, to, 1);
        const extended count = overall.fget(from, to);
        if (count > 1) {
          log.writeline("Warning: Nodes " + intstr(from) + " and " + intstr(to) + " occur " +
                        intstr(static_cast<std::int64_t>(count)) + " times in file " + s.linkfn + ".");
          log.writeline("         (see line number " + intstr(c) + " in " + s.linkfn + ")");
        }
        for (std::int32_t i = 1; i <= k; ++i) {
          extended v = 0;
          if (!r.real(v, s.linkfn)) return false;
          smatrix& m = level[static_cast<std::size_t>(i)];
          if (m.fget(from, to) >= missingthreshold) m.fput(from, to, v);
          else m.faddto(from, to, v);
        }
      }
    }
    if (!r.f.eof()) r.rest();
  }
  closetextfile(r.f);
  log.lf(1);

  // One matrix writes every level into the data file.
  smatrix out;
  if (out.allocsize(n, n) != 0) return false;
  out.title = "Imported from Negopy file " + s.linkfn;
  out.alloclabels(0);
  for (std::int32_t i = 1; i <= n; ++i) {
    out.rdvn.sput(i, names[static_cast<std::size_t>(i)]);
    out.cdvn.sput(i, names[static_cast<std::size_t>(i)]);
  }
  out.df.setnl(k + 1);
  out.df.ldvn.sput(1, "Overall");
  for (std::int32_t i = 1; i <= k; ++i) out.df.ldvn.sput(i + 1, "Relation #" + intstr(i));
  for (smatrix& m : level) {
    m.rdvn.copy(out.rdvn);
    m.cdvn.copy(out.cdvn);
    if (out.copyval(m) != 0 || out.savedata(s.outputfn) != 0) return false;
  }
  if (out.closeoutfile() != 0 || out.savehdr(s.outputfn) != 0) return false;
  lastoutput = s.outputfn;
  if (n <= displaylimit) {
    log.writeline("Overall");
    level[0].display(log, pagesize, 3, 0);
    for (std::int32_t i = 1; i <= k; ++i) {
      log.lf(1);
      log.writeline("Relation #" + intstr(i));
      level[static_cast<std::size_t>(i)].display(log, pagesize, -1, -1);
    }
  }
  log.browse();
  return true;
}

}  // namespace vt
