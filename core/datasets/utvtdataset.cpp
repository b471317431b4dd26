#include "core/datasets/utvtdataset.h"

#include <cctype>
#include <exception>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/clock.h"

namespace vt {

namespace {

std::string headerof(const std::string& name, char filetype) {
  return stripext(name) + (filetype == 'U' ? ".vtr" : ".##h");
}

}  // namespace

tvtdataset::tvtdataset() : vtrlist{"vtr40", "vtr41", "vtr50", "vtr60", "vtr61"}, uncaught_(std::uncaught_exceptions()) {
  // A save still open (levels streaming) when its group commits ends there.
  files_.completeswith([this] { return commit(); });
}

tvtdataset::~tvtdataset() {
  try {
    // Left by an exception, the run did not finish: keep the old dataset
    // whole rather than complete a save written half-way.
    if (std::uncaught_exceptions() > uncaught_) discard();
    closeall();
  } catch (...) {
    // a destructor must not throw; closeall has reported what it could
  }
}

bool tvtdataset::readfail(const std::string& name, const std::string& why) {
  try {
    infile.closeufile();
  } catch (const einouterror&) {
  }
  if (!quietreads) showreadfailure(name, why);
  return false;
}

bool tvtdataset::savefail(const std::string& name, const std::string& why) {
  files_.failsaying(name, why);
  return false;
}

// ---- reading -------------------------------------------------------------------

bool tvtdataset::loadhdr(const std::string& name, tmat& mat, char ft) {
  statuscode = 1;
  const std::string nm = trimblanks(name);
  if (refuseblankdatasetname(nm, false)) return false;
  infn = nm;
  filetype = ft;
  if (filetype == '?') filetype = dstype(nm);
  datastart_ = 0;
  if (infile.open(headerof(nm, filetype), 'R') != 0) return false;
  dsheader h;
  std::string why;
  if (!readdsheader(infile, h, why)) return readfail(nm, why);
  infile.dt = h.dt;
  try {
    datastart_ = measurebody(infile, filetype == 'U', headerof(nm, filetype), h);
  } catch (const einouterror& e) {
    return readfail(nm, failurereason(e));
  }
  mat.nc = h.nc;
  mat.nr = h.nr;
  mat.nm = h.nm;
  mat.title = std::move(h.title);
  mat.cdvn.swapwith(h.cdvn);
  mat.rdvn.swapwith(h.rdvn);
  mat.mdvn.swapwith(h.mdvn);
  if (h.xlab.hasval(0)) xlab.swapwith(h.xlab);
  statuscode = 0;
  return true;
}

bool tvtdataset::loadmat(tmat& mat, const std::string& name) {
  if (!name.empty() && trimblanks(name) != infn) {
    infn = trimblanks(name);
    infile.setpair(0, 0);  // another dataset's values: no header of it was read here
  }
  if (!infile.isopen) {
    if (infile.open(datafilename(infn), 'R') != 0) return false;
    if (!infile.ispair()) return readfail(infn, "it is being saved, try again");
  }
  bool ok;
  try {
    ok = mat.loadmat(infile);
  } catch (const einouterror& e) {
    return readfail(infn, failurereason(e));
  }
  statuscode = ok ? 0 : 1;
  return ok;
}

bool tvtdataset::load(const std::string& name, tmat& mat, char ft) {
  if (loadhdr(name, mat, ft)) loadmat(mat);
  return statuscode == 0;
}

bool tvtdataset::loadcolvec(tvec& vec, std::int32_t j, const std::string& name) {
  tsmat m;
  if (!load(name, m, '?')) return false;
  bool ok = j >= 1 && j <= m.nc && m.extractcolumn(vec, j);
  statuscode = ok ? 0 : 1;
  return ok;
}

bool tvtdataset::loadrowvec(tvec& vec, std::int32_t i, const std::string& name) {
  tsmat m;
  if (!load(name, m, '?')) return false;
  bool ok = i >= 1 && i <= m.nr && m.extractrow(vec, i);
  statuscode = ok ? 0 : 1;
  return ok;
}

void tvtdataset::seekinputmatrix(tmat& mat, std::int64_t k) {
  // In the single file the levels start after the header.
  try {
    infile.seekmatrix(k, mat.nr, mat.nc);
    if (datastart_ > 0) infile.seek(infile.position() + datastart_);
  } catch (const einouterror& e) {
    readfail(infn, failurereason(e));
  }
}

// ---- writing -------------------------------------------------------------------

bool tvtdataset::openout(const std::string& target) {
  finishout();
  const std::int32_t status = statuscode;  // open clears it; a failed close above must show
  if (files_.open(outfile, target) != 0) return false;
  statuscode = status;
  return true;
}

void tvtdataset::finishout() {
  if (!outfile.isopen) return;
  try {
    outfile.closeufile();
  } catch (const einouterror& e) {
    savefail(outfn, failurereason(e));
  }
}

void tvtdataset::abandon() {
  try {
    outfile.closeufile();
  } catch (const einouterror&) {
  }
  files_.discard();
}

void tvtdataset::discard() {
  abandon();
  files_.restart();
}

bool tvtdataset::commit() {
  finishout();
  // Levels whose header never followed belong to a run that ended before
  // it finished: renamed in, they would sit under the old header (or
  // none). They are dropped and the old dataset stays whole.
  if (files_.onlydata()) {
    files_.restart();
    return true;
  }
  // After a failure nothing of the save is kept and statuscode becomes 1.
  return files_.commit(outfn);
}

bool tvtdataset::savehdr(const std::string& name, tmat& mat, datatype outdt) {
  if (files_.failed()) {  // this save already failed; closeall ends it
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  if (outdt != nodt) outfile.dt = outdt;
  if (outfile.dt == nodt) outfile.dt = singledt;
  const std::string nm = trimblanks(name);
  if (refuseblankdatasetname(nm, true)) {
    files_.fail();
    abandon();
    return false;
  }
  outfn = nm;
  // Sizes the 16-bit fields cannot hold are refused, never written cut.
  std::string why = checkdssizes(mat.nr, mat.nc, mat.nm);
  if (!why.empty()) {
    savefail(nm, why);
    abandon();
    return false;
  }
  const bool single = filetype == 'U';
  const bool datafirst = files_.pending() && !single;  // the values of this save came first
  if (!openout(headerof(nm, filetype))) {
    abandon();
    return false;
  }
  dsheaderout h;
  h.dt = outfile.dt;
  h.nr = mat.nr;
  h.nc = mat.nc;
  h.nm = mat.nm;
  h.title = mat.title;
  h.cdvn.v = &mat.cdvn;
  h.rdvn.v = &mat.rdvn;
  h.mdvn.v = &mat.mdvn;
  h.labelcode = labelcode != 0 ? labelcode : labelformat;
  h.when = sys::now();
  try {
    std::string unheld;
    std::vector<unsigned char> bytes = encodedsheader(h, &unheld);
    outfile.saveblock(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    if (!unheld.empty()) warnunheldtext(nm, unheld);
  } catch (const einouterror& e) {
    savefail(nm, failurereason(e));
    abandon();
    return false;
  }
  if (!single) {
    finishout();
    if (datafirst) commit();
  }
  return statuscode == 0;
}

bool tvtdataset::savehdrdsl(const std::string& name, tmat& mat, datatype outdt) {
  tsmat part;
  if (!part.copydefdsl(mat)) {
    statuscode = 1;
    return false;
  }
  // The definition of the part leaves the title out; the saved selection
  // is still the matrix that carries it.
  part.title = mat.title;
  return savehdr(name, part, outdt);
}

bool tvtdataset::savemat(tmat& mat, std::int32_t respectdsl) {
  statuscode = 1;
  if (files_.failed()) return false;  // this save already failed; closeall ends it
  if (!outfile.isopen && refuseblankdatasetname(outfn, true)) {
    files_.fail();
    abandon();
    return false;
  }
  if (!outfile.isopen && !openout(datafilename(outfn))) {
    abandon();
    return false;
  }
  if (outfile.dt == nodt) outfile.dt = mat.dt;
  try {
    if (respectdsl == 0) {
      if (mat.savemat(outfile)) statuscode = 0;
    } else if (respectdsl == 1) {
      if (mat.savematdsl(outfile)) statuscode = 0;
    } else {
      statuscode = 0;
    }
  } catch (const einouterror& e) {
    savefail(outfn, failurereason(e));
  }
  if (statuscode != 0) abandon();
  return statuscode == 0;
}

bool tvtdataset::save(const std::string& name, tmat& mat, datatype outdt) {
  if (files_.failed()) discard();  // a new whole save
  if (savehdr(name, mat, outdt)) savemat(mat, 0);
  const bool ok = statuscode == 0;
  closeall();
  return ok && statuscode == 0;
}

bool tvtdataset::savedsl(const std::string& name, tmat& mat, datatype) {
  if (files_.failed()) discard();
  if (savehdrdsl(name, mat, singledt)) savematdsl(mat);
  const bool ok = statuscode == 0;
  closeall();
  return ok && statuscode == 0;
}

bool tvtdataset::savevtr(const std::string& name, tmat& mat, datatype outdt) {
  filetype = 'U';
  if (files_.failed()) discard();
  if (savehdr(name, mat, outdt)) savemat(mat, 0);
  return statuscode == 0;
}

bool tvtdataset::closeall() {
  try {
    infile.closeufile();
  } catch (const einouterror&) {
  }
  datastart_ = 0;
  return commit();  // a failed rename sets the status code
}

// ---- free routines -------------------------------------------------------------

bool loadcolvector(tvec& vec, std::int32_t j, const std::string& name) {
  tvtdataset ds;
  return ds.loadcolvec(vec, j, name);
}

bool loadvector(tvec& vec, const std::string& name, const std::string& kind, std::int32_t k) {
  const char c = kind.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(kind[0])));
  tvtdataset ds;
  if (c == 'c') return ds.loadcolvec(vec, k, name);
  if (c == 'r') return ds.loadrowvec(vec, k, name);
  return false;
}

namespace {
bool readlabelsof(const std::string& name, tstrvec& vec, bool columns) {
  tvtdataset ds;
  tsmat m;
  if (!ds.loadhdr(name, m, '?')) return false;
  tstrvec& v = columns ? m.cdvn : m.rdvn;
  vec.cell = v.cell;
  vec.n = v.n;
  return true;
}

bool labelstostrings(const std::string& name, std::vector<std::string>& list, bool columns) {
  tvtdataset ds;
  tsmat m;
  if (!ds.loadhdr(name, m, '?')) return false;
  (columns ? m.cdvn : m.rdvn).addtostrings(list);
  return true;
}
}  // namespace

bool readcollabels(const std::string& name, tstrvec& vec) { return readlabelsof(name, vec, true); }
bool readrowlabels(const std::string& name, tstrvec& vec) { return readlabelsof(name, vec, false); }
bool collabelstostrings(const std::string& name, std::vector<std::string>& list) {
  return labelstostrings(name, list, true);
}
bool rowlabelstostrings(const std::string& name, std::vector<std::string>& list) {
  return labelstostrings(name, list, false);
}

bool readdsinfo(const std::string& name, std::int32_t& nr, std::int32_t& nc, datatype& dt, std::int32_t& nm) {
  tsmatds m;
  if (!m.loadhdr(name)) return false;
  nr = m.nr;
  nc = m.nc;
  nm = m.nm;
  dt = m.dt;
  return true;
}

bool readdssize(const std::string& name, std::int32_t& nr, std::int32_t& nc, std::int32_t& nm) {
  datatype dt = nodt;
  return readdsinfo(name, nr, nc, dt, nm);
}

}  // namespace vt
