#pragma once
// The second-generation output log: the same numbering and file name as
// logfile, written as UTF-16 little-endian with its byte-order mark through a
// writer that leaves the file complete after every call. A log that cannot be
// created or written never ends the command: the failure is shown once and
// later writes do nothing.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/system/clock.h"
#include "platform/system/failures.h"
#include "textio/ulogfile.h"

namespace vt {

// UTF-8 text in, UTF-16LE out, CR LF line ends; a buffer of 2,048 characters
// that is flushed at the end of every call.
class tstreamwriter {
 public:
  tstreamwriter() = default;
  ~tstreamwriter();
  tstreamwriter(const tstreamwriter&) = delete;
  tstreamwriter& operator=(const tstreamwriter&) = delete;
  tstreamwriter(tstreamwriter&& o) noexcept;
  tstreamwriter& operator=(tstreamwriter&&) = delete;

  // Creates or truncates path and writes FF FE; 0 or the error number.
  std::int32_t create(const std::string& path);
  bool isopen() const { return f_ != nullptr; }
  // einouterror when not open or when the write fails.
  void write(std::string_view text);
  void writeline(std::string_view text = {});
  void close();  // flushes and closes; einouterror when the last bytes cannot be written

 private:
  void drain();
  std::FILE* f_ = nullptr;
  std::string path_;
  std::u16string buf_;
};

class tlogfiledb;

class tlogfile {
 public:
  // stdcreate: the next log number (no wrap at 100), the file created, the
  // title written; ft and lfdb have no effect, the footer is always
  // "VANTOR " + version text + " " + notice line.
  explicit tlogfile(const std::string& s, const std::string& ft = {}, tlogfiledb* lfdb = nullptr);
  static tlogfile stdcreate(const std::string& s, const std::string& ft = {}, tlogfiledb* lfdb = nullptr) {
    return tlogfile(s, ft, lfdb);
  }
  ~tlogfile();  // destroy; a log cut short by a failure is kept for its report, as logfile's
  tlogfile(const tlogfile&) = delete;
  tlogfile& operator=(const tlogfile&) = delete;
  tlogfile(tlogfile&&) noexcept = default;  // the moved-from object does nothing more
  tlogfile& operator=(tlogfile&&) = delete;

  void title(const std::string& s);
  void put(const std::string& s);
  void lf(std::int32_t lines);
  // s1 with ":" added (unless empty or ending in ":"), padded to 40, then s2;
  // s1 alone when s2 is empty.
  void putstr(const std::string& s1, const std::string& s2);
  // x by the report formatter (width w, d decimals); s1 first, padded to 40, no colon added.
  void putfloat(const std::string& s1, double x, std::int32_t w, std::int32_t d);
  void putfn(const std::string& s1, const std::string& s2);
  void write(std::string_view s);  // text without a line end, for the formatters

  // The closing block once, then the file is closed; after a failure said in
  // a box since the log was made (sys::notefailure) it is shown too.
  void closelog();
  // closelog, then the text editor on this log when fn is exactly "vantorlog"
  // (once), else on the file fn; 0 on success.
  std::int32_t browse(const std::string& fn);
  void done() { closelog(); }

  bool failed() const { return failed_; }

  // A formatter that writes to the stream itself: a write that fails is said
  // once, as the log's own writes are, and the log writes nothing more.
  template <class F>
  void writethrough(F&& print) {
    if (!stream.isopen()) return;
    try {
      print(stream);
    } catch (const einouterror& e) {
      writefailed(e);
    }
  }

  tstreamwriter stream;
  tlogfiledb* logdb = nullptr;         // always empty: no log keeps a catalogue
  std::vector<std::uint8_t> bookmark;  // always empty
  std::string filename;
  std::string footer;
  bool addclosing = true;
  sys::datetime starttime;
  std::int32_t pwidth = 40;

 private:
  void finish();  // closelog without showing
  void writeline(std::string_view s);
  void writefailed(const einouterror& e);
  bool failed_ = false;
  bool opened_ = false;
  bool closed_ = false;
  liveflag live_;
  int unwinding_ = std::uncaught_exceptions();
  unsigned long long failures_ = sys::failuresnoted();  // those before the log
  bool failureshown_ = false;                           // shown as the log so far
};

// A catalogue of logs. No log attaches one, so it is kept minimal: the seven
// fields in memory; the client dataset's file format is not provided, so
// loadfromfile and savetofile only set the file name and return false.
class tlogfiledb {
 public:
  struct record {
    std::int32_t id = 0;
    std::string title;   // up to 255 characters
    std::string footer;  // up to 255
    sys::datetime date;
    std::string filename;  // up to 260
    std::string contents;
    float elapsed = 0;
  };

  explicit tlogfiledb(const std::string& fn);  // the table's file: scratch folder + "/" + fn
  // A record with ID the record count before it, Date now; returns its bookmark.
  std::vector<std::uint8_t> insert(const std::string& filename, const std::string& title, const std::string& footer);
  // Goes to the bookmarked record ("Not valid" in a plain box when there is none); stores nothing.
  void addclosinginfo(const std::vector<std::uint8_t>& bookmark, double elapsed);
  std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
  void clear() { records_.clear(); }
  bool loadfromfile(const std::string& fn = {});
  bool savetofile(const std::string& fn = {});
  const std::string& tablefile() const { return file_; }
  const std::vector<record>& records() const { return records_; }

  std::int32_t currentrec = 0;

 private:
  std::string file_;
  std::vector<record> records_;
};

}  // namespace vt
