#pragma once
// The commands whose statistics do not depend on the unit (or the origin)
// of their data, by their menu handlers: the units test
// (statistics/nodal/test_units_vtrun.cpp) runs a case for each, and the
// table of every command (shell/test_commandtable.cpp) flags exactly these
// rows.
#include <string_view>

namespace vt::test {

inline constexpr std::string_view unitshandlers[] = {
    "Anova1Click",
    "TTest1Click",
    "QAPRegressionwmissing1Click",
    "FullPartialling1Click",
    "DekkerPartialling1Click",
    "CategoricalAttributes1Click",
    "SVD1Click",
    "QAPCorrelation1Click",
    "QAPCorrelation2Click",
    "Similarities1Click",
    "Metric2Click",
    "NonMetric1Click",
    "NewNonMetricMDS1Click",
    "FactorAnalysis1Click",
    "Correspondence1Click",
    "EigenvectorsEigenvalues1Click",
    "Correlationsamongcolumnsacrossdatasets1Click",
    "Regression2Click",
    "NewSemiPartiallingMRQAP1Click",
    "IntervalAttributes1Click",
    "Pairedsamenodes1Click",
    "Independentdifferentnodes1Click",
    "QAPRelationalCrosstabs1Click",
    "Profit1Click",
    "ICTIndividualChangeTendencies1Click",
    "Partition2Click",
    "OverlappingGroups1Click",
};

}  // namespace vt::test
