#include "textio/ulogfile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "platform/system/codepage.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/scripted.h"

namespace vt {

std::string logopenmode = "OVERWRITE";
std::int32_t loglastresult = 0;
sys::datetime logstarttime;
sys::datetime logendtime;
std::function<void(bool busy)> logcursorhook;
std::function<bool(const std::string& path)> logviewerhook;

namespace {

void setcursor(bool busy) {
  if (logcursorhook) logcursorhook(busy);
}

// Days from 1 Jan 1970 of a proleptic Gregorian date.
std::int64_t daysfromcivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

const char* const monthnames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

bool isdefaulteditor(const std::string& editor) {
  std::string n = ucase(nameonly(editor));
  return n == "NOTEPAD.EXE" || n == "NOTEPAD";
}

constexpr const char* bom = "\xEF\xBB\xBF";

}  // namespace

double datetimeserial(const sys::datetime& t) {
  std::int64_t days =
      daysfromcivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) - daysfromcivil(1899, 12, 30);
  double secs = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  return static_cast<double>(days) + secs / 86400.0;
}

std::string formatlogmoment(const sys::datetime& t) {
  int m = t.month >= 1 && t.month <= 12 ? t.month : 1;
  return two(t.day) + " " + monthnames[m - 1] + " " + two(((t.year % 100) + 100) % 100) + " " + two(t.hour) + ":" +
         two(t.minute) + ":" + two(t.second);
}

std::string formatrunningtime(double seconds) {
  // To the millisecond first, then whole seconds, as a clock shows them.
  auto total = static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 0.5) / 1000.0);
  if (total < 0) total = 0;
  char b[48];
  std::snprintf(b, sizeof b, "%02lld:%02d:%02d", static_cast<long long>(total / 3600),
                static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
  return b;
}

std::string expandfilename(const std::string& name) {
  if (name.empty()) return {};
  std::filesystem::path p(sys::normalizepath(name));
  if (p.is_relative()) p = std::filesystem::path(sys::currentfolder()) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string trimmedscratchfolder() { return trimrightset(scratchfolder, " \\/"); }

std::string lognamefor(const std::string& folder, std::int32_t n) {
  return folder + "/" + logprefix + std::to_string(n) + ".txt";
}

namespace {
std::set<std::string>& ownlogs() {
  static std::set<std::string> logs;
  return logs;
}
}  // namespace

std::string claimnextlog(const std::string& folder, bool wrap) {
  std::int32_t n = lognumber;
  for (std::int32_t tries = 0;; ++tries) {
    if (wrap && tries < 100) n = n >= 100 || n < 0 ? 1 : n + 1;
    else if (wrap && n < 100) n = 101;
    else n = n < INT_MAX ? n + 1 : 1;
    std::string path = lognamefor(folder, n);
    bool mine = ownlogs().count(path) > 0;
    sys::exclusivecreate made = mine ? sys::exclusivecreate::created : sys::createfileexclusive(path);
    // A folder that cannot be written: the log's own open says so.
    if (made == sys::exclusivecreate::exists && tries < INT_MAX - 1) continue;
    if (made == sys::exclusivecreate::created) ownlogs().insert(path);
    lognumber = n;
    return path;
  }
}

bool isownlog(const std::string& path) { return ownlogs().count(path) > 0; }

void deleteownlogs() {
  for (const std::string& path : ownlogs()) sys::deletefile(path);
  ownlogs().clear();
}

std::string logfooterfor(const std::string& ft) {
  if (ft.empty()) return noticeline;
  if (ucase(ft) == "VANTOR") return "VANTOR " + versionstring() + " " + noticeline;
  return ft;
}

namespace {

bool showinlogviewer(const std::string& path) {
  if (!sys::fileexists(path)) return false;  // the opener's failure says so
  if (sys::scriptedmode()) {
    sys::startrecord r;
    r.program = path;
    r.viewer = true;
    sys::recordstart(std::move(r));
    return true;
  }
  return logviewerhook && logviewerhook(path);
}

std::string editorfailure(const std::string& editor, const std::string& path) {
  return "ERROR: Unable to start the text editor " + editor + " on " + path +
         ". Choose one under Options > Helper Applications.";
}

}  // namespace

std::int32_t showintexteditor(const std::string& path) {
  std::string editor = trimset(texteditor, " ");
  std::string program = editor.empty() ? std::string() : sys::findprogram(editor);
  if (!program.empty()) {
    std::int32_t r = shellrun(program, {path}, sys::currentfolder(), sw_shownormal);
    if (r > 32) return 0;
    showerror(editorfailure(editor, path));
    showinlogviewer(path);
    return r;
  }
  if (editor.empty() || isdefaulteditor(editor)) {
    if (showinlogviewer(path)) return 0;
    std::int32_t r = shellrun(path, {}, "", sw_shownormal);
    if (r > 32) return 0;
    showerror("ERROR: Unable to open " + path + " with the desktop's default program.");
    return r;
  }
  showerror(editorfailure(editor, path));
  showinlogviewer(path);
  return shellfilenotfound;
}

// ---- logfile ---------------------------------------------------------------------

logfile::logfile() {
  scratchfolder = trimmedscratchfolder();
  fn = claimnextlog(scratchfolder, true);
  sys::datetime now = sys::now();
  t = two(now.day) + "/" + two(now.month) + "/" + std::to_string(now.year) + " " + two(now.hour) + ":" +
      two(now.minute) + ":" + two(now.second);
  logstarttime = now;
  footer = noticeline;
  fmode = !logopenmode.empty() && (logopenmode[0] == 'A' || logopenmode[0] == 'a') ? "A" : "O";
  f.encoding = textencoding::utf8;
}

logfile::logfile(const std::string& s, const std::string& ft) : logfile() {
  loglastresult = open();
  title(ucase(s));
  footer = logfooterfor(ft);
  setcursor(true);
}

logfile::logfile(numberone, const std::string& ft) : logfile() {
  loglastresult = open();
  footer = ft;
  setcursor(true);
}

logfile logfile::stdcreate1(const std::string& /*s*/, const std::string& ft) {
  lognumber = 100;  // wraps, so this log is always number 1
  return logfile(numberone{}, ft);
}

logfile::~logfile() {
  if (!live_) return;
  const bool cutshort = opened_ && isopen && std::uncaught_exceptions() > unwinding_;
  try {
    if (!cutshort) {
      closelogfile();
      return;
    }
    finish();
    sys::keepcutshortlog(fn, [path = fn] { showintexteditor(path); });
  } catch (...) {
    // A destructor cannot throw; closelogfile has said its own write failures.
  }
}

std::int32_t logfile::open() {
  char md = !fmode.empty() && (fmode[0] == 'A' || fmode[0] == 'a') ? 'A' : 'O';
  f.encoding = textencoding::utf8;
  // The second attempt rides over a passing lock; only its failure is shown, once.
  std::int32_t r = opentextfile(f, fn, md, false);
  if (r != 0) {
    closetextfile(f);
    r = opentextfile(f, fn, md, true);
  }
  isopen = r == 0;
  failed_ = !isopen;
  if (isopen) {
    opened_ = true;
    try {
      f.writebytes(bom, 3);
    } catch (const einouterror& e) {
      writefailed(e);
    }
  }
  return r;
}

std::string writefailurereason(const einouterror& e) {
  const std::string what = e.what();
  const std::size_t colon = what.rfind(": ");
  if (colon == std::string::npos) return std::string();
  std::string why = what.substr(colon + 2);
  while (!why.empty() && why.back() == '.') why.pop_back();
  return why.empty() ? std::string() : " " + why + ".";
}

void logfile::writefailed(const einouterror& e) {
  auto* tf = dynamic_cast<const etextfileerror*>(&e);
  loglastresult = tf ? tf->code : 101;
  failed_ = true;
  isopen = false;
  closetextfile(f);
  showerror("ERROR: Unable to write the output log " + fn + "." + writefailurereason(e));
}

void logfile::write(std::string_view s) {
  if (!isopen) return;
  try {
    f.write(s);
  } catch (const einouterror& e) {
    writefailed(e);
  }
}

void logfile::writeline(std::string_view s) {
  if (!isopen) return;
  try {
    f.writeline(s);
  } catch (const einouterror& e) {
    writefailed(e);
  }
}

void logfile::title(const std::string& s) {
  writeline(ucase(s));
  writeline(dashes(80));
  writeline("");
}

void logfile::putstr(const std::string& s1, const std::string& s2) {
  auto len = static_cast<std::int32_t>(sys::utf8length(s1));
  std::int32_t blanks = len <= fw ? std::max<std::int32_t>(1, fw - len) : 0;
  writeline(s1 + std::string(static_cast<std::size_t>(blanks), ' ') + s2);
}

void logfile::putfn(const std::string& s1, const std::string& s2) {
  putstr(s1, barename(s2) + " (" + expandfilename(stripext(s2)) + ")");
}

void logfile::dataset(const std::string& ifn) { putfn("Input dataset: ", ifn); }

void logfile::outfile(const std::string& prompt, const std::string& ofn) { putfn(prompt, ofn); }

void logfile::lf(std::int32_t lines) {
  for (std::int32_t i = 0; i < lines; ++i) writeline("");
}

void logfile::writespaced(const std::string& s) {
  writeline("");
  writeline(s);
  writeline("");
}

void logfile::note(const std::string& s) { writespaced("Note: " + s); }

bool logfile::failedunshown() const { return opened_ && isopen && sys::failuresnoted() > failures_; }

void logfile::closelogfile() {
  const bool show = failedunshown();
  finish();
  if (!show) return;
  failureshown_ = true;
  showintexteditor(fn);
}

void logfile::finish() {
  if (isopen) {
    try {
      if (addclosing) {
        logendtime = sys::now();
        double secs = (datetimeserial(logendtime) - datetimeserial(logstarttime)) * 86400.0;
        if (secs <= 1.0) secs = 1.0;
        f.writeline("");
        f.writeline(dashes(40));
        f.writeline("Running time:  " + formatrunningtime(secs));
        f.writeline("Output generated:  " + formatlogmoment(logendtime));
        if (!footer.empty()) f.writeline(footer);
        if (!fmode.empty() && (fmode[0] == 'A' || fmode[0] == 'a')) f.writeline(dashes(40));
        f.writeline("");
      }
      f.flush();  // a full disk shows here, not silently at the close
    } catch (const einouterror& e) {
      writefailed(e);
    }
  }
  closetextfile(f);
  isopen = false;
  setcursor(false);
}

std::int32_t logfile::browse() {
  finish();
  // A log that never opened has nothing to show (an old file of that name is not this log).
  if (!opened_) return loglastresult != 0 ? loglastresult : shellfilenotfound;
  if (failureshown_) return 0;
  return showintexteditor(fn);
}

std::int32_t logfile::algebra_browse(std::vector<std::string>& memolines) {
  finish();
  std::vector<std::string> lines;
  if (opened_) {
    textfile r;
    r.assign(fn);
    // A log that cannot be read back throws to the command's frame: the pane
    // is not left empty without a word.
    if (r.reset() != 0) throw einouterror("Unable to open file " + fn + " for INPUT.");
    while (!r.eof()) {
      std::string line = r.readline();
      // Each appended part of the log starts with its own byte-order mark.
      if (line.compare(0, 3, bom) == 0) line.erase(0, 3);
      lines.push_back(std::move(line));
    }
  }
  memolines.insert(memolines.end(), lines.begin(), lines.end());
  return 0;
}

std::int32_t logfile::copy(const std::string& ofn, char mode) {
  char md = mode == 'A' || mode == 'a' ? 'A' : 'O';
  std::error_code ec;
  if (opened_ && std::filesystem::equivalent(sys::normalizepath(ofn), fn, ec)) {
    // The log is its own target: it already holds itself, and appending it to itself would not end.
    closelogfile();
    loglastresult = 0;
    return 0;
  }
  textfile target;
  target.encoding = textencoding::utf8;
  // A copy replaces the file whole; an append adds to the file in place.
  std::int32_t r = md == 'A' ? opentextfile(target, ofn, md, true) : opentextfilereplacing(target, ofn, true);
  if (r != 0) {
    loglastresult = r;
    return r;
  }
  closelogfile();
  std::FILE* in = opened_ ? std::fopen(sys::normalizepath(fn).c_str(), "rb") : nullptr;
  if (!in) {
    r = opened_ && errno != 0 ? errno : ENOENT;
    showerror("ERROR: No output log found.");
    closetextfile(target);
    loglastresult = r;
    return r;
  }
  try {
    if (md == 'A') target.writeline("");
    char block[1024];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) target.writebytes(block, n);
    target.commit();
  } catch (const einouterror& e) {
    r = 101;
    showerror(std::string("ERROR: ") + e.what());  // names the file and the reason
  }
  std::fclose(in);
  closetextfile(target);
  loglastresult = r;
  return r;
}

}  // namespace vt
