#pragma once
// Data > Import text file > VNA: the node data and tie data sections of a
// VNA file as a network dataset (one level per tie-value column) and a node
// attribute dataset (text attributes coded, with their legend in the log).
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

struct importvnasettings {
  std::string inputfn;
  bool network = true, attributes = true;
  std::string outputfn = "Network", afn = "NodeAttributes";
  std::string missingcode = "?";
  bool absentmissing = false;  // absent ties are missing, else 0
};

// Node-by-node-by-level cells a network may take.
constexpr long long maxvnacells = 1ll << 26;

// Reads the file, logs "Import VNA file", saves what was asked for.
void importvna(const importvnasettings& s);

class TImportVnaDlg : public forms::tform {
 public:
  TImportVnaDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcheckbox* NetCheck;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcheckbox* AttrCheck;
  forms::tedit* afn;
  forms::tbutton* afnBtn;
  forms::tedit* pMissingValueCode;
  forms::tradiogroup* AbsentGroup;
  forms::tmemo* Memo1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::topendialog* OpenDialog1;
  importvnasettings settings() const;
};
TImportVnaDlg& importvnaform();

}  // namespace vt
