#include "workbench/analysis/datamanagement/vt_nodesets.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "core/datasets/utsmatds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

nodesetssettings& nodesetscommandsettings() {
  static nodesetssettings s;
  return s;
}

std::int32_t nodesetopof(const std::string& text) {
  const std::string t = ucase(trimblanks(text));
  if (t.empty()) return nsnone;
  if (t[0] == 'N') return nsneq;
  if (t == "EQ") return nseq;
  if (t == "GT") return nsgt;
  if (t == "GE") return nsge;
  if (t == "LT") return nslt;
  if (t == "LE") return nsle;
  return nsnone;
}

std::vector<std::int32_t> selectnodes(const std::vector<double>& x, const std::vector<std::vector<double>>& criteria,
                                      std::int32_t op) {
  std::vector<std::int32_t> out(x.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double a = x[i];
    if (!(a < 1E37)) continue;
    const std::vector<double>& ys = criteria.size() == 1 ? criteria[0] : criteria[i];
    for (const double y : ys) {
      if (!(y < 1E37)) continue;
      bool hit = false;
      switch (op) {
        case nslt:
          hit = a < y;
          break;
        case nsle:
          hit = a <= y;
          break;
        case nsgt:
          hit = a > y;
          break;
        case nsge:
          hit = a >= y;
          break;
        case nseq:
          hit = std::fabs(a - y) < 0.0003;
          break;
        case nsneq:
          hit = std::fabs(a - y) >= 0.0003;
          break;
        default:
          break;
      }
      if (hit) {
        out[i] = 1;
        break;
      }
    }
  }
  return out;
}

namespace {

struct variableref {
  std::string name;
  char letter = 'c';
  std::int32_t index = 1;
  bool ok = true;
};

// "<dataset> [<dimension>] [<number>]": the dimension Column and the number
// 1 by default; a number that is no integer is refused.
variableref readreference(const std::string& text) {
  variableref r;
  std::string dim, num;
  splitvectorspec(text, r.name, r.letter, r.index);
  std::istringstream words(text);
  std::string first;
  words >> first >> dim >> num;
  if (!num.empty()) {
    std::int32_t k = 0;
    r.ok = strtoint(num, k, false, 0) == 0;
  }
  return r;
}

bool loadvariable(const variableref& r, std::vector<double>& v) {
  svector sv;
  if (loadvecfromdataset(r.name, sv, r.letter, r.index) != 0) return false;
  v.assign(static_cast<std::size_t>(sv.n), 0);
  for (std::int32_t i = 1; i <= sv.n; ++i) v[static_cast<std::size_t>(i - 1)] = static_cast<double>(sv.fget(i));
  // With no known value no node meets or fails a criterion.
  if (const std::string why = noknownvaluemessage(v, r.name, r.letter, r.index); !why.empty()) {
    showerror(why);
    return false;
  }
  return true;
}

}  // namespace

bool createnodesets(const nodesetssettings& s) {
  logfile log("Create Node Sets", logbanner);
  const std::string v1 = referencewithoutext(s.variable1), v2 = referencewithoutext(s.variable2);
  log.putstr("Criterion:", v1 + " " + s.op + " " + v2);
  log.outfile("Output dataset:", s.outputfn);
  log.lf(1);
  const variableref r1 = readreference(s.variable1);
  if (!r1.ok) {
    showerror("Not a valid integer: " + s.variable1);
    return false;
  }
  std::vector<double> x;
  if (!loadvariable(r1, x) || x.empty()) return false;
  const std::int32_t n = static_cast<std::int32_t>(x.size());
  std::vector<std::vector<double>> criteria;
  std::istringstream words(s.variable2);
  std::string first;
  words >> first;
  if (isnumeric(first)) {
    evector list;
    if (parsenumlist(s.variable2, list, -1E37, 1E37, 1) != 0) return false;
    criteria.emplace_back();
    for (std::int32_t k = 1; k <= list.n; ++k) criteria[0].push_back(static_cast<double>(list.fget(k)));
  } else {
    const variableref r2 = readreference(s.variable2);
    if (!r2.ok) {
      showerror("Not a valid integer: " + s.variable2);
      return false;
    }
    std::vector<double> y;
    if (!loadvariable(r2, y)) return false;
    if (y.size() < x.size()) {
      showerror("ERROR: " + r2.name + " has fewer values than the criterion vector.");
      return false;
    }
    for (std::int32_t i = 0; i < n; ++i) criteria.push_back({y[static_cast<std::size_t>(i)]});
  }
  const std::int32_t op = nodesetopof(s.op);
  if (op == nsnone) {
    showerror("ERROR: Unknown relational operator: " + s.op);
    return false;
  }
  const std::vector<std::int32_t> chosen = selectnodes(x, criteria, op);
  tsmatds h, y;
  if (!h.loadhdr(r1.name)) return false;
  if (!y.allocsize(n, 1)) return false;
  const char dim = static_cast<char>(std::toupper(static_cast<unsigned char>(r1.letter)));
  if (dim == 'C') copystoredlabels(y.rdvn, h.rdvn, n);
  else if (dim == 'R') copystoredlabels(y.rdvn, h.cdvn, n);
  y.cdvn.safesetvalue(1, "Selected");
  for (std::int32_t i = 1; i <= n; ++i) y.fput(i, 1, chosen[static_cast<std::size_t>(i - 1)]);
  y.title = "If \"" + v1 + "\" " + s.op + " \"" + v2 + "\" then 1 else 0";
  if (y.title.size() > 255) y.title.resize(255);
  if (!y.save(s.outputfn, bytedt)) return false;
  logtable(log, y);
  log.writeline("Set of selected actors saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
