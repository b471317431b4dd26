#include "workbench/analysis/ego/vt_ict.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uolsregression.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/egoattribute.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

const char* const ictparameters[14] = {"(intercept)",           "Reciprocity",
                                       "Structural holes",      "k-Reach",
                                       "High indegree alters",  "High outdegree alters",
                                       "Transitivity (1/0)",    "Cycles (1,0)",
                                       "Categorical homophily", "Friend of friends",
                                       "Status seeking (1/0)",  "Status difference",
                                       "Simmelian ties (1/0)",  "Betweenness"};
const char* const ictprocessitems[3] = {"Tie formation only", "Tie dissolution only", "Tie change"};
const char* const icttieitems[2] = {"Incoming only", "Outgoing only"};

namespace {

constexpr double ictmissing = 1E38;

// Under dissolution of outgoing ties these enter with their own sign.
bool keepssign(std::int32_t p) {
  switch (p) {
    case ictindegree:
    case ictoutdegree:
    case icttransitivity:
    case ictcycles:
    case icthomophily:
    case ictstatusseeking:
    case ictstatusdifference:
    case ictsimmelian:
      return true;
    default:
      return false;
  }
}

std::string itemtext(const char* const* items, std::int32_t count, std::int32_t item) {
  return item >= 0 && item < count ? items[item] : "";
}

// The modelled cells (off the diagonal) that are missing at T1 or T2: the
// cases they make unknown.
std::int64_t missingcases(const tsmat3& m) {
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      if (i != j && (ismissing(m.getvalue(1, i, j)) || ismissing(m.getvalue(2, i, j)))) ++count;
  return count;
}

enum class attributeread { none, loaded, wrongsize, refused };

// The picked attribute when it has one value per node; a wrong length says
// so in a box, and so does a refusal of its values (want), any other
// failure is silent. attr is empty unless loaded.
attributeread getictattribute(const ictsettings& s, std::int32_t n, std::vector<double>& attr,
                              egovalues want = egovalues::any) {
  attr.clear();
  if (s.attrfn.empty() || !dsexists(s.attrfn) || s.value < 1 || (s.dimension != 0 && s.dimension != 1))
    return attributeread::none;
  if (!getegoattribute(s.attrfn, s.dimension, s.value, attr, want)) {
    attr.clear();
    return want == egovalues::any ? attributeread::none : attributeread::refused;
  }
  if (static_cast<std::int32_t>(attr.size()) != n) {
    showerror("Attribute vector must be same size as matrix rows.");
    attr.clear();
    return attributeread::wrongsize;
  }
  return attributeread::loaded;
}

// The whole number of the k-Reach box, else 2.
std::int32_t kstepsof(const std::string& text) {
  // Leading blanks and a plus sign read as the standard conversion reads them.
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-') ++p;
  std::int32_t k = 0;
  const auto [at, ec] = std::from_chars(p, end, k);
  return ec == std::errc() && at == end && p != end ? k : 2;
}

void ictheader(logfile& log, const ictsettings& s, const std::string& networkcaption) {
  log.putfn(networkcaption, s.inputfn);
  log.putstr("Input Attribute:", s.attrdescription);
  log.putstr("Ties to model:", itemtext(icttieitems, 2, s.ties));
  log.putstr("Process to model:", itemtext(ictprocessitems, 3, s.process));
}

}  // namespace

// ---- the per-ego model ------------------------------------------------------

void ictmodel::setup(const tsmat3& net, const std::vector<double>& attr, std::int32_t process, std::int32_t ties,
                     const std::vector<std::int32_t>& params, bool countnonchanges, std::int32_t k) {
  net_ = &net;
  n = net.nr;
  attr_ = attr;
  ptm_ = process;
  ttm_ = ties;
  combo = ptm_ + 10 * ttm_;
  params_ = params;
  impossible_ = countnonchanges ? 0 : ictmissing;
  ksteps = k;
  t1net.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (t1(i, j)) t1net.appendalter(i, j);
  t1net.getindegree(indeg_);
  t1net.getoutdegree(outdeg_);
  dv.allocsize(n);
  indep.allocsize(n, static_cast<std::int32_t>(params_.size()));
}

void ictmodel::builddv(std::int32_t e) {
  // The modelled cell of e and i at time t.
  const auto cell = [&](std::int32_t t, std::int32_t i) {
    return ttm_ == 0 ? net_->getvalue(t, i, e) : net_->getvalue(t, e, i);
  };
  for (std::int32_t i = 1; i <= n; ++i) {
    dv.setvalue(i, ictmissing);
    if (i == e || ismissing(cell(1, i)) || ismissing(cell(2, i))) continue;
    const bool before = cell(1, i) > 0, after = cell(2, i) > 0;
    switch (ptm_) {
      case 0:
        dv.setvalue(i, before ? impossible_ : (after ? 1 : 0));
        break;
      case 1:
        dv.setvalue(i, before ? (after ? 0 : 1) : impossible_);
        break;
      default:
        dv.setvalue(i, std::fabs(static_cast<double>(cell(2, i)) - cell(1, i)) >= 0.0003 ? 1 : 0);
        break;
    }
  }
}

double ictmodel::measure(std::int32_t e, bool betweenness) const {
  return betweenness ? t1net.getbetweennessof(e, false, false, nullptr)
                     : static_cast<double>(t1net.getreachfrom(e, ksteps));
}

double ictmodel::probe(std::int32_t e, std::int32_t i, bool add, bool betweenness, double base) {
  if (t1net.isarc(e, i) == add) return 0;
  t1net.copyalters(e, saved_);
  if (add) t1net.appendalter(e, i);
  else t1net.removealter(e, i);
  const double v = measure(e, betweenness);
  t1net.setalters(e, saved_);
  return v - base;
}

void ictmodel::buildindeps(std::int32_t e) {
  indep.nafill(true);
  const auto a = [&](std::int32_t i) { return attr_[static_cast<std::size_t>(i - 1)]; };
  double reach0 = 0, between0 = 0;
  for (const std::int32_t p : params_) {
    if (p == ictkreach) reach0 = measure(e, false);
    if (p == ictbetweenness) between0 = measure(e, true);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i == e) continue;
    const bool modelled = ttm_ == 0 ? t1(i, e) : t1(e, i);
    const bool included = ptm_ == 2 || (ptm_ == 0 ? !modelled : modelled);
    // An unknown value of ego or alter leaves the attribute's terms unknown,
    // and the case out of the ego's regression.
    const bool hasattr = !attr_.empty() && !ismissing(a(i)) && !ismissing(a(e));
    for (std::size_t c = 0; c < params_.size(); ++c) {
      const std::int32_t p = params_[c];
      const auto col = static_cast<std::int32_t>(c + 1);
      if (p == ictintercept) {
        indep.setvalue(i, col, 1);
        continue;
      }
      if (!included) continue;
      double f = ictmissing;
      bool signed_ = true;  // negated for a tie that can only go
      switch (p) {
        case ictreciprocity: {
          const double r = (ttm_ == 0 ? t1(e, i) : t1(i, e)) ? 1 : 0;
          if (combo == 2 && modelled) {
            f = 1 - r;
            signed_ = false;
          } else {
            f = r;
          }
          break;
        }
        case ictholes: {
          std::int32_t count = 0;
          for (std::int32_t k = 1; k <= n; ++k)
            if (k != e && k != i && edge(k, e) && !edge(k, i)) ++count;
          f = count;
          break;
        }
        case ictkreach:
        case ictbetweenness: {
          const bool betweenness = p == ictbetweenness;
          f = probe(e, i, !modelled, betweenness, betweenness ? between0 : reach0);
          signed_ = false;
          break;
        }
        case ictindegree:
          f = indeg_.getvalue(i);
          break;
        case ictoutdegree:
          f = outdeg_.getvalue(i);
          break;
        case icttransitivity:
        case ictcycles: {
          // incoming transitivity and outgoing cycles: i -> k -> e; the others e -> k -> i
          const bool fromi = (p == icttransitivity) == (ttm_ == 0);
          f = 0;
          for (std::int32_t k = 1; k <= n; ++k)
            if (k != e && k != i && (fromi ? t1(i, k) && t1(k, e) : t1(e, k) && t1(k, i))) {
              f = 1;
              break;
            }
          break;
        }
        case icthomophily:
          // One class is one stored value: a fixed nearness (0.0003) made
          // every alter of an attribute in small units the ego's class.
          if (hasattr) f = a(i) == a(e) ? 1 : 0;
          break;
        case ictfriendoffriends: {
          std::int32_t alters = 0, tied = 0;
          for (std::int32_t k = 1; k <= n; ++k)
            if (k != e && k != i && (ttm_ == 0 ? t1(k, e) : t1(e, k))) {
              ++alters;
              if (edge(k, i)) ++tied;
            }
          if (alters > 0) f = static_cast<double>(tied) / alters;
          break;
        }
        case ictstatusseeking:
          if (hasattr) f = a(i) > a(e) ? 1 : 0;
          break;
        case ictstatusdifference:
          if (hasattr) f = a(i) - a(e);
          break;
        case ictsimmelian: {
          f = 0;
          if (ttm_ == 0 ? t1(e, i) : t1(i, e))
            for (std::int32_t k = 1; k <= n; ++k)
              if (k != e && k != i && t1(k, i) && t1(i, k) && t1(k, e) && t1(e, k)) {
                f = 1;
                break;
              }
          break;
        }
        default:
          break;
      }
      if (f < 1E37 && signed_ && modelled && !(combo == 11 && keepssign(p))) f = -f;
      indep.setvalue(i, col, f);
    }
  }
}

std::vector<std::int32_t> ictmodel::runregression(std::int32_t e, tsmat& meas, tsmat& info) {
  const auto k = static_cast<std::int32_t>(params_.size());
  std::vector<std::int32_t> cases;
  double changes = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    bool missing = dv.getvalue(i) >= 1E37;
    for (std::int32_t c = 1; c <= k && !missing; ++c) missing = indep.getvalue(i, c) >= 1E37;
    if (missing) continue;
    cases.push_back(i);
    changes += dv.getvalue(i);
  }
  const auto m = static_cast<std::int32_t>(cases.size());
  info.setvalue(e, 2, static_cast<float>(m));
  info.setvalue(e, 3, static_cast<float>(changes));
  if (m <= 1 || k == 0) return {};
  olsnormalsums sums;
  sums.clear(k);
  // With the intercept, about the first case: the rank decision and the
  // slopes must not follow where the counts lie.
  std::int32_t intercept = -1;
  for (std::int32_t c = 0; c < k; ++c)
    if (params_[static_cast<std::size_t>(c)] == ictintercept) intercept = c;
  std::vector<float> x(static_cast<std::size_t>(k));
  for (const std::int32_t i : cases) {
    for (std::int32_t c = 1; c <= k; ++c) x[static_cast<std::size_t>(c - 1)] = indep.getvalue(i, c);
    if (intercept >= 0 && sums.n == 0) sums.about(x.data(), dv.getvalue(i), intercept);
    sums.add(x.data(), dv.getvalue(i));
  }
  double rsquare = ictmissing;
  tdvec coefficients;
  olsregressionsums(sums, rsquare, coefficients, nullptr);
  // A column the others reproduce has no coefficient of its own: missing,
  // not the 0 the solve leaves in it.
  const std::vector<std::int32_t> undefined = olsundefinedcolumns(sums);
  if (rsquare < 1E37) {
    for (std::int32_t c = 1; c <= k; ++c) meas.setvalue(e, c, static_cast<float>(coefficients.getvalue(c)));
    for (const std::int32_t c : undefined) meas.setvalue(e, c, static_cast<float>(ictmissing));
  }
  info.setvalue(e, 1, static_cast<float>(rsquare));
  return rsquare < 1E37 ? undefined : std::vector<std::int32_t>{};
}

// ---- the command ------------------------------------------------------------

bool runict(const ictsettings& s) {
  logfile log("Individual Change Tendencies (ICT)", "");
  ictheader(log, s, "Input Network:");
  std::string names;
  for (const std::int32_t p : s.params) names += (names.empty() ? "" : ", ") + itemtext(ictparameters, 14, p);
  log.putstr("Parameters to estimate:", names);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds net;
  if (!net.load(s.inputfn)) {
    log.browse();
    return false;
  }
  net.ds.closeall();
  if (!net.IsSquare()) {
    showerror("Data matrix must be square.");
    log.browse();
    return false;
  }
  if (net.nm < 2) {
    showerror("Must have two time points.");
    log.browse();
    return false;
  }
  // A missing cell is no tie of the T1 structure, and the case of its pair
  // has no known change: it is left out of that ego's regression.
  if (const std::int64_t gaps = missingcases(net); gaps > 0) {
    log.writeline(
        std::to_string(gaps) +
        (gaps == 1 ? " pair with a missing cell at T1 or T2 is" : " pairs with a missing cell at T1 or T2 are") +
        " left out of the regressions as unknown changes.");
    log.lf(1);
  }
  const std::int32_t n = net.nr;
  const auto k = static_cast<std::int32_t>(s.params.size());
  std::vector<double> attr;
  // An attribute of no known value is refused; one of the wrong size leaves
  // the attribute's terms unknown.
  if (getictattribute(s, n, attr, egovalues::known) == attributeread::refused) {
    log.browse();
    return false;
  }
  ictmodel model;
  model.setup(net, attr, s.process, s.ties, s.params, s.countnonchanges, kstepsof(s.ktext));
  tsmatds meas, info;
  tsmat3ds dv3, indep3;
  meas.allocsize(n, k);
  meas.alloclabels(0);
  meas.nafill(true);
  info.allocsize(n, 3);
  info.alloclabels(0);
  info.nafill(true);
  if (net.rdvn.hasval(0)) {
    meas.rdvn.copy(net.rdvn);
    info.rdvn.copy(net.rdvn);
  }
  for (std::int32_t c = 1; c <= k; ++c)
    meas.cdvn.setvalue(c, itemtext(ictparameters, 14, s.params[static_cast<std::size_t>(c - 1)]));
  const char* const infocolumns[3] = {"Rsqr", "Nobs", "Changes"};
  for (std::int32_t c = 1; c <= 3; ++c) info.cdvn.setvalue(c, infocolumns[c - 1]);
  meas.title = "Individual Change Tendencies";
  dv3.allocsize(n, 1, n);
  indep3.allocsize(n, k, n);
  {
    sys::progressscope bar("Individual change tendencies", n, n);
    for (std::int32_t e = 1; e <= n; ++e) {
      if (bar.monitor().step(e)) {
        log.writeline(stoppedlogline);
        log.browse();
        return true;
      }
      model.builddv(e);
      model.buildindeps(e);
      for (std::int32_t i = 1; i <= n; ++i) {
        dv3.setvalue(e, i, 1, static_cast<float>(model.dv.getvalue(i)));
        for (std::int32_t c = 1; c <= k; ++c) indep3.setvalue(e, i, c, model.indep.getvalue(i, c));
      }
      const std::vector<std::int32_t> undefined = model.runregression(e, meas, info);
      if (!undefined.empty()) {
        std::string names;
        for (const std::int32_t c : undefined) names += (names.empty() ? "" : ", ") + meas.cdvn.lget(c);
        std::string ego = meas.getrowlabel(e);
        if (ego.empty()) ego = std::to_string(e);
        log.writeline("Ego " + ego + ": " + names + (undefined.size() == 1 ? " is" : " are") +
                      " not defined because of singularities.");
      }
    }
  }
  tsavegroup outputs;
  if (!dv3.save("ict-dv") || !indep3.save("ict-iv") || !meas.save(s.outputfn)) {
    log.browse();
    return true;
  }
  // A slope on an attribute follows the inverse of its unit: its digits
  // are kept in any.
  tdisplayoptions shown;
  shown.pw = pagesize;
  shown.w = 8;
  shown.d = decimals;
  shown.tit = meas.title;
  shown.significant = true;
  writematrix(log, meas, shown);
  if (!info.save("ictinfo") || !outputs.commit()) {
    log.browse();
    return true;
  }
  writematrix(log, info, 32000, 0, -1, 1, "0", "");
  log.writeline("Output dataset: " + s.outputfn);
  log.browse();
  return true;
}

// ---- the simulator ----------------------------------------------------------

ictsimparameters ictsimvalues(const std::vector<std::string>& lines) {
  ictsimparameters p;
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    double v = 0;
    try {
      std::size_t used = 0;
      const std::string text = line.substr(eq + 1);
      v = std::stod(text, &used);
      if (used != text.size() || !std::isfinite(v)) v = 0;
    } catch (const std::exception&) {
      v = 0;  // a value that is not a number counts as 0, as a partly numeric one does
    }
    if (name == "baseline") p.baseline = v;
    else if (name == "reciprocity") p.reciprocity = v;
    else if (name == "transitivity") p.transitivity = v;
    else if (name == "homophily") p.homophily = v;
  }
  return p;
}

void simulateindividualchange(tsmat3& net, const std::vector<double>& attr, const ictsimparameters& p) {
  const std::int32_t n = net.nr;
  const auto tie = [&](std::int32_t a, std::int32_t b) { return iscelltie(net.getvalue(1, a, b)); };
  const bool hasattr = static_cast<std::int32_t>(attr.size()) == n;
  const auto prob = [&](std::int32_t ego, std::int32_t j) {
    if (ego % 2 == 0) return p.baseline;
    double q = 1 - p.baseline;
    if (p.reciprocity > 0 && tie(j, ego)) q *= 1 - p.reciprocity;
    if (p.transitivity > 0)
      for (std::int32_t k = 1; k <= n; ++k)
        if (k != ego && k != j && tie(ego, k) && tie(k, j)) {
          q *= 1 - p.transitivity;
          break;
        }
    if (hasattr && p.homophily > 0 && attr[static_cast<std::size_t>(ego - 1)] == attr[static_cast<std::size_t>(j - 1)])
      q *= 1 - p.homophily;
    return 1 - q;
  };
  for (std::int32_t ego = 1; ego <= n; ++ego)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == ego || tie(ego, j)) continue;
      if (random() <= prob(ego, j)) net.setvalue(2, ego, j, 1);
    }
}

bool runindividualchangesimulator(const ictsimsettings& s) {
  logfile log("Individual Change Simulator)", "");
  ictheader(log, s, "Input T1 Network:");
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  log.writeline("Parameters Values:");
  for (const std::string& line : s.parameterlines) log.writeline("   " + line);
  log.lf(1);
  const ictsimparameters p = ictsimvalues(s.parameterlines);
  // The cells as stored: a T1 tie of 0.4 is a tie, and level 1 keeps 0.4 and 3.5.
  tdmatds t1;
  if (!t1.load(s.inputfn)) {
    log.browse();
    return false;
  }
  if (t1.nr != t1.nc) {
    showerror("Data matrix must be square.");
    log.browse();
    return false;
  }
  const std::int32_t n = t1.nr;
  std::vector<double> attr;
  // A short attribute would be read past its end, and one of no known value
  // would simulate homophily on nothing: refused.
  if (const attributeread r = getictattribute(s, n, attr, egovalues::known);
      r == attributeread::wrongsize || r == attributeread::refused) {
    log.browse();
    return false;
  }
  tsmat3ds net;
  net.allocsize(n, n, 2);
  for (std::int32_t t = 1; t <= 2; ++t)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) net.setvalue(t, i, j, static_cast<float>(t1.getdouble(i, j)));
  randomize();
  simulateindividualchange(net, attr, p);
  if (!net.save(s.outputfn)) {
    log.browse();
    return true;
  }
  writematrixlevels(log, net, pagesize, columnwidth, decimals, 1, "0");
  log.browse();
  return true;
}

}  // namespace vt
