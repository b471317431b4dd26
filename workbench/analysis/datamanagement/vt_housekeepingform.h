#pragma once
// The dialog of vt_housekeeping.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_housekeeping.h"

namespace vt {

// A list of dataset names, filled by browsing or typing; Delete removes the
// header and data file of each, from the last line up.
class TDeleteDatasets : public forms::tform {
 public:
  TDeleteDatasets();
  forms::tmemo* Memo1;
  forms::tlabel* Label1;
  forms::tedit* NameBox;  // hidden: the browse's answer
  forms::tbutton* BrowseBtn;
  forms::tbutton* ClearBtn;
  forms::tbutton* DeleteBtn;
  forms::tbutton* ExitBtn;

  void BrowseBtnClick();
  void ClearBtnClick();
  // Deletes what the list names. A dataset whose files are all gone leaves
  // the list and counts; one with a file that stays (or with no file at all)
  // keeps its line and is reported in one error box. The count of datasets
  // deleted.
  int DeleteBtnClick();
};
TDeleteDatasets& deletedatasetsform();

// Shows the decimals setting d as |d| and the box checked when d < 0; OK
// stores the box's value, negated when checked, and writes "Decimals".
class TDecimalPlaces : public forms::tform {
 public:
  TDecimalPlaces();
  forms::tlabelededit* LabeledEdit1;
  forms::tcheckbox* CheckBox1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};
TDecimalPlaces& decimalplacesform();

// Counts the words of each line of a text file (blank, comma and tab
// separate them) and the rows, columns per row and words of the file.
class TTextfileDesc : public forms::tform {
 public:
  TTextfileDesc();
  forms::tedit* Inputfn;
  forms::tbutton* InputfnBrowse;
  forms::tstringgrid* vl;  // Key, Value
  forms::tbutton* OKBtn;

  // False, with the list as it was, when the file cannot be opened.
  bool run();
  std::vector<std::pair<std::string, std::string>> values() const;

 private:
  void setvalues(const std::vector<std::pair<std::string, std::string>>& rows);
};
TTextfileDesc& textfiledescform();

}  // namespace vt
