#include "workbench/exchange/ximportmultipledl.h"

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_map>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utvtdataset.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "formats/dl/udldataset.h"
#include "formats/dl/udlheader.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

bool ximportmultipledlhaslabels(const tstrvec& v) { return v.hasval(0) && v.n > 0; }

bool ximportmultipledlarray(std::int32_t format) {
  return format == dledgearray1 || format == dledgearray2 || format == dlnorvel || format == dledgelist3;
}

// The matrix into the log when it is small enough to read there.
void ximportmultipledlshow(logfile& log, const tmat& m, const std::string& title) {
  if (std::max(m.nr, m.nc) > displaylimit) return;
  writematrixsimple(log, m, title);
  log.lf(1);
}

// What the readers noted for a file (bad ids, labels past the header's
// count, a header that is not square): into the log under the file's name
// and in one box for the file, so nothing read is dropped in silence.
void ximportmultipledlnotes(logfile& log, tdldataset& dl, const std::string& fn) {
  if (dl.msgs.empty()) return;
  log.writeline("Reading " + fn + " noted:");
  for (const auto& m : dl.msgs) log.writeline("  " + m);
  log.lf(1);
  constexpr std::size_t shown = 5;  // a box stays readable
  std::string text = "Reading " + fn + " noted:";
  for (std::size_t k = 0; k < dl.msgs.size() && k < shown; ++k) text += "\n" + dl.msgs[k];
  if (dl.msgs.size() > shown)
    text += "\n(" + std::to_string(dl.msgs.size()) + " notes in all; the first " + std::to_string(shown) +
            " are shown; the log lists them all.)";
  sys::messagebox(sys::msgkind::warning, text);
  dl.msgs.clear();
}

std::vector<std::string> ximportmultipledllabels(const tstrvec& v, std::int32_t n) {
  std::vector<std::string> out;
  if (!ximportmultipledlhaslabels(v)) return out;
  for (std::int32_t i = 1; i <= n; ++i) out.push_back(i <= v.getallocn() ? v.getvalue(i) : std::string());
  return out;
}

// The labels of one dimension of the first matrix read; every later matrix
// is matched to them by label, so a file listing its nodes in another order
// lands on the same nodes. Labels that are not the same set (or repeat, so
// that a match is not one to one, or that one file has and another not)
// refuse the import.
struct ximportmultipledlaxis {
  const char* what;  // "row", "column"
  std::vector<std::string> labels;
  // p[i - 1]: where the file's i-th node goes; empty when in place.
  bool match(const std::vector<std::string>& own, std::vector<std::int32_t>& p, std::string& why) const {
    p.clear();
    if (own == labels) return true;
    if (own.empty() || labels.empty()) {
      why = own.empty() ? std::string("it has no ") + what + " labels, where the first file has"
                        : std::string("it has ") + what + " labels, where the first file has none";
      return false;
    }
    std::unordered_map<std::string, std::int32_t> at;
    for (std::size_t k = 0; k < labels.size(); ++k)
      if (!at.emplace(labels[k], static_cast<std::int32_t>(k + 1)).second) {
        why = std::string("the ") + what + " label \"" + labels[k] + "\" of the first file repeats, so " + what +
              "s cannot be matched by label";
        return false;
      }
    std::vector<bool> taken(labels.size() + 1, false);
    for (const auto& l : own) {
      auto f = at.find(l);
      if (f == at.end()) {
        why = std::string("its ") + what + " label \"" + l + "\" is not among those of the first file";
        return false;
      }
      if (taken[static_cast<std::size_t>(f->second)]) {
        why = std::string("its ") + what + " label \"" + l + "\" repeats, so " + what + "s cannot be matched by label";
        return false;
      }
      taken[static_cast<std::size_t>(f->second)] = true;
      p.push_back(f->second);
    }
    return true;
  }
};

struct ximportmultipledllayout {
  ximportmultipledlaxis rows{"row", {}}, cols{"column", {}};
  tstrvec rlab, clab;  // the first matrix's labels, for the matrices moved onto them
  bool set = false;

  // The first matrix fixes the layout; a later one is moved onto it. False
  // with why when the labels do not match.
  bool take(tmat& m, std::string& why) {
    if (!set) {
      rows.labels = ximportmultipledllabels(m.rdvn, m.nr);
      cols.labels = ximportmultipledllabels(m.cdvn, m.nc);
      if (ximportmultipledlhaslabels(m.rdvn)) rlab.copy(m.rdvn);
      if (ximportmultipledlhaslabels(m.cdvn)) clab.copy(m.cdvn);
      set = true;
      return true;
    }
    std::vector<std::int32_t> p, q;
    if (!rows.match(ximportmultipledllabels(m.rdvn, m.nr), p, why) ||
        !cols.match(ximportmultipledllabels(m.cdvn, m.nc), q, why))
      return false;
    if (p.empty() && q.empty()) return true;
    std::vector<extended> v(static_cast<std::size_t>(m.nr) * static_cast<std::size_t>(m.nc));
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j)
        v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.nc) + static_cast<std::size_t>(j - 1)] =
            m.fget(i, j);
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j)
        m.fput(p.empty() ? i : p[static_cast<std::size_t>(i - 1)], q.empty() ? j : q[static_cast<std::size_t>(j - 1)],
               v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.nc) + static_cast<std::size_t>(j - 1)]);
    if (!p.empty()) m.rdvn.copy(rlab);
    if (!q.empty()) m.cdvn.copy(clab);
    return true;
  }
};

// The labels a file's matrix was read with, in the file's own order: the
// file's next matrix starts from them, as its data refer to them (by
// position, or by name through the list the last one made), whatever the
// matrix was moved onto.
struct ximportmultipledlown {
  tstrvec r, c;
  void start(const tdldataset& dl, tmat& m, bool first) {
    if (first) {
      dl.copyheadertomat(m);
      return;
    }
    set(m.rdvn, r);
    set(m.cdvn, c);
  }
  void read(const tmat& m) {
    set(r, m.rdvn);
    set(c, m.cdvn);
  }
  static void set(tstrvec& to, const tstrvec& from) {
    if (ximportmultipledlhaslabels(from)) to.copy(from);
    else to.dealloc();
  }
};

// A matrix that a reader shrank (fewer nodes found than the header gives)
// no longer fits the dataset the header sized.
bool ximportmultipledlfits(const tmat& m, std::int32_t nr, std::int32_t nc, std::string& why) {
  if (m.nr == nr && m.nc == nc) return true;
  why = "its data hold " + intstr(m.nr) + " x " + intstr(m.nc) + " nodes, not the " + intstr(nr) + " x " + intstr(nc) +
        " of the header";
  return false;
}

std::string ximportmultipledlrefusal(const std::string& fn, std::int32_t k, const std::string& why) {
  return "ERROR: Matrix " + intstr(k) + " of " + fn + " cannot be imported: " + why + ". Nothing was saved.";
}

struct ximportmultipledlentry {
  std::unique_ptr<tdldataset> dl = std::make_unique<tdldataset>();
  std::string fn;    // as listed
  std::string name;  // the file's name without its folder
  bool read = false;
};

}  // namespace

std::string multipledlname(const std::string& file) {
  // Names from a list are names, never paths: no folder, no way up.
  std::string s = barename(replacechar(file, U'\\', U'/'));
  for (std::size_t at; (at = s.find("..")) != std::string::npos;) s.erase(at, 2);
  s = removeset(s, "/\\:");
  return trimblanks(s);
}

bool runsinglefile(const std::vector<std::string>& files, const std::string& output) {
  // One save: a refusal on the way leaves the dataset of an earlier run whole.
  tsavegroup group;
  tvtdataset out;
  tsmat hdr;  // the header's fields, no cells
  tsmat mat;
  logfile log("Import Multiple DL Files into One Dataset", logbanner);
  std::vector<ximportmultipledlentry> entries;
  std::int32_t total = 0;
  for (const auto& fn : files) {
    ximportmultipledlentry& e = entries.emplace_back();
    e.fn = fn;
    e.read = sys::fileexists(fn) && e.dl->loadhdr(fn);
    if (e.read && ximportmultipledlarray(e.dl->format)) {
      showerror(multipledlarraymessage);
      e.read = false;
    }
    // Every entry against the first listed one, read or not: a file that
    // does not exist counts as 0 by 0.
    const tdldataset& first = *entries.front().dl;
    if (e.dl->nrow != first.nrow || e.dl->ncol != first.ncol) {
      showerror(multipledlsizemessage);
      return false;
    }
    // Held closed until its matrices are read, so a long list does not hold
    // a file open for every entry.
    e.dl->closeall();
    if (!e.read) continue;
    e.name = nameonly(fn);
    total += e.dl->nmat;
  }
  auto firstread = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.read; });
  if (firstread == entries.end()) return false;
  // Every file's data against its header before anything is allocated or
  // written, so a file too short for what it declares leaves no dataset
  // half made.
  for (auto& e : entries)
    if (e.read && !e.dl->checkdata()) return false;
  const tdldataset& first = *firstread->dl;
  hdr.nm = total;
  hdr.mdvn.allocsize(total);
  std::int32_t at = 0;
  for (const auto& e : entries) {
    if (!e.read) continue;
    const bool own = ximportmultipledlhaslabels(e.dl->mlab);
    for (std::int32_t j = 1; j <= e.dl->nmat; ++j)
      hdr.mdvn.setvalue(++at, own && j <= e.dl->mlab.n ? e.dl->mlab.getvalue(j)
                              : e.dl->nmat == 1        ? e.name
                                                       : e.name + intstr(j));
  }
  const std::string name = datafolderfn(output);
  log.outfile("Output dataset: ", name);
  log.lf(1);
  ximportmultipledllayout layout;
  ximportmultipledlown own;
  std::string why;
  auto refuse = [&](ximportmultipledlentry& e, std::int32_t j) {
    e.dl->closeall();
    ximportmultipledlnotes(log, *e.dl, e.fn);
    out.discardsave();
    showerror(ximportmultipledlrefusal(e.fn, j, why));
    return false;
  };
  at = 0;
  bool saved = false;
  for (auto& e : entries) {
    if (!e.read) continue;
    for (std::int32_t j = 1; j <= e.dl->nmat; ++j) {
      own.start(*e.dl, mat, j == 1);
      if (!e.dl->loadmat(mat)) {
        e.dl->closeall();
        out.discardsave();
        return false;
      }
      ++at;
      own.read(mat);
      if (!ximportmultipledlfits(mat, first.nrow, first.ncol, why) || !layout.take(mat, why)) return refuse(e, j);
      if (!saved) {
        // Labels embedded in the data are known once the first matrix is read.
        hdr.nr = mat.nr;
        hdr.nc = mat.nc;
        hdr.rdvn.dealloc();
        hdr.cdvn.dealloc();
        if (ximportmultipledlhaslabels(mat.rdvn)) hdr.rdvn.copy(mat.rdvn);
        if (ximportmultipledlhaslabels(mat.cdvn)) hdr.cdvn.copy(mat.cdvn);
        if (!out.savehdr(name, hdr, nodt)) return false;
        saved = true;
      }
      if (!out.savemat(mat, 0)) {
        out.discardsave();
        return false;
      }
      ximportmultipledlshow(log, mat, hdr.mdvn.getvalue(at));
    }
    e.dl->closeall();
    ximportmultipledlnotes(log, *e.dl, e.fn);
  }
  if (std::max(mat.nr, mat.nc) > displaylimit) {
    log.writeline("NOTE: Matrix exceeds maximum display size (see OPTIONS), so display has been suppressed.");
    log.lf(1);
  }
  if (!out.closeall() || !group.commit()) return false;
  log.browse();
  return true;
}

namespace {

bool ximportmultipledleach(const std::vector<std::string>& files) {
  tdldataset dl;
  tsmat mat;
  logfile log("Import Multiple DL Files", logbanner);
  std::string why;
  for (const auto& fn : files) {
    if (!dl.loadhdr(fn)) continue;
    // What the data can hold, before the header's sizes are allocated.
    if (!dl.checkdata()) {
      dl.closeall();
      return false;
    }
    if (!mat.allocsize(dl.nrow, dl.ncol))
      throw efailure("Unable to allocate memory for the " + intstr(dl.nrow) + " x " + intstr(dl.ncol) + " matrix of " +
                     fn + ".");
    tvtdataset out;
    tsmat hdr;
    const std::string bare = multipledlname(fn);
    const std::string name = datafolderfn(bare.empty() ? "Dataset" : bare);
    ximportmultipledllayout layout;
    ximportmultipledlown own;
    std::int32_t nr = dl.nrow, nc = dl.ncol;
    for (std::int32_t k = 1; k <= dl.nmat; ++k) {
      own.start(dl, mat, k == 1);
      if (!dl.loadmat(mat)) {
        out.discardsave();
        dl.closeall();
        return false;
      }
      own.read(mat);
      // A matrix the reader shrank sets the size the later ones must keep.
      if (k == 1) {
        nr = mat.nr;
        nc = mat.nc;
      }
      if (!ximportmultipledlfits(mat, nr, nc, why) || !layout.take(mat, why)) {
        out.discardsave();
        dl.closeall();
        ximportmultipledlnotes(log, dl, fn);
        showerror(ximportmultipledlrefusal(fn, k, why));
        return false;
      }
      if (k == 1) {
        hdr.nr = mat.nr;
        hdr.nc = mat.nc;
        hdr.nm = dl.nmat;
        hdr.title = mat.title;
        if (ximportmultipledlhaslabels(mat.rdvn)) hdr.rdvn.copy(mat.rdvn);
        if (ximportmultipledlhaslabels(mat.cdvn)) hdr.cdvn.copy(mat.cdvn);
        if (ximportmultipledlhaslabels(dl.mlab)) hdr.mdvn.copy(dl.mlab);
        if (!out.savehdr(name, hdr, mat.dt)) {
          dl.closeall();
          return false;
        }
      }
      log.writeline(fn);
      ximportmultipledlshow(log, mat,
                            ximportmultipledlhaslabels(dl.mlab) && k <= dl.mlab.n ? dl.mlab.getvalue(k) : dl.title);
      if (!out.savemat(mat, 0)) {
        out.discardsave();
        dl.closeall();
        return false;
      }
    }
    const bool kept = out.closeall();
    mat.rdvn.dealloc();
    mat.cdvn.dealloc();
    mat.mdvn.dealloc();
    mat.nr = mat.nc = 0;
    dl.closeall();
    ximportmultipledlnotes(log, dl, fn);
    if (!kept) return false;
  }
  log.browse();
  return true;
}

}  // namespace

bool runmultiplefiles(const std::vector<std::string>& files) {
  // The datasets of the files read whole are renamed into place together
  // (a failure keeps those before it), so a kill never leaves some new
  // beside others old.
  tsavegroup group;
  try {
    const bool whole = ximportmultipledleach(files);
    return group.commit() && whole;
  } catch (const sys::stoprequested&) {
    throw;  // a stop saves nothing
  } catch (const std::exception& e) {
    // The frame shows the box naming the command and the log cut short.
    const std::string why = dynamic_cast<const std::bad_alloc*>(&e) ? "Unable to allocate memory." : e.what();
    group.commit();
    throw efailure("Major problem. " + why);
  }
}

}  // namespace vt
