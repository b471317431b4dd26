#pragma once
// Publishes Tools > Univariate Stats and the node-level ANOVA and t-test.
namespace vt {

void registernodalhandlers();

}  // namespace vt
