#pragma once
// Typed binary file access: a data file is a plain little-endian stream of
// values of one stored datatype; callers ask for values in the datatype of
// their memory block and ufile converts by fixed rules (clamping, rounding,
// missing values).
//
// Memory layouts by datatype: bytedt uint8_t, booleandt bool, worddt uint16_t,
// smallintdt int16_t, integerdt int32_t, singledt float, doubledt double,
// extendeddt long double (memsizeof, not the 10 bytes of the file), labeldt
// std::string (UTF-8; Windows-1252 on disk), setdt one vt::byteset.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// Size of one value of datatype m in a memory block.
std::int64_t memsizeof(datatype m);

// The 80-bit x87 extended codec of the files (bit-exact both ways).
void encodeextended(long double v, unsigned char out[10]);
long double decodeextended(const unsigned char in[10]);
// The same codec built from the value's fields; it serves where long double is
// not the x87 format (NaN payloads become the default quiet NaN).
void encodeextendedfields(long double v, unsigned char out[10]);
long double decodeextendedfields(const unsigned char in[10]);

// A real cell of a single (fromsingle) or extended file as the loads put it
// into integer memory of type m: a missing value 0, out-of-range values
// capped, a small positive value 1, never 0.
std::int64_t clampreal(long double v, datatype m, bool fromsingle);

class ufile {
 public:
  datatype dt = nodt;  // stored datatype; set by the owner from the header
  bool isopen = false;

  ufile() = default;
  ~ufile();
  ufile(const ufile&) = delete;
  ufile& operator=(const ufile&) = delete;

  // mode "I"/"R" read, "A"/"O"/"W" create or truncate for writing. A name
  // without "." is a dataset name and opens its data file. On failure shows
  // "ERROR: Unable to open file <name> for INPUT." (or OUTPUT), sets and
  // returns statuscode (the OS error number).
  std::int32_t open(const std::string& name, char mode);
  void closeufile();
  // Back to the start; a closed file is opened again by its name, which
  // must still give the file read before ("it is being saved, try again").
  void resetufile();
  void done() { closeufile(); }

  // Raw bytes at the current position; a short read or failed write raises
  // einouterror. Buffered writes that fail late raise it at seek, position,
  // filesize or closeufile ("Problem closing file: <reason>.").
  void loadblock(void* x, std::int64_t n);
  void saveblock(const void* x, std::int64_t n);

  // False when this call set statuscode 1 (a stored or memory datatype it
  // cannot convert); statuscode itself is set as before and otherwise left.
  bool loadtyped(void* x, datatype m, std::int64_t n);
  // For a caller that converts only some cells of a block (the non-zero
  // ones of a sparse row): whether convertstored turns stored cells into m
  // one at a time exactly as loadtyped turns a run of them; the next n
  // stored cells as on disk (n x sizeofdt(dt) bytes, checked as loadtyped
  // checks them); and n such cells converted to m by loadtyped's rules.
  // Cells whose stored bytes are all zero read as 0 in every m.
  bool cellwise(datatype m) const;
  void loadstored(void* raw, std::int64_t n);
  void convertstored(const void* raw, void* x, datatype m, std::int64_t n) const;
  // For readers that take a body's blocks on several threads: whether the
  // file reads at offsets (a regular file, nothing unwritten), and the bytes
  // from byte `at` of the file into raw, without moving the position; the
  // number read, short only at the end of the file or on a failed read.
  bool readsatoffsets();
  std::int64_t loadbytesat(void* raw, std::int64_t at, std::int64_t bytes) const;
  void savetyped(const void* x, datatype m, std::int64_t n);
  void loadlabel(void* x, datatype m, std::int64_t n);
  void savenodelist(const void* x, datatype m, std::int64_t n);

  // Positions are 64-bit byte offsets (bodies may pass 4 GiB).
  void seekmatrix(std::int64_t k, std::int64_t nr, std::int64_t nc);
  void seekrow(std::int64_t i, std::int64_t k, std::int64_t nr, std::int64_t nc);
  void loadrow(void* x, std::int64_t i, std::int64_t nc, datatype m);
  void loadcol(void* x, std::int64_t j, std::int64_t nc, std::int64_t nr, datatype m);
  void loaddiag(void* x, datatype m, std::int64_t nc, std::int64_t nr);

  void seek(std::int64_t offset);
  std::int64_t position();
  std::int64_t filesize();
  const std::string& filename() const { return name_; }
  // The file's device and inode when it was opened (0, 0 when closed): a
  // name that still gives them names the same file.
  std::uint64_t device() const { return device_; }
  std::uint64_t inode() const { return inode_; }
  // Closes this handle but keeps its stream for the next open of the same
  // file for reading in this thread, which then reads the very file this
  // one had open, whatever was renamed over its name meanwhile: a pair's
  // data file checked against its header is read as checked.
  void keepforread();
  // The data file checked against the header this handle read (0, 0: none),
  // and whether the file open now is it: a data file opened by name after
  // another load took the checked stream may be of a later save.
  void setpair(std::uint64_t device, std::uint64_t inode) {
    pairdevice_ = device;
    pairinode_ = inode;
  }
  bool ispair() const { return pairinode_ == 0 || (device_ == pairdevice_ && inode_ == pairinode_); }
  std::uint64_t pairdevice() const { return pairdevice_; }
  std::uint64_t pairinode() const { return pairinode_; }
  // The name failures of a write give: the file the save is for, not the
  // temporary file written (empty: the file's own name).
  void setshownname(const std::string& name) { shown_ = name; }

 private:
  enum class lastop : unsigned char { none, read, write };

  void checkopen() const;
  void readraw(void* x, std::int64_t bytes);
  void writeraw(const void* x, std::int64_t bytes);
  std::int64_t remaining();
  void ensure(std::int64_t bytes);
  void loadintegral(void* x, datatype m, std::int64_t n);  // stored byte, boolean, smallint, integer
  void loadreal(void* x, datatype m, std::int64_t n);      // stored single, extended
  void convertintegral(const unsigned char* stored, void* x, datatype m, std::int64_t n) const;
  void convertreal(const unsigned char* stored, void* x, datatype m, std::int64_t n) const;
  void loadset(void* x, datatype m, std::int64_t n);
  void loadnodelist(void* x, datatype m, std::int64_t n);
  void savebyte(const void* x, datatype m, std::int64_t n);
  void savesmallint(const void* x, datatype m, std::int64_t n);
  void saveinteger(const void* x, datatype m, std::int64_t n);
  void savesingle(const void* x, datatype m, std::int64_t n);
  void saveextended(const void* x, datatype m, std::int64_t n);
  void savelabel(const void* x, datatype m, std::int64_t n);
  void saveset(const void* x, datatype m, std::int64_t n);
  [[noreturn]] void corrupt(const std::string& why);

  std::FILE* f_ = nullptr;
  // An output's stream buffer: rows written one call each go out in large
  // writes, not a system call a row. Freed only after the stream closes.
  std::unique_ptr<char[]> writebuffer_;
  std::string name_;
  std::string shown_;
  std::uint64_t device_ = 0, inode_ = 0;
  std::uint64_t lastdevice_ = 0, lastinode_ = 0;  // of the file last closed, for resetufile
  std::uint64_t pairdevice_ = 0, pairinode_ = 0;  // setpair
  bool writing_ = false;
  lastop last_ = lastop::none;

  const std::string& shownname() const { return shown_.empty() ? name_ : shown_; }
  [[noreturn]] void writefailed(int why) const;
  static std::FILE* takekeptread(const std::string& actual);
};

// Drops a stream that keepforread kept and no open took.
void forgetkeptread();

}  // namespace vt
