#pragma once
// The common dialogs: open, save, folder, colour, font, printer set-up, and
// the input boxes. Scripted, each is answered from the responder queue
// ("file", "input", "color", "font", "printer", "cancel") or cancelled when no such answer is next, and
// every showing goes to the transcript.
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

namespace vt::forms {

// Options as the class library names them. The folder of the process never
// changes through a dialog here, so ofnochangedir needs no action.
enum openoption : unsigned {
  ofreadonly = 1u << 0,
  ofoverwriteprompt = 1u << 1,
  ofhidereadonly = 1u << 2,
  ofnochangedir = 1u << 3,
  ofallowmultiselect = 1u << 4,
  offilemustexist = 1u << 5,
  ofpathmustexist = 1u << 6,
  ofenablesizing = 1u << 7,
  ofcreateprompt = 1u << 8
};

class tfiledialog : public tcomponent {
 public:
  std::string title;
  std::string filter;      // "Datasets|*.##h|All files|*.*"
  int filterindex = 1;     // from 1
  std::string defaultext;  // with or without the dot; added to a name without extension
  std::string filename;    // the first chosen file, with its folder
  std::string initialdir;  // empty: the process's current folder
  unsigned options = 0;
  std::vector<std::string> files;  // every chosen file
  bool execute();                  // false when cancelled; then nothing changes

 protected:
  tfiledialog(tform* owner, std::string name, bool save);

 private:
  bool save_;
};

class topendialog : public tfiledialog {
 public:
  explicit topendialog(tform* owner = nullptr, std::string name = {}) : tfiledialog(owner, std::move(name), false) {}
};

class tsavedialog : public tfiledialog {
 public:
  explicit tsavedialog(tform* owner = nullptr, std::string name = {}) : tfiledialog(owner, std::move(name), true) {}
};

class tfolderdialog : public tcomponent {
 public:
  explicit tfolderdialog(tform* owner = nullptr, std::string name = {});
  std::string title;
  std::string folder;  // where it starts, and the chosen folder
  bool execute();
};

class tcolordialog : public tcomponent {
 public:
  explicit tcolordialog(tform* owner = nullptr, std::string name = {});
  tcolor color = clblack;
  bool execute();
};

class tfontdialog : public tcomponent {
 public:
  explicit tfontdialog(tform* owner = nullptr, std::string name = {});
  tfont font;
  bool execute();
};

// The printer set-up for printer(): printer (or a PDF file), orientation and
// copies; true on OK. Scripted, answered by "printer" or "cancel" (script.h).
bool printersetup();

class tprintersetupdialog : public tcomponent {
 public:
  explicit tprintersetupdialog(tform* owner = nullptr, std::string name = {});
  bool execute() { return printersetup(); }
};

// The input boxes: inputbox returns the default when cancelled; inputquery
// changes value only when confirmed.
std::string inputbox(const std::string& caption, const std::string& prompt, const std::string& def);
bool inputquery(const std::string& caption, const std::string& prompt, std::string& value);

// The class library's filter ("Text|*.txt;*.dat|All|*.*") as Qt name filters.
std::vector<std::string> qtfilters(const std::string& filter);

}  // namespace vt::forms
