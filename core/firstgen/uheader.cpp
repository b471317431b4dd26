/*
 * Moves first-generation headers between memory and dataset files, and keeps the level information
 * of a data file. Loading goes through readheader, which reads the header and measures the body
 * against it; header::load changes its own fields only after both succeed. Saving checks the
 * sizes, gathers the labels, encodes everything to bytes and writes them through a tsavefiles,
 * whose commit puts the file in place. A caller that passes its own tsavefiles does that commit
 * itself. A selected part is first copied into a temporary header, which is then saved whole.
 */
#include "core/firstgen/uheader.h"

#include <algorithm>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utdsformat.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/clock.h"

namespace vt {

namespace {

// The last index of dim, labels and dsls, which are used from 1. readheader refuses a file with
// more dimensions, so load can loop to the file's count without a check of its own.
constexpr std::int32_t maxdims = 255;

smallint readfail(const std::string& name, const std::string& why) {
  showreadfailure(name, why);
  return 1;
}

// Opens and reads the header of name; false after a failure has been shown
// (status: the open's, or 1). pair: the device and inode of the data file
// checked against it, when given.
bool readheader(const std::string& name, dsheader& h, smallint& status, std::uint64_t* pair = nullptr) {
  const std::string nm = trimblanks(name);
  const std::string fn = headerfilename(nm);
  statuscode = 0;
  // The empty name has no header (ufile would open the scratch data file).
  if (fn.empty() || refuseblankdatasetname(nm, false)) {
    // With fn empty the test above stopped before its refusal call, so the refusal is made here;
    // otherwise it has been made already.
    if (fn.empty()) refuseblankdatasetname("", false);
    status = 1;
    return false;
  }
  ufile f;
  if (f.open(fn, 'R') != 0) {
    status = static_cast<smallint>(statuscode);
    return false;
  }
  std::string why;
  bool ok = readdsheader(f, h, why);
  auto dimsok = [&] {
    if (h.ndim <= maxdims) return true;
    why = "the header gives " + std::to_string(h.ndim) + " dimensions, more than " + std::to_string(maxdims);
    return false;
  };
  ok = ok && dimsok();
  if (ok) try {
      // The body is measured before anything is sized from the header.
      measurebody(f, false, fn, h);
      ok = dimsok();  // a header read again for a pair saved meanwhile
      if (pair) {
        pair[0] = f.pairdevice();
        pair[1] = f.pairinode();
      }
    } catch (const einouterror& e) {
      ok = false;
      why = failurereason(e);
    }
  try {
    // The header is in h by now and the file was only read, so an error on closing does not change
    // the result.
    f.closeufile();
  } catch (const einouterror&) {
  }
  if (!ok) {
    status = readfail(stripext(nm), why);
    return false;
  }
  status = 0;
  return true;
}

}  // namespace

// ---- header --------------------------------------------------------------------

header::header() {
  for (std::int32_t d = 1; d <= maxdims; ++d) dim[d] = 0;
}

void header::swapdim(std::int32_t i, std::int32_t j) {
  if (i == j) return;
  std::swap(dim[i], dim[j]);
  labels[i].swapwith(labels[j]);
}

namespace {
// What copy and copydsl take over before the labels.
void copyshape(header& h, const header& x) {
  for (std::int32_t d = 1; d <= maxdims; ++d) h.dim[d] = x.dim[d];
  h.ndim = x.ndim;
  h.title = x.title;
  h.indt = x.indt;
  h.outdt = x.outdt;
}
}  // namespace

// The shape is taken before the labels, so a label copy that fails leaves the new sizes beside
// some old labels. Dimensions past ndim get x's sizes but keep their own labels.
smallint header::copy(const header& x) {
  statuscode = 0;
  if (&x == this) return 0;
  copyshape(*this, x);
  for (std::int32_t d = 1; d <= std::min(ndim, maxdims); ++d) {
    if (x.labels[d].hasval()) {
      if (labels[d].copy(x.labels[d]) != 0) break;
    } else {
      // Labels left from before would be written with the new sizes.
      labels[d].dealloc();
      labels[d].n = x.labels[d].n;
    }
  }
  return static_cast<smallint>(statuscode);
}

// The lists themselves are not copied, as the result already is the selected part. With 10 rows
// and the row list 3, 7, dim[2] becomes 2 and the labels are those of rows 3 and 7.
smallint header::copydsl(const header& x) {
  statuscode = 0;
  if (&x == this) return 0;
  copyshape(*this, x);
  for (std::int32_t d = 1; d <= std::min(ndim, maxdims); ++d) {
    const dslvector& s = x.dsls[d];
    const lvector& l = x.labels[d];
    smallint st = 0;
    if (s.hasval()) {
      dim[d] = s.n;
      if (l.hasval()) {
        st = labels[d].copydsl(l, s);
      } else {
        labels[d].dealloc();
        labels[d].n = s.n;
      }
    } else if (l.hasval()) {
      st = labels[d].copy(l);
    } else {
      labels[d].dealloc();
      labels[d].n = l.n;
    }
    if (st != 0) break;
  }
  return static_cast<smallint>(statuscode);
}

smallint header::load(const std::string& name) {
  dsheader h;
  smallint status = 0;
  std::uint64_t pair[2] = {0, 0};
  if (!readheader(name, h, status, pair)) return status;
  // Read whole: only now does the header change.
  pairdevice = pair[0];
  pairinode = pair[1];
  // Sizes past ndim become 1, not 0, so dim[3] of a two-dimensional dataset reads as one level;
  // peekheader returns it that way.
  for (std::int32_t d = 1; d <= maxdims; ++d) dim[d] = 1;
  ndim = h.ndim;
  for (std::int32_t d = 1; d <= ndim; ++d) dim[d] = h.sizes[static_cast<std::size_t>(d - 1)];
  title = h.title;
  indt = h.dt;
  // In the order of dim: entry d - 1 holds the labels of dimension d, columns before rows before
  // levels.
  const tstrvec* read[3] = {&h.cdvn, &h.rdvn, &h.mdvn};
  for (std::int32_t d = 1; d <= maxdims; ++d) {
    lvector& l = labels[d];
    const tstrvec* v = d <= 3 && d <= ndim ? read[d - 1] : nullptr;
    if (v && v->hasval(0) && dim[d] > 0) {
      if (l.allocsize(dim[d]) != 0) return static_cast<smallint>(statuscode);
      // The label storage read from the file may be shorter than the size; cells past it must not
      // be touched.
      const std::int32_t count = std::min(dim[d], v->getallocn());
      // put keeps a label to the 256 characters of the label element
      for (std::int32_t i = 1; i <= count; ++i) l.put(i, v->cell[static_cast<std::size_t>(i)]);
    } else {
      l.dealloc();
      l.n = d <= ndim ? dim[d] : 0;
    }
  }
  statuscode = 0;
  return 0;
}

// Each failure discards files as a whole, with whatever the caller wrote through it before. On
// success the header still waits for the commit.
smallint header::save(const std::string& name, tsavefiles& files) {
  statuscode = 0;
  const std::string nm = trimblanks(name);
  const std::string dsname = stripext(nm);
  auto fail = [&](const std::string& why) -> smallint {
    files.discard();
    showsavefailure(dsname, why);
    return 1;
  };
  if (refuseblankdatasetname(nm, true)) {
    files.discard();
    return 1;
  }
  if (ndim < 2 || ndim > 3)
    return fail("a header of " + std::to_string(ndim) + " dimensions cannot be written (2 or 3 can)");
  const std::int32_t nc = dim[1], nr = dim[2], nlev = ndim == 3 ? dim[3] : 1;
  // Sizes the 16-bit fields cannot hold are refused, never written cut.
  const std::string why = checkdssizes(nr, nc, nlev);
  if (!why.empty()) return fail(why);

  // h only points at these vectors through its slots, so they must live until encodedsheader has
  // run.
  tstrvec out[3];
  dsheaderout h;
  dslabels* slots[3] = {&h.cdvn, &h.rdvn, &h.mdvn};
  for (std::int32_t d = 1; d <= ndim; ++d) {
    const lvector& l = labels[d];
    if (!l.hasval() || dim[d] < 1) continue;
    tstrvec& t = out[d - 1];
    if (!t.allocsize(dim[d], true)) return fail("not enough memory for its labels");
    for (std::int32_t i = 1; i <= dim[d]; ++i) t.cell[static_cast<std::size_t>(i)] = l.sget(i);
    slots[d - 1]->v = &t;
  }
  h.dt = outdt;
  h.nr = nr;
  h.nc = nc;
  h.nm = nlev;
  h.title = title;
  h.labelcode = labelformat;
  h.when = sys::now();
  std::string unheld;
  const std::vector<unsigned char> bytes = encodedsheader(h, &unheld);
  // Text the header could not hold only brings a warning; the save goes on.
  if (!unheld.empty()) warnunheldtext(nm, unheld);

  const std::string fn = headerfilename(nm);
  if (fn.empty()) {
    statuscode = 1;
    files.discard();
    showsaveerror("ERROR: Unable to open file " + fn + " for OUTPUT.");
    return 1;
  }
  ufile f;
  if (files.open(f, fn) != 0) {
    files.discard();
    return static_cast<smallint>(statuscode);
  }
  try {
    f.saveblock(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Closing is inside the try because the header counts as written only when the close succeeds
    // too.
    f.closeufile();
  } catch (const einouterror& e) {
    // A failed write can leave f open. A second error from this close is dropped, so the reason
    // shown is the first one.
    try {
      f.closeufile();
    } catch (const einouterror&) {
    }
    return fail(failurereason(e));
  }
  return 0;
}

// files lives only for this call, so the commit has to happen here.
smallint header::save(const std::string& name) {
  tsavefiles files;
  smallint s = save(name, files);
  if (s != 0) return s;
  return files.commit() ? 0 : static_cast<smallint>(statuscode);
}

smallint header::savedsl(const std::string& name, tsavefiles& files) {
  header part;
  smallint s = part.copydsl(*this);
  if (s != 0) {
    // The other save, which discards on its own failures, is not reached from here.
    files.discard();
    return s;
  }
  return part.save(name, files);
}

smallint header::savedsl(const std::string& name) {
  header part;
  smallint s = part.copydsl(*this);
  if (s != 0) return s;
  return part.save(name);
}

// Sizes, ndim and title stay as they are.
void header::dealloc() {
  for (std::int32_t d = maxdims; d >= 1; --d) {
    labels[d].dealloc();
    dsls[d].dealloc();
  }
}

// ---- datafile ------------------------------------------------------------------

datafile::datafile() {
  for (std::int32_t d = 1; d <= maxdims; ++d) dim[d] = 0;
}

// Of the two files only the datatypes are taken, not an open stream. nl and the datatypes have
// already changed when a label or selection copy fails.
smallint datafile::copy(const datafile& x) {
  statuscode = 0;
  if (&x == this) return 0;
  nl = x.nl;
  indf.dt = x.indf.dt;
  outdf.dt = x.outdf.dt;
  if (ldvn.copy(x.ldvn) == 0 && ldsl.copy(x.ldsl) == 0)
    for (std::int32_t d = 1; d <= maxdims; ++d) dim[d] = x.dim[d];
  return static_cast<smallint>(statuscode);
}

// Vectors with values keep their own count: after labels for 3 levels, setnl(5) leaves ldvn.n as
// it was.
void datafile::setnl(std::int32_t k) {
  nl = k;
  if (!ldvn.hasval()) ldvn.n = k;
  if (!ldsl.hasval()) ldsl.n = k;
  dim[3] = k;
}

// ---- free routines -------------------------------------------------------------

smallint peekdatatype(const std::string& name, datatype& dt) {
  dsheader h;
  smallint status = 0;
  // The status of a failed open is not passed on, and dt keeps its value.
  if (!readheader(name, h, status)) return 1;
  dt = h.dt;
  return 0;
}

smallint peekheader(const std::string& name, std::int32_t& nr, std::int32_t& nc, std::int32_t& nm) {
  header h;
  smallint s = h.load(name);
  // After a failed load the three outputs keep their values.
  if (s == 0) {
    nr = h.dim[2];
    nc = h.dim[1];
    nm = h.dim[3];
  }
  return s;
}

}  // namespace vt
