#pragma once
// Egonet composition (Network > Ego Networks > Egonet Composition): what
// each ego's alters are like on one node attribute, continuous (mean, sum,
// extremes, spread and number, optionally weighted by tie strength and
// filtered around the ego's alter mean) or categorical (counts and shares
// per category, heterogeneity and IQV). The alters of ego i are the nodes
// j != i with 0 < m(i, j) < 1E37 and a value.
#include <string>
#include <vector>

#include "workbench/analysis/ego/egoattribute.h"

namespace vt {

class tsmat;

struct egonetstrengthsettings : egoattributesettings {
  bool weighted = true;  // weight by strengths
  bool filter = false;
  std::string stddevs = "0";
  bool above = true;
  std::string weightedcaption, filtercaption;
};

// out := n x 6 ("Avg", "Sum", "Min", "Max", "StdDev", "Num"), with weights
// a seventh "WtdNum". With filtering (k standard deviations, above or below)
// only the alters whose value passes count. False when out cannot be had.
bool egonetstrengthtable(const tsmat& m, const std::vector<double>& attr, bool weighted, bool filter, double k,
                         bool above, tsmat& out);
// out := n x (2k + 2): the counts "f<value>" and shares "p<value>" of the k
// categories (values with 3 decimals, by first appearance), then
// "Heterogeneity" and "IQV" (missing without alters, IQV missing for one
// category). categories := the value texts.
bool egonetcompositiontable(const tsmat& m, const std::vector<double>& attr, tsmat& out,
                            std::vector<std::string>& categories);

void runegonetstrength(const egonetstrengthsettings& s);
void runegonetcomposition(const egoattributesettings& s);

}  // namespace vt
