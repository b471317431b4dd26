/*
 * Reads a DL file from its name into single matrices or one stack. Both readdlfile overloads share
 * one path: opendlfile reads the header, points src at the data and runs the size checks; prepare
 * fills the cells and sets the labels; readdltmat then reads matrix after matrix from the same
 * src, and finishdlfile collects the warnings and closes the files. The checks weigh the declared
 * sizes against the byte size of the data file and the machine's memory, so they have to run
 * before any cells are allocated. Failures travel as a nonzero status with their text in a string.
 */
#include "formats/dl/udlfile.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/firstgen/ugenconvert.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/files.h"
#include "textio/utextfile.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlmatrix.h"

namespace vt {

namespace {

// sysconf gives -1 for a value it cannot supply; that becomes 0 here, which dlcheckallocation
// takes as unknown and skips its memory test.
std::int64_t physicalmemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<std::int64_t>(pages) * static_cast<std::int64_t>(size);
}

// Gives -1 instead of throwing when the size cannot be had; the callers then skip the checks that
// depend on it rather than refuse the file.
std::int64_t filesize(const std::string& name) {
  std::error_code ec;
  auto n = std::filesystem::file_size(std::filesystem::path(name), ec);
  return ec ? -1 : static_cast<std::int64_t>(n);
}

// An empty source leaves the target's labels as they were, so labels already in place are not
// wiped by a header or a matrix that has none.
void copylabels(tstrvec& to, const tstrvec& from) {
  if (from.hasval(0) && from.n > 0) to.copy(from);
}

}  // namespace

// Leaves f open in both cases: without DATAFILE src goes on reading from it, and with DATAFILE src
// has a file of its own, so the caller still has to close f. used stays empty on failure.
smallint opendldata(const std::string& dlfile, const dlrecord& r, textfile& f, dlsource& src, std::string& used) {
  used.clear();
  if (r.dfn.empty()) {
    src.attach(f, r.dataline);
    used = dlfile;
    return 0;
  }
  // A relative DATAFILE is looked for in the folder of the DL file, not in the working directory.
  const std::string path = dldatafilepath(dlfile, r.dfn);
  const std::string existing = sys::resolveexisting(path);
  if (existing.empty() || !sys::fileexists(existing)) {
    src.close();
    // Worded with path, because existing may be empty at this point.
    src.problem = "ERROR: The data file " + path + " named by DATAFILE does not exist.";
    return 1;
  }
  if (src.open(existing, false) != 0) {
    src.problem = "ERROR: Unable to open file " + existing + " for INPUT.";
    return 1;
  }
  used = existing;
  return 0;
}

smallint dlcheckallocation(std::int32_t nr, std::int32_t nc, std::int32_t nl, std::string& problem) {
  problem.clear();
  auto bad = [&](const char* what, std::int32_t v) {
    problem = std::string("ERROR: The number of ") + what + " must be a whole number from 1 to " +
              intstr(dlmaxdimension) + ", not " + intstr(v) + ".";
    return static_cast<smallint>(1);
  };
  // The range test comes before the product: with each size at most 32767 the bytes stay below
  // 2^48, far beyond 32 bits but well within the 64 used below.
  if (nr < 1 || nr > dlmaxdimension) return bad("rows", nr);
  if (nc < 1 || nc > dlmaxdimension) return bad("columns", nc);
  if (nl < 1 || nl > dlmaxdimension) return bad("matrices", nl);
  const std::int64_t bytes = static_cast<std::int64_t>(nr) * nc * nl * static_cast<std::int64_t>(sizeof(float));
  const std::int64_t mem = physicalmemory();
  // The limit is three quarters of physical memory: on a machine with 8 GB, cells of more than 6
  // GB are refused. Dividing before multiplying keeps the intermediate value small.
  if (mem > 0 && bytes > mem / 4 * 3) {
    problem = "ERROR: " + intstr(nr) + " x " + intstr(nc) + " x " + intstr(nl) + " cells need " +
              intstr(bytes / (1024 * 1024)) + " MB, more than this machine can give.";
    return 1;
  }
  return 0;
}

// 2 GiB, built from a 64-bit 2 because the shift would overflow a 32-bit int. One matrix of 23170
// x 23170 cells (2147395600 bytes) still falls under it, 23171 x 23171 does not.
std::int64_t dltrustedcellbytes = std::int64_t{2} << 30;

// Refuses only when the cells exceed the threshold and the data file is also too small to name the
// nodes. A file whose size is unknown passes.
smallint dlcheckunnamed(std::int32_t nr, std::int32_t nc, std::int32_t nm, std::int32_t usedr, std::int32_t usedc,
                        std::int32_t usedm, const std::string& datafile, std::string& problem) {
  problem.clear();
  const std::int64_t cells = std::int64_t{nr} * nc * nm * static_cast<std::int64_t>(sizeof(float));
  if (cells <= dltrustedcellbytes) return 0;
  // The larger of nr and nc counts once, since row and column may share their names. For 30000 x
  // 30000 in one matrix the cells take 3.6 billion bytes, and a data file under 2 * (30000 + 1) =
  // 60002 bytes is refused.
  const std::int64_t room = 2 * (std::int64_t{std::max(nr, nc)} + nm);
  const std::int64_t bytes = filesize(datafile);
  if (bytes < 0 || bytes >= room) return 0;
  std::string what = intstr(nr) + " x " + intstr(nc) + " nodes";
  if (nm > 1) what += " in " + intstr(nm) + " matrices";
  problem = "ERROR: The header declares " + what + " (" + intstr(cells >> 20) + " MB of cells), but ";
  // The highest used numbers are quoted only when they are known and at least one falls short of
  // its declared size; otherwise the message falls back on the byte count.
  if (usedr < 0 || (usedr >= nr && usedc >= nc && usedm >= nm)) {
    problem += "the " + intstr(bytes) + " bytes of " + datafile + " cannot name them";
  } else {
    problem += "the data of " + datafile + " name none beyond " + intstr(usedr) + " x " + intstr(usedc);
    if (nm > 1) problem += " in " + intstr(usedm) + (usedm == 1 ? " matrix" : " matrices");
  }
  problem += "; correct N, NR, NC or NM in the header.";
  return 1;
}

smallint dlcheckdata(const dlrecord& r, std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& datafile,
                     std::string& problem) {
  problem.clear();
  auto refuse = [&](smallint code, const std::string& why) {
    problem = why;
    return code;
  };
  // A format without a reader would leave the cells untouched: refused
  // before any are had.
  if (!dlhasreader(r.format)) return refuse(1, dlnoreaderproblem(r.format));
  if ((r.format == dllowerhalf || r.format == dlupperhalf) && nr != nc)
    return refuse(1, "ERROR: A " + dlformatname(r.format) + " matrix must be square; matrix 1 has " + intstr(nr) +
                         " rows and " + intstr(nc) + " columns.");
  // Each value takes at least one character and one separator, so a file
  // too small for the declared matrices is known to be short before any
  // cell is allocated.
  const std::int64_t permatrix = dlvaluecount(r.format, nr, nc, r.diagonal);
  const std::int64_t bytes = filesize(datafile);
  if (permatrix > 0 && bytes >= 0) {
    const std::int64_t values = permatrix * nm;
    // The last value needs no separator, hence the - 1: two matrices of 9 values each need 18
    // characters and 17 separators, so 35 bytes pass and 34 do not.
    if (bytes < 2 * values - 1)
      return refuse(dlshortdata, "ERROR: The data of " + datafile + " are too short: " + intstr(bytes) +
                                     " bytes cannot hold the " + intstr(values) + " values that " + intstr(nm) +
                                     (nm == 1 ? " matrix" : " matrices") + " of " + intstr(nr) + " x " + intstr(nc) +
                                     " need.");
  }
  // A format whose count the header does not fix (a block matrix, a
  // partition) can name every cell in a few bytes; a header far beyond
  // what its data could name is refused before the cells are had. (A list
  // is held by what it names; its readers check it.)
  if (permatrix < 0 && !dlislistformat(r.format) && dlcheckunnamed(nr, nc, nm, -1, -1, -1, datafile, problem) != 0)
    return refuse(1, problem);
  if (dlcheckallocation(nr, nc, nm, problem) != 0) return refuse(1, problem);
  return 0;
}

bool dlexactformat(std::int32_t format) {
  return format == dlfullmatrix || format == dllowerhalf || format == dlupperhalf;
}

// Reads src to its end to count the words, so it can be called only once the last declared matrix
// has been read. The line reported is that of the first extra word.
std::string dlwordspast(dlsource& src, const std::string& datafile, std::int32_t nr, std::int32_t nc, std::int32_t nl) {
  std::int64_t more = 0, from = 0;
  for (std::string w; src.readword(w);)
    if (more++ == 0) from = src.lastline();
  if (more == 0) return {};
  return "WARNING: The data of " + datafile + " hold " + intstr(more) + (more == 1 ? " word" : " words") +
         " past the " + (nl > 1 ? intstr(nl) + " matrices of " : "") + intstr(nr) + " x " + intstr(nc) +
         (nl > 1 ? "" : " matrix") + " the header declares, from line " + intstr(from) + "; " +
         (more == 1 ? "it was" : "they were") + " not read.";
}

// Matrices k to nl are reported as absent: k = 3 of nl = 5 gives "matrices 3 to 5 hold", k = 5
// gives "matrix 5 holds".
std::string dlmatricesabsent(const std::string& datafile, std::int32_t k, std::int32_t nl) {
  return "WARNING: The data of " + datafile + " end before matrix " + intstr(k) + " of the " + intstr(nl) +
         " the header declares: " +
         (k == nl ? "matrix " + intstr(k) + " holds" : "matrices " + intstr(k) + " to " + intstr(nl) + " hold") +
         " no ties.";
}

smallint dlchecklistcells(const dlrecord& r, std::int32_t nr, std::int32_t nc, std::int32_t nm, const std::string& fn,
                          std::string& problem) {
  // A list format does not say how many values it gives, so a few bytes
  // could claim gigabytes. Large lists are for Import DL, which sizes them
  // by the nodes they name.
  const std::int64_t cells = std::int64_t{nr} * nc * nm * static_cast<std::int64_t>(sizeof(float));
  // Formats with a fixed count pass here at any size, as dlcheckdata compares their count with the
  // bytes of the file.
  if (dlvaluecount(r.format, nr, nc, r.diagonal) < 0 && cells > dllistcellbytes) {
    problem = "ERROR: The header of " + fn + " declares " + intstr(nr) + " x " + intstr(nc) + " x " + intstr(nm) +
              " cells (" + intstr(cells >> 20) + " MB) for data in the " + dlformatname(r.format) +
              " format; import a list this large with Import DL.";
    return 1;
  }
  return 0;
}

namespace {

// The header, the data file and the checks made before allocating; 0 when
// the matrices can be read from src, else the result of the read (f closed).
smallint opendlfile(const std::string& fn, dlcontents& out, textfile& f, dlsource& src) {
  // Clears what an earlier read left in out, so callers may reuse it; a reference to out.rec stays
  // valid because out is assigned, not replaced.
  out = dlcontents();
  if (opentextfile(f, fn, 'R', true) != 0) {
    out.problem = "ERROR: Unable to open file " + fn + " for INPUT.";
    return 1;
  }
  smatrix hdr;
  smallint st = readdlheader(f, hdr, out.rec);
  if (st != 0) {
    out.problem = st == dlnotdl ? "ERROR: Not a DL file." : "ERROR: The header of " + fn + " could not be read.";
    // No closetextfile here: readdlheader has already closed f when it returns nonzero. Failures
    // after this point go through fail, which closes it.
    return st;
  }
  const dlrecord& r = out.rec;
  out.nr = hdr.nr;
  out.nc = hdr.nc;
  out.nm = hdr.df.nl;
  out.title = hdr.title;
  for (std::int32_t i = 1; i <= hdr.comment.n; ++i) out.comments.push_back(hdr.comment.sget(i));
  auto fail = [&](smallint code, const std::string& why) {
    out.problem = why;
    closetextfile(f);
    return code;
  };
  if (!lvectortotstrvec(out.rlab, hdr.rdvn) || !lvectortotstrvec(out.clab, hdr.cdvn) ||
      !lvectortotstrvec(out.mlab, hdr.df.ldvn))
    return fail(1, "ERROR: Unable to allocate memory.");
  if (opendldata(fn, r, f, src, out.datafile) != 0) return fail(1, src.problem);
  std::string why;
  const smallint st2 = dlcheckdata(r, out.nr, out.nc, out.nm, out.datafile, why);
  if (st2 != 0) return fail(st2, why);
  if (dlchecklistcells(r, out.nr, out.nc, out.nm, fn, why) != 0) return fail(1, why);
  return 0;
}

// The notes after the last matrix, and the files closed.
smallint finishdlfile(dlcontents& out, textfile& f, dlsource& src, smallint st) {
  const dlrecord& r = out.rec;
  // Leftover data are reported only after a full read of a format with a fixed count; for the
  // others the header gives no count to measure an excess against.
  if (st == 0 && dlvaluecount(r.format, out.nr, out.nc, r.diagonal) > 0 && !src.atend())
    src.warnings.push_back("WARNING: The data of " + out.datafile + " go on after the " + intstr(out.nm) +
                           (out.nm == 1 ? " matrix" : " matrices") + " the header declares; line " +
                           intstr(src.line()) + " and what follows were not read.");
  for (auto& w : src.warnings) out.warnings.push_back(w);
  src.close();
  closetextfile(f);
  return st;
}

// Sets the state a matrix needs before readdltmat: cells the data do not mention keep this fill,
// so it must come before the read and not after.
template <class M>
void prepare(M& m, const dlcontents& c) {
  if (c.rec.rec2zero) m.zerofill(true);
  else m.nafill(true);
  m.title = c.title;
  copylabels(m.rdvn, c.rlab);
  copylabels(m.cdvn, c.clab);
}

}  // namespace

smallint readdlfile(const std::string& fn, dlcontents& out) {
  textfile f;
  dlsource src;
  smallint st = opendlfile(fn, out, f, src);
  if (st != 0) return st;
  const dlrecord& r = out.rec;
  for (std::int32_t k = 1; k <= out.nm && st == 0; ++k) {
    auto m = std::make_unique<tsmat>();
    if (!m->allocsize(out.nr, out.nc)) {
      out.problem = "ERROR: Unable to allocate memory for matrix " + intstr(k) + ".";
      st = 1;
      break;
    }
    prepare(*m, out);
    st = readdltmat(src, *m, out.mlab, r.symmet, r.format, r.ell, r.ecl, r.erl, r.diagonal, k);
    // Labels found in the data go back into out, so that prepare gives them to the next matrix as
    // well.
    if (r.erl) copylabels(out.rlab, m->rdvn);
    if (r.ecl) copylabels(out.clab, m->cdvn);
    if (st != 0) out.problem = src.problem;
    // A matrix cut short is kept with the values it got, and the nonzero st then ends the loop;
    // levels can therefore hold fewer than nm matrices.
    if (st == 0 || st == dlshortdata) out.levels.push_back(std::move(m));
  }
  // Done after the loop because out.mlab is handed to readdltmat for each matrix and may not be
  // complete before the last one.
  for (std::size_t k = 1; k <= out.levels.size(); ++k) {
    const auto i = static_cast<std::int32_t>(k);
    if (out.mlab.hasval(0) && i <= out.mlab.n && out.levels[k - 1]->mdvn.allocsize(1, true))
      out.levels[k - 1]->mdvn.setvalue(1, out.mlab.getvalue(i));
  }
  return finishdlfile(out, f, src, st);
}

smallint readdlfile(const std::string& fn, tsmat3& stack, dlcontents& out) {
  textfile f;
  dlsource src;
  smallint st = opendlfile(fn, out, f, src);
  if (st != 0) return st;
  const dlrecord& r = out.rec;
  // All levels are allocated at once, so a failure here leaves nothing read; passing 1 to
  // finishdlfile closes the files and skips the note on leftover data.
  if (!stack.allocsize(out.nr, out.nc, out.nm)) {
    out.problem = "ERROR: Unable to allocate memory for " + intstr(out.nm) + " matrices of " + intstr(out.nr) + " x " +
                  intstr(out.nc) + ".";
    return finishdlfile(out, f, src, 1);
  }
  prepare(stack, out);
  for (std::int32_t k = 1; k <= out.nm && st == 0; ++k) {
    // Selects the level that the next read fills; it must move with k, or each matrix would be
    // written over the one before.
    stack.currentmat = k;
    st = readdltmat(src, stack, out.mlab, r.symmet, r.format, r.ell, r.ecl, r.erl, r.diagonal, k);
    if (st != 0) out.problem = src.problem;
  }
  stack.currentmat = 1;
  // One copy after the loop is enough, since all levels share the stack's row and column labels;
  // it runs after a failed read too, keeping the labels found so far.
  if (r.erl) copylabels(out.rlab, stack.rdvn);
  if (r.ecl) copylabels(out.clab, stack.cdvn);
  copylabels(stack.mdvn, out.mlab);
  return finishdlfile(out, f, src, st);
}

}  // namespace vt
