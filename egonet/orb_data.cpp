#include "egonet/orb_data.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/dataset/datasetfilter.h"
#include "platform/forms/controls.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"

namespace vt::egonet {

tglobaldata* globaldata = nullptr;

namespace {

// The Measures grid's columns, in pixels.
constexpr int measurescolwidth = 128;
constexpr int measuresidwidth = 64;

std::string upperorbdata(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Row 0 and column 0 are fixed when there is something beside them.
void fixheaders(tstringdb& sg) {
  sg.setfixedrows(sg.rowcount() > 1 ? 1 : 0);
  sg.setfixedcols(sg.colcount() > 1 ? 1 : 0);
}

struct redrawpause {
  tstringdb& g;
  explicit redrawpause(tstringdb& grid) : g(grid) { g.disableredraw(); }
  ~redrawpause() { g.enableredraw(); }
};

}  // namespace

void tdataview::setvalues(const std::string& fn, int idx, tclientdataset* ds, tstringdb* g, forms::ttabsheet* t) {
  basename = fn;
  index = idx;
  dataset = ds;
  grid = g;
  tab = t;
}

std::string specialfolder() { return sys::appdatafolder(); }

tglobaldata::tglobaldata(const tgridplaces& p)
    : measures(std::make_unique<tclientdataset>()),
      egos(std::make_unique<tclientdataset>()),
      alters(std::make_unique<tclientdataset>()),
      alterties(std::make_unique<tclientdataset>()),
      pages(p.pages) {
  if (!p.egos || !p.alters || !p.alterties || !p.measures) holder_ = std::make_unique<forms::tform>("TOrbitaHolder");
  auto place = [&](forms::tcontainer* c) -> forms::tcontainer& { return c ? *c : *holder_; };
  measuresgrid = place(p.measures).add<tstringdb>("measuresgrid");
  egosgrid = place(p.egos).add<tstringdb>("egosgrid");
  altersgrid = place(p.alters).add<tstringdb>("altersgrid");
  altertiesgrid = place(p.alterties).add<tstringdb>("altertiesgrid");
  measuresview.setvalues("Measures", 4, measures.get(), measuresgrid, p.measurestab);
  egosview.setvalues("Ego Variables", 1, egos.get(), egosgrid, p.egostab);
  altersview.setvalues("Alter Variables", 2, alters.get(), altersgrid, p.alterstab);
  altertiesview.setvalues("Alter-Alter Tie Variables", 3, alterties.get(), altertiesgrid, p.altertiestab);
  std::string app = specialfolder();
  outputfile = app + "/output.txt";
  measuresgrid->setediting(false);
  // In pixels: the case table's own widths count characters.
  measuresgrid->setdefaultcolwidth(measurescolwidth);
  measuresgrid->forms::tstringgrid::setcolwidth(0, measuresidwidth);
  egoslist.allocsize(0);
}

tglobaldata::~tglobaldata() {
  if (globaldata == this) globaldata = nullptr;
}

void tglobaldata::recreatedatasets() {
  for (tclientdataset* ds : {egos.get(), alters.get(), alterties.get()}) {
    tclientdataset empty;
    ds->swapcontents(empty);
  }
  altertiesgrid->setrowcount(1);
  altertiesgrid->setcolcount(1);
  altertiesgrid->setcell(0, 0, "");
  fixheaders(*altertiesgrid);
}

bool tglobaldata::copydbtosg(tclientdataset& db, tstringdb& sg, forms::tlabel* rec) {
  redrawpause pause(sg);
  if (db.fieldcount() == 0) return false;
  db.first();
  const int n = db.recordcount();  // those that pass the filter
  sg.setrowcount(n + 1);
  sg.setcolcount(db.fieldcount());
  fixheaders(sg);
  for (int i = 0; i < db.fieldcount(); ++i) {
    const data::fielddef& f = db.field(i);
    try {
      sg.setcell(i, 0, f.kind == data::fieldkind::text ? upperorbdata(f.name) : asciilower(f.name));
    } catch (const std::exception& e) {
      sys::messagebox(sys::msgkind::information, "j=" + std::to_string(i) + ": " + e.what());
    }
  }
  int r = 0;
  for (db.first(); !db.eof(); db.next()) {
    ++r;
    for (int i = 0; i < db.fieldcount(); ++i) sg.setcell(i, r, shownvalue(db.value(i)));
  }
  db.first();
  // Shown of all: a filter's "2/5 records." tells what it left out.
  if (rec) rec->setcaption(std::to_string(r) + "/" + std::to_string(db.totalcount()) + " records.");
  sg.setcolwidth(0, sg.getmaxwidth(0, true) + 1);  // the widest text, header too, with room for the margins
  return true;
}

bool tglobaldata::copyidstosg(tclientdataset& db, tstringdb& sg, forms::tlabel* rec) {
  redrawpause pause(sg);
  if (db.fieldcount() == 0) return false;
  const int n = db.recordcount();
  sg.setrowcount(n + 1);
  if (sg.colcount() < 1) sg.setcolcount(1);
  fixheaders(sg);
  sg.setcell(0, 0, db.field(0).name);
  int r = 0;
  for (db.first(); !db.eof(); db.next()) sg.setcell(0, ++r, db.text(0));
  db.first();
  if (rec) rec->setcaption(std::to_string(n) + " records.");
  return true;
}

std::string shownvalue(const data::fieldvalue& v) {
  if (const double* x = std::get_if<double>(&v); x && *x >= static_cast<double>(missingthreshold)) return {};
  return data::valuetext(v);
}

void tglobaldata::buildmeasures() {
  redrawpause pause(*measuresgrid);
  measuresgrid->setcolcount(1);
  measurenumbers_.clear();
  keptmeasures_.clear();
  categorycolumns.clear();
  measuresgrid->setrowcount(std::max(1, egosgrid->rowcount()));
  for (int r = 0; r < egosgrid->rowcount(); ++r) measuresgrid->setcell(0, r, egosgrid->cell(0, r));
  fixheaders(*measuresgrid);
  measuresgrid->forms::tstringgrid::setcolwidth(0, measuresidwidth);
}

void tglobaldata::keepmeasure(const std::string& column, int row, double value, int decimals,
                              const std::string& shown) {
  measurenumbers_[{column, row}] = {value, decimals, shown};
}

const tglobaldata::tmeasurenumber* tglobaldata::measurenumber(const std::string& column, int row,
                                                              const std::string& shown) const {
  auto it = measurenumbers_.find({column, row});
  return it != measurenumbers_.end() && it->second.shown == shown ? &it->second : nullptr;
}

// ---- alter-alter ties ------------------------------------------------------------

bool listedpairistie(const std::vector<double>& values) {
  if (values.empty()) return true;
  for (double v : values)
    if (v != 0 && v < missingthreshold) return true;
  return false;
}

std::vector<int> tievaluefields(const tclientdataset& ties) {
  static const char* const ends[] = {"from", "member", "alter1", "to", "alter", "leader", "alter2"};
  std::vector<int> fields;
  for (int f = 0; f < ties.fieldcount(); ++f) {
    const data::fielddef& d = ties.field(f);
    if (d.kind == data::fieldkind::text) continue;
    const std::string n = asciilower(d.name);
    if (std::none_of(std::begin(ends), std::end(ends), [&n](const char* e) { return n == e; })) fields.push_back(f);
  }
  return fields;
}

std::vector<int> tglobaldata::tievaluecolumns() const {
  std::vector<int> cols;
  for (int f : tievaluefields(*alterties)) {
    const std::string name = asciilower(alterties->field(f).name);
    for (int c = 1; c < altertiesgrid->colcount(); ++c)
      if (asciilower(altertiesgrid->cell(c, 0)) == name) {
        cols.push_back(c);
        break;
      }
  }
  return cols;
}

namespace {

// The numbers of row r in cols; what is not a number is missing.
std::vector<double> tienumbers(const tstringdb& g, int r, const std::vector<int>& cols) {
  std::vector<double> values;
  for (int c : cols) {
    const std::string s = g.cell(c, r);
    const std::optional<double> v = ismissingstr(s) ? std::nullopt : data::readnumbertext(s);
    values.push_back(v ? *v : static_cast<double>(missingvalue));
  }
  return values;
}

}  // namespace

bool tglobaldata::alteraltertie(int r, const std::vector<int>& cols) const {
  return listedpairistie(tienumbers(*altertiesgrid, r, cols));
}

bool tglobaldata::unknownaltertie(int r, const std::vector<int>& cols) const {
  if (cols.empty()) return false;
  for (double v : tienumbers(*altertiesgrid, r, cols))
    if (v < missingthreshold) return false;
  return true;
}

void tglobaldata::buildegolists() {
  altersgrid->getfromcol();
  altersgrid->gettocol();
  const int negos = std::max(0, egosgrid->rowcount() - 1);
  egoslist.allocsize(negos);
  std::unordered_map<std::string, int> position;
  for (int k = 1; k <= negos; ++k) {
    egoslist.cell[static_cast<std::size_t>(k)] = egosgrid->cell(0, k);
    position.emplace(egosgrid->cell(0, k), k);  // the first of equal ids
  }
  const int nalters = std::max(0, altersgrid->rowcount() - 1);
  net.allocate(negos, std::max(negos, nalters), 1, true, true);
  if (altersgrid->fromcol >= 0)
    for (int c = 1; c <= nalters; ++c) {
      auto it = position.find(altersgrid->fromnode(c));  // exact, letter case counts
      if (it != position.end()) net.addarc(it->second, c);
    }
  net.nr = negos;
  net.nc = negos;
}

void tglobaldata::getvarlist(std::vector<std::string>& list, const tstringdb& grid) {
  list.clear();
  for (int c = 1; c < grid.colcount(); ++c) list.push_back(grid.getvarname(c));
}

tdataview& tglobaldata::activeview() {
  if (pages && pages->activepage()) {
    forms::ttabsheet* t = pages->activepage();
    if (t == measuresview.tab) return measuresview;
    if (t == altersview.tab) return altersview;
    if (t == altertiesview.tab) return altertiesview;
  }
  return egosview;
}

std::string tglobaldata::applyfilter(tdataview& v, const std::string& expression) {
  tclientdataset& ds = *v.dataset;
  if (v.index == 1) keepmeasurerows();  // before the rows change; a refused expression leaves them
  const bool blank = expression.find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank) {
    ds.setfiltered(false);
    ds.setfilter("");
  } else {
    std::string flat = expression;
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    ds.setfilter(flat);  // throws on a bad expression before anything changes
    ds.setfiltered(true);
  }
  copydbtosg(ds, *v.grid, v.reclabel);
  if (v.index == 1) {
    copyidstosg(ds, *measuresgrid, nullptr);
    showkeptmeasures();
    return {};
  }
  const bool had = measuresgrid->colcount() > 1;
  buildmeasures();
  if (!had) return {};
  return std::string("The Measures tab is emptied: its measures were computed on other ") +
         (v.index == 2 ? "alters" : "alter-alter ties") + ". Run the analyses again.";
}

void tglobaldata::keepmeasurerows() {
  const tstringdb& m = *measuresgrid;
  std::map<std::string, int> seen;
  for (int r = 1; r < m.rowcount(); ++r) {
    const std::string id = m.cell(0, r);
    tkeptrow& row = keptmeasures_[{id, seen[id]++}];
    for (int c = 1; c < m.colcount(); ++c) {
      const std::string name = m.cell(c, 0), text = m.cell(c, r);
      tkeptcell& k = row[name];
      k.text = text;
      const tmeasurenumber* x = measurenumber(name, r, text);
      k.number = x ? std::optional<tmeasurenumber>(*x) : std::nullopt;
    }
  }
}

// The rows copyidstosg left (the ids of the egos shown) get their egos' cells.
void tglobaldata::showkeptmeasures() {
  tstringdb& m = *measuresgrid;
  redrawpause pause(m);
  measurenumbers_.clear();
  std::map<std::string, int> seen;
  for (int r = 1; r < m.rowcount(); ++r) {
    const std::string id = m.cell(0, r);
    auto it = keptmeasures_.find({id, seen[id]++});
    for (int c = 1; c < m.colcount(); ++c) {
      const std::string name = m.cell(c, 0);
      const tkeptcell* k = nullptr;
      if (it != keptmeasures_.end())
        if (auto cell = it->second.find(name); cell != it->second.end()) k = &cell->second;
      m.setcell(c, r, k ? k->text : std::string());
      if (k && k->number) measurenumbers_[{name, r}] = *k->number;
    }
  }
}

tglobaldata::tablerows tglobaldata::measurestosave(const tablerows& egos) const {
  const tstringdb& m = *measuresgrid;
  tablerows t;
  if (m.rowcount() < 1 || m.colcount() < 2) return t;
  // What the grid shows is newer than what was kept.
  std::map<std::pair<std::string, int>, tkeptrow> rows = keptmeasures_;
  std::map<std::string, int> seen;
  for (int r = 1; r < m.rowcount(); ++r) {
    const std::string id = m.cell(0, r);
    tkeptrow& row = rows[{id, seen[id]++}];
    row.clear();
    for (int c = 1; c < m.colcount(); ++c) row[m.cell(c, 0)].text = m.cell(c, r);
  }
  t.emplace_back();
  for (int c = 0; c < m.colcount(); ++c) t[0].push_back(m.cell(c, 0));
  seen.clear();
  for (std::size_t r = 1; r < egos.size(); ++r) {
    const std::string id = egos[r].empty() ? std::string() : egos[r][0];
    std::vector<std::string> cells{id};
    auto it = rows.find({id, seen[id]++});
    for (int c = 1; c < m.colcount(); ++c) {
      std::string text;
      if (it != rows.end())
        if (auto cell = it->second.find(m.cell(c, 0)); cell != it->second.end()) text = cell->second.text;
      cells.push_back(std::move(text));
    }
    t.push_back(std::move(cells));
  }
  return t;
}

// ---- transfers ---------------------------------------------------------------------

void setfieldvalue(tclientdataset& ds, int f, const std::string& s) {
  if (ismissingstr(s)) {
    ds.setnull(f);
    return;
  }
  try {
    ds.settext(f, s);
  } catch (const data::dataseterror&) {
    ds.setnull(f);  // a value the field rejects is stored as missing
  }
}

void addfielddefs(tclientdataset& ds, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    if (!n.empty() && n[0] == '$') ds.addfielddef(n.substr(1), data::fieldkind::text, 30);
    else if (!n.empty() && n[0] == '#') ds.addfielddef(n.substr(1), data::fieldkind::real);
    else ds.addfielddef(n, data::fieldkind::real);
  }
}

void insertrowrecord(tclientdataset& ds, const std::vector<std::string>& values,
                     const std::vector<std::string>& names) {
  ds.append();
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    std::string n = names[i];
    if (!n.empty() && (n[0] == '$' || n[0] == '#')) n.erase(0, 1);
    int f = ds.fieldbyname(n);
    if (ds.field(f).kind == data::fieldkind::text) ds.settext(f, values[i]);
    else setfieldvalue(ds, f, values[i]);
  }
  ds.post();
}

// Every column is typed by its content, as the importers do: the id column
// and text variables stay text (the older transfer made them Null).
void tglobaldata::moveselectiontoegos() {
  if (measuresgrid->rowcount() < 2) return;
  const int oldcols = egosgrid->colcount();
  measuresgrid->moveselectionto(*egosgrid);
  tclientdataset fresh;
  try {
    std::vector<std::string> names;
    for (int c = 0; c < egosgrid->colcount(); ++c) {
      std::string n = egosgrid->getvarname(c);
      names.push_back(n);
      if (c == 0) fresh.addfielddef(n, data::fieldkind::text, 25, true);
      else if (!n.empty() && (n[0] == '$' || n[0] == '#')) addfielddefs(fresh, {n});
      else if (egosgrid->isnumericvar(c)) fresh.addfielddef(n, data::fieldkind::real);
      else fresh.addfielddef(n, data::fieldkind::text, 25);
    }
    fresh.createdataset();
    fresh.setindexfield(fresh.field(0).name, tclientdataset::textorder::natural);
    std::vector<std::string> values(names.size());
    for (int r = 1; r < egosgrid->rowcount(); ++r) {
      for (int c = 0; c < egosgrid->colcount(); ++c) values[static_cast<std::size_t>(c)] = egosgrid->cell(c, r);
      insertrowrecord(fresh, values, names);
    }
  } catch (const std::exception&) {
    while (egosgrid->colcount() > oldcols) egosgrid->deletecolumn(egosgrid->colcount() - 1);
    throw;
  }
  egos->swapcontents(fresh);
  egos->first();
  copydbtosg(*egos, *egosgrid, nullptr);
  if (showtab && egosview.tab) showtab(egosview.tab);
}

}  // namespace vt::egonet
