#pragma once
// The one dialog that opens every kind of data the drawing program reads,
// "Open Data File": the format guessed from the name (and for ".txt" from
// the first line), the data types the format allows, and the OK action
// that calls the right reader. The choices and the action are plain values
// and functions, so tests and the batch language drive them without a window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "drawing/app/vs_session.h"
#include "drawing/model/vs_pajekfiles.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

// Formats, the dialog's "File format:" items; 6 (".txt") is decided by the first line.
enum : std::int32_t {
  fmtnone = -1,
  fmtdataset = 0,
  fmtvna = 1,
  fmtdl = 2,
  fmtpajeknet = 3,
  fmtpajekclu = 4,
  fmtpajekvec = 5,
  fmttext = 6
};
// Data kinds; the type buttons are indexed by them.
enum : std::int32_t { kind1mode = 0, kindnetattr = 1, kind2mode = 2, kindattr = 3, kindcoord = 4 };

// The format of a name: no extension a dataset; by extension (any case)
// ".##h|.##d", ".vna", ".dl", ".net", ".clu", ".vec"; a ".txt" of an
// existing file by its first line ("*..." VNA, "dl" DL, else none); -1 unknown.
std::int32_t getfiletype(const std::string& s);

struct topenfilechoice {
  std::string filename;
  std::int32_t format = fmtdataset;
  std::int32_t kind = kind1mode;
  std::array<bool, 5> enabled{true, false, true, true, false};  // by kind
  bool ignorereflexive = true, ignoremissing = true;
  std::string minvalue = "0.0", maxvalue = "1E36";
};
// The type buttons the format allows, a checked one it does not moved.
void adjusttype(topenfilechoice& c);

enum class topenresult { loaded, stayopen, failed };
// What the OK action needs of its window.
struct topenfilehooks {
  std::function<void()> layout;  // the default layout with the remembered settings
  std::function<void()> draw;
  std::function<void()> applynodeselector;
  std::function<void(const std::string&)> setcaption;
  std::function<void(const std::string&)> setcutoff;  // the main window's tie cut-off box
  // Runs the read and the layout after the dialog has closed, with the stop
  // window as the progress monitor; unset, they run as they are.
  std::function<void(const std::function<void()>&)> monitored;
};
// What OK's checks found: the name with its extension and the data kind.
struct topenplan {
  std::string name;
  std::int32_t kind = kind1mode;
  double minvalue = 0, maxvalue = 0;
};
// OK's checks, the dialog still open: the reading switches and the cut-off
// taken; stayopen with the message for attributes before any network and
// for a name that is no file, else loaded (go on) with the plan.
topenresult checkopenfile(tdrawsession& s, const topenfilechoice& c, const topenfilehooks& h, topenplan& p);
// The reader the format and kind call for; the network or attribute file
// names, layout (below 300 nodes), caption and "LastFile" after a
// successful load. A read stopped from the progress monitor leaves the
// network and the file names as they were.
topenresult loadopenfile(tdrawsession& s, const topenfilechoice& c, const topenplan& p, const topenfilehooks& h);
// Both in turn.
topenresult runopenfile(tdrawsession& s, topenfilechoice& c, const topenfilehooks& h);

class TOpenFileDlg : public forms::tform {
 public:
  TOpenFileDlg();
  forms::tedit* pFilename;
  forms::tbutton* BrowseBtn;
  forms::tradiogroup* pFileFormat;
  forms::tradiobutton *p1net, *pAttr, *pnetplus, *p2net, *pCoord;
  forms::tcheckbox *pIgnoreReflexiveTies, *pIgnoreMissing;
  forms::tlabel* TieValuesLabel;
  forms::tpanel* RangePanel;  // ">" pMinValue "but <" pMaxValue
  forms::tedit *pMinValue, *pMaxValue;
  forms::tbutton *OKBtn, *CancelBtn;
  // A file dialog for "...": true with the chosen name.
  std::function<bool(std::string& name)> browse;
  // Shows the dialog with the format and kind preset (the last file's
  // format when format is -1); OK checks the choice until it passes, then
  // the dialog closes and the file is read (through h.monitored).
  bool ask(tdrawsession& s, std::int32_t format, std::int32_t kind, const topenfilehooks& h);

 private:
  void fromchoice(const topenfilechoice& c);
  topenfilechoice tochoice() const;
  void namechanged();
  std::array<forms::tradiobutton*, 5> kinds_{};
  bool updating_ = false;
};

}  // namespace vt::drawing

namespace vt::drawing {

// "Export Pajek CLU File" (ext ".clu") and "Export to Pajek Vec File"
// (".vec"): the attribute and the file name; a name without "." gets ext.
class TSavePajekColumnDlg : public forms::tform {
 public:
  TSavePajekColumnDlg(const std::string& classname, const std::string& caption, std::string ext);
  forms::tcombobox* AttributeBox;
  forms::tedit* FileNameEdit;
  forms::tbutton *OKBtn, *CancelBtn;
  std::function<bool(std::string& name)> browse;  // double click on the name
  // The graph's attributes offered, the first chosen; true on OK with d filled.
  bool ask(const TGraph& g, tsavepajekcolumn& d);

 private:
  std::string ext_;
  const TGraph* graph_ = nullptr;
};

}  // namespace vt::drawing
