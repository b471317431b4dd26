// The star-command ego file: an egos section, an alters section (ego-alter
// pairs) and an optional alter-alter section, read into the three tables
// and written back from their grids.
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "core/ucommon.h"
#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "egonet/orb_data.h"
#include "egonet/orb_vna.h"
#include "platform/forms/controls.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ustarcommand.h"

namespace vt::egonet {

namespace {

// The column whose whole name is one of the alternatives, letter case ignored.
int findcolumn(const sectiongrid& g, std::initializer_list<const char*> names) {
  for (int c = 0; c < g.colcount(); ++c) {
    std::string n = asciilower(g.cell(c, 0));
    for (const char* a : names)
      if (n == a) return c;
  }
  return -1;
}

// "#" numeric, "$" text, otherwise numeric when every cell reads as a number
// or a missing value.
bool numericcolumn(const sectiongrid& g, int c) {
  const std::string& h = g.cell(c, 0);
  if (!h.empty() && h[0] == '#') return true;
  if (!h.empty() && h[0] == '$') return false;
  for (int r = 1; r < g.rowcount(); ++r) {
    extended v = 0;
    if (strtoextended(g.cell(c, r), v, false, 0) != 0) return false;
  }
  return true;
}

void cleannames(sectiongrid& g) {
  for (int c = 0; c < g.colcount(); ++c) {
    std::string n = g.cell(c, 0);
    for (char& ch : n)
      if (ch == ' ' || ch == '\t') ch = '_';
    g.setcell(c, 0, n);
  }
}

// Fields of a section: "ID", then every other column in order.
// The sender and receiver columns hold ids, which are texts (a numeric
// column would turn an ego "001" into 1 and lose its alters).
std::vector<int> definefields(tclientdataset& ds, const sectiongrid& g, int idcol, int idwidth, int textwidth,
                              bool idrequired, int from = -1, int to = -1) {
  ds.addfielddef("ID", data::fieldkind::text, idwidth, idrequired);
  std::vector<int> fieldof(static_cast<std::size_t>(g.colcount()), -1);
  for (int c = 0; c < g.colcount(); ++c) {
    if (c == idcol) {
      fieldof[static_cast<std::size_t>(c)] = 0;
      continue;
    }
    bool numeric = c != from && c != to && numericcolumn(g, c);
    ds.addfielddef(g.cell(c, 0), numeric ? data::fieldkind::real : data::fieldkind::text, textwidth);
    fieldof[static_cast<std::size_t>(c)] = ds.fieldcount() - 1;
  }
  ds.createdataset();
  ds.setindexfield("ID");
  return fieldof;
}

void fillfield(tclientdataset& ds, int f, const std::string& s) {
  if (ds.field(f).kind == data::fieldkind::text) ds.settext(f, s);
  else ds.setvalue(f, static_cast<double>(strtoextdef(s, 0)));  // missing 1E38, not a number 0
}

}  // namespace

// Rows hold only the cells set, so a short line costs what it holds.
void sectiongrid::setcolcount(int n) {
  cols_ = std::max(0, n);
  for (auto& r : cells_)
    if (static_cast<int>(r.size()) > cols_) r.resize(static_cast<std::size_t>(cols_));
}

void sectiongrid::setrowcount(int n) { cells_.resize(static_cast<std::size_t>(std::max(0, n))); }

void sectiongrid::setcell(int c, int r, const std::string& s) {
  if (c < 0 || c >= cols_) throw std::out_of_range("cell outside the section");
  auto& row = cells_.at(static_cast<std::size_t>(r));
  if (static_cast<int>(row.size()) <= c) row.resize(static_cast<std::size_t>(c) + 1);
  row[static_cast<std::size_t>(c)] = s;
}

const std::string& sectiongrid::cell(int c, int r) const {
  static const std::string none;
  if (r < 0 || c < 0 || r >= rowcount() || c >= cols_) return none;
  const auto& row = cells_[static_cast<std::size_t>(r)];
  return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : none;
}

bool readstarsection(const std::string& fn, sectiongrid& grid, const std::string& commands, const std::string& skip) {
  grid.setrowcount(1);
  grid.setcolcount(1);
  grid.setcell(0, 0, "");
  tstarprocessor sp;
  if (!sp.open(fn)) return false;
  while (sp.readnextvalidline()) {
    if (!sp.isstarcommand() || !matchesany(sp.starline, commands, true)) continue;
    if (!skip.empty() && matchesany(sp.starline, skip, true)) continue;
    grid.found = true;
    sp.readstringgrid(grid);
    break;
  }
  return true;
}

bool tglobaldata::loadfromvna(const std::string& fn) {
  statuscode = 0;
  sectiongrid egosg, altersg, tiesg;
  if (!readstarsection(fn, egosg, "*ego|*node|*attr")) return false;
  readstarsection(fn, tiesg, "*alter-alter|*struct");
  // An "*Alter-Alter" section before the alters is not the alters section.
  readstarsection(fn, altersg, "*alter|*tie|*rel", "*alter-alter");
  if (!altersg.found) {
    sys::messagebox(sys::msgkind::error, "The file " + fn + " has no alters section (a line such as \"*Alter data\").");
    return false;
  }
  // Every cell of a table is held for every column, filled or not: a
  // section whose lines leave most of its columns empty is refused.
  std::error_code ec;
  const auto bytes = static_cast<double>(std::filesystem::file_size(sys::resolveexisting(fn), ec));
  for (const sectiongrid* g : {&egosg, &altersg, &tiesg})
    if (static_cast<double>(g->colcount()) * g->rowcount() > 2 * bytes + 4096) {
      sys::messagebox(sys::msgkind::error, "The file " + fn + " holds too few values for the " +
                                               std::to_string(g->colcount()) + " columns of its sections.");
      return false;
    }
  recreatedatasets();
  folder = std::filesystem::path(fn).parent_path().string();

  // Egos: "ID" from the id column, required.
  cleannames(egosg);
  {
    int idcol = findcolumn(egosg, {"id"});
    std::vector<int> fieldof = definefields(*egos, egosg, idcol, 25, 25, true);
    for (int r = 1; r < egosg.rowcount(); ++r) {
      egos->append();
      for (int c = 0; c < egosg.colcount(); ++c) fillfield(*egos, fieldof[static_cast<std::size_t>(c)], egosg.cell(c, r));
      egos->post();  // throws without an id column: "ID" is required
    }
  }

  // Alter-alter ties: "ID" is always sender->receiver; rows without both left out.
  cleannames(tiesg);
  if (tiesg.found && tiesg.rowcount() > 1) {
    int idcol = findcolumn(tiesg, {"id"});
    int from = findcolumn(tiesg, {"from", "member", "alter1"});
    int to = findcolumn(tiesg, {"to", "alter", "leader", "alter2"});
    std::vector<int> fieldof = definefields(*alterties, tiesg, idcol, 20, 20, false, from, to);
    for (int r = 1; r < tiesg.rowcount(); ++r) {
      const std::string& s = tiesg.cell(from, r);
      const std::string& t = tiesg.cell(to, r);
      if (s.empty() || t.empty()) continue;
      alterties->append();
      for (int c = 0; c < tiesg.colcount(); ++c)
        if (c != idcol) fillfield(*alterties, fieldof[static_cast<std::size_t>(c)], tiesg.cell(c, r));
      alterties->settext(0, s + "->" + t);
      alterties->post();
    }
    copydbtosg(*alterties, *altertiesgrid, altertiesview.reclabel);
  }

  // Alters: "ID" from the id column, else sender->receiver.
  cleannames(altersg);
  {
    int idcol = findcolumn(altersg, {"id"});
    int from = findcolumn(altersg, {"from", "member", "alter1"});
    int to = findcolumn(altersg, {"to", "alter", "leader", "alter2"});
    std::vector<int> fieldof = definefields(*alters, altersg, idcol, 50, 20, false, from, to);
    for (int r = 1; r < altersg.rowcount(); ++r) {
      alters->append();
      for (int c = 0; c < altersg.colcount(); ++c)
        fillfield(*alters, fieldof[static_cast<std::size_t>(c)], altersg.cell(c, r));
      if (idcol < 0) alters->settext(0, altersg.cell(from, r) + "->" + altersg.cell(to, r));
      alters->post();
    }
  }

  copydbtosg(*egos, *egosgrid, egosview.reclabel);
  buildmeasures();
  copydbtosg(*alters, *altersgrid, altersview.reclabel);
  return statuscode == 0;
}

namespace {

void writegridvna(std::ostream& out, const tstringdb& g) {
  for (int r = 0; r < g.rowcount(); ++r) {
    for (int c = 0; c < g.colcount(); ++c) {
      std::string s = g.cell(c, r);
      if (!s.empty() && s.front() == '"') s.erase(0, 1);
      if (!s.empty() && s.back() == '"') s.pop_back();
      out << '"' << s << "\"\t";
    }
    out << "\r\n";
  }
}

}  // namespace

bool tglobaldata::savetovna(const std::string& fn) {
  std::ostringstream out;
  if (egos->active()) out << "*Ego data\r\n", writegridvna(out, *egosgrid);
  if (alters->active()) out << "*Alter data\r\n", writegridvna(out, *altersgrid);
  if (alterties->active()) out << "*Alter-Alter Ties\r\n", writegridvna(out, *altertiesgrid);
  return sys::writefilereplacing(fn, out.str());
}

}  // namespace vt::egonet
