#include "workbench/exchange/ximportmultipledl.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utvt5dataset.h"
#include "platform/system/files.h"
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

// The labels and counts of a file's header into the dataset written; a
// failed copy ends the command with its reason.
void ximportmultipledlheader(const tdldataset& dl, tvt5dataset& out) {
  if (!dl.copyheadertodataset(out)) throw efailure("Unable to copy the labels of " + dl.infn + " into the dataset.");
}

struct ximportmultipledlentry {
  std::unique_ptr<tdldataset> dl = std::make_unique<tdldataset>();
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
  tvt5dataset out;
  tsmat mat;
  logfile log("Import Multiple DL Files into One Dataset", logbanner);
  std::vector<ximportmultipledlentry> entries;
  std::int32_t total = 0;
  for (const auto& fn : files) {
    ximportmultipledlentry& e = entries.emplace_back();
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
  ximportmultipledlheader(*firstread->dl, out);
  firstread->dl->copyheadertomat(mat);
  out.nm = total;
  out.mlab.allocsize(total);
  std::int32_t at = 0;
  for (const auto& e : entries) {
    if (!e.read) continue;
    const bool own = ximportmultipledlhaslabels(e.dl->mlab);
    for (std::int32_t j = 1; j <= e.dl->nmat; ++j)
      out.mlab.setvalue(++at, own && j <= e.dl->mlab.n ? e.dl->mlab.getvalue(j)
                              : e.dl->nmat == 1        ? e.name
                                                       : e.name + intstr(j));
  }
  const std::string name = datafolderfn(output);
  log.outfile("Output dataset: ", name);
  log.lf(1);
  at = 0;
  bool saved = false;
  for (auto& e : entries) {
    if (!e.read) continue;
    for (std::int32_t j = 1; j <= e.dl->nmat; ++j) {
      if (!e.dl->loadmat(mat)) {
        e.dl->closeall();
        out.closeall();
        return false;
      }
      ++at;
      if (!saved) {
        // Labels embedded in the data are known once the first matrix is read.
        if (firstread->dl->rlabpos > dllabelslisted) out.rlab.copy(mat.rdvn);
        if (firstread->dl->clabpos > dllabelslisted) out.clab.copy(mat.cdvn);
        if (!out.savehdr(name)) return false;
        saved = true;
      }
      if (!out.savemat(mat)) {
        out.closeall();
        return false;
      }
      ximportmultipledlshow(log, mat, out.mlab.getvalue(at));
    }
    e.dl->closeall();
  }
  if (std::max(mat.nr, mat.nc) > displaylimit) {
    log.writeline("NOTE: Matrix exceeds maximum display size (see OPTIONS), so display has been suppressed.");
    log.lf(1);
  }
  if (!out.closeall()) return false;
  log.browse();
  return true;
}

namespace {

bool ximportmultipledleach(const std::vector<std::string>& files) {
  tdldataset dl;
  tsmat mat;
  logfile log("Import Multiple DL Files", logbanner);
  for (const auto& fn : files) {
    if (!dl.loadhdr(fn)) continue;
    tvt5dataset out;
    ximportmultipledlheader(dl, out);
    dl.copyheadertomat(mat);
    // What the data can hold, before the header's sizes are allocated.
    if (!dl.checkdata()) {
      dl.closeall();
      return false;
    }
    if (!mat.allocsize(dl.nrow, dl.ncol))
      throw efailure("Unable to allocate memory for the " + intstr(dl.nrow) + " x " + intstr(dl.ncol) + " matrix of " +
                     fn + ".");
    const std::string bare = multipledlname(fn);
    const std::string name = datafolderfn(bare.empty() ? "Dataset" : bare);
    for (std::int32_t k = 1; k <= dl.nmat; ++k) {
      if (!dl.loadmat(mat)) {
        dl.closeall();
        return false;
      }
      if (k == 1 && !out.savehdr(name, mat, mat.dt, dl.mlab, dl.nmat)) return false;
      log.writeline(fn);
      ximportmultipledlshow(log, mat,
                            ximportmultipledlhaslabels(dl.mlab) && k <= dl.mlab.n ? dl.mlab.getvalue(k) : dl.title);
      if (!out.savemat(mat)) {
        out.closeall();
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
    if (!kept) return false;
  }
  log.browse();
  return true;
}

}  // namespace

bool runmultiplefiles(const std::vector<std::string>& files) {
  try {
    return ximportmultipledleach(files);
  } catch (const sys::stoprequested&) {
    throw;
  } catch (const std::exception& e) {
    // The frame shows the box naming the command and the log cut short.
    const std::string why = dynamic_cast<const std::bad_alloc*>(&e) ? "Unable to allocate memory." : e.what();
    throw efailure("Major problem. " + why);
  }
}

}  // namespace vt
