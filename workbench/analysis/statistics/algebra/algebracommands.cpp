// The algebra's built-in commands that show a dataset and decompose a
// matrix: display and dir, svd, eigen, the QR eigenvalues and the principal
// eigenvectors. They read the first matrix of a dataset and write datasets
// of one matrix each.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/ueigenqr.h"
#include "kernels/linalg/unonsymeigen.h"
#include "kernels/linalg/upowereigen.h"
#include "kernels/linalg/usvd.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/uparser.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

// The words of a command's argument list, missing ones given their defaults.
std::vector<std::string> algcwords(const std::string& args, const std::vector<std::string>& defaults) {
  parser p;
  p.setbuffer(args);
  std::vector<std::string> out;
  for (std::size_t k = 0; k < defaults.size(); ++k) {
    std::string t = p.nexttoken();
    out.push_back(t.empty() ? defaults[k] : t);
  }
  return out;
}

std::string algctitle(const std::string& s) { return s.substr(0, 255); }

bool algcload(const std::string& name, smatrix& a) {
  statuscode = 0;
  if (a.load(algebradataset(name)) != 0) {
    if (statuscode == 0) statuscode = 1;
    return false;
  }
  return true;
}

bool algcsave(smatrix& m, const std::string& name) {
  m.df.setnl(1);
  statuscode = 0;
  if (m.save(algebradestination(name)) != 0) {
    if (statuscode == 0) statuscode = 1;
    return false;
  }
  return true;
}

bool algcsquare(logfile& log, const smatrix& a) {
  if (a.nr == a.nc) return true;
  log.writeline("Matrix must be square.");
  statuscode = 1;
  return false;
}

std::string algcfixed(extended v, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Lf", d, static_cast<long double>(v));
  return buf;
}

// display and dir.
void algcdisplay(std::string name, logfile& log, algebrainteraction* ui) {
  if (name.empty() || name == "*") {
    name = ui ? ui->choosedataset() : std::string();
    if (name.empty()) {  // cancelled: nothing is read
      statuscode = 1;
      return;
    }
    name = stripext(name);
  }
  const std::string path = algebradataset(name);
  smatrix m;
  statuscode = 0;
  if (m.loadhdr(path) != 0) {
    log.writeline("Nada. Zippo. You sure you know what you're doing?");
    if (statuscode == 0) statuscode = 1;
    return;
  }
  const std::int32_t nm = m.df.nl;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (nm > 1) log.writeline("[" + std::to_string(k) + "] " + (m.df.ldvn.hasval() ? m.df.ldvn.lget(k) : ""));
    if (m.loaddata(path) != 0) {
      if (statuscode == 0) statuscode = 1;
      return;
    }
    m.display(log, pagesize, columnwidth, decimals);
  }
  m.closeinfile();
}

// The first k columns of a into out, with a's row labels.
bool algcleading(const smatrix& a, std::int32_t k, smatrix& out) {
  if (out.allocsize(a.nr, k) != 0) return false;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= k; ++j) out.setvalue(i, j, a.getvalue(i, j));
  return true;
}

void algcsvd(const std::string& args, logfile& log) {
  if (statuscode != 0) return;  // a nested call of the list failed
  const auto w = algcwords(args, {"", "u", "d", "v"});
  smatrix a;
  if (!algcload(w[0], a)) return;
  lvector rowlabels, collabels;
  rowlabels.copy(a.rdvn);
  collabels.copy(a.cdvn);
  const std::string title = a.title;
  // The decomposition needs rows >= columns: a wide matrix is decomposed
  // transposed, and U and V change places.
  const bool wide = a.nr < a.nc;
  if (wide && a.transpose() != 0) return;
  smatrix v;
  evector s;
  smallint rank = 0;
  if (svdecomposesmatrix(a, v, s, nullptr, rank) != 0) {
    log.writeline("ERROR: The singular value decomposition did not converge.");
    statuscode = 1;
    return;
  }
  log.writeline("Matrix rank: " + std::to_string(rank));
  svdsort(a, v, s);
  smatrix u, vv;
  if (!algcleading(wide ? v : a, rank, u) || !algcleading(wide ? a : v, rank, vv)) {
    statuscode = 1;
    return;
  }
  u.rdvn.copy(rowlabels);
  u.title = algctitle(title);
  vv.rdvn.copy(collabels);
  if (!algcsave(u, w[1])) return;
  log.writeline("Row scores saved as " + w[1]);
  if (!algcsave(vv, w[3])) return;
  log.writeline("Column scores saved as " + w[3]);
  smatrix d;
  if (d.allocsize(rank, rank) != 0) return;
  for (std::int32_t i = 1; i <= rank; ++i) d.setvalue(i, i, static_cast<float>(s.fget(i)));
  d.title = "Singular values";
  if (!algcsave(d, w[2])) return;
  log.writeline("Singular values saved as " + w[2]);
}

void algceigen(const std::string& args, logfile& log) {
  const auto w = algcwords(args, {"", "v", "e"});
  smatrix a;
  if (!algcload(w[0], a) || !algcsquare(log, a)) return;
  evector d;
  smallint count = 0;
  if (symeigensmatrix(a, d, count, true) != 0) {
    log.writeline("ERROR: The eigenvalues did not converge.");
    return;
  }
  log.writeline("Matrix rank: " + std::to_string(count));
  a.cdvn.dealloc();
  a.title = algctitle("Eigenvectors of " + w[0]);
  if (!algcsave(a, w[1])) return;
  smatrix e;
  if (e.allocsize(1, a.nc) != 0) return;
  for (std::int32_t j = 1; j <= a.nc; ++j) e.setvalue(1, j, static_cast<float>(d.fget(j)));
  e.title = algctitle("Eigenvalues of " + w[0]);
  if (!algcsave(e, w[2])) return;
  log.writeline("Eigenvectors saved as dataset " + w[1]);
  log.writeline("Eigenvalues saved as dataset " + w[2]);
}

// The eigenvalues by the QR algorithm; the eigenvectors of the same
// matrix from the nonsymmetric decomposition, their columns in the order of
// the QR values (a complex pair: the real part, then the imaginary part).
void algcqreigen(const std::string& args, logfile& log) {
  const auto w = algcwords(args, {"", "v", "e"});
  smatrix a;
  if (!algcload(w[0], a) || !algcsquare(log, a)) return;
  const std::int32_t n = a.nr;
  std::vector<double> cells(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double x = a.getvalue(i, j);
      cells[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
          x >= 1E37 ? 0 : x;
    }
  lvector rowlabels;
  rowlabels.copy(a.rdvn);
  evector wr, wi;
  statuscode = 0;
  eigenvaluesqr(a, wr, wi);
  if (statuscode != 0) {
    log.writeline("QR factorization unable to converge.");
    return;
  }
  smatrix e;
  if (e.allocsize(n, 2) == 0) {
    e.cdvn.lput(1, "Real");
    e.cdvn.lput(2, "Imaginary");
    e.rdvn.copy(rowlabels);
    e.title = algctitle("Real and Imaginary Eigenvalues of " + w[0]);
    for (std::int32_t i = 1; i <= n; ++i) {
      e.setvalue(i, 1, static_cast<float>(wr.fget(i)));
      e.setvalue(i, 2, static_cast<float>(wi.fget(i)));
    }
    algcsave(e, w[2]);
    log.writeline("Eigenvalues saved as dataset " + w[2]);
  }
  nonsymeigenresult r;
  try {
    if (!nonsymmetriceigen(cells, n, 1, r)) {
      log.writeline("Eigenvectors did not converge; none saved.");
      statuscode = 1;
      return;
    }
  } catch (const std::exception& ex) {
    log.writeline(std::string("ERROR: Eigenvectors not computed: ") + ex.what());
    statuscode = 1;
    return;
  }
  smatrix v;
  if (v.allocsize(n, n) != 0) return;
  std::vector<bool> used(static_cast<std::size_t>(n), false);
  for (std::int32_t t = 1; t <= n; ++t) {
    std::int32_t best = -1;
    double bestd = 0;
    for (std::int32_t k = 0; k < n; ++k) {
      if (used[static_cast<std::size_t>(k)]) continue;
      const double dd = std::hypot(r.wr[static_cast<std::size_t>(k)] - static_cast<double>(wr.fget(t)),
                                   r.wi[static_cast<std::size_t>(k)] - static_cast<double>(wi.fget(t)));
      if (best < 0 || dd < bestd) {
        best = k;
        bestd = dd;
      }
    }
    used[static_cast<std::size_t>(best)] = true;
    for (std::int32_t i = 1; i <= n; ++i) v.setvalue(i, t, static_cast<float>(r.vector(r.right, i - 1, best)));
  }
  v.rdvn.copy(rowlabels);
  v.title = algctitle("Eigenvectors of " + w[0]);
  if (algcsave(v, w[1])) log.writeline("Eigenvectors saved as dataset " + w[1]);
}

void algcprincipal(const std::string& args, logfile& log, bool left) {
  const auto w = algcwords(args, {"", "v", "e"});
  smatrix a;
  if (!algcload(w[0], a) || !algcsquare(log, a)) return;
  if (left && a.transpose() != 0) return;
  evector vec;
  extended lambda = 0;
  std::int32_t iterations = 0;
  powereigenvector(a, vec, lambda, 250, iterations);
  if (iterations >= 250) sys::messagebox(sys::msgkind::warning, "No convergence in iterative SVD.");
  log.writeline("Number of iterations: " + std::to_string(iterations));
  log.writeline("Eigenvalue: " + algcfixed(lambda, 3));
  smatrix out;
  if (out.allocsize(a.nr, 1) != 0) return;
  for (std::int32_t i = 1; i <= a.nr; ++i) out.setvalue(i, 1, static_cast<float>(vec.fget(i)));
  out.rdvn.copy(a.rdvn);
  out.title = algctitle((left ? "Principal Left Eigenvector of " : "Principal Right Eigenvector of ") + w[0]);
  if (algcsave(out, w[1])) log.writeline("Eigenvector saved as dataset " + w[1]);
  statuscode = 0;
}

}  // namespace

bool algebracommand(std::int32_t k, const std::string& what, logfile& log, algebrainteraction* ui) {
  switch (k) {
    case 1:
      algcdisplay(algcwords(what, {""})[0], log, ui);
      return true;
    case 3:
      algcdisplay(what.empty() ? "*" : what, log, ui);
      return true;
    case 4:
      algcsvd(what, log);
      return true;
    case 5:
      algceigen(what, log);
      return true;
    case 6:
      algcqreigen(what, log);
      return true;
    case 7:
      algcprincipal(what, log, true);
      return true;
    case 8:
      algcprincipal(what, log, false);
      return true;
    default:
      return false;
  }
}

}  // namespace vt
