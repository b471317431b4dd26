#include "formats/dl/udldataset.h"

#include "core/firstgen/ugenconvert.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utsmat3.h"
#include "core/datasets/udserrors.h"
#include "core/datasets/utvt5dataset.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlmatrix.h"
#include "formats/dl/udlwriter.h"

namespace vt {

namespace {

bool udldatasethaslabels(const tstrvec& v) { return v.hasval(0) && v.n > 0; }

// False when the labels could not be copied.
bool udldatasetcopy(tstrvec& to, const tstrvec& from) {
  if (udldatasethaslabels(from)) return to.copy(from);
  to.dealloc();
  return true;
}

byte udldatasetposition(bool embedded, bool listed) {
  if (embedded) return listed ? dllabelsboth : dllabelsembedded;
  return listed ? dllabelslisted : dlnolabels;
}

std::string udldatasettwo(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The short date of the comment line, as the logs write dates.
std::string udldatasettoday() {
  const sys::datetime t = sys::now();
  return udldatasettwo(t.day) + "/" + udldatasettwo(t.month) + "/" + std::to_string(t.year);
}

// The formats whose SYM option the header says.
bool udldatasetsymformat(std::int32_t f) {
  return (f >= 4 && f <= 8) || f == 19 || f == 20 || (f >= 23 && f <= 25) || f == 27 || f == 29 || f == 30;
}

}  // namespace

bool tdldataset::fail(const std::string& why, bool show) {
  problem = why;
  if (show && !why.empty()) showerror(why);
  return false;
}

bool tdldataset::loadhdr(const std::string& fn) {
  problem.clear();
  loaded_ = 0;
  absentsaid_ = false;
  rlab.dealloc();
  clab.dealloc();
  mlab.dealloc();
  src_.close();
  infile.close();
  checked_ = false;
  if (!infile.open(fn, 'R', true)) return fail("", false);
  smatrix hdr;
  rec_ = dlrecord();
  if (readdlheader(infile.f, hdr, rec_) != 0) {
    infile.close();
    return fail("", false);
  }
  infn = fn;
  diagonalpresent = rec_.diagonal;
  format = rec_.format;
  rec2zero = rec_.rec2zero;
  symmetrize = rec_.symmet;
  sortalphabetically = rec_.alpha;
  rlabpos = udldatasetposition(rec_.erl, hdr.rdvn.hasval());
  clabpos = udldatasetposition(rec_.ecl, hdr.cdvn.hasval());
  mlabpos = udldatasetposition(rec_.ell, hdr.df.ldvn.hasval());
  nrow = hdr.nr;
  ncol = hdr.nc;
  nmat = hdr.df.nl;
  title = hdr.title;
  if (!lvectortotstrvec(rlab, hdr.rdvn) || !lvectortotstrvec(clab, hdr.cdvn) || !lvectortotstrvec(mlab, hdr.df.ldvn))
    return fail("ERROR: Unable to allocate memory.", true);
  if (opendldata(fn, rec_, infile.f, src_, datafile_) != 0) {
    infile.close();
    return fail(src_.problem, true);
  }
  return true;
}

bool tdldataset::loadhdr(const std::string& fn, tmat& mat, char) {
  if (!loadhdr(fn)) return false;
  mat.nr = nrow;
  mat.nc = ncol;
  mat.title = title;
  udldatasetcopy(mat.rdvn, rlab);
  udldatasetcopy(mat.cdvn, clab);
  return true;
}

bool tdldataset::load(const std::string& fn, tmat& mat, char ft) {
  if (!loadhdr(fn, mat, ft)) return false;
  return loadmat(mat);
}

void tdldataset::copyheadertomat(tmat& mat) const {
  // A single matrix holds one level whatever the file holds.
  mat.nr = nrow;
  mat.nc = ncol;
  mat.title = title;
  udldatasetcopy(mat.rdvn, rlab);
  udldatasetcopy(mat.cdvn, clab);
  udldatasetcopy(mat.mdvn, mlab);
}

void tdldataset::copyheadertomat(tsmat3& mat) const {
  copyheadertomat(static_cast<tmat&>(mat));
  mat.nm = nmat;
}

bool tdldataset::copyheadertodataset(tvt5dataset& ds) const {
  // A copy that failed is not undone by the ones after it.
  bool copied = udldatasetcopy(ds.clab, clab);
  copied = udldatasetcopy(ds.rlab, rlab) && copied;
  copied = udldatasetcopy(ds.mlab, mlab) && copied;
  ds.nr = nrow;
  ds.nc = ncol;
  ds.nm = nmat;
  return copied;
}

bool tdldataset::checkdata() {
  if (checked_) return true;
  // Edge arrays and the like are read as a whole file by the import command.
  if (format == dledgelist1b || format == dledgearray1 || format == dledgearray2 || format == dlnorvel ||
      format == dledgelist3)
    return fail(format == dledgelist1b ? dlnoreaderproblem(format)
                                       : "ERROR: Data in the DL format " + dlformatname(format) +
                                             " cannot be read one matrix at a time; import the file with Data > "
                                             "Import text file > DL.",
                true);
  // Before anything is sized by the header: the format has a reader here,
  // the data can hold the declared matrices, the cells can be had.
  std::string why;
  if (dlcheckdata(rec_, nrow, ncol, nmat, datafile_, why) != 0) return fail(why, true);
  // One matrix is held at a time.
  if (dlchecklistcells(rec_, nrow, ncol, 1, infn, why) != 0) return fail(why, true);
  checked_ = true;
  return true;
}

bool tdldataset::loadmat(tmat& mat) {
  problem.clear();
  if (!src_.isopen() && !loadhdr(infn)) return false;
  if (!checkdata()) return false;
  if (mat.nr == 0) copyheadertomat(mat);
  if (!mat.allocsize(nrow, ncol)) return fail("ERROR: Unable to allocate memory for the matrix.", true);
  mat.fill(true, 0);
  // A list whose data end before this matrix leaves it without a tie.
  if (loaded_ >= 1 && dlislistformat(format) && !absentsaid_ && src_.atend()) {
    absentsaid_ = true;
    msgs.push_back(dlmatricesabsent(datafile_, loaded_ + 1, nmat));
  }
  smallint st = 0;
  if (format == dlnodelist1) {
    if (rlabpos > dllabelslisted || clabpos > dllabelslisted)
      st = readdlnodelist1labels(src_, mat, rlabpos > dllabelslisted, true, symmetrize, msgs, clabpos > dllabelslisted);
    else st = readdlnodelist1numbers(src_, mat, msgs, symmetrize, true) ? 0 : 1;
  } else {
    st = readdltmat(src_, mat, mlab, symmetrize, format, mlabpos > dllabelslisted, clabpos > dllabelslisted,
                    rlabpos > dllabelslisted, diagonalpresent, 0);
  }
  for (auto& w : src_.warnings) msgs.push_back(w);
  src_.warnings.clear();
  if (st != 0) return fail(src_.problem, true);
  // Values past the last declared matrix would be lost without a word.
  if (++loaded_ == nmat && dlexactformat(format))
    if (const std::string past = dlwordspast(src_, datafile_, nrow, ncol, nmat); !past.empty()) msgs.push_back(past);
  return true;
}

bool tdldataset::openoutput(const std::string& fn) {
  if (outfile.isopen) return true;
  // Written beside fn and put in its place when closed whole: a save that
  // fails or is killed keeps the old file.
  outfile.f.assign(fn);
  if (const int why = outfile.f.rewritereplacing(); why != 0) {
    // The open's number is errno's, or 100 when the system gave none.
    showsaveerror("ERROR: Unable to open file " + fn + " for OUTPUT." +
                  (why != 100 ? " " + sys::errortext(why) + "." : std::string()));
    return false;
  }
  outfile.isopen = true;
  outfn = fn;
  return true;
}

bool tdldataset::closeoutput() {
  if (!outfile.isopen) return true;
  try {
    outfile.f.commit();
  } catch (const einouterror& e) {
    outfile.close();
    return fail(e.what(), true);
  }
  outfile.close();
  return true;
}

bool tdldataset::savehdr(const std::string& fn) {
  if (!openoutput(fn)) return fail("", false);
  try {
    textfile& f = outfile.f;
    f.writeline("DL");
    std::string sizes = nrow == ncol ? "n = " + intstr(nrow) : "nr = " + intstr(nrow) + ", nc = " + intstr(ncol);
    if (nmat >= 2) sizes += " nm = " + intstr(nmat);
    f.writeline(sizes);
    if (!title.empty()) f.writeline("Title = " + dlheaderlabel(title));
    f.writeline("Comment = \"File created " + udldatasettoday() + "\"");
    std::string line = "Format = " + dlformatname(format);
    if ((format == dlfullmatrix || format == dllowerhalf || format == dlupperhalf) && !diagonalpresent) {
      f.writeline(line + " Diagonal absent");
      line.clear();
    }
    line += std::string(" Sym = ") + (symmetrize && udldatasetsymformat(format) ? "yes" : "no");
    line += sortalphabetically ? " Alpha = yes" : " Alpha = no";
    line += rec2zero ? " Recodena = yes" : " RecodeNA = no";
    f.writeline(line);
    // Rows and columns are said to be embedded only in the formats whose
    // data carry them; the others list them.
    auto block = [&](const char* word, const tstrvec& labels, byte pos, std::int32_t count, bool embeds) {
      if (!udldatasethaslabels(labels)) return;
      const bool embedded = (pos == dllabelsembedded || pos == dllabelsboth) && embeds;
      if (pos == dllabelslisted || pos == dllabelsboth || (pos == dllabelsembedded && !embeds)) {
        f.writeline(std::string(word) + " labels:");
        for (std::int32_t i = 1; i <= count; ++i) f.writeline(dlheaderlabel(labels.lget(i)));
      }
      if (embedded) f.writeline(std::string(word) + " labels embedded");
    };
    block("Row", rlab, rlabpos, nrow, dlwriterembedslabels(format));
    block("Col", clab, clabpos, ncol, dlwriterembedslabels(format));
    block("Mat", mlab, mlabpos, nmat, true);
    f.writeline("DATA:");
  } catch (const einouterror& e) {
    outfile.close();  // dropped: the old file stays, and nothing more is said
    return fail(e.what(), true);
  }
  return true;
}

bool tdldataset::savehdr(const std::string& fn, const tmat& mat, bool twodim) {
  nrow = mat.nr;
  ncol = mat.nc;
  udldatasetcopy(rlab, mat.rdvn);
  udldatasetcopy(clab, mat.cdvn);
  if (rlabpos == dlnolabels && udldatasethaslabels(rlab)) rlabpos = dllabelslisted;
  if (clabpos == dlnolabels && udldatasethaslabels(clab)) clabpos = dllabelslisted;
  if (twodim) {
    nmat = 1;
    mlabpos = dlnolabels;
  }
  return savehdr(fn);
}

bool tdldataset::savehdr(const std::string& fn, const tmat& mat, std::int32_t nl, const tstrvec& ldvn) {
  nmat = nl;
  udldatasetcopy(mlab, ldvn);
  if (mlabpos == dlnolabels && udldatasethaslabels(mlab)) mlabpos = dllabelslisted;
  return savehdr(fn, mat, false);
}

bool tdldataset::savemat(const tmat& mat, std::int32_t) {
  // The data follow the header in the file savehdr opened; one whose write
  // failed is gone, and data alone would make no DL file.
  if (!outfile.isopen) return fail("", false);
  try {
    writedldata(outfile.f, mat, symmetrize, format, fdecimals, fwidth, pwidth, " ", mlabpos > dllabelslisted,
                clabpos > dllabelslisted, rlabpos > dllabelslisted, diagonalpresent);
  } catch (const einouterror& e) {
    outfile.close();  // dropped: the old file stays, and nothing more is said
    return fail(e.what(), true);
  }
  return true;
}

bool tdldataset::save(const std::string& fn, const tmat& mat, std::int32_t matnum) {
  if (!savehdr(fn, mat, true)) return false;
  return savemat(mat, matnum) && closeoutput();
}

void tdldataset::closeall() {
  src_.close();
  infile.close();
  closeoutput();
}

}  // namespace vt
