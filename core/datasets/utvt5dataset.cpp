#include "core/datasets/utvt5dataset.h"

#include <ostream>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/datasets/utsmatds.h"

namespace vt {

namespace {

// dst := src's labels (none when src has none).
void t5copylabels(tstrvec& dst, const tstrvec& src) {
  dst.cell = src.cell;
  dst.n = src.n;
}

std::string t5headerof(const std::string& name, char filetype) {
  return stripext(name) + (filetype == 'U' ? ".vtr" : ".##h");
}

}  // namespace

tvt5dataset::tvt5dataset() : infile(io_.infile), outfile(io_.outfile) { mlab.returnblank = false; }

void tvt5dataset::dealloc(const byteset& items) {
  if (items.test(1)) rlab.dealloc();
  if (items.test(2)) clab.dealloc();
  if (items.test(3)) mlab.dealloc();
  if (items.test(4)) xlab.dealloc();
}

bool tvt5dataset::readfail(const std::string& name, const std::string& why) {
  try {
    infile.closeufile();
  } catch (const einouterror&) {
  }
  showreadfailure(name, why);
  return false;
}

bool tvt5dataset::loadhdr(const std::string& name, char ft) {
  statuscode = 1;
  const std::string nmx = trimset(name, " ");
  infn = nmx;
  io_.infn = nmx;
  filetype = ft == '?' ? dstype(nmx) : ft;
  datastart_ = 0;
  try {
    infile.closeufile();
  } catch (const einouterror&) {
  }
  if (infile.open(t5headerof(nmx, filetype), 'R') != 0) return false;
  dsheader h;
  std::string why;
  if (!readdsheader(infile, h, why)) return readfail(nmx, why);
  // The 32-bit form is the newer reader's; a code outside 0..3 leaves the labels unreadable.
  if (h.form == dsheaderform::vtr61) return readfail(nmx, "its header has the 32-bit form this reader does not take");
  if (h.labelcode < 0 || h.labelcode > 3)
    return readfail(nmx, "the header gives label code " + std::to_string(h.labelcode));
  infile.dt = h.dt;
  try {
    datastart_ = measurebody(infile, filetype == 'U', t5headerof(nmx, filetype), h);
  } catch (const einouterror& e) {
    return readfail(nmx, failurereason(e));
  }
  nc = h.nc;
  nr = h.nr;
  nm = h.nm;
  title = std::move(h.title);
  clab.swapwith(h.cdvn);
  rlab.swapwith(h.rdvn);
  mlab.swapwith(h.mdvn);
  xlab.swapwith(h.xlab);
  statuscode = 0;
  return true;
}

bool tvt5dataset::loadhdr(const std::string& name, tmat& mat, char ft) {
  if (loadhdr(name, ft)) copyheadertomat(mat);
  return statuscode == 0;
}

bool tvt5dataset::loadhdr3(const std::string& name, tsmat3& mat3, char ft) { return loadhdr(name, mat3, ft); }

void tvt5dataset::copyheadertomat(tmat& mat) const {
  mat.nr = nr;
  mat.nc = nc;
  mat.nm = nm;
  mat.title = title;
  t5copylabels(mat.rdvn, rlab);
  t5copylabels(mat.cdvn, clab);
  if (dynamic_cast<tsmat3*>(&mat)) t5copylabels(mat.mdvn, mlab);
}

bool tvt5dataset::loadmat(tmat& mat) {
  if (mat.nr == 0) copyheadertomat(mat);
  return readvalues(mat);
}

bool tvt5dataset::loadmat3(tsmat3& mat3) { return readvalues(mat3); }

bool tvt5dataset::readvalues(tmat& mat) {
  io_.infn = infn;
  return io_.loadmat(mat);
}

bool tvt5dataset::load(const std::string& name, tmat& mat, char ft) {
  if (loadhdr(name, mat, ft)) loadmat(mat);
  return statuscode == 0;
}

bool tvt5dataset::load3(const std::string& name, tsmat3& mat3, char ft) {
  if (loadhdr(name, mat3, ft)) loadmat3(mat3);
  return statuscode == 0;
}

bool tvt5dataset::savehdr(const std::string& name) {
  if (outfile.dt == nodt) outfile.dt = singledt;
  outfn = trimset(name, " ");
  // The fields travel to the writer on a stack without storage.
  tsmat3 hdr;
  copyheadertomat(hdr);
  io_.filetype = filetype;
  return io_.savehdr(outfn, hdr, nodt);
}

void tvt5dataset::takefrom(const tmat& mat, datatype outdt) {
  if (outdt != nodt) outfile.dt = outdt;
  else if (outfile.dt == nodt) outfile.dt = mat.dt;
  nr = mat.nr;
  nc = mat.nc;
  nm = mat.nm;
  title = mat.title;
  t5copylabels(rlab, mat.rdvn);
  t5copylabels(clab, mat.cdvn);
}

bool tvt5dataset::savehdr(const std::string& name, tmat& mat, datatype outdt) {
  takefrom(mat, outdt);
  return savehdr(name);
}

bool tvt5dataset::savehdr3(const std::string& name, tsmat3& mat3, datatype outdt) {
  takefrom(mat3, outdt);
  t5copylabels(mlab, mat3.mdvn);
  return savehdr(name);
}

bool tvt5dataset::savehdr(const std::string& name, tmat& mat, datatype outdt, const tstrvec& levellabels,
                          std::int32_t levels) {
  takefrom(mat, outdt);
  t5copylabels(mlab, levellabels);
  nm = levels;
  return savehdr(name);
}

bool tvt5dataset::savemat(tmat& mat) {
  io_.outfn = outfn;
  return io_.savemat(mat, 0);
}

bool tvt5dataset::savemat3(tsmat3& mat3) { return savemat(mat3); }

bool tvt5dataset::save(const std::string& name, tmat& mat, datatype outdt) {
  if (savehdr(name, mat, outdt)) savemat(mat);
  const bool ok = statuscode == 0;
  io_.closeall();
  return ok && statuscode == 0;
}

bool tvt5dataset::save3(const std::string& name, tsmat3& mat3, datatype outdt) {
  if (savehdr3(name, mat3, outdt)) savemat3(mat3);
  const bool ok = statuscode == 0;
  io_.closeall();
  return ok && statuscode == 0;
}

bool tvt5dataset::savevtr(const std::string& name, tmat& mat, datatype outdt) {
  filetype = 'U';
  if (savehdr(name, mat, outdt)) savemat(mat);
  return statuscode == 0;
}

void tvt5dataset::seekinputmatrix(std::int32_t k) {
  // The pair's data file is opened here when no read has opened it yet.
  if (!infile.isopen) {
    if (infile.open(datafilename(infn), 'R') != 0) return;
    if (!infile.ispair()) {
      readfail(infn, "it is being saved, try again");
      return;
    }
  }
  try {
    infile.seekmatrix(k, nr, nc);
    if (datastart_ > 0) infile.seek(infile.position() + datastart_);
  } catch (const einouterror& e) {
    readfail(infn, failurereason(e));
  }
}

bool tvt5dataset::closeall() {
  datastart_ = 0;
  return io_.closeall();
}

void tvt5dataset::writematrixlabel(std::ostream& textfile, std::int32_t k) const {
  if (nm < 2 && !mlab.hasval(0)) return;
  textfile << "Matrix: " << mlab.lget(k) << "\n";
}

bool readdsdims(const std::string& name, std::int32_t& nr, std::int32_t& nc, std::int32_t& nm) {
  tsmatds m;
  const bool ok = m.loadhdr(name);
  nr = m.nr;
  nc = m.nc;
  nm = m.nm;
  return ok;
}

}  // namespace vt
