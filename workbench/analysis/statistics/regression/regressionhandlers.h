#pragma once
// Publishes the regression commands of Tools > Testing Hypotheses.
namespace vt {

void registerregressionhandlers();

}  // namespace vt
