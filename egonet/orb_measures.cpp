#include "egonet/orb_measures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "coreforms/utstringgriddb.h"
#include "egonet/orb_crosstab.h"
#include "egonet/orb_freq.h"
#include "kernels/holes/uholes.h"
#include "kernels/qap/utsim.h"
#include "kernels/stats/ustats.h"
#include "platform/dataset/datapacket.h"
#include "platform/excel/workbook.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/utextfile.h"

namespace vt::egonet {

namespace {

std::string uppermeasures(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void fixmeasureheaders(tstringdb& sg) {
  sg.setfixedrows(sg.rowcount() > 1 ? 1 : 0);
  sg.setfixedcols(sg.colcount() > 1 ? 1 : 0);
}

// The Alters-grid rows of ego k, in grid order.
std::vector<int> alterrowsof(const tglobaldata& gd, int k) {
  std::vector<int> rows;
  if (k < 1 || k > gd.net.nr) return rows;
  const std::int32_t* r = gd.net.rowdata(k);
  for (std::int32_t i = 1; i <= r[0]; ++i) rows.push_back(r[i]);
  return rows;
}

int egocount(const tglobaldata& gd) { return std::max(0, gd.egosgrid->rowcount() - 1); }

// The Measures cell of ego k in column c; the grid grows to hold it.
void putmeasure(tglobaldata& gd, int c, int k, const std::string& s) {
  tstringdb& m = *gd.measuresgrid;
  if (m.rowcount() <= k) m.setrowcount(k + 1);
  m.setcell(c, k, s);
}

// The Measures column of exactly this name, appended when there is none.
// A name is no keyword pattern: a category's column must not be found as
// the first whose name begins with it ("f" in "fem", "1" in "10"), and
// categories differ by letter case ("A" and "a"), so their columns do too.
int measurecol(tglobaldata& gd, const std::string& name) {
  tstringdb& m = *gd.measuresgrid;
  if (m.rowcount() > 0)
    for (int c = 0; c < m.colcount(); ++c)
      if (m.cell(c, 0) == name) return c;
  m.addvariable(name);
  return m.colcount() - 1;
}

// The Measures column of exactly this name; -1 when there is none.
int existingmeasurecol(const tglobaldata& gd, const std::string& name) {
  const tstringdb& m = *gd.measuresgrid;
  if (m.rowcount() > 0)
    for (int c = 0; c < m.colcount(); ++c)
      if (m.cell(c, 0) == name) return c;
  return -1;
}

// Ego k's cell of the column of this name, when there is one, emptied: a
// measure this run cannot give must not show what an earlier run gave.
void emptymeasure(tglobaldata& gd, const std::string& name, int k) {
  if (const int c = existingmeasurecol(gd, name); c > 0 && k < gd.measuresgrid->rowcount())
    gd.measuresgrid->setcell(c, k, std::string());
}

// A value that rounds to zero is written without a sign ("0.000", not "-0.000").
std::string numtext(extended x, int decimals) {
  std::string s = realstr(0, decimals, x);
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

// A number shown with its decimals, kept whole for a workbook; a missing
// one is an empty cell, never the code 1E38.
void putnumber(tglobaldata& gd, int c, int k, extended x, int decimals) {
  const std::string shown = numtext(x, decimals);
  putmeasure(gd, c, k, x < missingthreshold ? shown : std::string());
  if (x < missingthreshold) gd.keepmeasure(gd.measuresgrid->cell(c, 0), k, static_cast<double>(x), decimals, shown);
}

// Missing by the case table's codes, or a number from 1E37 up (how a
// numeric field's Null reads in the grid).
bool absent(const tstringdb& g, int c, int r) {
  if (g.ismissing(c, r)) return true;
  return g.isnumeric(c, r) && strtoextdef(g.cell(c, r), 0) >= missingthreshold;
}

// The one reading of a cell in the continuous measures: a number that is
// not missing. A missing cell and one that is no number ("abc") are left
// out of every sum and every count alike, never read as 0.
bool cellnumber(const tstringdb& g, int c, int r, extended& x) {
  // absent() less its second parse of the cell: a number from 1E37 up fails
  // the last test.
  if (g.ismissing(c, r) || !g.isnumeric(c, r)) return false;
  x = strtoextdef(g.cell(c, r), missingvalue);
  return x < missingthreshold;
}

// A name up to its first "/".
std::string cutname(const std::string& s) { return s.substr(0, s.find('/')); }

// The column of variable name: the one of that whole name as the lists
// show it (cut at its first "/", any letter case), so "age" is not an
// "age2" before it; else, as before, the first whose name begins with it;
// -1 when there is none.
int variablecol(tstringdb& g, const std::string& name) {
  const std::string want = ucase(name);
  if (g.rowcount() > 0)
    for (int c = 0; c < g.colcount(); ++c)
      if (ucase(cutname(g.cell(c, 0))) == want) return c;
  return g.getvarnum(name, false, true);
}

// "E=A" split at its first "=".
bool splitpair(const std::string& pair, std::string& e, std::string& a) {
  const auto eq = pair.find('=');
  if (eq == std::string::npos) return false;
  e = pair.substr(0, eq);
  a = pair.substr(eq + 1);
  return true;
}

struct pausedraw {
  tstringdb& g;
  explicit pausedraw(tstringdb& grid) : g(grid) { g.disableredraw(); }
  ~pausedraw() { g.enableredraw(); }
};

const std::string rule80(80, '_');
const std::string dash80(80, '-');

// A statistic, or the missing symbol where the table had no case to give one.
std::string stattext(double x) { return x < missingthreshold ? numtext(x, 3) : missingsymbol; }

void writetablestats(textfile& out, const tcrosstab& t) {
  out.writeline("Chi-square = " + stattext(t.chisq) + " with " + std::to_string(t.df) + " degrees of freedom.");
  out.writeline("Significance = " + stattext(t.chisqprob));
  // An undefined Q (a d + b c = 0) shows as the tables show a missing cell.
  if (t.rows() == 2 && t.cols() == 2)
    out.writeline("Yule's Q = " + (t.yulesq < missingthreshold ? numtext(t.yulesq, 3) : missingsymbol));
}

}  // namespace

// ---- composition and heterogeneity -------------------------------------------------

void runcatcomposition(tglobaldata& gd, const std::vector<std::string>& vars, bool percentages) {
  if (vars.empty()) return;
  tstringdb& al = *gd.altersgrid;
  tfreq fr;
  for (const std::string& v : vars)
    for (const std::string& name : gd.categorycolumns[v])
      for (int k = 1; k <= egocount(gd); ++k) emptymeasure(gd, name, k);
  for (int k = 1; k <= egocount(gd); ++k) {
    const std::vector<int> rows = alterrowsof(gd, k);
    if (rows.empty()) continue;
    for (const std::string& v : vars) {
      const int c = variablecol(al, v);
      if (c < 0) continue;
      fr.starttab(static_cast<std::int32_t>(rows.size()));
      for (int r : rows)
        if (!absent(al, c, r)) fr.tabasyougo(al.cell(c, r));
      fr.endtab();
      for (std::int32_t i = 1; i <= fr.ncats; ++i) {
        const tcat& cat = fr.vals[static_cast<std::size_t>(i)];
        gd.categorycolumns[v].insert(v + ":" + fr.category(i));
        const int col = measurecol(gd, v + ":" + fr.category(i));
        if (percentages) putnumber(gd, col, k, cat.p * 100.0, 1);
        else putnumber(gd, col, k, cat.f, 0);
      }
    }
  }
}

void runcontcomposition(tglobaldata& gd, const std::vector<std::string>& vars, const std::array<bool, 4>& which) {
  if (vars.empty()) return;
  static const std::array<const char*, 4> suffix = {":Avg", ":Tot", ":Min", ":Max"};
  tstringdb& al = *gd.altersgrid;
  for (int k = 1; k <= egocount(gd); ++k) {
    const std::vector<int> rows = alterrowsof(gd, k);
    for (const std::string& v : vars) {
      const int c = variablecol(al, v);
      int n = 0;
      extended tot = 0, lo = 0, hi = 0;
      if (c >= 0)
        for (int r : rows) {
          extended x = 0;
          if (!cellnumber(al, c, r, x)) continue;
          lo = n == 0 ? x : std::min(lo, x);
          hi = n == 0 ? x : std::max(hi, x);
          tot += x;
          ++n;
        }
      const std::array<extended, 4> value = {n > 0 ? tot / n : 0, tot, lo, hi};
      for (std::size_t m = 0; m < 4; ++m) {
        if (!which[m]) continue;
        const int col = measurecol(gd, v + suffix[m]);
        if (n > 0) putnumber(gd, col, k, value[m], 3);
        else putmeasure(gd, col, k, std::string());
      }
    }
  }
}

void runcomposition(tglobaldata& gd, const std::vector<std::string>& catvars, bool percentages,
                    const std::vector<std::string>& contvars, const std::array<bool, 4>& which) {
  gd.buildegolists();
  pausedraw pause(*gd.measuresgrid);
  runcatcomposition(gd, catvars, percentages);
  runcontcomposition(gd, contvars, which);
  fixmeasureheaders(*gd.measuresgrid);
  gd.measuresgrid->sortcolumnsalphabetically();
}

void runcatheterogeneity(tglobaldata& gd, const std::vector<std::string>& vars) {
  gd.buildegolists();
  pausedraw pause(*gd.measuresgrid);
  tstringdb& al = *gd.altersgrid;
  tfreq fr;
  for (int k = 1; k <= egocount(gd); ++k) {
    const std::vector<int> rows = alterrowsof(gd, k);
    if (rows.empty()) continue;
    for (const std::string& v : vars) {
      const int c = variablecol(al, v);
      if (c < 0) continue;
      fr.starttab(static_cast<std::int32_t>(rows.size()));
      for (int r : rows)
        if (!absent(al, c, r)) fr.tabasyougo(al.cell(c, r));
      fr.endtab();
      fr.calcheterogeneity();
      putnumber(gd, measurecol(gd, v + ":Het"), k, fr.het, 3);
      putnumber(gd, measurecol(gd, v + ":Iqv"), k, fr.iqv, 3);
    }
  }
  fixmeasureheaders(*gd.measuresgrid);
}

void runcontheterogeneity(tglobaldata& gd, const std::vector<std::string>& vars) {
  gd.buildegolists();
  pausedraw pause(*gd.measuresgrid);
  tstringdb& al = *gd.altersgrid;
  for (int k = 1; k <= egocount(gd); ++k) {
    const std::vector<int> rows = alterrowsof(gd, k);
    if (rows.empty()) continue;
    for (const std::string& v : vars) {
      const int c = variablecol(al, v);
      if (c < 0) continue;
      uestimator u;
      for (int r : rows)
        if (extended x = 0; cellnumber(al, c, r, x)) u.addcase(x);
      u.calc();
      // Without a value the cell is empty (missing), whatever it held.
      putnumber(gd, measurecol(gd, v + ":SD"), k, u.stddev, 3);
    }
  }
  fixmeasureheaders(*gd.measuresgrid);
}

// ---- homophily -----------------------------------------------------------------------

std::vector<std::string> automaticpairs(const tglobaldata& gd) {
  std::vector<std::string> egovars, altervars, pairs;
  tglobaldata::getvarlist(egovars, *gd.egosgrid);
  tglobaldata::getvarlist(altervars, *gd.altersgrid);
  for (const std::string& e : egovars)
    for (const std::string& a : altervars)
      if (cutname(e) == cutname(a)) pairs.push_back(e + "=" + a);
  return pairs;
}

bool runhomophily(tglobaldata& gd, const std::vector<std::string>& catpairs, const std::vector<std::string>& contpairs,
                  const std::string& reportpath, std::string* why) {
  gd.buildegolists();
  textfile out;
  out.assign(reportpath);
  bool reporting = out.rewritereplacing() == 0;
  if (!reporting && why) *why = "Could not write " + reportpath + ".";
  // A report that cannot be written stops being written, its reason kept
  // for the caller; the measures go on into the grid.
  auto line = [&](const std::string& s) {
    if (!reporting) return;
    try {
      out.writeline(s);
    } catch (const std::exception& e) {
      reporting = false;
      if (why) *why = e.what();
    }
  };
  line("HOMOPHILY - Population-Level Statistics");
  line(rule80);
  line("");
  tstringdb& eg = *gd.egosgrid;
  tstringdb& al = *gd.altersgrid;
  {
    pausedraw pause(*gd.measuresgrid);
    for (int k = 1; k <= egocount(gd); ++k) {
      const std::vector<int> rows = alterrowsof(gd, k);
      if (rows.empty()) continue;
      for (const std::string& pair : catpairs) {
        std::string e, a;
        if (!splitpair(pair, e, a)) continue;
        const int ac = variablecol(al, a), ec = variablecol(eg, e);
        if (ac < 0 || ec < 0) continue;
        // An unknown value is neither the same nor different: the ego's or
        // an alter's leaves the pair out, as in the population index.
        tfreq fr;
        fr.starttab(2);
        if (!absent(eg, ec, k))
          for (int r : rows)
            if (!absent(al, ac, r)) fr.buildhomophily(eg.cell(ec, k), al.cell(ac, r));
        fr.endtab();
        const int same = measurecol(gd, e + ":SameProp");
        const int ei = measurecol(gd, e + ":E-I");
        if (fr.bign > 0) {
          putnumber(gd, same, k, fr.same.p * 100.0, 1);
          putnumber(gd, ei, k, static_cast<extended>(fr.different.f - fr.same.f) / fr.bign, 1);
        } else {
          putmeasure(gd, same, k, std::string());
          putmeasure(gd, ei, k, std::string());
        }
      }
      for (const std::string& pair : contpairs) {
        std::string e, a;
        if (!splitpair(pair, e, a)) continue;
        const int ec = variablecol(eg, e), ac = variablecol(al, a);
        if (ec < 1 || ac < 1) continue;
        tsim sim;
        int pairs = 0;
        extended egovalue = 0;
        if (cellnumber(eg, ec, k, egovalue))
          for (int r : rows) {
            extended altervalue = 0;
            if (!cellnumber(al, ac, r, altervalue)) continue;
            sim.addcase(altervalue, egovalue);
            ++pairs;
          }
        extended d = missingvalue;
        if (pairs > 0) {
          sim.calc();
          d = sim.meas.fget(2, 1) / static_cast<extended>(pairs);  // the alters with a value
        }
        putnumber(gd, measurecol(gd, e + ":AvgEucDist"), k, d, 3);
      }
    }
    fixmeasureheaders(*gd.measuresgrid);
  }
  // The whole study's E-I index: alters without a value are left out.
  for (const std::string& pair : catpairs) {
    std::string e, a;
    if (!splitpair(pair, e, a)) continue;
    const int ec = variablecol(eg, e), ac = variablecol(al, a);
    if (ec < 1 || ac < 1) continue;
    tfreq fr;
    fr.starttab(2);
    for (int k = 1; k <= egocount(gd); ++k)
      if (!absent(eg, ec, k))
        for (int r : alterrowsof(gd, k))
          if (!absent(al, ac, r)) fr.buildhomophily(eg.cell(ec, k), al.cell(ac, r));
    fr.endtab();
    line("");
    if (fr.bign > 0)
      line("E-I index for " + pair + " = " + numtext(static_cast<extended>(fr.different.f - fr.same.f) / fr.bign, 3));
  }
  // A report cut short is dropped: the old one stays.
  if (reporting) {
    try {
      out.commit();
    } catch (const std::exception& e) {
      reporting = false;
      if (why) *why = e.what();
    }
  }
  out.close();
  return reporting;
}

// ---- cross-tabulations ---------------------------------------------------------------

void runegoaltercrosstabs(tglobaldata& gd, const std::vector<std::string>& egovars,
                          const std::vector<std::string>& altervars, textfile& out) {
  gd.buildegolists();
  out.writeline("CROSSTABS");
  out.writeline(rule80);
  if (egovars.empty() || altervars.empty()) return;
  tstringdb& eg = *gd.egosgrid;
  tstringdb& al = *gd.altersgrid;
  tcrosstab t(250, 250);
  for (std::size_t ai = 0; ai < altervars.size(); ++ai) {
    const std::string& a = altervars[ai];
    for (const std::string& e : egovars) {
      const int ac = variablecol(al, a), ec = variablecol(eg, e);
      t.clear();
      if (ac >= 0 && ec >= 0)
        for (int k = 1; k <= egocount(gd); ++k)
          for (int r : alterrowsof(gd, k)) {
            if (absent(eg, ec, k) || absent(al, ac, r)) continue;
            t.addstringcase(eg.cell(ec, k), al.cell(ac, r));
          }
      t.getstats();
      t.settitle(uppermeasures(e) + " (rows) versus " + uppermeasures(a) + " (cols)");
      t.display(out, 0);
      writetablestats(out, t);
    }
    if (ai + 1 < altervars.size()) {
      out.writeline(dash80);
      out.writeline("");
    }
  }
  out.writeline("NOTE: Chi-square significance p-values are not adjusted for autocorrelation.");
}

void runalteraltercrosstabs(tglobaldata& gd, const std::vector<std::string>& vars, textfile& out) {
  gd.buildegolists();
  out.writeline("ALTER-ALTER CROSSTABS -- (Within egos)");
  out.writeline(rule80);
  if (vars.empty()) return;
  tstringdb& eg = *gd.egosgrid;
  tstringdb& al = *gd.altersgrid;
  tstringdb& ties = *gd.altertiesgrid;
  const int from = ties.getfromcol(), to = ties.gettocol();
  const int alterid = al.gettocol();
  const std::vector<int> tievalues = gd.tievaluecolumns();
  auto numeric = [&al](int c, int r) {
    extended x = 0;
    return cellnumber(al, c, r, x);
  };
  pausedraw pause(*gd.measuresgrid);
  tcrosstab t(250, 250);
  std::set<int> unknown;  // alter-alter rows whose value is unknown
  for (std::size_t pi = 0; pi < vars.size(); ++pi) {
    const std::string& p = vars[pi];
    for (std::size_t qi = 0; qi <= pi; ++qi) {
      const std::string& q = vars[qi];
      const int pc = variablecol(al, p), qc = variablecol(al, q);
      for (int k = 1; k <= egocount(gd); ++k) {
        t.clear();
        const std::vector<int> rows = alterrowsof(gd, k);
        if (pc >= 0 && qc >= 0 && from >= 0 && to >= 0 && alterid >= 0)
          for (int tr = 1; tr < ties.rowcount(); ++tr) {
            const bool tie = gd.alteraltertie(tr, tievalues);
            if (!tie && !gd.unknownaltertie(tr, tievalues)) continue;
            const std::string s = ties.cell(from, tr), rcv = ties.cell(to, tr);
            int sender = -1, receiver = -1;
            for (int r : rows) {
              const std::string& id = al.cell(alterid, r);
              if (sender < 0 && id == s) sender = r;
              if (receiver < 0 && id == rcv) receiver = r;
            }
            if (sender < 0 || receiver < 0) continue;
            if (!tie) {
              unknown.insert(tr);  // of this ego's network, and not known to be a tie
              continue;
            }
            if (!numeric(pc, sender) || !numeric(qc, receiver)) continue;
            t.addstringcase(al.cell(pc, sender), al.cell(qc, receiver));
          }
        t.getstats();
        t.settitle("Ego " + eg.cell(0, k) + "| " + uppermeasures(p) + " (rows) versus " + uppermeasures(q) + " (cols)");
        t.display(out, -5);
        writetablestats(out, t);
        if (t.rows() == 2 && t.cols() == 2) putnumber(gd, measurecol(gd, "Y_" + p + "_" + q), k, t.yulesq, 3);
        else emptymeasure(gd, "Y_" + p + "_" + q, k);
      }
    }
    if (pi + 1 < vars.size()) {
      out.writeline(dash80);
      out.writeline("");
    }
  }
  out.writeline("NOTE: Chi-square significance p-values are not adjusted for autocorrelation.");
  if (const auto n = static_cast<int>(unknown.size()); n > 0)
    out.writeline(std::to_string(n) + (n == 1 ? " alter-alter tie of unknown value is not a tie and was left out."
                                              : " alter-alter ties of unknown value are not ties and were left out."));
  fixmeasureheaders(*gd.measuresgrid);
}

// ---- structural holes ----------------------------------------------------------------

void buildegonet(tglobaldata& gd, tsmat& x, int k, int alterscol, int altertiescol,
                 std::set<std::pair<int, int>>* unknown) {
  tstringdb& al = *gd.altersgrid;
  tstringdb& ties = *gd.altertiesgrid;
  const std::vector<int> rows = alterrowsof(gd, k);
  const int n = static_cast<int>(rows.size()) + 1;
  const std::string egoname = gd.egosgrid->cell(0, k);
  x.allocsize(n, n);
  x.zerofill(true);
  x.rdvn.allocate(n, true);
  x.cdvn.allocate(n, true);
  const int from = al.getfromcol(), to = al.gettocol();
  std::vector<std::string> ids;
  for (int r : rows) ids.push_back(to >= 0 ? al.cell(to, r) : std::string());
  for (int i = 1; i <= n; ++i) {
    const std::string& label = i < n ? ids[static_cast<std::size_t>(i - 1)] : egoname;
    x.rdvn.setvalue(i, label);
    x.cdvn.setvalue(i, label);
  }
  // Node of an alter id: the first alter with it, 0 when none.
  auto nodeof = [&](const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? 0 : static_cast<int>(it - ids.begin()) + 1;
  };
  // A strength that is no number is missing, as a missing one: no tie, and
  // no cell of the density.
  auto value = [](tstringdb& g, int c, int r) -> extended {
    if (c < 0) return 1;
    extended x = 0;
    return cellnumber(g, c, r, x) ? x : missingvalue;
  };
  // The row behind each missing cell; a later row for the pair replaces it.
  std::map<std::pair<int, int>, std::pair<int, int>> missingfrom;
  auto put = [&](int i, int j, extended v, int grid, int r) {
    x.fput(i, j, v);
    if (v >= missingthreshold) missingfrom[{i, j}] = {grid, r};
    else missingfrom.erase({i, j});
  };
  if (from >= 0 && to >= 0)
    for (int r = 1; r < al.rowcount(); ++r) {
      if (al.cell(from, r) == egoname) {
        if (const int j = nodeof(al.cell(to, r)); j > 0) put(n, j, value(al, alterscol, r), 2, r);
      } else if (al.cell(to, r) == egoname) {
        if (const int i = nodeof(al.cell(from, r)); i > 0) put(i, n, value(al, alterscol, r), 2, r);
      }
    }
  const int tf = ties.getfromcol(), tt = ties.gettocol();
  const std::vector<int> tievalues = gd.tievaluecolumns();
  if (tf >= 0 && tt >= 0)
    for (int r = 1; r < ties.rowcount(); ++r) {
      const int i = nodeof(ties.cell(tf, r)), j = nodeof(ties.cell(tt, r));
      if (i <= 0 || j <= 0) continue;
      extended v = value(ties, altertiescol, r);
      // Every tie weighs 1: a pair listed with nothing but missing numbers
      // is not known to be tied, so it is no cell of the density either.
      if (altertiescol < 0 && !gd.alteraltertie(r, tievalues))
        v = gd.unknownaltertie(r, tievalues) ? static_cast<extended>(missingvalue) : 0;
      put(i, j, v, 3, r);
    }
  if (unknown)
    for (const auto& [cell, source] : missingfrom) unknown->insert(source);
}

int runstructuralholesperego(tglobaldata& gd, const std::string& egoaltervar, const std::string& alteraltervar,
                             const std::function<void(int, int)>& progress) {
  pausedraw pause(*gd.measuresgrid);
  const int alterscol = egoaltervar.empty() ? -1 : variablecol(*gd.altersgrid, egoaltervar);
  const int altertiescol = alteraltervar.empty() ? -1 : variablecol(*gd.altertiesgrid, alteraltervar);
  gd.buildegolists();
  std::set<std::pair<int, int>> unknown;
  for (int k = 1; k <= egocount(gd); ++k) {
    tsmat x;
    std::set<std::pair<int, int>> here;
    buildegonet(gd, x, k, alterscol, altertiescol, &here);
    const int n = x.nr;
    if (progress) progress(k, egocount(gd));
    if (n <= 2) continue;
    unknown.insert(here.begin(), here.end());
    tstructuralholes sh(n);
    if (sh.run(x) != 0) continue;
    float degree = 0, esize = 0, efficiency = 0, constraint = 0, hierarchy = 0;
    sh.egoretrieve(degree, esize, efficiency, constraint, hierarchy, 0);
    double sum = 0;
    int cells = 0;
    for (int i = 1; i < n; ++i)
      for (int j = 1; j < n; ++j) {
        if (i == j) continue;
        const extended v = x.fget(i, j);
        if (v >= missingthreshold) continue;
        sum += static_cast<double>(v);
        ++cells;
      }
    const extended density = cells > 0 ? sum / cells : missingvalue;
    putnumber(gd, measurecol(gd, "SH:Degree"), k, degree, 0);
    putnumber(gd, measurecol(gd, "SH:Density"), k, density, 3);
    putnumber(gd, measurecol(gd, "SH:Effsize"), k, esize, 3);
    putnumber(gd, measurecol(gd, "SH:Efficiency"), k, efficiency, 3);
    putnumber(gd, measurecol(gd, "SH:Constraint"), k, constraint, 3);
    putnumber(gd, measurecol(gd, "SH:Hierarchy"), k, hierarchy, 3);
  }
  fixmeasureheaders(*gd.measuresgrid);
  return static_cast<int>(unknown.size());
}

std::string unknowntiesnote(int count) {
  if (count <= 0) return {};
  return "Structural holes: " + std::to_string(count) +
         (count == 1 ? " tie of unknown strength is not a tie and was left out."
                     : " ties of unknown strength are not ties and were left out.");
}

// ---- saving --------------------------------------------------------------------------

bool saveworkbook(const tglobaldata& gd, const tstringdb& grid, bool measurerows, const std::string& fn,
                  std::string& savedas) {
  savedas = stripext(fn) + ".xlsx";
  excel::twritesheet sheet = gridsheet(grid, "Sheet1");
  // The measures' cells hold their whole numbers: the columns whose names
  // the Measures grid has.
  if (measurerows && grid.rowcount() > 0) {
    std::unordered_set<std::string> names;
    for (int c = 1; c < gd.measuresgrid->colcount(); ++c) names.insert(gd.measuresgrid->cell(c, 0));
    for (int c = 0; c < grid.colcount(); ++c) {
      const std::string name = grid.cell(c, 0);
      if (!names.count(name)) continue;
      // Row r is the Measures grid's row r while it is an ego shown; the
      // egos a filter hides follow them.
      for (int r = 1; r < std::min(grid.rowcount(), gd.measuresgrid->rowcount()); ++r)
        if (const tglobaldata::tmeasurenumber* x = gd.measurenumber(name, r, grid.cell(c, r))) {
          excel::tcell& cell = sheet.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
          cell.kind = excel::cellkind::number;
          cell.number = x->value;
          cell.decimals = static_cast<std::int8_t>(x->decimals);
        }
    }
  }
  try {
    excel::writexlsx(savedas, {sheet});
  } catch (const std::exception& e) {
    // The writer's message names the file as the box does ("Unable to
    // write <file>: "): the box names it once.
    std::string why = e.what();
    const std::string head = "Unable to write " + savedas + ": ";
    if (why.rfind(head, 0) == 0) why.erase(0, head.size());
    if (!why.empty() && why.back() == '.') why.pop_back();
    sys::messagebox(sys::msgkind::error, head + why);
    return false;
  }
  return true;
}

bool saveall(tglobaldata& gd, const std::string& fn, int tof, tglobaldata::savescope scope,
             tglobaldata::savecounts* counts, std::string* written) {
  if (tof == 2) {
    sys::messagebox(sys::msgkind::information, "VANTOR output not yet implemented.");
    return false;
  }
  if (tof == 3) {
    if (written) *written = fn;
    return gd.savetovna(fn, scope, counts);  // a failure has said why
  }
  // The egos the scope takes, the shown ones first, each beside its own
  // measures (those of an ego the filter hides included).
  const tglobaldata::tablerows egos = gd.tablestosave(scope).egos;
  forms::tform holder("TOrbitaSaveHolder");
  auto fill = [](tstringdb& g, const tglobaldata::tablerows& rows) {
    g.setrowcount(std::max<int>(1, static_cast<int>(rows.size())));
    g.setcolcount(std::max<int>(1, rows.empty() ? 1 : static_cast<int>(rows[0].size())));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size() && static_cast<int>(c) < g.colcount(); ++c)
        g.setcell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  };
  tstringdb* merged = holder.add<tstringdb>("savegrid");
  fill(*merged, egos);
  const tglobaldata::tablerows measures = gd.measurestosave(egos);
  if (!measures.empty()) {
    tstringdb* m = holder.add<tstringdb>("savemeasures");
    fill(*m, measures);
    merged->mergefrom(*m);
  }
  bool ok = false;
  if (tof == 0) {
    std::string savedas;
    ok = saveworkbook(gd, *merged, true, fn, savedas);
    if (ok && written) *written = savedas;
  } else {
    ok = merged->SaveToText(fn);  // a failure has said why, naming the file
    if (ok && written) *written = fn;
  }
  if (ok && counts) *counts = {std::max(0, static_cast<int>(egos.size()) - 1), 0, 0};
  return ok;
}

bool savetoxml(tglobaldata& gd, const std::string& fn, std::string* written) {
  tdataview& v = gd.activeview();
  if (v.index == 4) {
    sys::messagebox(sys::msgkind::information, "Not yet implemented for Measures data");
    return false;
  }
  std::string name = fn;
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  const auto slash = name.find_last_of("/\\");
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  name += ".xml";
  try {
    // The star-command import keeps a missing number as the code: written as Null.
    data::savetoxml(*v.dataset, name, static_cast<double>(missingthreshold));
  } catch (const std::exception& e) {
    sys::messagebox(sys::msgkind::error, "Could not write " + name + ": " + e.what());
    return false;
  }
  if (written) *written = name;
  return true;
}

}  // namespace vt::egonet
