#pragma once
// The categorical-attribute models of Tools > Testing Hypotheses > Mixed
// Dyadic/Nodal: ANOVA density models and relational contingency tables.

namespace vt {

void registermodelshandlers();

}  // namespace vt
