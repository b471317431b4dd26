// Column-wise ego data: name parsing and the tables.
#include "egonet/orb_columnwise.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "egonet/orb_data.h"
#include "platform/dataset/clientdataset.h"
#include "textforms/ustringdb.h"

namespace vt::egonet {
namespace {

bool isdigitchar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The run of digits starting at k read as a number; false when it does not fit.
bool digitrun(const std::string& s, std::size_t k, int& value) {
  std::size_t e = k;
  while (e < s.size() && isdigitchar(s[e])) ++e;
  if (e == k) return false;
  const std::string run = s.substr(k, e - k);
  const std::size_t lead = run.find_first_not_of('0');
  if (lead != std::string::npos && run.size() - lead > 9) return false;
  value = lead == std::string::npos ? 0 : std::stoi(run.substr(lead));
  return true;
}

// What is left of name around the first occurrence of cut.
std::string cutname(const std::string& name, const std::string& cut, int format) {
  const std::size_t at = name.find(cut);
  if (at == std::string::npos) return {};
  return format == textnumbervar ? name.substr(at + cut.size()) : name.substr(0, at);
}

// Ids zero-padded to Round(log10 n) + 1 digits.
int idwidth(double n) { return n >= 1 ? static_cast<int>(std::nearbyint(std::log10(n))) + 1 : 1; }
std::string paddedid(long long k, int w) {
  std::string s = std::to_string(k);
  if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w) - s.size(), '0');
  return s;
}

data::fieldkind kindof(const tstringdb& sg, int col) {
  return col >= 0 && sg.isnumericvar(col) ? data::fieldkind::real : data::fieldkind::text;
}

// A field for each name (in order) not defined yet; -1 for a duplicate.
int definefield(tclientdataset& ds, const std::string& name, data::fieldkind kind) {
  if (ds.fieldindex(name) >= 0) return -1;
  ds.addfielddef(name, kind, kind == data::fieldkind::text ? 25 : 0);
  return ds.fieldcount() - 1;
}

}  // namespace

tparsed parsevarname(const std::string& name, int id, int format) {
  tparsed p;
  p.id = id;
  p.fullname = name;
  p.varpart = name;
  const std::size_t first = std::find_if(name.begin(), name.end(), isdigitchar) - name.begin();
  int n1 = 0;
  if (first == name.size() || !digitrun(name, first, n1)) return p;
  std::size_t sign = name.find('-');
  if (sign == std::string::npos) sign = name.find('*');
  int a = 0, b = 0;
  if (name.size() > 2 && sign != std::string::npos && sign > 0 && isdigitchar(name[sign - 1]) &&
      sign + 1 < name.size() && isdigitchar(name[sign + 1])) {
    std::size_t start = sign;
    while (start > 0 && isdigitchar(name[start - 1])) --start;
    if (digitrun(name, start, a) && digitrun(name, sign + 1, b)) {
      p.numnum = 2;
      p.alter1 = a;
      p.alter2 = b;
      p.varpart = cutname(name, std::to_string(a) + "-" + std::to_string(b), format);
      return p;
    }
  }
  p.numnum = 1;
  p.alter1 = n1;
  p.varpart = cutname(name, std::to_string(n1), format);
  return p;
}

std::vector<tparsed> parsecolumns(tstringdb& sg, int format) {
  std::vector<tparsed> cols;
  for (int c = 0; c < sg.colcount(); ++c) {
    std::string name = sg.cell(c, 0);
    if (asciilower(name) == "id") {
      name += "_Original";
      sg.setcell(c, 0, name);
    }
    cols.push_back(parsevarname(name, c, format));
  }
  return cols;
}

void addonce(std::vector<std::string>& list, const std::string& s) {
  for (const std::string& l : list)
    if (asciilower(l) == asciilower(s)) return;
  list.push_back(s);
}

std::string unfitcolumn(const tparsed& p, columnplace where) {
  if (where == columnplace::source)
    where = p.numnum == 0 ? columnplace::ego : p.numnum == 1 ? columnplace::alter : columnplace::alteralter;
  if (p.fullname.empty()) return "column " + std::to_string(p.id + 1) + ": it has no name";
  if (where == columnplace::ego) return {};
  if (p.varpart.empty())
    return p.fullname + ": no variable name is left beside its alter " +
           (where == columnplace::alter ? "number" : "numbers") + " in this name format";
  if (where == columnplace::alter && p.alter1 < 0) return p.fullname + ": its name holds no alter number";
  if (where == columnplace::alter && p.alter1 == 0) return p.fullname + ": its alter number is 0";
  return {};
}

std::vector<std::string> autoplace(std::vector<tparsed>& columns, columnlists& l) {
  l = {};
  std::vector<std::string> unfit;
  for (tparsed& p : columns) {
    p.location = columnplace::source;
    if (std::string why = unfitcolumn(p, columnplace::source); !why.empty()) {
      unfit.push_back(std::move(why));
      continue;
    }
    if (p.numnum == 0) {
      p.location = columnplace::ego;
      l.ego.push_back(p.fullname);
    } else if (p.numnum == 1) {
      p.location = columnplace::alter;
      addonce(l.alter, p.varpart);
    } else {
      p.location = columnplace::alteralter;
      addonce(l.alteralter, p.varpart);
    }
  }
  return unfit;
}

std::string columnwiseimport::emptyslotnote() const {
  if (emptyslots <= 0) return {};
  const bool one = emptyslots == 1;
  return std::to_string(emptyslots) + " of the " + std::to_string(slots) + " alter slots (" +
         std::to_string(slotsperego) + " for each ego) " + (one ? "has" : "have") +
         " every cell empty: " + (one ? "it was skipped and is no alter." : "they were skipped and are no alters.");
}

columnwiseimport buildcolumnwise(tglobaldata& gd, const tstringdb& sg, const std::vector<tparsed>& columns,
                                 const columnlists& lists) {
  // Built apart and swapped in at the end: a failure leaves the old data whole.
  tclientdataset egos, alters, ties;
  columnwiseimport result;
  std::vector<std::string>& skipped = result.skipped;
  auto skip = [&skipped](const std::string& column, const std::string& why) { skipped.push_back(column + ": " + why); };
  const int rows = sg.rowcount();  // the names row included
  const int egow = idwidth(rows);
  auto egoid = [egow](int r) { return paddedid(r, egow); };
  auto skipunfit = [&skipped](const tparsed& p, columnplace where) {
    std::string why = unfitcolumn(p, where);
    if (why.empty()) return false;
    skipped.push_back(std::move(why));
    return true;
  };
  // What no list took and no list could take.
  for (const tparsed& p : columns)
    if (p.location == columnplace::source) skipunfit(p, columnplace::source);

  // Egos.
  egos.addfielddef("ID", data::fieldkind::text, 25, true);
  std::vector<std::pair<int, int>> egofields;  // field, column
  for (const std::string& v : lists.ego) {
    const auto it = std::find_if(columns.begin(), columns.end(), [&v](const tparsed& p) { return p.fullname == v; });
    if (it == columns.end() || skipunfit(*it, columnplace::ego)) continue;
    const int f = definefield(egos, v, kindof(sg, it->id));
    if (f >= 0) egofields.emplace_back(f, it->id);
    else skip(v, "the egos already have a variable of that name");
  }
  egos.createdataset();
  egos.setindexfield("ID");
  for (int r = 1; r < rows; ++r) {
    egos.append();
    egos.settext(0, egoid(r));
    for (const auto& [f, c] : egofields) setfieldvalue(egos, f, sg.cell(c, r));
    egos.post();
  }

  // Ego-alter pairs: column of variable k for alter m, -1 when that alter lacks it.
  const std::size_t nk = lists.alter.size();
  int maxalter = 0;
  for (const tparsed& p : columns)  // a column not imported makes no alters
    if (p.location == columnplace::alter && unfitcolumn(p, columnplace::alter).empty())
      maxalter = std::max(maxalter, p.alter1);
  std::vector<std::vector<int>> colof(static_cast<std::size_t>(maxalter) + 1, std::vector<int>(nk, -1));
  for (const tparsed& p : columns) {
    if (p.location != columnplace::alter || skipunfit(p, columnplace::alter)) continue;
    for (std::size_t k = 0; k < nk; ++k) {
      if (p.varpart != lists.alter[k]) continue;
      int& slot = colof[static_cast<std::size_t>(p.alter1)][k];
      if (slot < 0) slot = p.id;
      else
        skip(p.fullname, "it reads as variable " + p.varpart + " of alter " + std::to_string(p.alter1) +
                             ", which is read from " + sg.cell(slot, 0));
    }
  }
  alters.addfielddef("ID", data::fieldkind::text, 25, true);
  alters.addfielddef("FROM", data::fieldkind::text, 25);
  alters.addfielddef("TO", data::fieldkind::text, 25);
  std::vector<int> alterfield(nk, -1);
  for (std::size_t k = 0; k < nk; ++k) {
    if (lists.alter[k].empty()) continue;
    int typed = maxalter >= 1 ? colof[1][k] : -1;
    for (int m = 1; typed < 0 && m <= maxalter; ++m) typed = colof[static_cast<std::size_t>(m)][k];
    alterfield[k] = definefield(alters, lists.alter[k], kindof(sg, typed));
    if (alterfield[k] < 0) skip("the columns of " + lists.alter[k], "the alters already have a field of that name");
  }
  alters.createdataset();
  alters.setindexfield("ID");

  // Alter-alter ties: the pairs in order of first appearance.
  const std::size_t nv = lists.alteralter.size();
  std::vector<std::pair<int, int>> pairs;
  std::map<std::pair<int, int>, std::vector<int>> paircolumns;  // pair -> column of each variable
  std::vector<int> typedby(nv, -1);
  for (const tparsed& p : columns) {
    if (p.location != columnplace::alteralter || skipunfit(p, columnplace::alteralter)) continue;
    const std::pair<int, int> key{p.alter1, p.alter2};
    auto [it, fresh] = paircolumns.try_emplace(key, std::vector<int>(nv, -1));
    if (fresh) pairs.push_back(key);
    for (std::size_t v = 0; v < nv; ++v)
      if (p.varpart == lists.alteralter[v]) {
        if (it->second[v] < 0) it->second[v] = p.id;
        else
          skip(p.fullname, "it reads as variable " + p.varpart + " of alters " + std::to_string(p.alter1) + " and " +
                               std::to_string(p.alter2) + ", which is read from " + sg.cell(it->second[v], 0));
        if (typedby[v] < 0) typedby[v] = p.id;
      }
  }
  ties.addfielddef("ID", data::fieldkind::text, 25, true);
  ties.addfielddef("EGO", data::fieldkind::text, 25);
  ties.addfielddef("FROM", data::fieldkind::text, 25);
  ties.addfielddef("TO", data::fieldkind::text, 25);
  std::vector<int> tiefield(nv, -1);
  for (std::size_t v = 0; v < nv; ++v) {
    if (lists.alteralter[v].empty()) continue;
    tiefield[v] = definefield(ties, lists.alteralter[v], kindof(sg, typedby[v]));
    if (tiefield[v] < 0)
      skip("the columns of " + lists.alteralter[v], "the alter-alter ties already have a field of that name");
  }
  ties.createdataset();
  ties.setindexfield("ID");

  // Every ego has a slot for each alter number any column names, but an
  // alter is one whose cells hold something: a slot whose every imported
  // cell is empty (its ego-alter cells and those of the pairs it is in) is
  // no alter of that ego, nor is a pair with such a slot a pair of alters.
  auto emptycell = [&sg](int c, int r) {
    if (c < 0) return true;
    const std::string s = sg.cell(c, r);
    return ismissingstr(s) || s.find_first_not_of(" \t") == std::string::npos;
  };
  std::vector<char> real(static_cast<std::size_t>(maxalter) + 1);
  auto findreal = [&](int r) {
    std::fill(real.begin(), real.end(), 0);
    for (int m = 1; m <= maxalter; ++m)
      for (std::size_t k = 0; k < nk && !real[static_cast<std::size_t>(m)]; ++k)
        if (alterfield[k] >= 0 && !emptycell(colof[static_cast<std::size_t>(m)][k], r))
          real[static_cast<std::size_t>(m)] = 1;
    for (const auto& pr : pairs) {
      const std::vector<int>& cols = paircolumns[pr];
      for (std::size_t v = 0; v < nv; ++v)
        if (tiefield[v] >= 0 && !emptycell(cols[v], r)) {
          for (int m : {pr.first, pr.second})
            if (m >= 1 && m <= maxalter) real[static_cast<std::size_t>(m)] = 1;
          break;
        }
    }
  };
  auto slotless = [&](int m) { return m >= 1 && m <= maxalter && !real[static_cast<std::size_t>(m)]; };

  const int alterw = idwidth(static_cast<double>(rows) * maxalter);
  const int tiew = idwidth(static_cast<double>(rows) * static_cast<double>(pairs.size()));
  long long running = 0, tierunning = 0;
  for (int r = 1; r < rows; ++r) {
    findreal(r);
    for (int m = 1; m <= maxalter; ++m) {
      if (slotless(m)) {
        ++result.emptyslots;
        continue;
      }
      alters.append();
      alters.settext(0, paddedid(++running, alterw));
      alters.settext(1, egoid(r));
      alters.settext(2, egoid(r) + "." + std::to_string(m));
      for (std::size_t k = 0; k < nk; ++k) {
        const int c = colof[static_cast<std::size_t>(m)][k];
        if (c >= 0 && alterfield[k] >= 0) setfieldvalue(alters, alterfield[k], sg.cell(c, r));
      }
      alters.post();
    }
    for (const auto& pr : pairs) {
      if (slotless(pr.first) || slotless(pr.second)) continue;
      const std::vector<int>& cols = paircolumns[pr];
      ties.append();
      ties.settext(0, paddedid(++tierunning, tiew));
      ties.settext(1, egoid(r));
      ties.settext(2, egoid(r) + "." + std::to_string(pr.first));
      ties.settext(3, egoid(r) + "." + std::to_string(pr.second));
      for (std::size_t v = 0; v < nv; ++v)
        if (cols[v] >= 0 && tiefield[v] >= 0) setfieldvalue(ties, tiefield[v], sg.cell(cols[v], r));
      ties.post();
    }
  }
  result.slots = static_cast<long long>(rows > 1 ? rows - 1 : 0) * maxalter;
  result.slotsperego = maxalter;

  gd.recreatedatasets();
  gd.egos->swapcontents(egos);
  gd.alters->swapcontents(alters);
  gd.alterties->swapcontents(ties);
  tglobaldata::copydbtosg(*gd.egos, *gd.egosgrid, gd.egosview.reclabel);
  tglobaldata::copydbtosg(*gd.alters, *gd.altersgrid, gd.altersview.reclabel);
  tglobaldata::copydbtosg(*gd.alterties, *gd.altertiesgrid, gd.altertiesview.reclabel);
  gd.buildmeasures();
  return result;
}

}  // namespace vt::egonet
