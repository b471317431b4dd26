#include "formats/mage/umage.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/system/clock.h"
#include "textio/ulogfile.h"
#include "textio/upartitionrecode.h"
#include "textio/utextfile.h"

namespace vt {

magestyle magesettings;

std::string magecolour(std::int32_t g) {
  static const char* const colours[] = {"orange", "sky", "red", "sea", "yellow"};
  return colours[((g % 5) + 5) % 5];
}

namespace {

void umagerescale(smatrix& crd) {
  extended mn = 1E35L, mx = -1E35L;
  for (std::int32_t i = 1; i <= crd.nr; ++i)
    for (std::int32_t j = 1; j <= crd.nc; ++j) {
      mn = std::min(mn, crd.fget(i, j));
      mx = std::max(mx, crd.fget(i, j));
    }
  extended range = mx - mn;
  if (range < 0.0003L) range = 1;
  for (std::int32_t i = 1; i <= crd.nr; ++i)
    for (std::int32_t j = 1; j <= crd.nc; ++j) crd.fput(i, j, 9 * (crd.fget(i, j) - mn) / range);
}

std::string umagepoint(const smatrix& crd, std::int32_t i) {
  std::string s;
  for (std::int32_t c = 1; c <= 3; ++c) s += " " + realstr(0, 4, c <= crd.nc ? crd.fget(i, c) : 0);
  return s;
}

std::string umagetieshead(const std::string& keyword) {
  const magestyle& m = magesettings;
  return keyword + " {ties} color=white radius=" + realstr(0, 3, m.arrowsize) + " width=" + realstr(0, 0, m.linewidth) +
         " angle=" + realstr(0, 0, m.arrowangle);
}

// "<what> matrix: " and the first matrix label, when the dataset has them.
void umagematrixlabel(textfile& f, const char* what, const smatrix& m) {
  if (m.df.ldvn.hasval()) f.writeline(std::string(what) + " matrix: " + m.df.ldvn.sget(1));
}

// The header of every writer; the grouped file adds its attribute line and
// then the banner, the others write the banner before the matrix lines.
void umageheader(textfile& f, const std::string& fn, const smatrix& net, const smatrix& crd, const smatrix* attr) {
  f.writeline("@text");
  f.writeline("Mage file " + fn);
  f.writeline(" created on ");
  f.writeline(formatlogmoment(sys::now()));
  f.writeline("by Vantor 5 for Windows");
  if (!attr) f.writeline(logfooter);
  umagematrixlabel(f, "Adjacency", net);
  umagematrixlabel(f, "Coordinate", crd);
  if (attr) {
    umagematrixlabel(f, "Attribute", *attr);
    f.writeline(logfooter);
  }
}

void umagebody(textfile& f, const smatrix& net) {
  f.writeline("");
  f.writeline("@kinemage 0");
  f.writeline("@caption");
  f.writeline(net.title);
  f.writeline("@fontsizelabel " + intstr(magesettings.fontsize));
  f.writeline("@zoom 1.00");
  f.writeline("@thickline");
  f.writeline("@zclipoff");
}

bool umagefits(const smatrix& crd, std::int32_t points) {
  if (crd.nr >= points) return true;
  showerror("Error: The network has " + intstr(points) + " nodes, but the coordinates have only " + intstr(crd.nr) +
            " rows.");
  return false;
}

smallint umagewrite(const std::string& fn, const std::function<void(textfile&)>& write) {
  return writetextfile(fn, write) != 0 ? 1 : 0;
}

}  // namespace

smallint writemage(const std::string& fn, const smatrix& net, smatrix& crd) {
  // Column node j takes coordinate row j.
  if (!umagefits(crd, std::max(net.nr, net.nc))) return 1;
  umagerescale(crd);
  const magestyle& m = magesettings;
  return umagewrite(fn, [&](textfile& f) {
    umageheader(f, fn, net, crd, nullptr);
    umagebody(f, net);
    f.writeline("@group {" + fn + "} animate movieview=1");
    f.writeline("@subgroup {nodes} dominant");
    f.writeline("@balllist 0 color=sky radius=" + realstr(0, 3, m.ballsize));
    for (std::int32_t i = 1; i <= crd.nr; ++i)
      f.writeline("{" + intstr(i) + " " + crd.rdvn.sget(i) + "}" + umagepoint(crd, i));
    f.writeline("@subgroup {labels} dominant");
    f.writeline("@labellist 0 color=yellow");
    for (std::int32_t i = 1; i <= crd.nr; ++i) f.writeline("{" + crd.rdvn.sget(i) + "}" + umagepoint(crd, i));
    bool sym = false;
    const_cast<smatrix&>(net).checksymmetry(sym);
    f.writeline("@subgroup {ties} dominant");
    f.writeline(umagetieshead(sym ? "@vectorlist" : "@arrowlist"));
    for (std::int32_t i = 1; i <= net.nr; ++i)
      for (std::int32_t j = sym ? i + 1 : 1; j <= net.nc; ++j)
        if (i != j && iscelltie(net.fget(i, j))) {
          f.writeline("P " + umagepoint(crd, i));
          f.writeline("  " + umagepoint(crd, j));
        }
  });
}

smallint writemage2mode(const std::string& fn, const smatrix& net, smatrix& crd) {
  if (!umagefits(crd, net.nr + net.nc)) return 1;
  umagerescale(crd);
  const magestyle& m = magesettings;
  const std::int32_t n = net.nr;
  return umagewrite(fn, [&](textfile& f) {
    umageheader(f, fn, net, crd, nullptr);
    umagebody(f, net);
    f.writeline("@group {" + fn + "} animate movieview=1");
    f.writeline("@subgroup {R nodes} dominant");
    f.writeline("@balllist 0 color=sky radius=" + realstr(0, 3, m.ballsize));
    for (std::int32_t i = 1; i <= n; ++i)
      f.writeline("{" + intstr(i) + " " + crd.rdvn.sget(i) + "}" + umagepoint(crd, i));
    f.writeline("@subgroup {C nodes} dominant");
    f.writeline("@balllist 0 color=red radius=" + realstr(0, 3, m.ballsize));
    for (std::int32_t j = 1; j <= net.nc; ++j)
      f.writeline("{" + intstr(n + j) + " " + crd.rdvn.sget(n + j) + "}" + umagepoint(crd, n + j));
    f.writeline("@subgroup {R labels} dominant");
    f.writeline("@labellist 0 color=cyan");
    for (std::int32_t i = 1; i <= n; ++i) f.writeline("{" + crd.rdvn.sget(i) + "}" + umagepoint(crd, i));
    f.writeline("@subgroup {C labels} dominant");
    f.writeline("@labellist 0 color=orange");
    for (std::int32_t j = 1; j <= net.nc; ++j) f.writeline("{" + crd.rdvn.sget(n + j) + "}" + umagepoint(crd, n + j));
    bool sym = false;
    const_cast<smatrix&>(net).checksymmetry(sym);
    f.writeline("@subgroup {ties} dominant");
    f.writeline(umagetieshead(sym ? "@vectorlist" : "@arrowlist"));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= net.nc; ++j)
        if (iscelltie(net.fget(i, j))) {
          f.writeline("P " + umagepoint(crd, i));
          f.writeline("  " + umagepoint(crd, n + j));
        }
  });
}

smallint writemagegroups(const std::string& fn, const smatrix& net, smatrix& crd, const smatrix& attr) {
  const std::int32_t nodes = std::max({net.nr, net.nc, crd.nr});
  if (!umagefits(crd, std::max(net.nr, net.nc))) return 1;
  if (attr.nr < nodes) {
    showerror("Error: The attribute dataset has " + intstr(attr.nr) + " rows, but there are " + intstr(nodes) +
              " nodes.");
    return 1;
  }
  umagerescale(crd);
  const magestyle& m = magesettings;
  return umagewrite(fn, [&](textfile& f) {
    umageheader(f, fn, net, crd, &attr);
    umagebody(f, net);
    bool sym = false;
    const_cast<smatrix&>(net).checksymmetry(sym);
    for (std::int32_t c = 1; c <= attr.nc; ++c) {
      sivector code, value;
      code.allocsize(nodes);
      for (std::int32_t i = 1; i <= nodes; ++i) {
        const extended v = attr.fget(i, c);
        code.iput(i, v >= missingthreshold ? 32767 : static_cast<std::int32_t>(std::lround(static_cast<double>(v))));
      }
      recodeascending(code, value);
      std::int32_t k = 0;
      for (std::int32_t i = 1; i <= nodes; ++i) k = std::max(k, code.iget(i));
      f.writeline("@group {" + attr.cdvn.sget(c) + "}" + (c == 1 ? "" : " off"));
      for (std::int32_t g = 1; g <= k; ++g) {
        f.writeline("@subgroup {group " + intstr(value.iget(g)) + "} ");
        f.writeline("@balllist {nodes} color=" + magecolour(g) + " radius=" + realstr(0, 3, m.ballsize));
        for (std::int32_t i = 1; i <= crd.nr; ++i)
          if (code.iget(i) == g) f.writeline("{" + intstr(i) + " " + net.rdvn.sget(i) + "}" + umagepoint(crd, i));
        f.writeline("@labellist {labels} color=white");
        for (std::int32_t i = 1; i <= crd.nr; ++i)
          if (code.iget(i) == g) f.writeline("{  " + net.rdvn.sget(i) + "}" + umagepoint(crd, i));
      }
      f.writeline("@Subgroup {Ties}");
      auto writegroupties = [&](std::int32_t g, std::int32_t h, const std::string& keyword, const std::string& sep) {
        f.writeline(keyword + " {G" + intstr(g) + sep + "G" + intstr(h) + "} " +
                    (g == h ? "color=" + magecolour(g) : std::string("color=white")) +
                    " radius=" + realstr(0, 3, m.arrowsize) + " width=" + realstr(0, 0, m.linewidth) +
                    " angle=" + realstr(0, 0, m.arrowangle));
        for (std::int32_t i = 1; i <= net.nr; ++i)
          if (code.iget(i) == g)
            for (std::int32_t j = 1; j <= net.nc; ++j)
              if (code.iget(j) == h && iscelltie(net.fget(i, j))) {
                f.writeline("P " + umagepoint(crd, i));
                f.writeline("  " + umagepoint(crd, j));
              }
      };
      for (std::int32_t g = 1; g <= k; ++g)
        for (std::int32_t h = 1; h <= (sym ? g : k); ++h)
          writegroupties(g, h, sym ? "@vectorlist" : "@arrowlist", sym ? "<->" : "->");
      f.writeline("");
    }
  });
}

}  // namespace vt
