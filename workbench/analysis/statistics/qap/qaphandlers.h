#pragma once
// The dyadic (QAP) commands of Tools > Testing Hypotheses.

namespace vt {

void registerqaphandlers();

}  // namespace vt
