#include "workbench/analysis/statistics/algebra/forms/algebrahandlers.h"

#include "workbench/analysis/statistics/algebra/forms/algebrawindow.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registeralgebrahandlers() {
  // The toolbar's "Alg" button runs this handler too.
  publishcommand("MatrixAlgebra1Click", nodataset([](TMainForm&) { showalgebrawindow(); }));
}

}  // namespace vt
