/*
 * Builds the factor analysis dialog, fills it from the settings, and reads the answers back once
 * the user accepts. The dialog object lives for one call, while the settings passed by reference
 * carry the answers on to the next. Method and rotation travel as text: words go into the boxes,
 * and the prefix rules of xfactor turn the text back into codes. The run starts only if every
 * answer could be read.
 */
#include "workbench/analysis/multivariate/decomposition/xfactorform.h"

#include <cfloat>
#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TFactorsDlg::TFactorsDlg() : tform("TFactorsDlg", "Factor Analysis") {
  auto* g = add<tpanel>("ParametersPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  InputFn->sethint("Enter name of file containing case-by-variable data matrix.");
  // The order matters: askfactoranalysis selects the item by s.type - 1, so the correlation matrix
  // must come first (type 1) and raw data second (type 2). The first characters, 1 and 2, are what
  // factoranalysisrun later uses to tell them apart.
  pinputtype = comborow(*g, "Type of Data:", "pinputtype", tcombostyle::dropdown,
                        {"1-mode correlation matrix", "2-mode raw data matrix"});
  // The items may be reworded but must keep their first letters, since factormethodcode recognises
  // P or C and M; the rotation items depend on N, V and Q in the same way.
  Method = comborow(*g, "Method of factor analysis:", "Method", tcombostyle::dropdown,
                    {"Principal Components", "Minimum Residuals"});
  Rotation =
      comborow(*g, "Method of factor rotation:", "Rotation", tcombostyle::dropdown, {"None", "Varimax", "Quartimax"});
  NoFactors = plainrow(*g, "Number of factors:", "NoFactors");
  NoFactors->sethint("Enter integer between 1 and smaller of # of rows and # of columns.");
  MinEigenStr = plainrow(*g, "Minimum Eigenvalue:", "MinEigenStr");
  OutputScores =
      datasetrow(*g, "(OUTPUT) Factor scores:", "OutputScores", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  OutputScores->sethint("Enter name of dataset to contain factor scores (or NONE to skip calculation.");
  OutputLoadings = datasetrow(*g, "(OUTPUT) Factor loadings:", "OutputLoadings", "SpeedButton2", SpeedButton2,
                              browsekind::datasetout);
  OutputLoadings->sethint("Enter name of dataset to contain correlations of variables with factors.");
  OutputEigen =
      datasetrow(*g, "(OUTPUT) Eigenvalues:", "OutputEigen", "SpeedButton4", SpeedButton4, browsekind::datasetout);
  OutputEigen->sethint("Enter name of dataset to contain eigenvalues.");
  OutputFn =
      datasetrow(*g, "(OUTPUT) Factor score coeffs:", "OutputFn", "SpeedButton5", SpeedButton5, browsekind::datasetout);
  OutputFn->sethint("Enter name of dataset to contain factor score coefficients.");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // The minimum eigenvalue is checked only after the number of factors has passed. The upper limit
  // 32767 is the largest value a 16-bit signed integer can hold, in line with the smallint that
  // receives it.
  OKBtn->onclick = [this] {
    if (wholeboxok(*this, *NoFactors, 1, 32767)) realboxok(*this, *MinEigenStr, -DBL_MAX, DBL_MAX, true);
  };
}

// Cancel leaves the settings untouched. The texts are stored before the numbers are read, so a
// false caused by a number leaves the new names in s while s.factors keeps its old value.
bool askfactoranalysis(factorsettings& s) {
  TFactorsDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  d.pinputtype->setitemindex(s.type - 1);
  d.OutputScores->settext(s.scoresfn);
  d.OutputFn->settext(s.coefsfn);
  d.OutputLoadings->settext(s.loadingsfn);
  d.OutputEigen->settext(s.eigenfn);
  // The box receives the upper-case word, not one of the list items; the code is recovered all the
  // same because matching ignores case.
  d.Method->settext(factormethodword(s.method));
  d.Rotation->settext(factorrotationword(s.rotation));
  d.MinEigenStr->settext(realstr(0, 3, s.mineigen));
  d.NoFactors->settext(intstr(s.factors));
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  // Only the text is stored here. s.type still holds the earlier choice until factoranalysisrun
  // derives it from this text.
  s.typetext = d.pinputtype->text();
  s.scoresfn = datafolderfn(trimset(d.OutputScores->text(), " "));
  s.coefsfn = datafolderfn(trimset(d.OutputFn->text(), " "));
  s.loadingsfn = datafolderfn(trimset(d.OutputLoadings->text(), " "));
  s.eigenfn = datafolderfn(trimset(d.OutputEigen->text(), " "));
  // Starts at 0 because a blank box skips the conversion altogether, and this value is then stored
  // as the minimum.
  float mineigen = 0;
  // An empty minimum is none: every eigenvalue from 0 up is kept.
  if (!trimblanks(d.MinEigenStr->text()).empty() && strtosingle(*d.MinEigenStr, mineigen, true, s.mineigen) != 0)
    return false;
  s.mineigen = mineigen;
  s.method = factormethodcode(d.Method->text());
  s.rotation = factorrotationcode(d.Rotation->text());
  // Read into a local first, so that a failed conversion or a number below 1 does not overwrite
  // s.factors.
  smallint factors = 0;
  if (strtosmallint(*d.NoFactors, factors, true, s.factors) != 0) return false;
  if (factors < 1) {
    showerror("ERROR: The number of factors must be at least 1.");
    return false;
  }
  s.factors = factors;
  return true;
}

// The run works on the same object the dialog filled, so a minimum or factor count it lowers is
// what the next dialog shows.
void runfactoranalysis() {
  factorsettings& s = factoranswers();
  if (askfactoranalysis(s)) factoranalysisrun(s);
}

}  // namespace vt
