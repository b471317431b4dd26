#pragma once
// Data > Describe: a dataset's header shown (cell type, dimensions, title and
// the three label lists), edited and written back without touching the
// data, also under a new name with a copy of the data file; and the toolbar's
// display of a dataset as labelled matrices in a log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "platform/forms/controls.h"

namespace vt {

class TDescribeDataset : public forms::tform {
 public:
  TDescribeDataset();

  std::unique_ptr<tsmatds> m;  // the header read last
  std::string mname;           // the name it was read from

  forms::tedit* FName;
  forms::tbutton* SpeedButton1;
  forms::tbutton* BitBtn1;  // "Open"
  forms::tedit* DataType;
  forms::tedit *DimRows, *DimCols, *DimMat;
  forms::tedit* Title;
  forms::tcombobox *Labels2, *Labels1, *Labels3;  // rows, columns, matrices: "FALSE"/"TRUE"
  forms::tmemo *Dim2Labels, *Dim1Labels, *dim3labels;
  forms::tbutton *Button1, *Button2, *Button3;  // Export rows, columns, matrices
  forms::tbutton* LabelsBtn;
  forms::tbutton *OKBtn, *SaveAsBtn, *CancelBtn, *HelpBtn;

  // The header of name into the dialog; 0 when it was read, else 1.
  std::int32_t loaddescription(const std::string& name);
  // The dialog's header onto name (the data file untouched); 0 when it
  // was saved, else 1.
  std::int32_t savedescription(const std::string& name);
  void OpenClick();
  void BrowseClick();
  void OKBtnClick();
  void SaveAsBtnClick();
  void exportmemo(forms::tmemo& memo);
  void LabelsBtnClick();
  // The text file's lines into the memos the letter names: "R", "C", "B", "M".
  void importlabels(const std::string& file, const std::string& letter);
  void showlabels(forms::tcombobox& combo, forms::tmemo& memo, bool on);
};
TDescribeDataset& describedataset();

// Labels 1..n of the kind from the memo's lines: an empty memo removes them;
// a count other than n warns "WARNING: Number of <kind> labels does not
// match number of <kind>s"; fewer than n lines keep the labels as they were.
void labelsfrommemo(tstrvec& labels, const std::string& kind, const std::vector<std::string>& lines, std::int32_t n);

// The toolbar's "D": every matrix of the dataset (its database form when
// that exists) as a labelled table in a "DISPLAY" log, which is then shown.
void displaydatasetlogroutine(const std::string& name);

}  // namespace vt
