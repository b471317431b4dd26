#include "core/datasets/utvantordb.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/usavefiles.h"
#include "core/matrices/utsmat3.h"
#include "platform/database/sqlite.h"
#include "platform/system/files.h"

namespace vt {

namespace {

const char* const vantordbschema =
    "CREATE TABLE tbHeader(DatasetName TEXT, DatasetType INTEGER, Title TEXT, Notes TEXT, SimDissim INTEGER,"
    " MissingValue, Binary INTEGER, nRows INTEGER, nCols INTEGER, nLevs INTEGER, DatabaseType TEXT);"
    "CREATE TABLE tbDims(DimIndex INTEGER PRIMARY KEY, Size INTEGER, ModeName TEXT, HasLabels INTEGER,"
    " Labels TEXT);"
    "CREATE TABLE tbLabels(DimIndex INTEGER, Position INTEGER, Label TEXT, PRIMARY KEY(DimIndex, Position));"
    "CREATE TABLE tbData(Level INTEGER PRIMARY KEY, Data BLOB);";

// A load that cannot go on; what gives the message "Problems loading".
struct vantordbbad {};

void vantordbbind(db::statement& s, int i, const tvariant& v) {
  switch (v.kind()) {
    case varkind::integer:
    case varkind::int64:
    case varkind::boolean:
      s.bind(i, v.toint64());
      break;
    case varkind::real:
    case varkind::currency:
      s.bind(i, v.todouble());
      break;
    case varkind::string:
      s.bind(i, v.tostring());
      break;
    default:
      s.bindnull(i);
  }
}

tvariant vantordbvalue(const db::statement& s, int c) {
  switch (s.kind(c)) {
    case db::columnkind::integer: {
      std::int64_t v = s.getint(c);
      if (v >= INT32_MIN && v <= INT32_MAX) return tvariant(static_cast<std::int32_t>(v));
      return tvariant(v);
    }
    case db::columnkind::real:
      return tvariant(s.getreal(c));
    case db::columnkind::text:
      return tvariant(s.gettext(c));
    case db::columnkind::null:
      return tvariant::null();
    default:
      throw vantordbbad{};
  }
}

std::int64_t vantordbint(const db::statement& s, int c) {
  if (s.kind(c) != db::columnkind::integer) throw vantordbbad{};
  return s.getint(c);
}

std::string vantordbtext(const db::statement& s, int c) {
  auto k = s.kind(c);
  if (k == db::columnkind::null) return {};
  if (k != db::columnkind::text) throw vantordbbad{};
  return s.gettext(c);
}

const tstrvec& vantordbdim(const tsmat3& x, int d) { return d == 1 ? x.cdvn : d == 2 ? x.rdvn : x.mdvn; }

// What a load reads before it touches the stack.
struct vantordbread {
  std::string title, notes;
  tvariant missing;
  std::int64_t simdissim = 0, binary = 0;
  std::int32_t sizes[3] = {0, 0, 0};  // columns, rows, levels
  std::string modename[3];
  std::vector<std::string> labels[3];
  bool haslabels[3] = {false, false, false};
  std::vector<float> cells;  // level after level, row after row
};

void vantordbreadall(db::connection& c, vantordbread& r, std::int64_t filebytes) {
  {
    db::statement h(c,
                    "SELECT Title, Notes, SimDissim, MissingValue, Binary, nRows, nCols, nLevs FROM tbHeader"
                    " ORDER BY rowid LIMIT 1");
    if (!h.step()) throw vantordbbad{};
    r.title = vantordbtext(h, 0);
    r.notes = vantordbtext(h, 1);
    r.simdissim = vantordbint(h, 2);
    r.missing = vantordbvalue(h, 3);
    r.binary = vantordbint(h, 4);
    const std::int64_t nrows = vantordbint(h, 5), ncols = vantordbint(h, 6), nlevs = vantordbint(h, 7);
    for (std::int64_t v : {nrows, ncols, nlevs})
      if (v < 0 || v > INT32_MAX) throw vantordbbad{};
    r.sizes[0] = static_cast<std::int32_t>(ncols);
    r.sizes[1] = static_cast<std::int32_t>(nrows);
    r.sizes[2] = static_cast<std::int32_t>(nlevs);
    if (r.simdissim < 0 || r.simdissim > 255) throw vantordbbad{};
  }
  {
    db::statement d(c, "SELECT DimIndex, Size, ModeName, HasLabels, Labels FROM tbDims ORDER BY DimIndex");
    for (int k = 0; k < 3; ++k) {
      if (!d.step() || vantordbint(d, 0) != k + 1 || vantordbint(d, 1) != r.sizes[k]) throw vantordbbad{};
      r.modename[k] = vantordbtext(d, 2);
      r.haslabels[k] = vantordbint(d, 3) != 0;
    }
  }
  {
    // A label outside its dimension is a damaged file; counts are checked before storing.
    db::statement l(c, "SELECT DimIndex, Position, Label FROM tbLabels ORDER BY DimIndex, Position");
    while (l.step()) {
      const std::int64_t d = vantordbint(l, 0), p = vantordbint(l, 1);
      if (d < 1 || d > 3 || !r.haslabels[d - 1] || p < 1 || p > r.sizes[d - 1]) throw vantordbbad{};
      auto& v = r.labels[d - 1];
      if (static_cast<std::int64_t>(v.size()) != p - 1) throw vantordbbad{};  // each position once, in order
      v.push_back(vantordbtext(l, 2));
    }
  }
  // The blobs cannot hold more than their file; checked so that nothing overflows.
  const std::int64_t cols = r.sizes[0], rows = r.sizes[1], levs = r.sizes[2];
  if (cols > 0 && rows > filebytes / 4 / cols) throw vantordbbad{};
  const std::int64_t levelbytes = 4 * cols * rows;
  if (levelbytes > 0 && levs > filebytes / levelbytes) throw vantordbbad{};
  const std::int64_t total = levelbytes * levs;
  {
    db::statement n(c, "SELECT COUNT(*), COALESCE(SUM(length(Data) <> ?1 OR typeof(Data) <> 'blob'), 0) FROM tbData");
    n.bind(1, levelbytes);
    if (!n.step() || n.getint(0) != r.sizes[2] || n.getint(1) != 0) throw vantordbbad{};
  }
  r.cells.resize(static_cast<std::size_t>(total / 4));
  db::statement b(c, "SELECT Level, Data FROM tbData ORDER BY Level");
  std::size_t at = 0;
  for (std::int32_t k = 1; k <= r.sizes[2]; ++k) {
    if (!b.step() || vantordbint(b, 0) != k || b.bytes(1) != levelbytes) throw vantordbbad{};
    std::vector<unsigned char> data = b.getblob(1);
    for (std::int64_t q = 0; q < levelbytes; q += 4) r.cells[at++] = getle<float>(data.data() + q);
  }
}

}  // namespace

const char* databasetypename(databasetype t) {
  switch (t) {
    case dbNetwork:
      return "network.vtrdb";
    case dbMeasures:
      return "measures.vtrdb";
    default:
      return "generic.vtrdb";
  }
}

tvantordb::tvantordb(databasetype dt) : sourcefn(databasetypename(dt)), dbtype(dt) {
  sourcedir = appdatafolder() + "/Quorvane/Vantor";
}

void tvantordb::connect(const std::string& name) {
  if (!name.empty()) databasefn = name;
}

bool tvantordb::savetsmat3(const tsmat3& x, const std::string& name) {
  connect(dbfilename(name));
  const std::string target = databasefn;
  sys::removestaletemps(target);  // what a killed save of this database left
  const std::string temp = savetempname(target);
  try {
    {
      db::connection c(temp, db::connection::create);
      c.exec(vantordbschema);
      db::transaction t(c);
      {
        db::statement ins(c, "INSERT INTO tbData(Level, Data) VALUES(?1, ?2)");
        std::vector<unsigned char> data;
        for (std::int32_t k = 1; k <= x.nm; ++k) {
          data.clear();
          data.reserve(4ULL * x.nr * x.nc);
          for (std::int32_t i = 1; i <= x.nr; ++i)
            for (std::int32_t j = 1; j <= x.nc; ++j) appendle(data, x.getvalue(k, i, j));
          ins.bind(1, static_cast<std::int64_t>(k)).bindblob(2, data).run();
          ins.reset();
        }
      }
      {
        db::statement dim(c,
                          "INSERT INTO tbDims(DimIndex, Size, ModeName, HasLabels, Labels) VALUES(?1, ?2, ?3, ?4, ?5)");
        db::statement lab(c, "INSERT INTO tbLabels(DimIndex, Position, Label) VALUES(?1, ?2, ?3)");
        const std::int32_t sizes[3] = {x.nc, x.nr, x.nm};
        for (int d = 1; d <= 3; ++d) {
          const tstrvec& v = vantordbdim(x, d);
          const bool has = v.hasval(0);
          dim.bind(1, static_cast<std::int64_t>(d)).bind(2, static_cast<std::int64_t>(sizes[d - 1]));
          dim.bind(3, v.name).bind(4, static_cast<std::int64_t>(has ? 1 : 0));
          if (has) {
            std::string joined;
            for (std::int32_t p = 1; p <= sizes[d - 1]; ++p) {
              std::string s = p <= v.getallocn() ? v.cell[static_cast<std::size_t>(p)] : std::string();
              if (p > 1) joined += '|';
              joined += s;
              lab.bind(1, static_cast<std::int64_t>(d)).bind(2, static_cast<std::int64_t>(p)).bind(3, s).run();
              lab.reset();
            }
            dim.bind(5, joined);
          } else {
            dim.bindnull(5);
          }
          dim.run();
          dim.reset();
        }
      }
      {
        db::statement h(c,
                        "INSERT INTO tbHeader(DatasetName, DatasetType, Title, Notes, SimDissim, MissingValue, Binary,"
                        " nRows, nCols, nLevs, DatabaseType) VALUES(?1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        h.bind(1, barename(name)).bind(2, x.title).bind(3, commatext(x.comments.lines));
        h.bind(4, static_cast<std::int64_t>(x.simdissim));
        vantordbbind(h, 5, x.vmissing);
        h.bind(6, static_cast<std::int64_t>(x.binary ? 1 : 0));
        h.bind(7, static_cast<std::int64_t>(x.nr)).bind(8, static_cast<std::int64_t>(x.nc));
        h.bind(9, static_cast<std::int64_t>(x.nm)).bind(10, sourcefn);
        h.run();
      }
      t.commit();
      c.close();
    }
    if (!sys::replacefile(temp, target))
      throw db::dberror("the file cannot be renamed into place: " + sys::errortext(errno));
  } catch (const std::exception& e) {
    sys::deletefile(temp);
    showsavefailure(target, failurereason(e));
    return false;
  }
  statuscode = 0;
  return true;
}

bool tvantordb::loadtsmat3(tsmat3& x, const std::string& name) {
  connect(dbfilename(name));
  vantordbread r;
  try {
    std::error_code ec;
    const auto filebytes = std::filesystem::file_size(databasefn, ec);
    if (ec) throw vantordbbad{};
    db::connection c(databasefn, db::connection::readonly);
    vantordbread got;
    vantordbreadall(c, got, static_cast<std::int64_t>(filebytes));
    r = std::move(got);
  } catch (const vantordbbad&) {
    showerror("Problems loading " + databasefn);
    statuscode = 1;
    return false;
  } catch (const std::exception&) {
    showerror("Problems loading " + databasefn);
    statuscode = 1;
    return false;
  }
  if (!x.allocate(r.sizes[1], r.sizes[0], r.sizes[2], true, false)) {
    showerror("Problems loading " + databasefn);
    return false;
  }
  std::size_t at = 0;
  for (std::int32_t k = 1; k <= r.sizes[2]; ++k)
    for (std::int32_t i = 1; i <= r.sizes[1]; ++i)
      for (std::int32_t j = 1; j <= r.sizes[0]; ++j) x.setvalue(k, i, j, r.cells[at++]);
  x.title = r.title;
  x.comments.lines = splitcommatext(r.notes);
  x.simdissim = static_cast<byte>(r.simdissim);
  x.binary = r.binary != 0;
  x.vmissing = r.missing;
  tstrvec* dims[3] = {&x.cdvn, &x.rdvn, &x.mdvn};
  for (int d = 0; d < 3; ++d) {
    tstrvec& v = *dims[d];
    v.name = r.modename[d];
    v.dealloc();
    if (!r.haslabels[d]) continue;
    v.allocsize(r.sizes[d], true);
    for (std::size_t p = 0; p < r.labels[d].size(); ++p) v.cell[p + 1] = r.labels[d][p];
  }
  statuscode = 0;
  return true;
}

}  // namespace vt
