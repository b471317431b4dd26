/*
 * Counts the ordered triples of nodes in a pair of positive and negative networks, sorted by the
 * sign of each tie and by whether the two nodes share an attribute value. The form collects names
 * and options into a settings record, and runbalancecounter loads and checks the data before
 * anything is counted. balancepaircodes reduces each ordered pair to a code from 0 to 5, and
 * balancecount combines three such codes into one category. The totals per network and per node
 * are then saved as two datasets and printed.
 */
#include "workbench/analysis/cohesion/vt_balancecounter.h"
#include "workbench/analysis/cohesion/vt_balancecounterform.h"

#include <cmath>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utimatds.h"
#include "kernels/stats/utfreq.h"
#include "textio/ufreqtable.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {
// Indexed by the pair code 2 * sign + diff: P, N or no letter for the sign, then s for equal and d
// for different attribute values. Code 3 is a negative tie between different classes, Nd.
const char* const balancepairnames[6] = {"Ps", "Pd", "Ns", "Nd", "s", "d"};
}

// c is a three-digit number in base 6, from 0 to 215, with one pair code per digit. For 22 the
// digits are 0, 3 and 4, which gives Ps|Nd|s.
std::string balancecategory(std::int32_t c) {
  return std::string(balancepairnames[c / 36]) + "|" + balancepairnames[c / 6 % 6] + "|" + balancepairnames[c % 6];
}

// attr is 1-based with slot 0 unused, hence n is its size less one; the returned codes are
// 0-based, row by row.
std::vector<std::uint8_t> balancepaircodes(const tmat& pos, const tmat& neg, const std::vector<std::int32_t>& attr) {
  const auto n = static_cast<std::int32_t>(attr.size()) - 1;
  std::vector<std::uint8_t> pair(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  // A missing cell is no tie of either sign.
  const auto tied = [](const tmat& m, std::int32_t a, std::int32_t b) {
    return m.isvalid(a, b) && iscelltie(m.fget(a, b));
  };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      // The positive network is tested first, so a pair tied in both networks counts as positive.
      const std::uint8_t sign = tied(pos, i, j) ? 0 : tied(neg, i, j) ? 1 : 2;
      const std::uint8_t diff = attr[static_cast<std::size_t>(i)] == attr[static_cast<std::size_t>(j)] ? 0 : 1;
      // With n = 4, i = 2 and j = 3 the slot is 1 * 4 + 2 = 6, and a negative tie between
      // different classes stores 2 * 1 + 1 = 3. Diagonal slots are filled too, but balancecount
      // skips them.
      pair[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
          static_cast<std::uint8_t>(2 * sign + diff);
    }
  return pair;
}

// Visits every ordered triple of distinct nodes, n * (n - 1) * (n - 2) in all, so 4 nodes give 24.
// The time grows with the cube of n. A triple is credited in the node table only to its first
// node, i.
balancecounts balancecount(std::int32_t n, const std::vector<std::uint8_t>& pair, bool egonet) {
  balancecounts r;
  r.network.assign(balancecategories, 0);
  r.node.assign(static_cast<std::size_t>(n) * balancecategories, 0);
  const auto un = static_cast<std::size_t>(n);
  // Collects every triple of the current node whatever egonet says, so the option changes the node
  // table but not the network totals.
  std::int64_t all[balancecategories];
  for (std::size_t i = 0; i < un; ++i) {
    for (std::int64_t& c : all) c = 0;
    std::int32_t* node = r.node.data() + i * balancecategories;
    const std::uint8_t* fromi = pair.data() + i * un;
    for (std::size_t k = 0; k < un; ++k) {
      if (k == i) continue;
      const std::int32_t first = 36 * fromi[k];
      const std::uint8_t* fromk = pair.data() + k * un;
      for (std::size_t l = 0; l < un; ++l) {
        if (l == i || l == k) continue;
        // The digits are the pairs i to k, k to l and i to l. The printed heading iRj|jRk|iRk
        // names the middle node j and the last one k, so the loop's k is its j and the loop's l is
        // its k. Codes 0, 3 and 4 give 0 + 18 + 4 = 22.
        const std::int32_t c = first + 6 * fromk[l] + fromi[l];
        ++all[c];
        // A code of 4 or 5 is no tie.
        if (!egonet || fromi[l] < 4) ++node[c];
      }
    }
    for (std::int32_t c = 0; c < balancecategories; ++c) r.network[static_cast<std::size_t>(c)] += all[c];
  }
  return r;
}

bool runbalancecounter(const balancesettings& s) {
  logfile log = logfile::stdcreate("Balance Counter", logbanner);
  // Both tables are renamed into place together, only when both were
  // written; a run that fails leaves every earlier dataset whole.
  tsavegroup outputs;
  log.putstr("Within egonet only: ", s.egonet ? "Yes" : "No");
  log.lf(1);
  // The networks as stored, so a tie of 0.4 is a tie; the attribute as integers.
  tdmatds pos, neg;
  timatds attrib;
  if (!pos.load(s.posfn) || !neg.load(s.negfn)) {
    log.browse();
    return false;
  }
  if (pos.nr != neg.nr) {
    log.writeline("Matrices not the same size.");
    log.browse();
    return false;
  }
  if (!attrib.load(s.attribfn)) {
    log.browse();
    return false;
  }
  // Every count indexes all three by the same nodes, so every size must agree.
  const std::int32_t n = attrib.nr;
  if (pos.nc != n || neg.nc != n || pos.nr != n) {
    log.writeline("Matrices not the same size.");
    log.browse();
    return false;
  }
  if (s.column < 1 || s.column > attrib.nc) {
    log.writeline("The attribute dataset has no column " + std::to_string(s.column) + ".");
    log.browse();
    return false;
  }
  // A missing value is no class: two missing values would pass for alike.
  for (std::int32_t i = 1; i <= n; ++i)
    if (!attrib.isvalid(i, s.column)) {
      const std::string why = "The attribute dataset " + s.attribfn + " has a missing value in row " +
                              std::to_string(i) + " of column " + std::to_string(s.column) + ".";
      log.writeline(why);
      showerror(why);
      log.browse();
      return false;
    }
  // Integer cells would take 1.4 for class 1 and 1.5 for class 2.
  tdmatds stored;
  if (!stored.load(s.attribfn)) {
    log.browse();
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    if (const extended x = stored.fget(i, s.column); x != std::floor(x)) {
      showerror(fractionalcodemessage(s.attribfn, 'C', s.column, x, i));
      log.browse();
      return false;
    }
  std::vector<std::int32_t> attr(static_cast<std::size_t>(n) + 1, 0);
  if (const std::int64_t missing = countmissingtiesin(s.posfn, 1) + countmissingtiesin(s.negfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  for (std::int32_t i = 1; i <= n; ++i) attr[static_cast<std::size_t>(i)] = attrib.iget(i, s.column);
  const balancecounts counts = balancecount(n, balancepaircodes(pos, neg, attr), s.egonet);

  tfreq table;
  table.clearall();
  for (std::int32_t c = 0; c < balancecategories; ++c) table.build(balancecategory(c));
  std::int64_t total = 0;
  for (std::int32_t c = 0; c < balancecategories; ++c) {
    // The count replaces whatever build left in this row. It relies on the labels having been
    // built in the order of c, with the table's rows numbered from 1.
    table.f[c + 1] = static_cast<std::int32_t>(counts.network[static_cast<std::size_t>(c)]);
    total += counts.network[static_cast<std::size_t>(c)];
  }
  table.tot = static_cast<std::int32_t>(total);
  writefrequencytable(log, table.dvn, table.f, table.tot, "Triad Frequencies", "iRj|jRk|iRk", "Freq", "Prop", 12);
  bool saved = table.save(s.networkoutputfn);

  timatds node;
  node.allocsize(n, balancecategories);
  node.alloclabels(0);
  node.title = "Node-level triad counts";
  node.rdvn.copytstrvec(pos.rdvn);
  for (std::int32_t c = 0; c < balancecategories; ++c) node.cdvn.setvalue(c + 1, balancecategory(c));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t c = 0; c < balancecategories; ++c)
      node.iput(i, c + 1,
                counts.node[static_cast<std::size_t>(i - 1) * balancecategories + static_cast<std::size_t>(c)]);
  // node.save stands first so that it is tried even when the network table failed to save. commit
  // is reached only when both saves succeeded.
  saved = node.save(s.nodeoutputfn) && saved && outputs.commit();
  // Turned only after saving: the dataset keeps nodes as rows, while the log prints the categories
  // down the side.
  node.transpose();
  writematrix(log, node, pagesize, 5, 0, 1, "0", node.title);
  log.browse();
  return saved;
}

// ---- the form ---------------------------------------------------------------

TBalanceCounter::TBalanceCounter() : tform("TBalanceCounter", "Balance Counter") {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 2);
  PosFn = labeledfilerow(*ParametersGroup, "Positive Network:", "PosFn", "SpeedButton1", SpeedButton1, "",
                         boxwidth::natural);
  NegFn = labeledfilerow(*ParametersGroup, "Negative Network:", "NegFn", "SpeedButton4", SpeedButton4, "",
                         boxwidth::natural);
  Attribfn = labeledfilerow(*ParametersGroup, "Attribute dataset:", "Attribfn", "SpeedButton3", SpeedButton3, "",
                            boxwidth::natural);
  Column = comborow(*ParametersGroup, {"ColumnLabel", "Which column?", rowend::none, &ColumnLabel}, "Column",
                    tcombostyle::dropdown, {});
  Column->settext("Column");
  NetworkOutputFn = labeledfilerow(*ParametersGroup, "(Output) Network level statistics:", "NetworkOutputFn",
                                   "SpeedButton2", SpeedButton2, "", boxwidth::natural);
  NetworkOutputFn->settext("NetworkLevelCounts");
  NodeOutputFn = labeledfilerow(*ParametersGroup, "(Output) Node level statistics:", "NodeOutputFn", "SpeedButton5",
                                SpeedButton5, "", boxwidth::natural);
  NodeOutputFn->settext("NodeLevelCounts");
  for (tlabelededit* e : {PosFn, NegFn, Attribfn, NetworkOutputFn, NodeOutputFn}) widennamebox(*e);
  NodeOptionsGroup = add<tgroupbox>("NodeOptionsGroup", "Node-Level Options:");
  egonet = NodeOptionsGroup->add<tcheckbox>("egonet", "Within egonet only", true);
  BitBtn1 = addokbutton(*this, "OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this);
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  activecontrol = PosFn;

  wirebrowsebutton(*PosFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*NegFn, *SpeedButton4, browsekind::datasetin);
  wirebrowsebutton(*Attribfn, *SpeedButton3, browsekind::datasetin);
  wirebrowsebutton(*NetworkOutputFn, *SpeedButton2, browsekind::datasetout);
  wirebrowsebutton(*NodeOutputFn, *SpeedButton5, browsekind::datasetout);
  Attribfn->onchange = [this] { AttribfnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  BitBtn3->onclick = [] { showhelpcontext(4337); };
}

void TBalanceCounter::AttribfnChange() {
  const std::string name = Attribfn->text();
  // An unfinished or unknown name leaves the column list as it was, so the list is rebuilt only
  // for a dataset that exists and whose header loads.
  if (!dsexists(name)) return;
  timatds h;
  if (!h.loadhdr(name)) return;
  // Only the header is needed from here on, for the column count and labels, so the dataset need
  // not stay open.
  h.ds.closeall();
  Column->clear();
  for (std::int32_t j = 1; j <= h.nc; ++j) Column->additem(h.getcollabel(j));
  if (h.nc > 0) Column->setitemindex(0);
}

balancesettings TBalanceCounter::settings() const {
  balancesettings s;
  s.posfn = PosFn->text();
  s.negfn = NegFn->text();
  s.attribfn = Attribfn->text();
  // Nothing chosen (the list could not be filled): the first column.
  s.column = Column->itemindex() >= 0 ? Column->itemindex() + 1 : 1;
  s.networkoutputfn = datafolderfn(NetworkOutputFn->text());
  s.nodeoutputfn = datafolderfn(NodeOutputFn->text());
  s.egonet = egonet->checked();
  return s;
}

// The result can be dropped here because runbalancecounter opens its log on every return, failed
// or not.
void TBalanceCounter::BitBtn1Click() { runbalancecounter(settings()); }

TBalanceCounter& balancecounterform() { return keptform<TBalanceCounter>(); }

}  // namespace vt
