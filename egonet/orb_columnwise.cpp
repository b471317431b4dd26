// Column-wise ego data: name parsing and the tables.
#include "egonet/orb_columnwise.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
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

// The run of digits starting at k: its text without leading zeros ("0" when
// all are zeros), empty when no digit stands at k.
std::string digitrun(const std::string& s, std::size_t k) {
  std::size_t e = k;
  while (e < s.size() && isdigitchar(s[e])) ++e;
  if (e == k) return {};
  const std::size_t lead = s.find_first_not_of('0', k);
  return lead >= e ? "0" : s.substr(lead, e - lead);
}

// The alter number a run of digits stands for; -1 when it is past an int.
int alternumber(const std::string& digits) {
  const std::string most = std::to_string(std::numeric_limits<int>::max());
  if (digits.size() > most.size() || (digits.size() == most.size() && digits > most)) return -1;
  return std::stoi(digits);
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
  if (first == name.size()) return p;
  std::size_t sign = name.find('-');
  if (sign == std::string::npos) sign = name.find('*');
  if (name.size() > 2 && sign != std::string::npos && sign > 0 && isdigitchar(name[sign - 1]) &&
      sign + 1 < name.size() && isdigitchar(name[sign + 1])) {
    std::size_t start = sign;
    while (start > 0 && isdigitchar(name[start - 1])) --start;
    const std::string a = digitrun(name, start), b = digitrun(name, sign + 1);
    p.numnum = 2;
    p.alter1 = alternumber(a);
    p.alter2 = alternumber(b);
    p.varpart = cutname(name, a + "-" + b, format);
    return p;
  }
  const std::string n1 = digitrun(name, first);
  p.numnum = 1;
  p.alter1 = alternumber(n1);
  p.varpart = cutname(name, n1, format);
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
  const std::string range = " to " + std::to_string(std::numeric_limits<int>::max());
  if (where == columnplace::alter && p.alter1 < 0)
    return p.fullname +
           (p.numnum == 0 ? ": its name holds no alter number" : ": its alter number is outside the range 1" + range);
  if (where == columnplace::alteralter && p.numnum == 2 && (p.alter1 < 0 || p.alter2 < 0))
    return p.fullname + ": one of its alter numbers is outside the range 0" + range;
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

  // Ego-alter pairs. Every ego has a slot for each alter number an imported
  // column names (ascending, the alters' order), and a slot holds the
  // columns of the variables that alter has: all of it in proportion to the
  // columns, however large the numbers they name.
  const std::size_t nk = lists.alter.size();
  std::map<std::string, std::size_t> variableof;  // variable part -> k
  for (std::size_t k = nk; k-- > 0;) variableof[lists.alter[k]] = k;
  std::vector<int> numbers;
  for (const tparsed& p : columns)  // a column not imported makes no alters
    if (p.location == columnplace::alter && unfitcolumn(p, columnplace::alter).empty()) numbers.push_back(p.alter1);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  const std::size_t ns = numbers.size();
  auto slotof = [&numbers](int m) {
    const auto it = std::lower_bound(numbers.begin(), numbers.end(), m);
    return it != numbers.end() && *it == m ? static_cast<int>(it - numbers.begin()) : -1;
  };
  std::map<std::pair<std::size_t, std::size_t>, int> slotcolumn;  // (slot, k) -> column
  for (const tparsed& p : columns) {
    if (p.location != columnplace::alter || skipunfit(p, columnplace::alter)) continue;
    const auto k = variableof.find(p.varpart);
    if (k == variableof.end()) continue;
    const auto [it, fresh] = slotcolumn.try_emplace({static_cast<std::size_t>(slotof(p.alter1)), k->second}, p.id);
    if (!fresh)
      skip(p.fullname, "it reads as variable " + p.varpart + " of alter " + std::to_string(p.alter1) +
                           ", which is read from " + sg.cell(it->second, 0));
  }
  // A variable is typed by the column of the lowest alter that has it.
  std::vector<std::vector<std::pair<std::size_t, int>>> slotcolumns(ns);  // (k, column)
  std::vector<int> typedby(nk, -1);
  for (const auto& [at, c] : slotcolumn) {
    slotcolumns[at.first].emplace_back(at.second, c);
    if (typedby[at.second] < 0) typedby[at.second] = c;
  }
  alters.addfielddef("ID", data::fieldkind::text, 25, true);
  alters.addfielddef("FROM", data::fieldkind::text, 25);
  alters.addfielddef("TO", data::fieldkind::text, 25);
  std::vector<int> alterfield(nk, -1);
  for (std::size_t k = 0; k < nk; ++k) {
    if (lists.alter[k].empty()) continue;
    alterfield[k] = definefield(alters, lists.alter[k], kindof(sg, typedby[k]));
    if (alterfield[k] < 0) skip("the columns of " + lists.alter[k], "the alters already have a field of that name");
  }
  alters.createdataset();
  alters.setindexfield("ID");

  // Alter-alter ties: the pairs in order of first appearance, each with the
  // columns of the variables it has.
  struct alterpair {
    int first, second;                                 // alter numbers
    int firstslot, secondslot;                         // -1 for a number no ego-alter column names
    std::vector<std::pair<std::size_t, int>> columns;  // (variable, column)
  };
  const std::size_t nv = lists.alteralter.size();
  std::map<std::string, std::size_t> tievariableof;  // variable part -> v
  for (std::size_t v = nv; v-- > 0;) tievariableof[lists.alteralter[v]] = v;
  std::vector<alterpair> pairs;
  std::map<std::pair<int, int>, std::size_t> pairof;
  std::map<std::pair<std::size_t, std::size_t>, int> paircolumn;  // (pair, v) -> column
  std::vector<int> tietypedby(nv, -1);
  for (const tparsed& p : columns) {
    if (p.location != columnplace::alteralter || skipunfit(p, columnplace::alteralter)) continue;
    const auto [at, fresh] = pairof.try_emplace({p.alter1, p.alter2}, pairs.size());
    if (fresh) pairs.push_back({p.alter1, p.alter2, slotof(p.alter1), slotof(p.alter2), {}});
    const auto v = tievariableof.find(p.varpart);
    if (v == tievariableof.end()) continue;
    const auto [it, newcolumn] = paircolumn.try_emplace({at->second, v->second}, p.id);
    if (!newcolumn)
      skip(p.fullname, "it reads as variable " + p.varpart + " of alters " + std::to_string(p.alter1) + " and " +
                           std::to_string(p.alter2) + ", which is read from " + sg.cell(it->second, 0));
    if (tietypedby[v->second] < 0) tietypedby[v->second] = p.id;
  }
  for (const auto& [at, c] : paircolumn) pairs[at.first].columns.emplace_back(at.second, c);
  ties.addfielddef("ID", data::fieldkind::text, 25, true);
  ties.addfielddef("EGO", data::fieldkind::text, 25);
  ties.addfielddef("FROM", data::fieldkind::text, 25);
  ties.addfielddef("TO", data::fieldkind::text, 25);
  std::vector<int> tiefield(nv, -1);
  for (std::size_t v = 0; v < nv; ++v) {
    if (lists.alteralter[v].empty()) continue;
    tiefield[v] = definefield(ties, lists.alteralter[v], kindof(sg, tietypedby[v]));
    if (tiefield[v] < 0)
      skip("the columns of " + lists.alteralter[v], "the alter-alter ties already have a field of that name");
  }
  ties.createdataset();
  ties.setindexfield("ID");

  // An alter is one whose cells hold something: a slot whose every imported
  // cell is empty (its ego-alter cells and those of the pairs it is in) is
  // no alter of that ego, nor is a pair with such a slot a pair of alters.
  auto emptycell = [&sg](int c, int r) {
    const std::string s = sg.cell(c, r);
    return ismissingstr(s) || s.find_first_not_of(" \t") == std::string::npos;
  };
  std::vector<char> real(ns);
  auto findreal = [&](int r) {
    std::fill(real.begin(), real.end(), 0);
    for (std::size_t s = 0; s < ns; ++s)
      for (const auto& [k, c] : slotcolumns[s])
        if (alterfield[k] >= 0 && !emptycell(c, r)) {
          real[s] = 1;
          break;
        }
    for (const alterpair& pr : pairs)
      for (const auto& [v, c] : pr.columns)
        if (tiefield[v] >= 0 && !emptycell(c, r)) {
          for (int s : {pr.firstslot, pr.secondslot})
            if (s >= 0) real[static_cast<std::size_t>(s)] = 1;
          break;
        }
  };
  auto slotless = [&](int s) { return s >= 0 && !real[static_cast<std::size_t>(s)]; };

  const int alterw = idwidth(static_cast<double>(rows) * static_cast<double>(ns));
  const int tiew = idwidth(static_cast<double>(rows) * static_cast<double>(pairs.size()));
  long long running = 0, tierunning = 0;
  for (int r = 1; r < rows; ++r) {
    findreal(r);
    for (std::size_t s = 0; s < ns; ++s) {
      if (!real[s]) {
        ++result.emptyslots;
        continue;
      }
      alters.append();
      alters.settext(0, paddedid(++running, alterw));
      alters.settext(1, egoid(r));
      alters.settext(2, egoid(r) + "." + std::to_string(numbers[s]));
      for (const auto& [k, c] : slotcolumns[s])
        if (alterfield[k] >= 0) setfieldvalue(alters, alterfield[k], sg.cell(c, r));
      alters.post();
    }
    for (const alterpair& pr : pairs) {
      if (slotless(pr.firstslot) || slotless(pr.secondslot)) continue;
      ties.append();
      ties.settext(0, paddedid(++tierunning, tiew));
      ties.settext(1, egoid(r));
      ties.settext(2, egoid(r) + "." + std::to_string(pr.first));
      ties.settext(3, egoid(r) + "." + std::to_string(pr.second));
      for (const auto& [v, c] : pr.columns)
        if (tiefield[v] >= 0) setfieldvalue(ties, tiefield[v], sg.cell(c, r));
      ties.post();
    }
  }
  result.slots = static_cast<long long>(rows > 1 ? rows - 1 : 0) * static_cast<long long>(ns);
  result.slotsperego = static_cast<int>(ns);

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
