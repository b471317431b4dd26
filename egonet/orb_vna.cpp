// The star-command ego file: an egos section, an alters section (ego-alter
// pairs) and an optional alter-alter section, read into the three tables
// and written back from their grids.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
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
  ds.setindexfield("ID", tclientdataset::textorder::natural);
  return fieldof;
}

// What a load noticed: per section and column, the cells of a numeric
// column that are not numbers (read as missing), and the ego-alter pairs
// listed more than once.
struct loadnotes {
  std::vector<std::pair<std::string, int>> notnumbers;  // "column (section)", cells
  std::vector<std::string> repeated;                    // "ego->alter"
  int repeats = 0;
  int strangemeasures = 0;  // measures rows of no ego
  std::string firststrange;

  void notanumber(const std::string& column, const char* section) {
    const std::string key = column + " (" + section + ")";
    for (auto& [k, n] : notnumbers)
      if (k == key) {
        ++n;
        return;
      }
    notnumbers.emplace_back(key, 1);
  }
  std::string text(const std::string& fn) const {
    std::string s;
    for (const auto& [k, n] : notnumbers)
      s += "\n" + std::to_string(n) + (n == 1 ? " cell" : " cells") + " of the numeric column " + k +
           (n == 1 ? " is not a number; it reads" : " are not numbers; they read") + " as missing.";
    if (repeats > 0) {
      s += "\nThe ego-alter " + std::string(repeats == 1 ? "pair " : "pairs ");
      for (std::size_t i = 0; i < repeated.size(); ++i) s += (i ? ", " : "") + repeated[i];
      if (static_cast<int>(repeated.size()) < repeats)
        s += " and " + std::to_string(repeats - static_cast<int>(repeated.size())) + " more";
      s += repeats == 1 ? " is" : " are";
      s += " listed more than once; each listing counts as an alter of its ego.";
    }
    if (strangemeasures == 1) s += "\nThe measures of " + firststrange + " are left out: the egos hold no such ego.";
    else if (strangemeasures > 1)
      s += "\nThe measures of " + std::to_string(strangemeasures) + " ids (the first: " + firststrange +
           ") are left out: the egos hold no such egos.";
    return s.empty() ? s : "In " + fn + ":" + s;
  }
};

// The ego-alter pairs of g listed more than once, in the order their second
// listings come. Rows sorted by pair, not a table of every pair: a file of
// ten million alters costs an int each.
void noterepeats(const sectiongrid& g, int from, int to, loadnotes& notes) {
  std::vector<int> rows(static_cast<std::size_t>(std::max(g.rowcount() - 1, 0)));
  for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = static_cast<int>(k) + 1;
  auto key = [&](int r) { return std::pair(g.view(from, r), g.view(to, r)); };
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return key(a) < key(b); });
  std::vector<int> seconds;  // the second listing of each repeated pair
  for (std::size_t k = 1; k < rows.size(); ++k)
    if (key(rows[k]) == key(rows[k - 1]) && (k < 2 || key(rows[k - 1]) != key(rows[k - 2]))) seconds.push_back(rows[k]);
  std::sort(seconds.begin(), seconds.end());
  notes.repeats = static_cast<int>(seconds.size());
  for (std::size_t k = 0; k < seconds.size() && k < 5; ++k)
    notes.repeated.push_back(g.cell(from, seconds[k]) + "->" + g.cell(to, seconds[k]));
}

// A numeric cell that is not a number (nor a missing-value text) is missing, noted.
void fillfield(tclientdataset& ds, int f, const std::string& s, loadnotes& notes, const char* section) {
  if (ds.field(f).kind == data::fieldkind::text) {
    ds.settext(f, s);
    return;
  }
  extended v = 0;
  if (!ismissingstr(s) && strtoextended(s, v, false, 0) != 0) {
    notes.notanumber(ds.field(f).name, section);
    v = missingvalue;
  } else {
    v = strtoextdef(s, 0);  // missing 1E38
  }
  ds.setvalue(f, static_cast<double>(v));
}

// The measures section into the Measures grid (its id column the egos'):
// each row goes to the ego of its id, the first not taken of equal ids.
// Names come back as written: the reader turns blanks in quotes into tabs.
void fillmeasures(tstringdb& m, const tstringdb& egosgrid, const sectiongrid& g, loadnotes& notes) {
  if (g.colcount() < 2) return;
  std::unordered_map<std::string, std::vector<int>> rowsof;
  for (int r = egosgrid.rowcount() - 1; r >= 1; --r) rowsof[egosgrid.cell(0, r)].push_back(r);
  m.setcolcount(g.colcount());
  for (int c = 1; c < g.colcount(); ++c) {
    std::string n = g.cell(c, 0);
    std::replace(n.begin(), n.end(), '\t', ' ');
    m.setcell(c, 0, n);
  }
  for (int r = 1; r < g.rowcount(); ++r) {
    auto it = rowsof.find(g.cell(0, r));
    if (it == rowsof.end() || it->second.empty()) {
      if (notes.strangemeasures++ == 0) notes.firststrange = g.cell(0, r);
      continue;
    }
    const int k = it->second.back();
    it->second.pop_back();
    for (int c = 1; c < g.colcount(); ++c) {
      // A file written before measures were saved as empty cells holds the code.
      const std::string& s = g.cell(c, r);
      extended x = 0;
      m.setcell(c, k, strtoextended(s, x, false, 0) == 0 && x >= missingthreshold ? std::string() : s);
    }
  }
  m.setfixedrows(m.rowcount() > 1 ? 1 : 0);
  m.setfixedcols(m.colcount() > 1 ? 1 : 0);
}

}  // namespace

namespace {
// Texts are kept in runs of up to this many bytes, so a growing section is
// never copied whole (a row longer than a run has one of its own).
constexpr std::size_t chunkbytes = std::size_t{1} << 22;
}  // namespace

void sectiongrid::setcolcount(int n) {
  n = std::max(0, n);
  if (n < cols_ && !starts_.empty()) {  // the cells past the new width are dropped
    sectiongrid narrow;
    narrow.cols_ = n;
    narrow.rows_ = rows_;
    for (int r = 1; r <= static_cast<int>(starts_.size()); ++r)
      for (int c = 0; c < n; ++c)
        if (std::string_view v = view(c, r); !v.empty()) narrow.setcell(c, r, std::string(v));
    narrow.names_ = std::move(names_);
    *this = std::move(narrow);
  }
  cols_ = n;
  if (static_cast<int>(names_.size()) > cols_) names_.resize(static_cast<std::size_t>(cols_));
}

void sectiongrid::setrowcount(int n) {
  rows_ = std::max(0, n);
  if (rows_ == 0) names_.clear();
  const auto keep = static_cast<std::size_t>(std::max(0, rows_ - 1));
  if (keep >= starts_.size()) return;
  const rowstart first = starts_[keep];  // the first row dropped
  starts_.resize(keep);
  ends_.resize(static_cast<std::size_t>(first.cell));
  chunks_.resize(first.chunk + std::size_t{1});
  chunks_.back().resize(first.at);
}

void sectiongrid::setcell(int c, int r, std::string s) {
  if (c < 0 || c >= cols_ || r < 0 || r >= rows_) throw std::out_of_range("cell outside the section");
  if (r == 0) {
    if (static_cast<int>(names_.size()) <= c) names_.resize(static_cast<std::size_t>(c) + 1);
    names_[static_cast<std::size_t>(c)] = std::move(s);
    return;
  }
  const auto k = static_cast<std::size_t>(r - 1);
  if (k + 1 < starts_.size()) throw std::logic_error("a section's rows are filled in order");
  if (chunks_.empty()) chunks_.emplace_back();
  while (starts_.size() <= k)
    starts_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1),
                       static_cast<std::uint32_t>(chunks_.back().size()), ends_.size()});
  rowstart& row = starts_.back();
  const std::size_t cells = ends_.size() - row.cell;
  if (static_cast<std::size_t>(c) < cells) throw std::logic_error("a section's cells are filled left to right");
  std::string* text = &chunks_[row.chunk];
  const std::size_t held = text->size() - row.at;
  if (held + s.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a section line too long");
  if (row.at > 0 && text->size() + s.size() > chunkbytes) {  // the row moves to a run of its own
    std::string next;
    next.reserve(std::max(chunkbytes, held + s.size()));
    next.append(*text, row.at, held);
    text->resize(row.at);
    chunks_.push_back(std::move(next));
    row.chunk = static_cast<std::uint32_t>(chunks_.size() - 1);
    row.at = 0;
    text = &chunks_.back();
  }
  const auto end = static_cast<std::uint32_t>(held);
  for (std::size_t e = cells; e < static_cast<std::size_t>(c); ++e) ends_.push_back(end);  // cells left empty
  text->append(s);
  ends_.push_back(static_cast<std::uint32_t>(held + s.size()));
}

std::string_view sectiongrid::view(int c, int r) const {
  if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return {};
  if (r == 0)
    return static_cast<std::size_t>(c) < names_.size() ? names_[static_cast<std::size_t>(c)] : std::string_view();
  const auto k = static_cast<std::size_t>(r - 1);
  if (k >= starts_.size()) return {};
  const rowstart& row = starts_[k];
  const std::size_t cells = (k + 1 < starts_.size() ? starts_[k + 1].cell : ends_.size()) - row.cell;
  if (static_cast<std::size_t>(c) >= cells) return {};
  const std::size_t at = static_cast<std::size_t>(row.cell) + static_cast<std::size_t>(c);
  const std::uint32_t begin = c > 0 ? ends_[at - 1] : 0;
  return std::string_view(chunks_[row.chunk]).substr(row.at + begin, ends_[at] - begin);
}

namespace {

bool orbvna_matches(const starsection& s, const std::string& starline) {
  return matchesany(starline, s.commands, true) && (s.skip.empty() || !matchesany(starline, s.skip, true));
}

// The section under sp's star line into its grid. The section ends at the
// next star line, which stays current; a word too long ends the file.
void orbvna_readsection(tstarprocessor& sp, sectiongrid& grid) {
  grid.found = true;
  sp.maxcols = maxsectioncolumns;
  sp.maxword = maxdslabel;
  if (!sp.readstringgrid(grid)) {
    grid.refusedcols = sp.refusedcols;
    grid.longline = sp.longline;
  }
}

}  // namespace

bool readstarsections(const std::string& fn, const std::vector<starsection>& sections) {
  for (const starsection& s : sections) {
    s.grid->setrowcount(1);
    s.grid->setcolcount(1);
    s.grid->setcell(0, 0, "");
  }
  tstarprocessor sp;
  if (!sp.open(fn)) return false;
  std::size_t left = sections.size();
  bool starheader = false;
  // Only star-command lines are kept on the way: a long line between them
  // is walked over, and every line is met once.
  sp.readnextstarcommand();
  while (sp.starcom != steof && left > 0 && !starheader) {
    const auto s = std::find_if(sections.begin(), sections.end(),
                                [&](const starsection& t) { return !t.grid->found && orbvna_matches(t, sp.starline); });
    if (s == sections.end()) {
      sp.readnextstarcommand();
      continue;
    }
    --left;
    orbvna_readsection(sp, *s->grid);
    // A star line right under a star line is the first one's header, and
    // may still open a section of its own.
    starheader = s->grid->view(0, 0).substr(0, 1) == "*";
  }
  if (!starheader) return true;
  // Those sections are sought from the file's start, each in a pass of its own.
  for (const starsection& s : sections) {
    if (s.grid->found) continue;
    tstarprocessor one;
    if (!one.open(fn)) return false;
    while (one.readnextstarcommand() != steof)
      if (orbvna_matches(s, one.starline)) {
        orbvna_readsection(one, *s.grid);
        break;
      }
  }
  return true;
}

bool tglobaldata::loadfromvna(const std::string& fn) {
  sectiongrid egosg, altersg, tiesg, measuresg;
  // An "*Alter-Alter" section before the alters is not the alters section.
  if (!readstarsections(fn, {{&egosg, "*ego|*node|*attr", ""},
                             {&tiesg, "*alter-alter|*struct", ""},
                             {&altersg, "*alter|*tie|*rel", "*alter-alter"},
                             {&measuresg, "*measures", ""}}))
    return false;
  // A header wider than a table is refused before any table is built.
  const std::pair<const sectiongrid*, const char*> sections[] = {
      {&egosg, "egos"}, {&altersg, "alters"}, {&tiesg, "alter-alter"}, {&measuresg, "measures"}};
  for (const auto& [g, what] : sections)
    if (g->longline > 0) {
      sys::messagebox(sys::msgkind::error, starwordrefusal(fn, g->longline, maxdslabel));
      return false;
    } else if (g->refusedcols > 0) {
      sys::messagebox(sys::msgkind::error, "The file " + fn + " names " + std::to_string(g->refusedcols) +
                                               " columns in its " + what + " section, more than the " +
                                               std::to_string(maxsectioncolumns) + " a table holds.");
      return false;
    }
  // What a file lacks is said before any table is emptied: the egos
  // section and its id column, the alters section, a name for each column.
  const std::string noegos = "no egos section (a line such as \"*Ego data\")";
  const std::string noalters = "no alters section (a line such as \"*Alter data\")";
  if (!egosg.found || !altersg.found) {
    sys::messagebox(sys::msgkind::error, "The file " + fn + " has " +
                                             (!egosg.found && !altersg.found ? noegos + " and " + noalters
                                              : !egosg.found                 ? noegos
                                                                             : noalters) +
                                             ".");
    return false;
  }
  const int egoidcol = findcolumn(egosg, {"id"});  // cleannames leaves its name as it is
  if (egoidcol < 0) {
    sys::messagebox(sys::msgkind::error, "The egos section of the file " + fn +
                                             " has no id column: the line after its star line names the "
                                             "egos' variables, one of them \"id\".");
    return false;
  }
  for (const auto& [g, what] : sections) {
    if (!g->found || (g == &tiesg && g->rowcount() < 2) || g == &measuresg) continue;
    for (int c = 0; c < g->colcount(); ++c)
      if (g->view(c, 0).empty()) {
        sys::messagebox(sys::msgkind::error, "Column " + std::to_string(c + 1) + " of the " + what +
                                                 " section of the file " + fn + " has no name.");
        return false;
      }
  }
  // Every cell of a table is held for every column, filled or not: a
  // section whose lines leave most of its columns empty is refused.
  std::error_code ec;
  const auto bytes = static_cast<double>(std::filesystem::file_size(sys::resolveexisting(fn), ec));
  for (const sectiongrid* g : {&egosg, &altersg, &tiesg, &measuresg})
    if (static_cast<double>(g->colcount()) * g->rowcount() > 2 * bytes + 4096) {
      sys::messagebox(sys::msgkind::error, "The file " + fn + " holds too few values for the " +
                                               std::to_string(g->colcount()) + " columns of its sections.");
      return false;
    }
  recreatedatasets();
  folder = std::filesystem::path(fn).parent_path().string();
  loadnotes notes;

  // Egos: "ID" from the id column, required.
  cleannames(egosg);
  {
    std::vector<int> fieldof = definefields(*egos, egosg, egoidcol, 25, 25, true);
    for (int r = 1; r < egosg.rowcount(); ++r) {
      egos->append();
      for (int c = 0; c < egosg.colcount(); ++c)
        fillfield(*egos, fieldof[static_cast<std::size_t>(c)], egosg.cell(c, r), notes, "egos");
      egos->post();  // throws for a row without an id: "ID" is required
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
        if (c != idcol)
          fillfield(*alterties, fieldof[static_cast<std::size_t>(c)], tiesg.cell(c, r), notes, "alter-alter");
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
    if (from >= 0 && to >= 0) noterepeats(altersg, from, to, notes);
    for (int r = 1; r < altersg.rowcount(); ++r) {
      alters->append();
      for (int c = 0; c < altersg.colcount(); ++c)
        fillfield(*alters, fieldof[static_cast<std::size_t>(c)], altersg.cell(c, r), notes, "alters");
      if (idcol < 0) alters->settext(0, altersg.cell(from, r) + "->" + altersg.cell(to, r));
      alters->post();
    }
  }
  // The table holds the alters now: the cells go before its grid is filled.
  altersg = sectiongrid();

  copydbtosg(*egos, *egosgrid, egosview.reclabel);
  buildmeasures();
  if (measuresg.found) fillmeasures(*measuresgrid, *egosgrid, measuresg, notes);
  copydbtosg(*alters, *altersgrid, altersview.reclabel);
  loadnote = notes.text(fn);
  if (!loadnote.empty()) sys::messagebox(sys::msgkind::warning, loadnote);
  return true;
}

namespace {

using tablerows = tglobaldata::tablerows;

bool filteron(const tclientdataset& ds) { return ds.active() && ds.filtered() && !ds.filter().empty(); }

// The grid's rows, names first: what the tab shows, the user's edits included.
tablerows gridrows(const tstringdb& g) {
  tablerows t(static_cast<std::size_t>(g.rowcount()));
  for (int r = 0; r < g.rowcount(); ++r)
    for (int c = 0; c < g.colcount(); ++c) t[static_cast<std::size_t>(r)].push_back(g.cell(c, r));
  return t;
}

// The records the filter hides, as rows under the grid's names (a grid
// column whose name is no field stays empty).
void appendhidden(tablerows& t, const tstringdb& g, const tclientdataset& ds) {
  if (!filteron(ds)) return;
  std::vector<int> fieldof;
  for (int c = 0; c < g.colcount(); ++c) fieldof.push_back(ds.fieldindex(g.getvarname(c)));
  for (int k = 0; k < ds.totalcount(); ++k) {
    if (ds.passes(k)) continue;
    std::vector<std::string> row;
    for (int f : fieldof) row.push_back(f >= 0 ? shownvalue(ds.rowvalue(k, f)) : "");
    t.push_back(std::move(row));
  }
}

// Who may own a tie: each ego's node ids (itself and its alters' receivers)
// and, for each id, the egos that hold it.
struct egonetworks {
  std::unordered_map<std::string, std::unordered_set<std::string>> nodes;
  std::unordered_map<std::string, std::vector<std::string>> holders;
  void add(const std::string& ego, const std::string& node) {
    if (nodes[ego].insert(node).second) holders[node].push_back(ego);
  }
  void addego(const std::string& ego) { add(ego, ego); }
  // Some ego's network holds both ends, as the drawing of that ego would show the tie.
  bool owns(const std::string& f, const std::string& t) const {
    auto h = holders.find(f);
    if (h == holders.end()) return false;
    for (const std::string& e : h->second)
      if (nodes.at(e).count(t)) return true;
    return false;
  }
};

// Every cell quoted and followed by a tab. A cell's own quotes are doubled
// and kept, so it reads back as it stands.
void writerowsvna(std::ostream& out, const tablerows& t, starquoter& quoted) {
  for (const auto& row : t) {
    for (const std::string& s : row) out << quoted(s) << '\t';
    out << "\r\n";
  }
}

int datarows(const tablerows& t) { return t.empty() ? 0 : static_cast<int>(t.size()) - 1; }

}  // namespace

bool tglobaldata::anyfilter() const { return filteron(*egos) || filteron(*alters) || filteron(*alterties); }

std::string tglobaldata::filtersummary() const {
  std::string s;
  auto part = [&](const tclientdataset& ds, const char* one, const char* many) {
    if (!filteron(ds)) return;
    if (!s.empty()) s += ", ";
    s += std::to_string(ds.recordcount()) + " of " + std::to_string(ds.totalcount()) + " " +
         (ds.totalcount() == 1 ? one : many);
  };
  part(*egos, "ego", "egos");
  part(*alters, "alter", "alters");
  part(*alterties, "alter-alter tie", "alter-alter ties");
  return s.empty() ? s : s + " shown";
}

tglobaldata::savecounts tglobaldata::savedtables::counts() const {
  return {datarows(egos), datarows(alters), datarows(alterties)};
}

// Hidden records follow the shown ones (the reader orders them by "ID"
// again). With savescope::shown the alters of an ego filtered out, and the
// ties that only such egos' networks held, are left out with it.
tglobaldata::savedtables tglobaldata::tablestosave(savescope scope) {
  savedtables saved;
  tablerows &e = saved.egos, &a = saved.alters, &t = saved.alterties;
  if (egos->active()) e = gridrows(*egosgrid);
  if (alters->active()) a = gridrows(*altersgrid);
  if (alterties->active()) t = gridrows(*altertiesgrid);
  if (scope == savescope::all) {
    if (egos->active()) appendhidden(e, *egosgrid, *egos);
    if (alters->active()) appendhidden(a, *altersgrid, *alters);
    if (alterties->active()) appendhidden(t, *altertiesgrid, *alterties);
  } else if (alters->active() && !a.empty()) {
    std::unordered_set<std::string> shown, hidden;
    for (std::size_t r = 1; r < e.size(); ++r) shown.insert(e[r].empty() ? std::string() : e[r][0]);
    if (filteron(*egos))
      for (int k = 0; k < egos->totalcount(); ++k)
        if (!egos->passes(k)) {
          std::string id = data::valuetext(egos->rowvalue(k, 0));
          if (!shown.count(id)) hidden.insert(std::move(id));
        }
    const int from = altersgrid->getfromcol(), to = altersgrid->gettocol();
    auto cellof = [](const std::vector<std::string>& row, int c) {
      return c >= 0 && static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
    };
    // The networks before and after: a tie no network held before is kept.
    egonetworks before, after;
    for (int k = 0; k < egos->totalcount(); ++k) before.addego(data::valuetext(egos->rowvalue(k, 0)));
    for (const std::string& id : shown) after.addego(id);
    const int ffield = from >= 0 ? alters->fieldindex(altersgrid->getvarname(from)) : -1;
    const int tfield = to >= 0 ? alters->fieldindex(altersgrid->getvarname(to)) : -1;
    if (ffield >= 0 && tfield >= 0)
      for (int k = 0; k < alters->totalcount(); ++k)
        before.add(data::valuetext(alters->rowvalue(k, ffield)), data::valuetext(alters->rowvalue(k, tfield)));
    tablerows kept{a[0]};
    for (std::size_t r = 1; r < a.size(); ++r) {
      const std::string sender = cellof(a[r], from);
      if (from >= 0 && hidden.count(sender)) continue;
      after.add(sender, cellof(a[r], to));
      kept.push_back(std::move(a[r]));
    }
    a = std::move(kept);
    if (alterties->active() && !t.empty()) {
      const int tf = altertiesgrid->getfromcol(), tt = altertiesgrid->gettocol();
      tablerows keptties{t[0]};
      for (std::size_t r = 1; r < t.size(); ++r) {
        const std::string f = cellof(t[r], tf), g = cellof(t[r], tt);
        if (tf >= 0 && tt >= 0 && before.owns(f, g) && !after.owns(f, g)) continue;
        keptties.push_back(std::move(t[r]));
      }
      t = std::move(keptties);
    }
  }
  return saved;
}

bool tglobaldata::savetovna(const std::string& fn, savescope scope, savecounts* counts) {
  const savedtables saved = tablestosave(scope);
  std::ostringstream out;
  starquoter quoted;
  if (egos->active()) out << "*Ego data\r\n", writerowsvna(out, saved.egos, quoted);
  if (alters->active()) out << "*Alter data\r\n", writerowsvna(out, saved.alters, quoted);
  if (alterties->active()) out << "*Alter-Alter Ties\r\n", writerowsvna(out, saved.alterties, quoted);
  // One row for each ego written, by its id, which the reader matches.
  if (egos->active() && measuresgrid->colcount() > 1)
    out << "*Measures\r\n", writerowsvna(out, measurestosave(saved.egos), quoted);
  if (!quoted.bad.empty()) {
    sys::messagebox(sys::msgkind::error, quoted.refusal(fn));
    return false;
  }
  if (!sys::writefilereplacing(fn, out.str())) {
    sys::messagebox(sys::msgkind::error, "Could not write " + fn + ": " + sys::errortext(errno) + ".");
    return false;
  }
  if (counts) *counts = saved.counts();
  return true;
}

}  // namespace vt::egonet
