#pragma once
// The vector of 32-bit signed integers: node numbers, partitions, codes,
// degrees and permutations. Its missing value is 2147483647 (MaxInt), which
// the generic scans of tvec treat as an ordinary value. Descendants: the FIFO
// queue tiqueue, the stack tistack and the selection list tdsl.
#include <cstdint>

#include "core/general/urangecheck.h"
#include "core/vectors/utvec.h"

namespace vt {

class tivec : public tvec {
 public:
  arrayofinteger cell;       // allocn + 1 cells; cell 0 is not an element
  std::int32_t current = 0;  // value at idx after the last iterator step

  tivec();

  // Storage.
  bool allocate(std::int32_t num, bool zero) override;
  bool reallocate(std::int32_t num, bool zero) override;
  std::int32_t getallocn() const override { return cell.empty() ? -1 : static_cast<std::int32_t>(cell.size()) - 1; }
  void setallocn(std::int32_t x) override;
  void dealloc() override;
  // The array exists, allocn > 0 and allocn > num.
  bool hasval(std::int32_t num) const override {
    std::int32_t a = getallocn();
    return a > 0 && a > num;
  }
  void* vptr() override { return cell.data() + 1; }
  datatype celltype() const override { return integerdt; }

  // Cells.
  tvariant vget(std::int32_t j) const override { return tvariant(at(j)); }
  extended fget(std::int32_t j) const override { return at(j); }
  std::int32_t iget(std::int32_t j) const override { return at(j); }
  std::string sget(std::int32_t j) const override;
  std::string formatted(std::int32_t j) const override;  // "%7d"
  // x as an integer; MaxInt when it cannot be converted.
  void vput(std::int32_t j, const tvariant& x) override;
  // x rounded (halves to even); e rounded when x does not fit 64 bits; low 32 bits kept.
  void fput(std::int32_t j, extended x, extended e) override;
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { at(j) = x; }
  // s as a decimal integer, else e as one (else MaxInt).
  void sput(std::int32_t j, const std::string& s, const std::string& e) override;
  void put(std::int32_t j, const void* x) override;
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i) == at(j); }
  bool equalsv(std::int32_t i, const tvariant& x) const override { return tvariant(at(i)) == x; }
  void swap(std::int32_t i, std::int32_t j) override;
  // num = -1 means n, or allocn when n is 0; n is not changed.
  void zerofill(std::int32_t num) override;
  void one2n(std::int32_t num) override;

  std::int32_t getvalue(std::int32_t i) const { return at(i); }
  void setvalue(std::int32_t i, std::int32_t x) { at(i) = x; }
  std::int32_t& operator[](std::int32_t i) { return at(i); }
  std::int32_t operator[](std::int32_t i) const { return at(i); }
  void setdefaultvalues(std::int32_t num) { one2n(num); }
  std::int32_t last() const { return at(n); }

  // Search and growth. A growing vector gets one spare cell at a time.
  std::int32_t lookup(const tvariant& x) const override;  // raises evarianterror for a non-integer
  std::int32_t ilookup(std::int32_t x) const;
  std::int32_t indexof(std::int32_t x) const { return ilookup(x); }
  std::int32_t append(const tvariant& x) override { return iappend(x.toint()); }
  std::int32_t iappend(std::int32_t x);
  std::int32_t iappendifnew(std::int32_t x);
  using tvec::insertbefore;
  std::int32_t insertbefore(std::int32_t k, std::int32_t x);
  // Removes position index (1..n), shrinking the array to n cells.
  void Delete(std::int32_t index) override;
  // Removes every element equal to v; the array keeps its size.
  void iDeletevalue(std::int32_t v);

  // Whole vector.
  bool copy(const tvec& x) override;
  bool copytivec(const tivec& x);
  // mode 0: copy of v; mode 2: v followed by every value of w; other modes do nothing.
  void assign(const tivec& v, std::int32_t mode, const tivec* w = nullptr);
  // Exchanges values and counts with other (a true exchange, also when one has no storage).
  void swapwith(tivec& other);
  bool isidentical(const tivec& b) const;
  using tvec::getunion;
  // Clears first, then the values of a and then those of b, each once.
  std::int32_t getunion(const tivec& a, const tivec& b);
  using tvec::indexoflargest;
  // Position of the largest value other than MaxInt, the first on ties; 1 when none.
  std::int32_t indexoflargest() const;
  // Sum of v[cell i] over i = 1..n: v is indexed by the values.
  double Sum(const arrayofsingle& v) const;
  std::int32_t numdistinct() const;

  // Iterator over 1..n through idx and current.
  bool MoveNext() override;
  std::int32_t getnextvalue();

  // Reads n values (n set by the caller) from the current position of the
  // data file by its stored type: byte, smallint, single, extended, integer
  // or a node list. Reals are rounded, missing ones become 0. A short or
  // corrupt body sets statuscode 1 and leaves the vector as it was.
  bool load(ufile& f) override;

  // Frequencies and codes.
  // Counts of the distinct values in order of first appearance; value (may be
  // null) receives the distinct values.
  bool frequencies(tivec& freq, tivec* value) const;
  // Counts of the values of l among the elements; freq.n := l.n.
  bool updatefrequencies(tivec& freq, const tivec& l) const;
  // Dense ranks 1..k in ascending order of value, into newvals or in place.
  std::int32_t renumber(tivec* newvals);
  // Codes 1..k in order of first appearance; optionally singletons merged
  // into the code of the first of them.
  std::int32_t renumberandcombine(bool combinesingletons);

  // Ordering and randomisation.
  // The cells hold positions of c; Shell-sorted so that c's values at them
  // ascend, or descend for D or d.
  void sortby(char direction, const tvec& c);
  // Uniform shuffle of the cells (Fisher-Yates, one draw per position).
  // reset seeds the global generator from the clock first.
  void randomlypermute(bool reset);
  // A uniform random permutation of 1..n into cells 1..n.
  void randomlypermute2(bool reset);
  // Uniform shuffle of the values (which need not be 1..n).
  void sortrandomly(bool reset);

 protected:
  std::int32_t& at(std::int32_t j) {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  std::int32_t at(std::int32_t j) const {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  void resizecells(std::size_t count);
  void shuffle(bool reset);
};

// FIFO of integers in the cells 1..allocn used as a ring; it doubles its
// storage when an enqueue finds it full.
class tiqueue : public tivec {
 public:
  std::int32_t head = 1;  // next to leave
  std::int32_t tail = 1;  // where the next one is stored
  bool full = false;      // set once the queue has had to grow

  tiqueue();
  virtual std::int32_t dequeue();  // 0 when empty
  virtual void enqueue(std::int32_t a);
  void empty() { head = tail = 1; }
  bool isempty() const { return head == tail; }
  // Number of queued elements.
  std::int32_t count() const;
};

// LIFO of integers.
class tistack : public tivec {
 public:
  virtual std::int32_t pop();  // the caller tests isempty first
  virtual void push(std::int32_t a) { iappend(a); }
  bool isempty() const { return n == 0; }
  void empty() { n = 0; }
};

// Selection list: the selected positions of a matrix's rows, columns or
// levels in display order. A new one selects every position in order.
class tdsl : public tivec {
 public:
  bool allocate(std::int32_t num, bool zero) override;
  void removenth(std::int32_t i);
  std::int32_t FindAndRemove(std::int32_t x);
};

}  // namespace vt
