#pragma once
// The first generation of the library's vectors: one-dimensional data of one
// storage type, addressed from 1, behind virtual operations that convert
// between the stored type and extended reals, integers and text. The
// first-generation matrix keeps its labels in lvector and its selection lists
// in dslvector; the older graph searches use iqueue and istack.
//
// Storage is a std::vector of the element type (cell): position i lies at
// cell[i - 1], except in strvector, whose slot i lies at cell[i] (slot 0
// exists). Counts and positions are 32-bit, so nothing wraps past 32767.
// The 16-bit values of sivector stay 16-bit; the selection list, the queue
// and the stack hold positions and node numbers, so their cells are 32-bit
// (their dt stays smallintdt: what a save writes when the file has no type).
//
// Raw element pointers (put, equalto, lookup, append, appendifnew,
// morethanval, lessthanval) point at one value of the kind's cell type
// (std::string for the label and string kinds, bool for blvector). Each kind also takes its
// values directly (append(x), lookup(x), ...), which is the safer form.
//
// Positions beyond the storage are the caller's fault (range-checked cells);
// the whole-vector operations never read or write past the storage: they see
// min(n, allocn) positions, or all n where a kind reads without a block (the
// selection list as 1..n, the labels as their default texts).
//
// Operations returning a status return the shared statuscode as a 16-bit
// value, 0 on success and 1 after a failed allocation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/urangecheck.h"

namespace vt {

class ufile;

// The block of a growing vector is enlarged by this many elements (append).
extern std::int32_t growthincrement;  // 200

class vector {
 public:
  datatype dt = nodt;       // storage type of the elements
  std::int32_t n = 0;       // elements in use (1..n)
  std::int32_t allocn = 0;  // elements allocated

  vector() = default;  // create
  virtual ~vector();   // done
  vector(const vector&) = delete;
  vector& operator=(const vector&) = delete;

  void setsize(std::int32_t xn) { n = xn; }
  // Resizes the block to xn elements keeping the first min(n, xn) values; n unchanged.
  smallint realloc(std::int32_t xn);
  smallint reallocsize(std::int32_t xn);         // realloc, then n := xn
  void putcell(std::int32_t j, std::int32_t k);  // element j := element k
  // Shell sort; "D" (either case) descending, any other letter ascending.
  // The same exchanges are applied to dsl when given.
  void sort(char direction, vector* dsl = nullptr);
  void reverseorder();
  // Takes over x's block and sizes; x is left without a block (its values
  // are converted when x is another kind).
  void become(vector& x);
  // n values from the open typed file, converted from f.dt; a short file
  // leaves the vector as it was with status 1.
  smallint loadfile(ufile& f);
  // The n values converted to f.dt (unset: dt).
  smallint savefile(ufile& f);

  // Virtual operations, in slot order.
  virtual smallint alloc(std::int32_t num);      // zero-filled; status 1 when num < 1
  virtual smallint allocsize(std::int32_t num);  // alloc, then n := num
  virtual void* vptr();                          // the cell field
  virtual void* cptr(std::int32_t i);            // element i
  virtual void dealloc();                        // allocn := 0, n unchanged
  virtual extended fget(std::int32_t i) const;
  virtual void fput(std::int32_t i, extended x);
  virtual std::int32_t iget(std::int32_t i) const;
  virtual void iput(std::int32_t i, std::int32_t k);
  virtual std::string sget(std::int32_t i) const;
  virtual void sput(std::int32_t i, const std::string& s);
  virtual void put(std::int32_t i, const void* p);
  virtual bool morethan(std::int32_t i, std::int32_t j) const;
  virtual bool lessthan(std::int32_t i, std::int32_t j) const;
  virtual bool morethanval(std::int32_t i, const void* p) const;
  virtual bool lessthanval(std::int32_t i, const void* p) const;
  virtual bool equal(std::int32_t i, std::int32_t j) const;  // |fget(i) - fget(j)| < 1E-7
  virtual void swap(std::int32_t i, std::int32_t j);
  // Sorts this vector's entries, positions into c, by c's values.
  virtual void sortby(char direction, const vector& c);
  virtual bool hasval() const;  // a block is allocated
  virtual smallint copy(const vector& x);
  // element i := x's element dsl[i]; status 1 when x or dsl has no values or
  // an entry of dsl lies outside 1..x.n (nothing changes then).
  virtual smallint copydsl(const vector& x, const vector& dsl);
  // Diagnostic dump into "tbl.txt" in the scratch folder.
  virtual void tbl();
  virtual void zerofill();
  virtual bool equalto(std::int32_t i, const void* p) const;
  virtual std::int32_t lookup(const void* p) const;  // 0 when absent
  virtual smallint append(const void* p);
  virtual smallint appendifnew(const void* p, std::int32_t& pos);
  // Dense ranks 1..nb in the given direction, each at its value's position.
  virtual smallint rank(std::int32_t& nb, char direction);
  // Position of the largest (smallest) non-missing value in lw..hg (hg 0: n);
  // the first of equal values; 0 when none passes -1E36 (1E36).
  virtual std::int32_t largest(std::int32_t lw, std::int32_t hg) const;
  virtual std::int32_t smallest(std::int32_t lw, std::int32_t hg) const;

  // Positions 1..readable() can be read: min(n, allocn), or n for a kind
  // that reads without a block (selection lists, labels, texts).
  virtual std::int32_t readable() const;

 protected:
  virtual std::int32_t blocksize() const { return 0; }  // positions the block holds
  // Gives the vector a block covering 1..n holding what it reads as.
  virtual smallint ensurestorage() { return 0; }
  // The block resized to num positions, the first keep values kept.
  virtual smallint resizeblock(std::int32_t num, std::int32_t keep) { return 1; }
  virtual void copyelement(std::int32_t j, std::int32_t k) {}
  virtual bool takeblock(vector& x) { return false; }       // same kind: moves x's block here
  virtual datatype memtype() const { return dt; }           // datatype of the cells in memory
  virtual void loadvalues(ufile& f, std::int32_t count) {}  // count values into 1..count
  virtual void savevalues(ufile& f, std::int32_t count) {}
};

using tovector = vector*;

// Storage of the typed kinds. first is the offset of position 1 in cell (1
// for every kind but strvector, whose slot i is cell[i]).
template <class T, int first = 1>
class cellvector : public vector {
 public:
  using value_type = T;
  std::vector<T> cell;

  T& at(std::int32_t i) {
    VT_RANGECHECK(i - first >= 0 && static_cast<std::size_t>(i - first) < cell.size());
    return cell[static_cast<std::size_t>(i - first)];
  }
  const T& at(std::int32_t i) const {
    VT_RANGECHECK(i - first >= 0 && static_cast<std::size_t>(i - first) < cell.size());
    return cell[static_cast<std::size_t>(i - first)];
  }

  smallint alloc(std::int32_t num) override;
  void* vptr() override { return &cell; }
  void* cptr(std::int32_t i) override { return &at(i); }
  void dealloc() override;
  void put(std::int32_t i, const void* p) override { at(i) = *static_cast<const T*>(p); }
  void swap(std::int32_t i, std::int32_t j) override;
  bool hasval() const override { return !cell.empty(); }
  smallint copy(const vector& x) override;
  smallint copydsl(const vector& x, const vector& dsl) override;
  void zerofill() override;

  using vector::append;
  using vector::appendifnew;
  using vector::lookup;
  using vector::put;
  smallint append(const T& x) { return append(static_cast<const void*>(&x)); }
  smallint appendifnew(const T& x, std::int32_t& pos) { return appendifnew(static_cast<const void*>(&x), pos); }
  std::int32_t lookup(const T& x) const { return lookup(static_cast<const void*>(&x)); }
  void put(std::int32_t i, const T& x) { put(i, static_cast<const void*>(&x)); }

 protected:
  std::int32_t blocksize() const override;
  smallint ensurestorage() override { return coverpositions(n); }
  smallint resizeblock(std::int32_t num, std::int32_t keep) override;
  void copyelement(std::int32_t j, std::int32_t k) override { at(j) = at(k); }
  bool takeblock(vector& x) override;
  // Grows the block to cover 1..count, new positions holding what they read as.
  smallint coverpositions(std::int32_t count);
  void loadvalues(ufile& f, std::int32_t count) override;
  void savevalues(ufile& f, std::int32_t count) override;
  // What position i reads as where no cell holds it (ensurestorage keeps it).
  virtual T blocklessvalue(std::int32_t i) const { return T{}; }
  T valueat(std::int32_t i) const { return i >= first && i <= blocksize() ? at(i) : blocklessvalue(i); }
  // Copies one of x's elements when x is not of this kind.
  virtual void convertfrom(std::int32_t i, const vector& x, std::int32_t k);
};

// Integer cells: the 16-bit values of sivector, the 32-bit positions of the
// selection list, the queue and the stack.
template <class T>
class intcellvector : public cellvector<T> {
 public:
  extended fget(std::int32_t i) const override { return this->at(i); }
  // Rounded, halves to even; a missing value stores 0. sivector keeps the low
  // 16 bits; the 32-bit kinds store 0 for a value beyond 32 bits.
  void fput(std::int32_t i, extended x) override;
  std::int32_t iget(std::int32_t i) const override { return this->at(i); }
  void iput(std::int32_t i, std::int32_t k) override { this->at(i) = static_cast<T>(k); }  // low 16 bits for sivector
  std::string sget(std::int32_t i) const override;
  // The integer value of s; the element is unchanged when s is not an integer.
  void sput(std::int32_t i, const std::string& s) override;
  bool morethan(std::int32_t i, std::int32_t j) const override { return iget(i) > iget(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return iget(i) < iget(j); }
  bool morethanval(std::int32_t i, const void* p) const override { return iget(i) > *static_cast<const T*>(p); }
  bool lessthanval(std::int32_t i, const void* p) const override { return iget(i) < *static_cast<const T*>(p); }
  bool equalto(std::int32_t i, const void* p) const override { return iget(i) == *static_cast<const T*>(p); }
  // Frees the block, then copies x's values through x's iget; x without
  // values leaves this vector empty with status 0.
  smallint copy(const vector& x) override;
  smallint rank(std::int32_t& nb, char direction) override;
  // element i := source.iget(dsl[i]) for i = 1..dsl.n into the allocated
  // vector; status 1, nothing changed, when the block is too short or an
  // entry lies outside 1..source.n.
  smallint copyelementsdsl(const vector& source, const vector& dsl);
  T& operator[](std::int32_t i) { return this->at(i); }
  T operator[](std::int32_t i) const { return iget(i); }

 protected:
  datatype memtype() const override { return sizeof(T) == 2 ? smallintdt : integerdt; }
};

class sivector : public intcellvector<smallint> {
 public:
  sivector() { dt = smallintdt; }
};

// Positions of the selected rows, columns or levels; without a block it
// reads as 1..n (all selected in natural order).
class dslvector : public intcellvector<std::int32_t> {
 public:
  dslvector() { dt = smallintdt; }
  extended fget(std::int32_t i) const override { return iget(i); }
  std::int32_t iget(std::int32_t i) const override { return hasval() ? at(i) : i; }
  smallint alloc(std::int32_t num) override;  // also fills 1..num with 1..num
  void sortby(char direction, const vector& c) override;
  // Without a block: allocsize(xn), position i := i.
  smallint setdefaultvalues(std::int32_t xn);
  std::int32_t readable() const override;

 protected:
  std::int32_t blocklessvalue(std::int32_t i) const override { return i; }
};

// A first-in first-out ring over the block; grows to twice its size when full.
class iqueue : public intcellvector<std::int32_t> {
 public:
  std::int32_t head = 1, tail = 1;
  bool full = false;  // the ring has grown at least once

  iqueue() { dt = smallintdt; }
  smallint enqueue(std::int32_t k);
  std::int32_t dequeue();  // the head's value; 0 when empty (nothing changes)
  void empty() { head = tail = 1; }
  bool isempty() const { return head == tail; }
};

class istack : public intcellvector<std::int32_t> {
 public:
  istack() { dt = smallintdt; }
  smallint push(std::int32_t k) { return append(k); }
  std::int32_t pop();  // element n, then n - 1; 0 on an empty stack
  bool isempty() const { return n == 0; }
  void empty() { n = 0; }
};

class bvector : public cellvector<byte> {
 public:
  bvector() { dt = bytedt; }
  extended fget(std::int32_t i) const override { return at(i); }
  void fput(std::int32_t i, extended x) override;  // rounded (halves to even), low 8 bits
  std::int32_t iget(std::int32_t i) const override { return at(i); }
  void iput(std::int32_t i, std::int32_t k) override { at(i) = static_cast<byte>(k); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethanval(std::int32_t i, const void* p) const override { return at(i) > *static_cast<const byte*>(p); }
  bool lessthanval(std::int32_t i, const void* p) const override { return at(i) < *static_cast<const byte*>(p); }
  bool equalto(std::int32_t i, const void* p) const override { return at(i) == *static_cast<const byte*>(p); }
  byte& operator[](std::int32_t i) { return at(i); }
};

// Booleans, one byte each (0 or 1); raw pointers point at a bool.
class blvector : public cellvector<byte> {
 public:
  blvector() { dt = booleandt; }
  extended fget(std::int32_t i) const override { return at(i) != 0 ? 1 : 0; }
  void fput(std::int32_t i, extended x) override { at(i) = x > 0 ? 1 : 0; }
  std::int32_t iget(std::int32_t i) const override { return at(i) != 0 ? 1 : 0; }
  void iput(std::int32_t i, std::int32_t k) override { at(i) = k > 0 ? 1 : 0; }
  void put(std::int32_t i, const void* p) override { at(i) = *static_cast<const bool*>(p) ? 1 : 0; }
  bool morethan(std::int32_t i, std::int32_t j) const override { return bget(i) && !bget(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return !bget(i) && bget(j); }
  bool morethanval(std::int32_t i, const void*) const override { return false; }
  bool lessthanval(std::int32_t i, const void*) const override { return false; }
  bool equalto(std::int32_t i, const void* p) const override { return bget(i) == *static_cast<const bool*>(p); }
  bool bget(std::int32_t i) const { return at(i) != 0; }
  void bput(std::int32_t i, bool b) { at(i) = b ? 1 : 0; }

  using vector::append;
  using vector::appendifnew;
  using vector::lookup;
  smallint append(bool b) { return append(static_cast<const void*>(&b)); }
  std::int32_t lookup(bool b) const { return lookup(static_cast<const void*>(&b)); }

 protected:
  datatype memtype() const override { return booleandt; }
  void loadvalues(ufile& f, std::int32_t count) override;
  void savevalues(ufile& f, std::int32_t count) override;
};

class svector : public cellvector<float> {
 public:
  svector() { dt = singledt; }
  extended fget(std::int32_t i) const override { return at(i); }
  void fput(std::int32_t i, extended x) override { at(i) = static_cast<float>(x); }
  std::int32_t iget(std::int32_t i) const override;  // rounded (halves to even)
  void iput(std::int32_t i, std::int32_t k) override { at(i) = static_cast<float>(k); }
  // Scientific notation in 23 characters: " 1.23400000000000E+0003".
  std::string sget(std::int32_t i) const override;
  void sput(std::int32_t i, const std::string& s) override;  // unchanged when s is no number
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethanval(std::int32_t i, const void* p) const override { return at(i) > *static_cast<const float*>(p); }
  bool lessthanval(std::int32_t i, const void* p) const override { return at(i) < *static_cast<const float*>(p); }
  bool equalto(std::int32_t i, const void* p) const override;  // |a - b| < 1E-7
  float& operator[](std::int32_t i) { return at(i); }

  void nafill();  // every element := 1E38
  // The first position of the largest value, scanning from 1.
  void getlargest(std::int32_t& pos, extended& max) const;
  // Over the non-missing values with mean m and population deviation sd:
  // x := a + (x - m) * b / sd (mean a, deviation b); when sd < 1E-7,
  // x := a + (x - m) and status 1.
  smallint standardize(extended a, extended b);
};

class evector : public cellvector<extended> {
 public:
  evector() { dt = extendeddt; }
  extended fget(std::int32_t i) const override { return at(i); }
  void fput(std::int32_t i, extended x) override { at(i) = x; }
  std::int32_t iget(std::int32_t i) const override;  // rounded (halves to even)
  void iput(std::int32_t i, std::int32_t k) override { at(i) = k; }
  bool morethan(std::int32_t i, std::int32_t j) const override { return at(i) > at(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return at(i) < at(j); }
  bool morethanval(std::int32_t i, const void* p) const override { return at(i) > *static_cast<const extended*>(p); }
  bool lessthanval(std::int32_t i, const void* p) const override { return at(i) < *static_cast<const extended*>(p); }
  bool equalto(std::int32_t i, const void* p) const override;  // |a - b| < 1E-15
  extended& operator[](std::int32_t i) { return at(i); }
};

// Texts compared by code unit, case-sensitive.
template <int first>
class textvector : public cellvector<std::string, first> {
 public:
  bool returnblank = false;  // without a block every text reads empty

  bool morethan(std::int32_t i, std::int32_t j) const override { return this->sget(i) > this->sget(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return this->sget(i) < this->sget(j); }
  bool morethanval(std::int32_t i, const void* p) const override {
    return this->sget(i) > *static_cast<const std::string*>(p);
  }
  bool lessthanval(std::int32_t i, const void* p) const override {
    return this->sget(i) < *static_cast<const std::string*>(p);
  }
  bool equalto(std::int32_t i, const void* p) const override {
    return this->sget(i) == *static_cast<const std::string*>(p);
  }

  using cellvector<std::string, first>::append;
  using cellvector<std::string, first>::appendifnew;
  using cellvector<std::string, first>::lookup;
  using cellvector<std::string, first>::put;
  // A text literal is a text, not a raw element pointer.
  smallint append(const char* s) { return append(std::string(s)); }
  smallint appendifnew(const char* s, std::int32_t& pos) { return appendifnew(std::string(s), pos); }
  std::int32_t lookup(const char* s) const { return lookup(std::string(s)); }
  void put(std::int32_t i, const char* s) { put(i, std::string(s)); }
  std::int32_t readable() const override { return this->n > 0 ? this->n : 0; }

 protected:
  datatype memtype() const override { return labeldt; }
  void savevalues(ufile& f, std::int32_t count) override;
  std::string blocklessvalue(std::int32_t i) const override { return this->sget(i); }
  void convertfrom(std::int32_t i, const vector& x, std::int32_t k) override { this->at(i) = x.sget(k); }
  void loadvalues(ufile& f, std::int32_t count) override;
};

// Labels of rows, columns and levels. Without a block, label i reads as
// prefix + i ("1", "2", ... or "V1", "V2", ...), or empty with returnblank;
// a position beyond the block reads the same way.
class lvector : public textvector<1> {
 public:
  std::string prefix;  // at most 10 characters

  lvector() { dt = labeldt; }
  std::string sget(std::int32_t i) const override;
  // Label i := the first 256 characters of s; a vector without a block
  // first stores its default labels (allocsize(n)), a position past the
  // block grows it.
  void sput(std::int32_t i, const std::string& s) override;
  void put(std::int32_t i, const void* p) override;  // the std::string at p, cut to 256 characters
  using textvector<1>::put;
  bool hasval() const override { return !cell.empty(); }
  // Frees the block; n := x.n; when x has values, every label through x's sget.
  smallint copy(const vector& x) override;
  void tbl() override;                                // each label after "|" to standard output, then a line end
  std::int32_t lookup(const void* p) const override;  // first exact match; 0 when none
  using textvector<1>::lookup;

  std::string lget(std::int32_t i) const { return sget(i); }
  void lput(std::int32_t i, const std::string& s) { sput(i, s); }
  // allocsize(xn); label i := the decimal text of i when numeric, else empty.
  smallint setdefaultvalues(std::int32_t xn, bool numeric);
  // Labels that are all integers: freed when label i is i for every i, else
  // each gets the prefix "N"; nothing changes when some label is no integer.
  void removenumericlabels();
  smallint addifnew(const vector& x);  // each text of x not yet present is appended
  // Lines of the text file, empty ones skipped and tabs removed, as labels;
  // allocsize(num) first when there is no block.
  smallint readtextfile(const std::string& name, std::int32_t num);
  void swapwith(lvector& other);  // exchanges blocks, sizes, prefix and returnblank
};

// Texts addressed by slot: slot i is cell[i], slot 0 exists; alloc(num)
// makes slots 0..num. Without a block slot i reads as the decimal text of i,
// or empty with returnblank.
class strvector : public textvector<0> {
 public:
  strvector() { dt = stringdt; }
  std::string sget(std::int32_t i) const override;
  // Stores s whole; allocates max(n, i) slots when there is no block and
  // grows the block for a slot past it.
  void sput(std::int32_t i, const std::string& s) override;
};

// Arrays of 255 vectors (dimensions 1..255) kept by the first-generation header.
template <class T>
struct dimarray {
  std::array<T, 255> item;
  T& operator[](std::int32_t i) {
    VT_RANGECHECK(i >= 1 && i <= 255);
    return item[static_cast<std::size_t>(i - 1)];
  }
  const T& operator[](std::int32_t i) const {
    VT_RANGECHECK(i >= 1 && i <= 255);
    return item[static_cast<std::size_t>(i - 1)];
  }
};
using dslvectorarray = dimarray<dslvector>;
using lvectorarray = dimarray<lvector>;

std::string replicatestr(const std::string& s, std::int32_t k);  // empty for k <= 0
std::string dashline(std::int32_t k);                            // k "-"

extern template class cellvector<smallint>;
extern template class cellvector<std::int32_t>;
extern template class cellvector<byte>;
extern template class cellvector<float>;
extern template class cellvector<extended>;
extern template class cellvector<std::string, 1>;
extern template class cellvector<std::string, 0>;
extern template class intcellvector<smallint>;
extern template class intcellvector<std::int32_t>;
extern template class textvector<1>;
extern template class textvector<0>;

}  // namespace vt
