// Ego data from a whole network dataset of the workbench.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "egonet/orb_data.h"
#include "platform/dataset/clientdataset.h"
#include "platform/system/messages.h"

namespace vt::egonet {
namespace {

constexpr double wholenetmissing = 1E37;

bool tievalue(float x, float cutoff) { return x < wholenetmissing && x > cutoff; }

// A missing cell is stored as the grids' missing value.
double storedvalue(float x) { return x >= wholenetmissing ? 1E38 : static_cast<double>(x); }

// Node numbers padded with zeros on the left to at least w digits.
std::string padded(std::int64_t k, int w) {
  std::string s = std::to_string(k);
  if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w) - s.size(), '0');
  return s;
}

class wholenet {
 public:
  wholenet(const tsmat3ds& m, float cutoff, int nettype) : m_(m), cutoff_(cutoff), type_(nettype) {}
  bool out(int a, int b) const {
    for (std::int32_t k = 1; k <= m_.nm; ++k)
      if (tievalue(m_.getvalue(k, a, b), cutoff_)) return true;
    return false;
  }
  bool tie(int a, int b) const {
    if (type_ == 1) return out(b, a);
    if (type_ == 2) return out(a, b) || out(b, a);
    return out(a, b);
  }

 private:
  const tsmat3ds& m_;
  float cutoff_;
  int type_;
};

// The attribute fields: column k's field name, or empty when it repeats an
// earlier label (its values then go to that label's field).
std::vector<std::string> attributenames(const tsmatds& a) {
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= a.nc; ++k) {
    std::string l = a.cdvn.n > 0 ? a.cdvn.lget(k) : std::string();
    if (l.empty()) l = "A_" + std::to_string(k);
    names.push_back(l);
  }
  return names;
}

// Field of each attribute column in ds (-1: no field, a fixed field's name).
std::vector<int> defineattributes(tclientdataset& ds, const std::vector<std::string>& names, int first) {
  std::vector<int> at;
  for (const std::string& n : names) {
    int f = ds.fieldindex(n);
    if (f < 0) {
      ds.addfielddef(n, data::fieldkind::real);
      f = ds.fieldcount() - 1;
    } else if (f < first) {
      f = -1;  // would overwrite an id or a relation
    }
    at.push_back(f);
  }
  return at;
}

void fillattributes(tclientdataset& ds, const std::vector<int>& at, const tsmatds& a, int row) {
  if (row < 1 || row > a.nr) return;  // no attribute row: Null
  for (std::size_t k = 0; k < at.size(); ++k)
    if (at[k] >= 0) ds.setvalue(at[k], storedvalue(a.getvalue(row, static_cast<std::int32_t>(k) + 1)));
}

}  // namespace

bool tglobaldata::loadfromvantor(const std::string& netfn, const std::string& attribfn, float cutoff, int nettype) {
  tsmat3ds net;
  if (!net.load(netfn)) return false;
  const int n = net.nr;
  if (net.nc != n) {
    sys::messagebox(sys::msgkind::error, "The network " + netfn + " is not square: it has " + std::to_string(net.nr) +
                                             " rows and " + std::to_string(net.nc) + " columns.");
    return false;
  }
  std::vector<std::string> label(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) label[static_cast<std::size_t>(i)] = net.rdvn.lget(i);

  tsmatds attr;
  const bool hasattr = !attribfn.empty();
  std::vector<int> attrrow(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) attrrow[static_cast<std::size_t>(i)] = i;
  if (hasattr) {
    if (!attr.load(attribfn)) return false;
    if (attr.rdvn.n > 0) {
      std::unordered_map<std::string, int> rowof;
      for (std::int32_t r = attr.nr; r >= 1; --r) rowof[attr.rdvn.lget(r)] = r;
      for (int i = 1; i <= n; ++i) {
        auto it = rowof.find(label[static_cast<std::size_t>(i)]);
        if (it == rowof.end()) {
          sys::messagebox(sys::msgkind::error, "Error: Node labels on attributes don't match network labels.");
          return false;
        }
        attrrow[static_cast<std::size_t>(i)] = it->second;
      }
    }
  }
  const std::vector<std::string> attrnames = hasattr ? attributenames(attr) : std::vector<std::string>{};

  recreatedatasets();
  std::vector<std::string> relations;
  for (std::int32_t k = 1; k <= net.nm; ++k) {
    std::string l = net.mdvn.n > 0 ? net.mdvn.lget(k) : std::string();
    if (l.empty()) l = "Rel_" + std::to_string(k);
    for (char& c : l)
      if (c == '-') c = '_';
    relations.push_back(l);
  }
  // A relation label that repeats an earlier one shares its field.
  auto definerelations = [&relations](tclientdataset& ds) {
    std::vector<int> at;
    for (const std::string& r : relations) {
      int f = ds.fieldindex(r);
      if (f < 0) {
        ds.addfielddef(r, data::fieldkind::real);
        f = ds.fieldcount() - 1;
      }
      at.push_back(f);
    }
    return at;
  };

  egos->addfielddef("ID", data::fieldkind::text, 25, true);
  egos->addfielddef("Name", data::fieldkind::text, 25);
  const std::vector<int> egoattr = defineattributes(*egos, attrnames, 2);
  egos->createdataset();
  egos->setindexfield("ID", tclientdataset::textorder::natural);

  alters->addfielddef("ID", data::fieldkind::text, 25, true);
  alters->addfielddef("FROM", data::fieldkind::text, 25);
  alters->addfielddef("TO", data::fieldkind::text, 25);
  const std::vector<int> alterrel = definerelations(*alters);
  const std::vector<int> alterattr = defineattributes(*alters, attrnames, alters->fieldcount());
  alters->createdataset();
  alters->setindexfield("ID", tclientdataset::textorder::natural);

  alterties->addfielddef("ID", data::fieldkind::text, 25);
  alterties->addfielddef("EGO", data::fieldkind::text, 25);
  alterties->addfielddef("FROM", data::fieldkind::text, 25);
  alterties->addfielddef("TO", data::fieldkind::text, 25);
  const std::vector<int> tierel = definerelations(*alterties);
  alterties->createdataset();

  const wholenet w(net, cutoff, nettype);
  const wholenet link(net, cutoff, 0);
  auto relationvalues = [&net](tclientdataset& ds, const std::vector<int>& at, int a, int b) {
    for (std::size_t k = 0; k < at.size(); ++k)
      ds.setvalue(at[k], storedvalue(net.getvalue(static_cast<std::int32_t>(k) + 1, a, b)));
  };

  for (int e = 1; e <= n; ++e)
    for (int a = 1; a <= n; ++a) {
      if (!w.tie(e, a)) continue;
      alters->append();
      alters->settext(0, label[static_cast<std::size_t>(e)] + "->" + label[static_cast<std::size_t>(a)]);
      alters->settext(1, label[static_cast<std::size_t>(e)]);
      alters->settext(2, label[static_cast<std::size_t>(a)]);
      relationvalues(*alters, alterrel, e, a);
      if (hasattr) fillattributes(*alters, alterattr, attr, attrrow[static_cast<std::size_t>(a)]);
      alters->post();
    }

  // The alter-alter triples, counted first for the width of their ids.
  std::vector<std::vector<int>> alterof(static_cast<std::size_t>(n) + 1);
  for (int e = 1; e <= n; ++e)
    for (int i = 1; i <= n; ++i)
      if (i != e && w.tie(e, i)) alterof[static_cast<std::size_t>(e)].push_back(i);
  std::int64_t triples = 0;
  for (int e = 1; e <= n; ++e)
    for (int i : alterof[static_cast<std::size_t>(e)])
      for (int j : alterof[static_cast<std::size_t>(e)])
        if (link.tie(i, j)) ++triples;
  const int width = triples > 0 ? static_cast<int>(std::nearbyint(std::log10(static_cast<double>(triples)))) + 1 : 10;
  for (int e = 1; e <= n; ++e)
    for (int i : alterof[static_cast<std::size_t>(e)])
      for (int j : alterof[static_cast<std::size_t>(e)]) {
        if (!link.tie(i, j)) continue;
        alterties->append();
        alterties->settext(0, padded(i, width));
        alterties->settext(1, label[static_cast<std::size_t>(e)]);
        alterties->settext(2, label[static_cast<std::size_t>(i)]);
        alterties->settext(3, label[static_cast<std::size_t>(j)]);
        relationvalues(*alterties, tierel, i, j);
        alterties->post();
      }

  for (int e = 1; e <= n; ++e) {
    egos->append();
    if (hasattr) fillattributes(*egos, egoattr, attr, attrrow[static_cast<std::size_t>(e)]);
    egos->settext(0, label[static_cast<std::size_t>(e)]);
    egos->settext(1, label[static_cast<std::size_t>(e)]);
    egos->post();
  }

  folder = std::filesystem::path(netfn).parent_path().string();
  copydbtosg(*egos, *egosgrid, egosview.reclabel);
  copydbtosg(*alters, *altersgrid, altersview.reclabel);
  copydbtosg(*alterties, *altertiesgrid, altertiesview.reclabel);
  buildmeasures();
  return true;
}

}  // namespace vt::egonet
