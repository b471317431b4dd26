#pragma once
// The base of every second-generation vector: a 1-based sequence of cells of
// one storage type with a 32-bit count. The generic algorithms (allocation
// rules, append and insert, sorted insert and lookup, Shell sort with a
// companion, sums, extremes, union, display, row and column loads) work
// through a handful of cell-level virtual operations that each kind supplies.
//
// Storage contract of a kind: one std::vector `cell` of allocn + 1 cells; cell
// 0 exists and is never an element. Resizing keeps the cells that remain; new
// cells start as the kind's zero. n may be below allocn (spare capacity) and
// only the operations that say so change it.
//
// Positions passed to the cell operations must lie in 0..allocn; VT_RANGECHECK
// (core/general/urangecheck.h) catches the others in checked builds.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/general/ucommon.h"
#include "core/vectors/uvariant.h"
#include "foundation/utunivariate.h"

namespace vt {

class ufile;

// "Unable to allocate memory." from a kind's allocate, reallocate or setallocn.
struct eallocerror : efailure {
  eallocerror() : efailure("Unable to allocate memory.") {}
};
// An operation that no kind supplies was called.
struct eabstracterror : efailure {
  eabstracterror() : efailure("Abstract error") {}
};

class tvec;
using vecptr = tvec*;  // companion of the sorts; null means none

class tvec {
 public:
  datatype dt = nodt;
  std::int32_t n = 0;
  std::int32_t idx = 0;  // iterator position; 0 is before the first element
  std::string name = "Item";
  std::string prefix;  // put before the position number in default labels
  tvariant missingvalue = tvariant(std::int32_t{0});
  bool returnblank = false;  // without storage, label every position with ""

  tvec() = default;
  virtual ~tvec() = default;
  tvec(const tvec&) = default;
  tvec& operator=(const tvec&) = default;

  // Virtual operations, in slot order.
  virtual std::int32_t add(const tvariant& x);
  virtual bool allocate(std::int32_t num, bool zero) = 0;
  virtual std::int32_t append(const tvariant& x);
  virtual std::int32_t appendifnew(const tvariant& x);
  virtual bool copy(const tvec& x);
  virtual std::int32_t copydsl(const tvec& x, const tvec& dsl);
  virtual bool equal(std::int32_t i, std::int32_t j) const;
  virtual bool equalsv(std::int32_t i, const tvariant& x) const;
  virtual extended fget(std::int32_t j) const;
  // "%10.3f" of the value; a missing value as "?" right-aligned, never "-0.000".
  virtual std::string formatted(std::int32_t j) const;
  virtual std::int32_t getallocn() const = 0;
  virtual tstatsrec getstats() const;
  virtual tvariant getsum(std::int32_t lw, std::int32_t hg) const;
  virtual std::int32_t getunion(const tvec& a, const tvec& b);
  virtual bool hasval(std::int32_t num) const;
  virtual std::int32_t iget(std::int32_t j) const;
  virtual std::int32_t insertbefore(std::int32_t k, const tvariant& x);
  virtual std::string labelget(std::int32_t j) const;
  virtual tvariant lastvalue() const;
  virtual std::int32_t indexoflargest(std::int32_t lw, std::int32_t hg) const;
  virtual bool lessthan(std::int32_t i, std::int32_t j) const;
  virtual bool load(ufile& f);
  virtual bool loadcol(ufile& f, std::int32_t c, std::int32_t nr, std::int32_t nc);
  virtual bool loadrow(ufile& f, std::int32_t c, std::int32_t nc);
  virtual std::int32_t lookup(const tvariant& x) const;
  virtual bool morethan(std::int32_t i, std::int32_t j) const;
  virtual bool MoveNext();  // abstract: raises eabstracterror unless a kind supplies it
  virtual bool realloc(std::int32_t xn);
  virtual bool reallocate(std::int32_t num, bool zero) = 0;
  virtual std::string sget(std::int32_t j) const;
  virtual std::int32_t smallest(std::int32_t lw, std::int32_t hg) const;
  virtual std::int32_t sortedappend(const tvariant& x);
  virtual std::int32_t sortedappendifnew(const tvariant& x);
  virtual std::int32_t sortedlookup(const tvariant& x) const;
  virtual tvariant vget(std::int32_t j) const;
  virtual void* vptr();
  virtual void dealloc() = 0;
  virtual void Delete(std::int32_t index);
  // The text-file form: i in 5 characters, a blank and vget(i) as a real
  // with 3 decimals.
  virtual void display(std::ostream& f, const std::string& title) const;
  // The text-writer form: i in 5 characters, a blank and sget(i).
  virtual void displaywriter(std::ostream& f, const std::string& title) const;
  virtual void fill(const tvariant& x, std::int32_t num);
  virtual void fput(std::int32_t j, extended x, extended e);
  virtual void iput(std::int32_t j, std::int32_t x, std::int32_t e);
  virtual void labelput(std::int32_t j, const std::string& s);
  virtual void nafill();
  virtual void one2n(std::int32_t num);
  virtual void put(std::int32_t j, const void* x);
  virtual void reverseorder();
  virtual void setallocn(std::int32_t x) = 0;
  virtual void sort(char direction, vecptr dsl = nullptr);
  virtual void sortascending(vecptr dsl = nullptr);
  virtual void sortdescending(vecptr dsl = nullptr);
  virtual void sput(std::int32_t j, const std::string& x, const std::string& e);
  virtual void swap(std::int32_t i, std::int32_t j);
  virtual void vput(std::int32_t j, const tvariant& x);
  virtual void zerofill(std::int32_t num);

  // The memory type of ufile whose layout the cells share (what vptr points
  // at), or nodt when the cells need a conversion: row and column loads then
  // read extended values and store them through fput.
  virtual datatype celltype() const { return nodt; }

  // Allocation; true on success.
  bool alloc(std::int32_t num, bool size, bool zero);
  bool allocsize(std::int32_t num, bool zero = true);
  bool allocsizefill(std::int32_t num);
  bool allocfill(std::int32_t num);
  bool allocifneeded(std::int32_t num, bool setsize, bool zfill);
  bool allocsizedsl(std::int32_t num);
  bool reallocsize(std::int32_t xn);

  void clear();  // zerofill(getallocn), n := 0
  void empty() { n = 0; }
  void done() { dealloc(); }
  void destroy() { dealloc(); }

  // A uniformly drawn position 1..n from the global generator.
  std::int32_t randomcell() const;
  // Reflects the non-missing values of lw..hg within their own range:
  // x becomes lo + hi - x. hg <= 0 means n.
  void reversevalues(std::int32_t lw, std::int32_t hg);
  void resetcurrent() { idx = 0; }
  void DeleteCurrent() { Delete(idx); }

 protected:
  // hg = 0 means n.
  std::int32_t upper(std::int32_t hg) const { return hg == 0 ? n : hg; }
  // num = -1 means n, or getallocn when n is 0.
  std::int32_t fillcount(std::int32_t num) const;
  void shellsort(bool descending, vecptr dsl);
  // The exchange of two cells that the sorts make; swap unless a kind's
  // swap is no plain exchange.
  virtual void sortexchange(std::int32_t i, std::int32_t j) { swap(i, j); }
};

}  // namespace vt
