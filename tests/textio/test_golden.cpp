// Golden logs: each golden/<case>.in is a script of log calls, one per line
// ("op|argument|argument"), and golden/<case>.out the logs it must leave,
// each after a "=== <file name>" line, then the programs and documents that
// would have been started. In the expected text the leading byte-order mark
// is left out (the runner checks it), a later one shows as <BOM>, lines end
// with LF where the file has CR LF, UTF-16 logs are shown as UTF-8, the build's
// version text is @VERSION@ and the scratch folder is <scratch>; the
// working folder is <scratch>/cwd.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "platform/system/codepage.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Splits at each bar and keeps empty fields: a||b gives a, an empty string and b. A line without a
// bar gives one field, so the result is not empty.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = line.find('|', start);
    // At the last field bar is npos, and the huge length that results is cut by substr to the rest
    // of the line.
    out.push_back(line.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

// The search goes on after the inserted text, so it ends even when to contains from. from must not
// be empty, or the search would match at every position.
void replaceall(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

// "2024-03-05 14:03:09.250"
sys::datetime parseclock(const std::string& s) {
  sys::datetime t;
  // The last number is read as whole milliseconds, so it needs three digits: .250 is 250, but .25
  // would be 25.
  std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d.%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
              &t.millisecond);
  return t;
}

// The log's text as the expected files show it.
std::string shownlog(const std::string& bytes) {
  std::string text;
  // FF FE marks UTF-16 with the low byte first. The loop starts behind the mark and joins pairs:
  // 41 00 becomes U+0041. An odd last byte fails the size check and is left out of the text.
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
    EXPECT_EQ(bytes.size() % 2, 0u);
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      units +=
          static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    text = sys::utf16toutf8(units);
  } else {
    EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "no byte-order mark";
    // A log shorter than three bytes has already failed the mark check; the min keeps substr from
    // throwing on it.
    text = bytes.substr(std::min<std::size_t>(3, bytes.size()));
  }
  // The leading mark is gone by now, so what is found here was written later, as when a log is
  // opened again to append. In the UTF-16 case the conversion has turned such marks into the same
  // three bytes.
  replaceall(text, "\xEF\xBB\xBF", "<BOM>");
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is dropped, and the LF is then checked against the byte before it. A
    // lone CR or LF fails the test but stays in the text, so the comparison shows where it is.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    EXPECT_FALSE(text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
        << "a line end other than CR LF at byte " << i;
    out += text[i];
  }
  return out;
}

class Golden : public vt::test::textiotest {
 protected:
  // Plays one script and returns the text to compare with the .out file. At most one log of each
  // kind is open; steps that both kinds know go to log when it is there, else to tlog. A script
  // must therefore open a log before it writes, and end the logfile before such steps can reach a
  // tlogfile.
  std::string run(const std::string& script) {
    std::optional<logfile> log;
    std::optional<tlogfile> tlog;
    // The matrix, partitions and vector that the print steps show.
    tsmat m;
    tivec rowpart, colpart;
    tsvec vec;
    // Element 0 is the step's name and the vector counts from 1, so field k goes to cell k:
    // rdsl|2|1|3 gives three cells.
    auto ints = [](const std::vector<std::string>& a, tivec& v) {
      v.allocsize(static_cast<std::int32_t>(a.size()) - 1);
      for (std::size_t k = 1; k < a.size(); ++k) v.cell[k] = std::stoi(a[k]);
    };
    auto labels = [](const std::vector<std::string>& a, tstrvec& v) {
      v.allocsize(static_cast<std::int32_t>(a.size()) - 1);
      for (std::size_t k = 1; k < a.size(); ++k) v.setvalue(static_cast<std::int32_t>(k), a[k]);
    };
    std::vector<std::string> files;
    // Keeps the order of first opening and lists a file once, even when a script opens it again to
    // append.
    auto made = [&](const std::string& f) {
      if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    };
    // Programs are looked up only in a folder of the test's own.
    std::string bin = file("bin");
    fs::create_directories(bin);
    vt::test::envguard path("PATH", bin.c_str());
    // Relative names expand against a working folder of the test's own.
    fs::path oldcwd = fs::current_path();
    fs::create_directories(file("cwd"));
    fs::current_path(file("cwd"));
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::vector<std::string> all = fields(line);
      std::vector<std::string> a = all;
      // Arguments left out at the end read as empty strings instead of running past the vector.
      // Steps with a free number of values use all, which keeps the true count. op refers into a,
      // so a must not change size after this.
      a.resize(std::max<std::size_t>(a.size(), 8));
      const std::string& op = a[0];
      if (op == "clock") sys::setfixedclock(parseclock(a[1]));
      else if (op == "set" && a[1] == "decimals") decimals = std::stoi(a[2]);
      else if (op == "set" && a[1] == "columnwidth") columnwidth = std::stoi(a[2]);
      // matrix|nr|nc|title, then row|i|values..., rowlabels|..., collabels|..., rdsl|..., cdsl|...
      else if (op == "matrix") {
        // Labels and partitions of the matrix before must not show up in the next one, so they are
        // dropped before the new size is set.
        m.destroyconstituents();
        m.rdsl.dealloc();
        m.cdsl.dealloc();
        m.allocsize(std::stoi(a[1]), std::stoi(a[2]));
        m.title = a[3];
      } else if (op == "row") {
        std::int32_t i = std::stoi(a[1]);
        // Values begin at field 2 and columns at 1: row|3|5|7 puts 5 in cell (3, 1) and 7 in (3,
        // 2).
        for (std::size_t k = 2; k < all.size(); ++k) m.fput(i, static_cast<std::int32_t>(k) - 1, std::stold(all[k]));
      } else if (op == "rowlabels") labels(all, m.rdvn);
      else if (op == "collabels") labels(all, m.cdvn);
      else if (op == "rdsl") ints(all, m.rdsl);
      else if (op == "cdsl") ints(all, m.cdsl);
      else if (op == "rowpart") ints(all, rowpart);
      else if (op == "colpart") ints(all, colpart);
      else if (op == "vector") {
        vec.allocsize(static_cast<std::int32_t>(all.size()) - 1);
        for (std::size_t k = 1; k < all.size(); ++k) vec.setvalue(static_cast<std::int32_t>(k), std::stod(all[k]));
      }
      // writematrix|pw|w|d|scale|zero|title: the first-generation form into a
      // logfile, the stream form into a tlogfile.
      else if (op == "writematrix") {
        tdisplayoptions o{std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]), std::stof(a[4]), a[5], a[6]};
        log ? writematrix(*log, m, o) : writematrixstream(*tlog, m, o);
      } else if (op == "writematrixsimple") writematrixsimple(*log, m, a[1]);
      else if (op == "writeblockedmatrix")
        writeblockedmatrix(*log, m, rowpart, colpart, std::stoi(a[1]), std::stoi(a[2]), std::stoi(a[3]),
                           std::stof(a[4]), a[5]);
      else if (op == "writevector") log ? writevector(*log, vec, a[1]) : writevectorstream(*tlog, vec, a[1]);
      else if (op == "set" && a[1] == "logopenmode") logopenmode = a[2];
      else if (op == "set" && a[1] == "lognumber") lognumber = std::stoi(a[2]);
      else if (op == "set" && a[1] == "missingsymbol") missingsymbol = a[2];
      else if (op == "editor") {
        // The editor is an executable in the test's PATH folder, while texteditor gets the bare
        // name, so the log code has to look it up.
        std::string prog = bin + "/" + a[1];
        writeall(prog, "#!/bin/sh\n");
        fs::permissions(prog, fs::perms::owner_all);
        texteditor = a[1];
      } else if (op == "logfile") {
        // The log before is ended first, so what it still has to write comes before anything of
        // the new one.
        log.reset();
        log.emplace(a[1], a[2]);
        // The name is asked of the log, because the script does not give it.
        made(log->fn);
      } else if (op == "logfile1") {
        log.reset();
        log.emplace(logfile::stdcreate1(a[1], a[2]));
        made(log->fn);
      } else if (op == "tlogfile") {
        tlog.reset();
        tlog.emplace(a[1]);
        made(tlog->filename);
      } else if (op == "addclosing") {
        (log ? log->addclosing : tlog->addclosing) = a[1] == "true";
      } else if (op == "fmode") log->fmode = a[1];
      else if (op == "title") log ? log->title(a[1]) : tlog->title(a[1]);
      else if (op == "putstr") log ? log->putstr(a[1], a[2]) : tlog->putstr(a[1], a[2]);
      else if (op == "putfn") log ? log->putfn(a[1], a[2]) : tlog->putfn(a[1], a[2]);
      else if (op == "lf") log ? log->lf(std::stoi(a[1])) : tlog->lf(std::stoi(a[1]));
      else if (op == "dataset") log->dataset(a[1]);
      else if (op == "outfile") log->outfile(a[1], a[2]);
      else if (op == "note") log->note(a[1]);
      else if (op == "writespaced") log->writespaced(a[1]);
      else if (op == "line") log->writeline(a[1]);
      else if (op == "put") tlog->put(a[1]);
      else if (op == "putfloat") tlog->putfloat(a[1], std::stod(a[2]), std::stoi(a[3]), std::stoi(a[4]));
      else if (op == "browse") log ? (void)log->browse() : (void)tlog->browse(a[1]);
      else if (op == "done") log ? log->done() : tlog->done();
      else if (op == "end") {
        // Ends the logs through their destructors, which a script can compare with an explicit
        // done.
        log.reset();
        tlog.reset();
      } else ADD_FAILURE() << "unknown step: " << line;
    }
    // Buffered text reaches the files when the logs are destroyed, so this must come before they
    // are read below.
    log.reset();
    tlog.reset();
    fs::current_path(oldcwd);

    std::string out;
    for (const auto& f : files) out += "=== " + fs::path(f).filename().string() + "\n" + shownlog(readall(f));
    out += "=== started\n";
    for (const auto& r : sys::startrecords()) {
      out += (r.viewer ? "viewer " : r.document ? "document " : "program ") + r.program;
      for (const auto& arg : r.args) out += " [" + arg + "]";
      out += "\n";
    }
    for (const auto& m : shown()) out += "message " + m + "\n";
    // Comes last, so that the folder is replaced in log text, started programs and messages alike.
    replaceall(out, scratchfolder, "<scratch>");
    return out;
  }
};

TEST_F(Golden, Logs) {
  std::vector<fs::path> cases;
  for (const auto& e : fs::directory_iterator(VT_GOLDEN))
    if (e.path().extension() == ".in") cases.push_back(e.path());
  // A directory is listed in no fixed order; sorting keeps runs and failure output comparable.
  std::sort(cases.begin(), cases.end());
  // With a wrong or empty folder the loop would not run and the test would pass without checking
  // anything.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filename().string());
    // All cases share one test, so the fixture is renewed by hand between them; otherwise
    // counters, settings and start records would carry over. The folder is emptied between the two
    // calls, so that SetUp finds it clean. The framework's own SetUp and TearDown around the test
    // keep the calls in pairs.
    TearDown();
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    SetUp();
    // replace_extension changes a temporary copy, so c still names the .in file that is run below.
    std::string expected = readall(fs::path(c).replace_extension(".out").string());
    replaceall(expected, "@VERSION@", versionstring());
    EXPECT_EQ(run(readall(c.string())), expected);
  }
}

}  // namespace
