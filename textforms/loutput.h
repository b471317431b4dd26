#pragma once
// The log viewer window: a small text viewer and editor in which the export
// commands show the text file they have just written. The user may edit,
// cut, copy and paste, save under a new name (through the shell's text save
// dialog) and print; closing with unsaved changes asks to save them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace vt {

// Where a print goes, one line after the other, in the memo's font.
class lineprinter {
 public:
  virtual ~lineprinter() = default;
  virtual bool available() const = 0;
  virtual void begindoc(const std::string& title, const forms::tfont& font) = 0;
  virtual void printline(const std::string& line) = 0;
  virtual void enddoc() = 0;
  virtual void abortdoc() {}  // after a failure between begindoc and enddoc
};
// The forms layer's printer.
lineprinter& defaultlineprinter();

class TLogOutput : public forms::tform {
 public:
  TLogOutput();

  forms::tpanel* Panel1;
  forms::tspeedbutton* SpeedPrint;
  forms::tspeedbutton* SpeedSave;
  forms::tspeedbutton* SpeedCut;
  forms::tspeedbutton* SpeedCopy;
  forms::tspeedbutton* SpeedPaste;
  forms::tedit* FName;
  forms::tbutton* CloseButton;
  forms::tmainmenu* MainMenu1;
  forms::tmenuitem* File1;
  forms::tmenuitem* SaveAs1;
  forms::tmenuitem* Print1;
  forms::tmenuitem* Close1;
  forms::tmenuitem* Edit1;
  forms::tmenuitem* Cut1;
  forms::tmenuitem* Copy1;
  forms::tmenuitem* Paste1;
  forms::tmemo* Output;

  // The memo's modified flag: set by every change of the text, cleared by
  // activation and by a successful save.
  bool modified = false;
  forms::tfont font{"Courier New", 10};  // the memo's, and the print's
  lineprinter* printto = nullptr;        // nullptr: defaultlineprinter()
  bool activated = false;                // since the window was last shown

  // Loads a text file into the memo (CR LF, LF or CR line ends; UTF-8 or
  // Windows-1252); false, with the open error shown, when it cannot be read.
  bool loadfromfile(const std::string& filename);
  // The memo's lines to a file, CR LF after each; Windows-1252 unless a
  // character needs UTF-8. Throws einouterror on failure.
  void savetofile(const std::string& filename) const;

  // Prints every line; returns how many were printed (0 when nothing was).
  std::int64_t printtext();
  // Save as: false when cancelled or failed.
  bool saveas();

  void SpeedPrintClick() { printtext(); }
  void Print1Click() { printtext(); }
  void SpeedSaveClick() { saveas(); }
  void SaveAs1Click() { saveas(); }
  void SpeedCutClick();
  void Cut1Click() { SpeedCutClick(); }
  void SpeedCopyClick();
  void Copy1Click() { SpeedCopyClick(); }
  void SpeedPasteClick();
  void Paste1Click() { SpeedPasteClick(); }
  void CloseButtonClick() { close(); }
  void Close1Click() { close(); }
  void FormKeyDown(int key);  // Escape (27) closes
  void OutputKeyDown(int key) { FormKeyDown(key); }
  // Clears the flag at the first activation of a showing only: coming back
  // to the window from another one keeps the edits it has.
  void FormActivate();
  void FormCloseQuery(bool& canclose);
};

// What the export commands do with a file they wrote: a viewer with the file
// loaded, captioned with caption (the file's name when empty), shown
// modally. Returns the modal result, or mrnone when the file cannot be read.
// In scripted mode the showing is also recorded as a viewer start, so the
// test driver prints the file's text.
int showlogoutput(const std::string& filename, const std::string& caption = {});

// Makes the viewer the program's log viewer (logviewerhook): every log that
// would open in the default text editor opens here instead, each in a
// window of its own, not modal, captioned with its file name, the newest on
// top. The shell installs it with its main window.
void installlogviewer();
// The log windows still open, oldest first.
std::vector<TLogOutput*> openlogviewers();
// Closes and frees every log window.
void closelogviewers();

}  // namespace vt
