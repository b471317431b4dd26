// The function table of the algebra and the functions on one dataset and
// the cellwise combinations. Every function streams its inputs a matrix at a
// time and writes the result under the destination through the dataset
// writer, which renames the files into place only at the end: X = NEG(X)
// reads X while it writes, and a failure half-way leaves X whole.
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "kernels/linalg/umatroutines.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/analysis/statistics/algebra/algebra.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

constexpr float algebramissing = 1E38f;

bool algebravalid(extended x) { return x < missingthreshold; }

// Row i of x for writing (the kind's own writable row is not public).
float* algebrarow(tsmat& x, std::int32_t i) { return const_cast<float*>(std::as_const(x).row(i)); }

// A result a single cannot hold (an overflow, a NaN) is missing.
float algebrasingle(extended r) {
  if (!std::isfinite(static_cast<double>(r)) || std::fabs(static_cast<double>(r)) > 3.0e38) return algebramissing;
  return static_cast<float>(r);
}

// The header written last, or after a failure everything of the result
// discarded and the call failed; false then.
bool algebrafinish(algebracall& c, tsmatds& x, const std::string& out, bool ok) {
  if (ok) ok = x.savehdr(out);
  if (!ok) {
    x.ds.discardsave();
    return c.fail();
  }
  x.ds.closeall();
  return true;
}

// Every matrix of the input through f into the destination, header last.
// keeptype writes in the input's storage type, else in single precision.
// False after a failure, with nothing of the result kept.
template <class F>
bool algebrastream(algebracall& c, const std::string& input, bool keeptype, F f) {
  tsmatds x;
  if (!x.loadhdr(algebradataset(input))) return c.fail();
  if (keeptype) x.ds.outfile.dt = x.ds.infile.dt;
  else x.ds.outfile.dt = singledt;
  const std::string out = algebradestination(c.dest);
  const std::int32_t nm = x.nm;
  bool ok = true;
  for (std::int32_t k = 1; ok && k <= nm; ++k) {
    ok = x.loaddat() && f(x) && x.savedat(out, 0);
  }
  return algebrafinish(c, x, out, ok);
}

// Every valid cell of the input through g, written in single precision.
template <class G>
bool algebramapvalid(algebracall& c, const std::string& input, G g) {
  return algebrastream(c, input, false, [&](tsmatds& x) {
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      float* r = algebrarow(x, i);
      for (std::int32_t j = 0; j < x.nc; ++j)
        if (algebravalid(r[j])) r[j] = g(r[j]);
    }
    return true;
  });
}

// The platform's text-to-float conversion: digits only, so the empty text
// and the missing-value words are no number here.
bool algebrastrtofloat(const std::string& tok, extended& v) {
  if (ismissingstr(tok)) return false;
  return strtoextended(tok, v, false, 0) == 0;
}

// A number argument that must convert; text that is no number fails the
// call with the conversion error.
bool algebranumber(algebracall& c, const std::string& tok, extended& v) {
  if (algebrastrtofloat(tok, v)) return true;
  sys::messagebox(sys::msgkind::error, "'" + tok + "' is not a valid floating point value");
  return c.fail();
}

// ---- functions on one dataset --------------------------------------------------------

extended algebraelementaryvalue(std::int32_t entry, float y) {
  const double v = y;
  switch (entry) {
    case 1:
      return std::fabs(v);
    case 2:
      return std::atan(v);
    case 3:
      return std::cos(v);
    case 5:
      return std::exp(v);
    case 10:
      return v > 0 ? std::log(v) : missingvalue;
    case 11:
      return v > 0 ? std::log10(v) : missingvalue;
    case 13:
      return -v;
    case 16:
      return v != 0 ? 1 / v : missingvalue;
    case 17:
      return std::nearbyint(v);  // the default rounding: halves to even
    case 19:
      return std::sin(v);
    case 20:
      return v * v;
    case 21:
      return v >= 0 ? std::sqrt(v) : missingvalue;
    case 23:
      return std::trunc(v);
    default:
      return y;
  }
}

// ABS ... TRU: y = x + c, then f(y), for every valid cell.
void algebraelementary(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string ctext = c.args.nexttoken();
  extended add = 0;
  if (!ctext.empty() && !algebranumber(c, ctext, add)) return;
  algebramapvalid(c, input, [&](float v) {
    const float y = static_cast<float>(static_cast<double>(v) + static_cast<double>(add));
    return algebrasingle(algebraelementaryvalue(c.entry, y));
  });
}

// A number read without messages: def when absent, unreadable or missing.
extended algebraquietnumber(const std::string& tok, extended def) {
  extended v = def;
  if (tok.empty() || strtoextended(tok, v, false, def) != 0 || !algebravalid(v)) return def;
  return v;
}

// LIN: b + a x.
void algebralin(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const extended a = algebraquietnumber(c.args.nexttoken(), 1);
  const extended b = algebraquietnumber(c.args.nexttoken(), 0);
  algebramapvalid(c, input, [&](float v) { return algebrasingle(b + a * static_cast<extended>(v)); });
}

// DIVC: every valid cell divided by c; a divisor of 0 gives missing cells, as DIV does.
void algebradivc(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string ctext = c.args.nexttoken();
  extended d = 0;
  if (!algebrastrtofloat(ctext, d)) {
    c.log.writeline("ERROR: " + ctext + " was supposed to be a number.");
    c.fail();
    return;
  }
  // Only 0 divides nothing: a fixed cut refused divisors in small units.
  const bool zero = d == 0;
  algebramapvalid(c, input,
                  [&](float v) { return zero ? algebramissing : algebrasingle(static_cast<extended>(v) / d); });
}

// DIVBYL: each matrix by its largest valid cell, or with a row word and a
// level word each row by its own; a maximum that is not positive divides nothing.
void algebradivbyl(algebracall& c) {
  const std::string input = c.args.nexttoken();
  const std::string w1 = c.args.nexttoken();
  const std::string w2 = c.args.nexttoken();
  std::string mode = asciilower(w1.substr(0, 1) + w2.substr(0, 1));
  const bool whole = mode.empty();
  const bool rows = mode == "rl" || mode == "lr" || mode == "rm" || mode == "mr";
  auto divide = [](float* r, std::int32_t n, extended m) {
    if (m <= 0) return;
    for (std::int32_t j = 0; j < n; ++j)
      if (algebravalid(r[j])) r[j] = algebrasingle(static_cast<extended>(r[j]) / m);
  };
  auto largest = [](const float* r, std::int32_t n, extended m) {
    for (std::int32_t j = 0; j < n; ++j)
      if (algebravalid(r[j]) && r[j] > m) m = r[j];
    return m;
  };
  algebrastream(c, input, false, [&](tsmatds& x) {
    if (whole) {
      extended m = -1E37L;
      for (std::int32_t i = 1; i <= x.nr; ++i) m = largest(algebrarow(x, i), x.nc, m);
      for (std::int32_t i = 1; i <= x.nr; ++i) divide(algebrarow(x, i), x.nc, m);
    } else if (rows) {
      for (std::int32_t i = 1; i <= x.nr; ++i) divide(algebrarow(x, i), x.nc, largest(algebrarow(x, i), x.nc, -1E37L));
    }
    return true;
  });
}

// RECO: every cell near v becomes w; a missing v stands for every missing cell.
void algebrareco(algebracall& c) {
  const std::string input = c.args.nexttoken();
  auto value = [](const std::string& tok) {
    if (tok.empty() || ismissingstr(tok)) return missingvalue;
    extended v = 0;
    if (strtoextended(tok, v, false, 0) != 0) return extended(0);
    return v;
  };
  const extended v = value(c.args.nexttoken());
  const extended w = value(c.args.nexttoken());
  const bool anymissing = !algebravalid(v);
  algebrastream(c, input, true, [&](tsmatds& x) {
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      float* r = algebrarow(x, i);
      for (std::int32_t j = 0; j < x.nc; ++j) {
        const bool hit = anymissing ? !algebravalid(r[j]) : nearlyequal(r[j], v);
        if (hit) r[j] = algebravalid(w) ? static_cast<float>(w) : algebramissing;
      }
    }
    return true;
  });
}

// DICH: 1 where the comparison holds, else 0; missing cells and the diagonal
// of a square matrix 0 (the dichotomizer of the Transform commands).
void algebradich(algebracall& c) {
  const std::string input = c.args.nexttoken();
  if (input.empty()) {
    c.log.writeline("Syntax is <outfile> = DICHOTOMIZE(<infile><operator><value>)");
    c.log.writeline("Example: y = DICH(camp92 le 3)");
    return;
  }
  const std::string op = c.args.nexttoken();
  const std::string cut = c.args.nexttoken();
  static const char* const operators[] = {"gt|>", "ge|>=", "eq|=", "le|<=", "lt|<", "ne|<>"};
  std::int32_t code = cmp_greater;
  for (std::int32_t k = 0; k < 6; ++k)
    if (matchesany(op, operators[k], true)) {
      code = k;  // the comparison codes of the dichotomizer run in this order
      break;
    }
  extended t = 0;
  if (!algebrastrtofloat(cut, t)) t = 0;
  algebrastream(c, input, true, [&](tsmatds& x) {
    x.dichotomize(code, 0, t, 1, 0, true);
    return true;
  });
}

// REP: the missing cells of A's first matrix from B's.
void algebrarep(algebracall& c) {
  const std::string a = c.args.nexttoken();
  if (a.empty()) {
    c.log.writeline("Syntax: y:= replacena(A B)");
    c.log.writeline("  where A contains missing values, and B contains replacement values.");
    return;
  }
  const std::string b = c.args.nexttoken();
  tsmatds x, y;
  if (!x.loadhdr(algebradataset(a)) || !x.loaddat() || !y.loadhdr(algebradataset(b)) || !y.loaddat()) {
    c.fail();
    return;
  }
  y.ds.closeall();
  if (x.nr != y.nr || x.nc != y.nc) {
    c.log.writeline("ERROR: Matrices not conformable.");
    c.fail(2);
    return;
  }
  for (std::int32_t i = 1; i <= x.nr; ++i) {
    float* r = algebrarow(x, i);
    const float* s = std::as_const(y).row(i);
    for (std::int32_t j = 0; j < x.nc; ++j)
      if (!algebravalid(r[j])) r[j] = s[j];
  }
  x.ds.outfile.dt = singledt;
  if (!x.save(algebradestination(c.dest), singledt)) c.fail();
  x.ds.closeall();
}

// LAP: each diagonal cell minus the sum of the other valid cells of its row.
void algebralap(algebracall& c) {
  const std::string input = c.args.nexttoken();
  std::int32_t nr = 0, nc = 0, nm = 0;
  if (readdssize(algebradataset(input), nr, nc, nm) && nr != nc) {
    c.log.writeline("ERROR: LAP needs a square matrix; " + input + " has " + std::to_string(nr) + " rows and " +
                    std::to_string(nc) + " columns.");
    c.fail();
    return;
  }
  algebrastream(c, input, true, [&](tsmatds& x) {
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      float* r = algebrarow(x, i);
      extended sum = 0;
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (j != i && algebravalid(r[j - 1])) sum += r[j - 1];
      r[i - 1] = algebrasingle(-sum);
    }
    return true;
  });
}

// ---- cellwise combinations -----------------------------------------------------------

constexpr std::size_t algebramostdatasets = 10;

float algebrafold(std::int32_t entry, float acc, float x) {
  if (!algebravalid(acc) || !algebravalid(x)) return algebramissing;
  const double a = acc, b = x;
  switch (entry) {
    case 25:
    case 33:
      return algebrasingle(a + b);
    case 27:
      return b == 0 ? algebramissing : algebrasingle(a / b);
    case 28:
      return acc == x ? 1.0f : 0.0f;
    case 29:
      return a >= b ? 1.0f : 0.0f;
    case 30:
      return a > b ? 1.0f : 0.0f;
    case 31:
      return a <= b ? 1.0f : 0.0f;
    case 32:
      return a < b ? 1.0f : 0.0f;
    case 34:
      return a > b ? acc : x;
    case 35:
      return a < b ? acc : x;
    case 36:
      return algebrasingle((a - b) * (a - b));
    case 37:
      return algebrasingle(a * b);
    case 38:
      return algebrasingle(a - b);
    default:
      return acc;
  }
}

// ADD, DIV, EQ ... SUB: the datasets folded from the left, cell by cell.
void algebracellwise(algebracall& c) {
  std::vector<std::string> names;
  for (std::string tok = c.args.nexttoken(); !tok.empty(); tok = c.args.nexttoken()) names.push_back(tok);
  if (names.size() > algebramostdatasets) {
    c.log.writeline("ERROR: At most " + std::to_string(algebramostdatasets) +
                    " datasets are allowed for this procedure.");
    c.fail();
    return;
  }
  std::vector<std::unique_ptr<tsmatds>> ds;
  for (const std::string& n : names) {
    auto d = std::make_unique<tsmatds>();
    if (!d->loadhdr(algebradataset(n))) {
      c.fail();
      return;
    }
    ds.push_back(std::move(d));
  }
  if (ds.size() < 2) {
    c.log.writeline("ERROR: At least 2 datasets are required for this procedure.");
    c.fail();
    return;
  }
  tsmatds& acc = *ds[0];
  for (std::size_t k = 1; k < ds.size(); ++k)
    if (ds[k]->nr != acc.nr || ds[k]->nc != acc.nc || ds[k]->nm != acc.nm) {
      c.log.writeline("ERROR: Matrices not conformable.");
      c.fail(2);
      return;
    }
  const std::string out = algebradestination(c.dest);
  acc.ds.outfile.dt = singledt;
  const float count = static_cast<float>(ds.size());
  bool ok = true;
  for (std::int32_t m = 1; ok && m <= acc.nm; ++m) {
    ok = acc.loaddat();
    for (std::size_t k = 1; ok && k < ds.size(); ++k) {
      tsmatds& next = *ds[k];
      ok = next.loaddat();
      for (std::int32_t i = 1; ok && i <= acc.nr; ++i) {
        float* r = algebrarow(acc, i);
        const float* s = std::as_const(next).row(i);
        for (std::int32_t j = 0; j < acc.nc; ++j) r[j] = algebrafold(c.entry, r[j], s[j]);
      }
    }
    if (ok && c.entry == 33)
      for (std::int32_t i = 1; i <= acc.nr; ++i) {
        float* r = algebrarow(acc, i);
        for (std::int32_t j = 0; j < acc.nc; ++j)
          if (algebravalid(r[j])) r[j] /= count;
      }
    if (ok) ok = acc.savedat(out, 0);
  }
  algebrafinish(c, acc, out, ok);
}

// ---- the copy road -------------------------------------------------------------------

// One file copied beside target and renamed into place.
bool algebracopyfile(const std::string& source, const std::string& target) {
  sys::removestaletemps(target);  // what a killed copy to this file left
  const std::string temp = savetempname(target);
  if (copyfile(source, temp) != 0) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (sys::replacefile(temp, target)) return true;
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  return false;
}

// COP: the data file and then the header copied to the destination's names.
void algebracopy(algebracall& c) {
  const std::string tok = c.args.nexttoken();
  if (tok.empty()) return;
  const std::string source = algebradataset(tok);
  const std::string dest = algebradestination(c.dest);
  const std::string data = sys::resolveexisting(datafilename(source));
  const std::string header = sys::resolveexisting(headerfilename(source));
  if (data.empty() || header.empty() || !algebracopyfile(data, datafilename(dest)) ||
      !algebracopyfile(header, headerfilename(dest))) {
    c.log.writeline("ERROR: Cannot copy dataset " + tok + " to " + c.dest + ".");
    c.fail();
  }
}

// The table: the handler of each entry, 1..72. Entries of the families not
// built yet answer that they are not available.
const std::array<algebraentry, algebraentries + 1>& algebratable() {
  static const std::array<algebraentry, algebraentries + 1> table = [] {
    std::array<algebraentry, algebraentries + 1> t{};
    for (auto& e : t) e = {nullptr, false};
    for (std::int32_t k : {1, 2, 3, 5, 10, 11, 13, 16, 17, 19, 20, 21, 23}) t[k] = {algebraelementary, true};
    for (std::int32_t k : {25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}) t[k] = {algebracellwise, true};
    t[9] = {algebralin, true};
    t[45] = {algebracopy, true};
    t[46] = {nullptr, true};  // "dsp": a word naming a dataset copies it
    t[47] = {algebrarep, true};
    t[49] = {algebralap, true};
    t[59] = {nullptr, true};  // the average: resolved by the evaluator
    t[61] = {algebrareco, true};
    t[66] = {algebradivbyl, true};
    t[68] = {algebradivc, true};
    t[71] = {algebradich, true};
    for (std::int32_t k : {40, 41, 42, 43, 44}) t[k] = {algebraaggregate, true};
    for (std::int32_t k : {24, 26, 60}) t[k] = {algebraproduct, true};
    t[14] = {algebrapower, true};
    t[6] = {algebrainverse, true};
    t[8] = {algebrainverse, true};
    t[22] = {algebratranspose, true};
    t[65] = {algebralevtor, true};
    t[63] = {algebrarowlas, true};
    t[53] = {algebraselect, true};
    t[62] = {algebraselect, true};
    t[52] = {algebradiag, true};
    t[39] = {algebrafill, true};
    t[12] = {algebramat, true};
    t[7] = {algebraidentity, true};
    t[15] = {algebrarand, true};
    t[67] = {algebradim, true};
    t[54] = {algebraintersect, true};
    t[51] = {algebrageodesic, true};
    t[58] = {algebrageodesic, true};
    t[57] = {algebraprcgeo, true};
    t[72] = {algebrafcent, true};
    t[70] = {algebranwc, true};
    t[50] = {algebraopp, true};
    t[64] = {algebrasri, true};
    t[56] = {algebracorr, true};
    t[55] = {algebraqap, true};
    t[69] = {algebrarqap, true};
    t[4] = {algebracong, true};
    t[48] = {algebraconc, true};
    t[18] = {algebrarot, true};
    return t;
  }();
  return table;
}

}  // namespace

const algebraentry& algebraentryat(std::int32_t k) {
  return algebratable()[static_cast<std::size_t>(k >= 1 && k <= algebraentries ? k : 0)];
}

}  // namespace vt
