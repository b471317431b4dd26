#pragma once
// The output log of the commands: a numbered UTF-8 text file in the scratch
// folder with the title, the command's lines and a closing block, shown in
// the text editor at the end.
// Some newer commands write the UTF-16 log of utlogfile.h instead.
//
// A log that cannot be opened or written never ends the command: the failure
// is shown once, later writes do nothing, and the command goes on to save its
// results. Formatters write whole lines through writeline (or pieces through
// write); the page width comes from the caller's display options.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/system/clock.h"
#include "platform/system/failures.h"
#include "textio/utextfile.h"

namespace vt {

// True until the object that holds it is moved from.
struct liveflag {
  bool on = true;
  liveflag() = default;
  liveflag(liveflag&& o) noexcept : on(o.on) { o.on = false; }
  liveflag& operator=(liveflag&& o) noexcept {
    on = o.on;
    o.on = false;
    return *this;
  }
  explicit operator bool() const { return on; }
};

// Program-wide state of the logs.
extern std::string logopenmode;     // "OVERWRITE" or "APPEND"; its first letter is used
extern std::int32_t loglastresult;  // result of the last open or copy of a log (0 success)
extern sys::datetime logstarttime;  // one start time for all first-generation logs
extern sys::datetime logendtime;
// Shows the busy cursor (true) or the default one (false); the forms layer installs it.
extern std::function<void(bool busy)> logcursorhook;

// The date-time serial of t: days since 30 Dec 1899, the fraction the time of day.
double datetimeserial(const sys::datetime& t);
// "dd mmm yy hh:mm:ss" with English month abbreviations.
std::string formatlogmoment(const sys::datetime& t);
// Seconds as "hh:mm:ss"; the hours run on past 24 instead of wrapping.
std::string formatrunningtime(double seconds);
// The absolute form of a file name, "." and ".." resolved; "" stays "".
std::string expandfilename(const std::string& name);
// The scratch folder without trailing blanks and separators.
std::string trimmedscratchfolder();
// scratch folder + "/" + logprefix + n + ".txt".
std::string lognamefor(const std::string& folder, std::int32_t n);
// Steps lognumber to the next log of folder that this program may write: one
// it made itself, or a free number, which is created empty at once. A number
// whose file another program holds (two workbenches share the scratch folder)
// is skipped, never overwritten. wrap: after 100 back to 1 (first-generation
// logs); once every number to 100 is held, the numbers run on past it.
// Returns the log's file name.
std::string claimnextlog(const std::string& folder, bool wrap);
// True for a log file this program made (claimnextlog); only these are
// listed and erased at exit.
bool isownlog(const std::string& path);
// Erases every log this program made; a file that is gone is passed over.
void deleteownlogs();
// The footer for a footer argument: "" the notice line; "vantor" in any letter
// case "VANTOR " + version text + " " + notice line; any other text itself.
std::string logfooterfor(const std::string& ft);
// The program's own log viewer, for programs with windows (textforms
// installs it): shows the file in a window of its own; false when it cannot.
extern std::function<bool(const std::string& path)> logviewerhook;
// Shows the file in the text editor setting (texteditor): a program that is
// found is started with the file as its one argument. The default editor
// ("notepad.exe") when it is absent, or an empty setting, shows the file in
// the log viewer, else (no viewer) hands it to the desktop's opener. An
// editor that cannot be started says so, naming the file, and the viewer
// opens too, so a person always sees the result. Scripted mode records the
// viewer as a start. Returns 0, or the failure code after an error box.
std::int32_t showintexteditor(const std::string& path);

// The reason a failed write gives (" File too large." after the text of
// its error "Unable to write file <name>: File too large"), or empty.
std::string writefailurereason(const einouterror& e);

class logfile {
 public:
  logfile();  // create: names the next log; does not open it
  // stdcreate: create, open, then the title in upper case.
  logfile(const std::string& s, const std::string& ft);
  static logfile stdcreate(const std::string& s, const std::string& ft) { return logfile(s, ft); }
  // The matrix-algebra window's log: always number 1, footer ft as given, no title.
  static logfile stdcreate1(const std::string& s, const std::string& ft);
  // done. A log destroyed by a failure (an exception passing through its
  // owner) is closed with what it has and kept for the failure's report;
  // one destroyed unshown after a failure said in a box (sys::notefailure)
  // is closed and shown.
  ~logfile();
  logfile(const logfile&) = delete;
  logfile& operator=(const logfile&) = delete;
  logfile(logfile&&) noexcept = default;  // the moved-from object does nothing more
  logfile& operator=(logfile&&) = delete;

  std::int32_t open();
  void title(const std::string& s);
  // s1, then blanks to column 41 (at least one when s1 has up to 40
  // characters, none after a longer one), then s2.
  void putstr(const std::string& s1, const std::string& s2);
  void putfn(const std::string& s1, const std::string& s2);  // bare name (full name without extension)
  void dataset(const std::string& ifn);
  void outfile(const std::string& prompt, const std::string& ofn);
  void lf(std::int32_t lines);
  void writespaced(const std::string& s);
  void note(const std::string& s);
  void write(std::string_view s);      // text without a line end
  void writeline(std::string_view s);  // one line
  static constexpr std::string_view lineend() { return textfile::lineend(); }

  // The closing block (once), then the file is closed; after a failure said
  // in a box since the log was made (sys::notefailure) it is shown too, as
  // the log so far.
  void closelogfile();
  std::int32_t browse();  // closelogfile, then the text editor on the log (once); 0 on success
  // closelogfile, then the log's lines appended to the lines of a memo.
  std::int32_t algebra_browse(std::vector<std::string>& memolines);
  void done() { closelogfile(); }
  // Copies the log into ofn (mode "O"/"W" overwrite, "A" append after an empty line).
  std::int32_t copy(const std::string& ofn, char mode);

  bool failed() const { return failed_; }  // the log could not be opened or written

  // A printer that writes to f itself: a write that fails is said once, as
  // the log's own writes are, and the log writes nothing more.
  template <class F>
  void writethrough(F&& print) {
    if (!isopen) return;
    try {
      print(f);
    } catch (const einouterror& e) {
      writefailed(e);
    }
  }

  textfile f;
  std::string fn;
  std::string t;
  bool isopen = false;
  std::string footer;
  std::string fmode;
  bool addclosing = true;
  std::uint8_t fw = 40;

 private:
  struct numberone {};
  void finish();  // closelogfile without showing
  bool failedunshown() const;
  logfile(numberone, const std::string& ft);
  void writefailed(const einouterror& e);
  bool failed_ = false;
  bool opened_ = false;
  liveflag live_;  // the file was opened once: there is a log to show or copy
  int unwinding_ = std::uncaught_exceptions();
  unsigned long long failures_ = sys::failuresnoted();  // those before the log
  bool failureshown_ = false;                           // shown as the log so far
};

// ---- matrix and vector printers (ulogmatrix.cpp) ---------------------------
//
// A second-generation matrix laid out in fixed-width text: row and column
// labels, the shown rows and columns of its display lists, columns cut into
// blocks that fit the page width. A negative width or decimals takes the
// columnwidth or decimals setting; a width still below 1 or decimals still
// negative is chosen from the shown values. Cells of 1E37 and above print as
// missingsymbol, cells nearer to 0 than 1E-7 as the zero text ("0": the
// number 0 at the final width and decimals); every other value is multiplied
// by scale. The title "." is the matrix's own title; "" prints none.
//
// Each printer has a form for a text file, whose write errors propagate, and
// one for a log, where a failed log swallows them as its other writes do.
// Every printer takes time in proportion to the cells it shows.

class tmat;
class tivec;
class tvec;
class tstreamwriter;
class tlogfile;

// The options of one print, in the order the printers take them.
struct tdisplayoptions {
  std::int32_t pw = -1;  // page width; negative: 32,000
  std::int32_t w = -1;   // column width
  std::int32_t d = -1;   // decimals
  float scale = 1;
  std::string zero = "0";
  std::string tit = ".";
  // Whole cells (and the zero text "0") without decimals, the others with
  // d: a table of counts and shares reads as counts where it holds them.
  bool wholeplain = false;
  // A width narrower than the widest cell grows to it plus a blank, so no
  // two cells run together.
  bool widen = false;
  // Each cell in at least three significant digits (significantstr): a
  // table of values that follow the data's unit keeps their digits in small
  // and large units; only 0 itself is the zero text.
  bool significant = false;
};

// Rows and columns are numbered when their labels are not exactly "1", "2",
// ... (absent labels count as such) and there is more than one of them.
void writematrix(textfile& f, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                 const std::string& zero, const std::string& tit);
void writematrix(logfile& log, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                 const std::string& zero, const std::string& tit);
void writematrix(textfile& f, const tmat& m, const tdisplayoptions& o);
void writematrix(logfile& log, const tmat& m, const tdisplayoptions& o);
// The same layout into a second-generation log; here a dimension is numbered
// when its labels are not all numbers.
void writematrixstream(tstreamwriter& s, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero, const std::string& tit);
void writematrixstream(tlogfile& log, const tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero, const std::string& tit);
void writematrixstream(tstreamwriter& s, const tmat& m, const tdisplayoptions& o);
void writematrixstream(tlogfile& log, const tmat& m, const tdisplayoptions& o);
// writematrix with page width 32,000, computed width, decimals -1, scale 1, zero "0".
void writematrixsimple(textfile& f, const tmat& m, const std::string& tit);
void writematrixsimple(logfile& log, const tmat& m, const std::string& tit);
// A node list (tnodelistds) as its 0/1 matrix: page width 32,000, the given
// width and decimals, scale 1, zero "0", the matrix's own title.
void displaymat(textfile& f, const tmat& m, std::int32_t w, std::int32_t d);
// The matrix title (an empty line without one), then every level k = 1..nm
// with currentmat := k (left at nm), titled by its level label when nm > 1.
void writematrixlevels(textfile& f, tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero);
void writematrixlevels(logfile& log, tmat& m, std::int32_t pw, std::int32_t w, std::int32_t d, float scale,
                       const std::string& zero);
// The same with the options; the title of each level as above (o.tit unused).
void writematrixlevels(logfile& log, tmat& m, const tdisplayoptions& o);
// Rows and columns grouped by their classes in the partitions (indexed by
// row and column number), ascending, with rules between the classes; a
// negative page width puts every column in one block. False, with nothing
// written, when a partition has no class for a shown row or column.
bool writeblockedmatrix(textfile& f, const tmat& m, const tivec& rowpart, const tivec& colpart, std::int32_t pw,
                        std::int32_t w, std::int32_t d, float scale, const std::string& zero);
bool writeblockedmatrix(logfile& log, const tmat& m, const tivec& rowpart, const tivec& colpart, std::int32_t pw,
                        std::int32_t w, std::int32_t d, float scale, const std::string& zero);
// A vector's display: the title and an empty line (when the title is not
// empty), one line per position (the position in 5, a blank, the value),
// an empty line. Into a text file each value is a real with 3 decimals; into
// a second-generation log it is the vector's own text of the cell.
void writevector(textfile& f, const tvec& v, const std::string& title);
void writevector(logfile& log, const tvec& v, const std::string& title);
void writevectorstream(tstreamwriter& s, const tvec& v, const std::string& title);
void writevectorstream(tlogfile& log, const tvec& v, const std::string& title);

}  // namespace vt
