#include "textforms/loutput.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "textforms/memoedit.h"
#include "textforms/shellservices.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"

namespace vt {

using namespace vt::forms;

namespace {

// The forms layer's printer: lines top to bottom in the chosen font, a new
// page when the next line would not fit. Tabs stop every 8 columns (a
// painter draws no tab stops); a line wider than the page is cut at its edge.
class formsprinter : public lineprinter {
 public:
  bool available() const override { return forms::printer().available(); }
  void begindoc(const std::string& title, const tfont& font) override {
    tprinter& p = forms::printer();
    p.title = title;
    p.begindoc();
    p.canvas().font = font;
    lineheight_ = std::max(1, p.canvas().textheight("Ag"));
    y_ = 0;
  }
  void printline(const std::string& line) override {
    tprinter& p = forms::printer();
    if (y_ > 0 && y_ + lineheight_ > p.pageheight()) {
      p.newpage();
      y_ = 0;
    }
    p.canvas().textout(0, y_, expandtabs(line));
    y_ += lineheight_;
  }
  void enddoc() override { forms::printer().enddoc(); }
  void abortdoc() override { forms::printer().abort(); }

 private:
  static std::string expandtabs(const std::string& s) {
    if (s.find('\t') == std::string::npos) return s;
    std::string out;
    std::size_t column = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == '\t') {
        do {
          out += ' ';
          ++column;
        } while (column % 8 != 0);
        continue;
      }
      out += s[i];
      if ((c & 0xC0) != 0x80) ++column;  // a UTF-8 character counts once
    }
    return out;
  }
  int y_ = 0;
  int lineheight_ = 1;
};

}  // namespace

lineprinter& defaultlineprinter() {
  static formsprinter p;
  return p;
}

TLogOutput::TLogOutput() : tform("TLogOutput", "Output Log File") {
  MainMenu1 = add<tmainmenu>("MainMenu1");
  File1 = MainMenu1->additem("File1", "&File");
  SaveAs1 = File1->additem("SaveAs1", "&Save As ...");
  Print1 = File1->additem("Print1", "&Print");
  Close1 = File1->additem("Close1", "&Close");
  Edit1 = MainMenu1->additem("Edit1", "&Edit");
  Cut1 = Edit1->additem("Cut1", "Cu&t");
  Copy1 = Edit1->additem("Copy1", "&Copy");
  Paste1 = Edit1->additem("Paste1", "&Paste");

  Panel1 = add<tpanel>("Panel1", tflow::horizontal);
  SpeedPrint = Panel1->add<tspeedbutton>("SpeedPrint", "Print");
  SpeedPrint->sethint("Print");
  SpeedSave = Panel1->add<tspeedbutton>("SpeedSave", "Save");
  SpeedCut = Panel1->add<tspeedbutton>("SpeedCut", "Cut");
  SpeedCut->sethint("Cut");
  SpeedCopy = Panel1->add<tspeedbutton>("SpeedCopy", "Copy");
  SpeedCopy->sethint("Copy");
  SpeedPaste = Panel1->add<tspeedbutton>("SpeedPaste", "Paste");
  SpeedPaste->sethint("Paste");
  FName = Panel1->add<tedit>("FName");
  CloseButton = Panel1->add<tbutton>("CloseButton", "Close");
  CloseButton->sethint("Shut");
  CloseButton->setcancel(true);  // Escape closes, from the memo too

  Output = add<tmemo>("Output");
  Output->setwordwrap(false);
  memosetfont(*Output, font);
  setsize(640, 480);

  SpeedPrint->onclick = [this] { SpeedPrintClick(); };
  Print1->onclick = [this] { Print1Click(); };
  SpeedSave->onclick = [this] { SpeedSaveClick(); };
  SaveAs1->onclick = [this] { SaveAs1Click(); };
  SpeedCut->onclick = [this] { SpeedCutClick(); };
  Cut1->onclick = [this] { Cut1Click(); };
  SpeedCopy->onclick = [this] { SpeedCopyClick(); };
  Copy1->onclick = [this] { Copy1Click(); };
  SpeedPaste->onclick = [this] { SpeedPasteClick(); };
  Paste1->onclick = [this] { Paste1Click(); };
  CloseButton->onclick = [this] { CloseButtonClick(); };
  Close1->onclick = [this] { Close1Click(); };
  Output->onchange = [this] { modified = true; };
  onshow = [this] { activated = false; };
  onactivate = [this] { FormActivate(); };
  onclosequery = [this](bool& canclose) { FormCloseQuery(canclose); };
}

bool TLogOutput::loadfromfile(const std::string& filename) {
  textfile f;
  if (opentextfile(f, filename, 'R', true) != 0) return false;  // says why it cannot be opened
  closetextfile(f);
  std::vector<std::string> lines;
  if (!readtextlines(filename, lines)) {
    showerror("ERROR: Unable to read file " + filename + ".");
    return false;
  }
  Output->setlines(lines);
  modified = true;  // as a load into the memo does; activation clears it
  return true;
}

void TLogOutput::savetofile(const std::string& filename) const {
  const std::vector<std::string> lines = Output->lines();
  textfile f;
  f.assign(filename);
  if (std::int32_t rc = f.rewritereplacing(); rc != 0) throw etextfileerror(rc, "cannot create " + filename);
  for (const auto& l : lines) f.writeline(l);
  f.commit();  // a throw on the way drops the new file: the old one stays
}

std::int64_t TLogOutput::printtext() {
  lineprinter& p = printto ? *printto : defaultlineprinter();
  if (!p.available()) {
    showerror("ERROR: No printer is installed; nothing was printed.");
    return 0;
  }
  const std::vector<std::string> lines = Output->lines();
  std::int64_t printed = 0;  // 64 bits: a long log prints in full
  try {
    p.begindoc(caption(), font);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(lines.size()); ++i) {
      p.printline(lines[static_cast<std::size_t>(i)]);
      ++printed;
    }
    p.enddoc();
  } catch (const forms::eprintcancelled&) {
    p.abortdoc();
    return 0;  // the person chose not to print
  } catch (const std::exception& e) {
    p.abortdoc();
    showerror(std::string("ERROR: Printing failed: ") + e.what());
    return 0;
  }
  return printed;
}

bool TLogOutput::saveas() {
  std::string fn;
  if (!runtextsavedialog(fn)) return false;
  try {
    savetofile(fn);
  } catch (const std::exception&) {
    showerror("Error saving log file.");
    return false;
  }
  modified = false;
  return true;
}

void TLogOutput::SpeedCutClick() { memocuttoclipboard(*Output); }
void TLogOutput::SpeedCopyClick() { memocopytoclipboard(*Output); }
void TLogOutput::SpeedPasteClick() { memopastefromclipboard(*Output); }

void TLogOutput::FormActivate() {
  if (activated) return;
  activated = true;
  modified = false;
}

void TLogOutput::FormKeyDown(int key) {
  if (key == 27) close();
}

void TLogOutput::FormCloseQuery(bool& canclose) {
  canclose = true;
  if (!modified) return;
  sys::messagerequest r;
  r.kind = sys::msgkind::confirmation;
  r.text = "File modified. Save changes?";
  r.buttons = sys::mbyes | sys::mbno | sys::mbcancel;
  r.defaultresult = sys::mryes;
  switch (sys::messagebox(r)) {
    case sys::mrno:
      return;
    case sys::mryes: {
      std::string fn;
      if (!runtextsavedialog(fn)) {
        canclose = false;
        return;
      }
      try {
        savetofile(fn);
        modified = false;
      } catch (const std::exception&) {
        showerror("Error saving log file.");  // and the window still closes
      }
      return;
    }
    default:
      canclose = false;
      return;
  }
}

namespace {

// The windows the logs opened in, oldest first; closed ones are freed when
// the next log opens (never from inside their own events).
std::vector<std::unique_ptr<TLogOutput>>& logviewers() {
  static std::vector<std::unique_ptr<TLogOutput>> windows;
  return windows;
}

bool openlogviewer(const std::string& filename) {
  auto& windows = logviewers();
  std::erase_if(windows, [](const std::unique_ptr<TLogOutput>& w) { return !w->showing(); });
  auto w = std::make_unique<TLogOutput>();
  if (!w->loadfromfile(filename)) return false;
  // Unchanged as loaded: a window that never became active (another log
  // came on top) must close without asking to save.
  w->modified = false;
  w->setcaption(nameonly(filename));
  w->FName->settext(filename);
  // Each a little below and right of the one before, so none hides another.
  if (!windows.empty()) w->setposition(windows.back()->left() + 24, windows.back()->top() + 24);
  w->show();
  windows.push_back(std::move(w));
  return true;
}

}  // namespace

void installlogviewer() { logviewerhook = openlogviewer; }

std::vector<TLogOutput*> openlogviewers() {
  std::vector<TLogOutput*> out;
  for (const auto& w : logviewers())
    if (w->showing()) out.push_back(w.get());
  return out;
}

void closelogviewers() { logviewers().clear(); }

int showlogoutput(const std::string& filename, const std::string& caption) {
  TLogOutput w;
  if (!w.loadfromfile(filename)) return mrnone;
  // Scripted runs record what the person would read, as they do for logs.
  if (sys::scriptedmode()) {
    sys::startrecord r;
    r.program = filename;
    r.viewer = true;
    sys::recordstart(std::move(r));
  }
  w.setcaption(caption.empty() ? filename : caption);
  w.FName->settext(filename);
  return w.showmodal();
}

}  // namespace vt
