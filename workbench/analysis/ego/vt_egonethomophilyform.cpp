#include "workbench/analysis/ego/vt_egonethomophilyform.h"

#include <string>
#include <vector>

#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TEgoNetHomophily::TEgoNetHomophily()
    : tegoattributeform("TEgoNetHomophily", "Egonet Homophily", "Output Measures Dataset:", "-EgoHomophily", 1) {
  DataType =
      add<tradiogroup>("DataType", "Attribute Data Type:", std::vector<std::string>{"Categorical", "Continuous"}, 0);
  DataType->setenabled(false);
  finish(4127, [this] { runegonethomophily(commonsettings()); });
}

TEgoNetHomophily& egonethomophilyform() { return keptform<TEgoNetHomophily>(); }

}  // namespace vt
