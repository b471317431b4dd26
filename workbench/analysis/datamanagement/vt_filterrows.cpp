/*
 * Moves data between a matrix and a record table so that rows can be filtered. filltablefrom
 * rebuilds the table with five describing fields followed by the matrix columns,
 * tablepassingtomatrix turns the visible records back into one matrix, and tabletext writes them
 * as tabbed text. All three walk the table's cursor and leave it on the first record.
 */
#include "workbench/analysis/datamanagement/vt_filterrows.h"

#include <algorithm>

#include "core/matrices/utmat.h"
#include "core/matrices/utsmat3.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"

namespace vt {

namespace {

// Labels "Ann" and "Jo" give a width of 3; without any label text the width is 6, so the field
// never gets zero width.
std::int32_t widestlabel(const tstrvec& v, std::int32_t n) {
  std::int32_t w = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (v.hasval(i)) w = std::max(w, static_cast<std::int32_t>(v.getvalue(i).size()));
  return w > 0 ? w : 6;
}

}  // namespace

std::int32_t filltablefrom(data::tclientdataset& db, tmat& x, std::vector<std::string>& refused,
                           const std::function<void(std::int64_t)>& progress) {
  using data::fieldkind;
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  db.close();
  // The old filter goes first, since it may name fields that the new table does not have.
  db.setfiltered(false);
  db.setfilter("");
  db.clearfielddefs();
  db.addfielddef("ID", fieldkind::integer, 0, true);
  db.addfielddef("MATLABEL", fieldkind::text, widestlabel(x.mdvn, nm));
  db.addfielddef("NODELABEL", fieldkind::text, widestlabel(x.rdvn, x.nr));
  db.addfielddef("MATNUM", fieldkind::integer);
  db.addfielddef("NODENUM", fieldkind::integer);
  // Keeps fields and matrix columns matched when one is refused. For labels A, A, B the second A
  // drops out and this holds 1 and 3, so field 5 + 1 = 6 reads matrix column 3.
  std::vector<std::int32_t> columns;  // the column of each column field
  for (std::int32_t j = 1; j <= x.nc; ++j) {
    const std::string name = x.cdvn.hasval(j) && !x.cdvn.getvalue(j).empty() ? x.cdvn.getvalue(j) : "Col" + intstr(j);
    try {
      db.addfielddef(name, fieldkind::real);
      columns.push_back(j);
    } catch (const data::dataseterror&) {
      refused.push_back(name);
    }
  }
  db.createdataset();
  // Runs on across matrices: with 10 rows per matrix, row 1 of the second matrix gets ID 11.
  std::int64_t id = 0;
  for (std::int32_t k = 1; k <= nm; ++k) {
    // Selects the matrix that fget reads below.
    x.currentmat = k;
    const std::string matlabel = x.getmatlabel(k);
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      db.append();
      db.setvalue(0, ++id);
      db.setvalue(1, matlabel);
      db.setvalue(2, x.getrowlabel(i));
      db.setvalue(3, static_cast<std::int64_t>(k));
      db.setvalue(4, static_cast<std::int64_t>(i));
      for (std::size_t c = 0; c < columns.size(); ++c)
        db.setvalue(filterleadingfields + static_cast<int>(c),
                    static_cast<double>(static_cast<float>(x.fget(i, columns[c]))));
      db.post();
      if (progress && id % 1000 == 0) progress(id);
    }
  }
  db.first();
  return static_cast<std::int32_t>(id);
}

bool tablepassingtomatrix(data::tclientdataset& db, std::int32_t nmat, tmat& out) {
  const std::int32_t nr = db.recordcount();
  const std::int32_t nc = db.fieldcount() - filterleadingfields;
  // Allocates at least one cell even when no record passes; setsize then sets the true dimensions.
  if (!out.allocsize(std::max(nr, 1), std::max(nc, 1))) return false;
  out.setsize(nr, nc);
  out.rdvn.dealloc();
  out.cdvn.dealloc();
  for (std::int32_t j = 1; j <= nc; ++j) out.cdvn.safesetvalue(j, db.field(filterleadingfields + j - 1).name);
  std::int32_t i = 0;
  for (db.first(); !db.eof(); db.next()) {
    ++i;
    const std::string node = db.text(2);
    out.rdvn.safesetvalue(i, nmat > 1 ? db.text(1) + "." + node : node);
    for (std::int32_t j = 1; j <= nc; ++j) {
      const int f = filterleadingfields + j - 1;
      out.fput(i, j, db.isnullfield(f) ? missingvalue : db.number(f));
    }
  }
  db.first();
  return true;
}

std::string tabletext(data::tclientdataset& db) {
  std::string t;
  for (int f = 0; f < db.fieldcount(); ++f) t += "\t" + db.field(f).name;
  t += "\n";
  for (db.first(); !db.eof(); db.next()) {
    for (int f = 0; f < db.fieldcount(); ++f) t += "\t" + db.text(f);
    t += "\n";
  }
  db.first();
  return t;
}

}  // namespace vt
