#pragma once
// Two matrices the drawing program adds to the second-generation family: a
// matrix of texts for tables of node attributes, and a byte-typed matrix
// of small integer marks between node pairs. Both keep the family's rules:
// 1-based rows and columns, a failed allocation reported as every kind's
// allocate reports it (the cells then released), cells reached through the
// virtual access, so copying, printing and sorting work on them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/matrices/utmat.h"

namespace vt::drawing {

class tstrmat : public tmat {
 public:
  std::vector<std::vector<std::string>> cell;  // rows 0..allocnr of allocnc + 1 texts

  tstrmat();
  std::unique_ptr<tmat> create() const override { return std::make_unique<tstrmat>(); }

  // xnr + 1 rows of xnc + 1 empty texts; nr, nc set too when size.
  bool alloc(std::int32_t xnr, std::int32_t xnc, bool size);
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;

  // The text as a number; 1E38 when it is none.
  extended fget(std::int32_t i, std::int32_t j) const override;
  // The text as an integer (a real text rounded, halves to even); the
  // integer missing value when it is no number.
  std::int32_t iget(std::int32_t i, std::int32_t j) const override;
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return tvariant(cell[ix(i)][ix(j)]); }
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override { cell[ix(i)][ix(j)] = x.tostring(); }
  void fput(std::int32_t i, std::int32_t j, extended x) override;  // general float format
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { cell[ix(i)][ix(j)] = std::to_string(x); }
  std::string sget(std::int32_t i, std::int32_t j) const override { return cell[ix(i)][ix(j)]; }
  bool isvalid(std::int32_t i, std::int32_t j) const override { return !ismissing(fget(i, j)); }
  void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) override {
    cell[ix(i1)][ix(j1)].swap(cell[ix(i2)][ix(j2)]);
  }
  void copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj) override {
    cell[ix(toi)][ix(toj)] = cell[ix(fromi)][ix(fromj)];
  }
  void nafill(bool diagok) override;    // every cell "NA"
  void zerofill(bool diagok) override;  // every cell empty

  const std::string& getvalue(std::int32_t i, std::int32_t j) const { return cell[ix(i)][ix(j)]; }
  void setvalue(std::int32_t i, std::int32_t j, const std::string& s) { cell[ix(i)][ix(j)] = s; }
  // Rows and columns swapped with their labels and selection lists; the
  // title becomes "Transpose of " + title, or "Transpose".
  bool transpose() override;
  // Column c := the values of v as text; false when c is beyond nc or v's
  // length differs from nr.
  bool copyvecascol(const tvec& v, std::int32_t c);

 private:
  static std::size_t ix(std::int32_t i) { return static_cast<std::size_t>(i); }
};

class tbmat : public tmat {
 public:
  std::vector<std::vector<std::int32_t>> cell;  // rows 0..allocnr of allocnc + 1 values

  tbmat();
  tbmat(std::int32_t anr, std::int32_t anc);  // sizes come with a later allocation
  std::unique_ptr<tmat> create() const override { return std::make_unique<tbmat>(); }

  // Rows 1..xnr of xnc + 1 zeros; nr and nc set when setsize. No missing
  // value: 0 stands where other kinds write theirs.
  bool allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool zero) override;
  void deallocate() override;
  void* mptr() const override;
  void* rptr(std::int32_t i) const override;
  extended fget(std::int32_t i, std::int32_t j) const override { return cell[ix(i)][ix(j)]; }
  std::int32_t iget(std::int32_t i, std::int32_t j) const override { return cell[ix(i)][ix(j)]; }
  using tmat::vaddtona;
  using tmat::vget;
  using tmat::vput;
  tvariant vget(std::int32_t i, std::int32_t j) const override { return tvariant(cell[ix(i)][ix(j)]); }
  void vput(std::int32_t i, std::int32_t j, const tvariant& x) override;
  void fput(std::int32_t i, std::int32_t j, extended x) override;  // rounded
  void iput(std::int32_t i, std::int32_t j, std::int32_t x) override { cell[ix(i)][ix(j)] = x; }
  void faddto(std::int32_t i, std::int32_t j, extended x) override;  // adds the rounded value
  void faddtona(std::int32_t i, std::int32_t j, extended x) override { faddto(i, j, x); }
  void vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) override;
  bool isvalid(std::int32_t i, std::int32_t j) const override { return true; }
  void swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2) override {
    std::swap(cell[ix(i1)][ix(j1)], cell[ix(i2)][ix(j2)]);
  }
  void copycell(std::int32_t toi, std::int32_t toj, std::int32_t fromi, std::int32_t fromj) override {
    cell[ix(toi)][ix(toj)] = cell[ix(fromi)][ix(fromj)];
  }
  void nafill(bool diagok) override { zerofill(diagok); }
  void zerofill(bool diagok) override;

  std::int32_t count(std::int32_t i) const { return cell[ix(i)][0]; }  // element 0 of row i
  std::int32_t getvalue(std::int32_t i, std::int32_t j) const { return cell[ix(i)][ix(j)]; }
  void setvalue(std::int32_t i, std::int32_t j, std::int32_t x) { cell[ix(i)][ix(j)] = x; }
  bool transpose() override;
  bool copyvecascol(const tvec& v, std::int32_t c);

 private:
  static std::size_t ix(std::int32_t i) { return static_cast<std::size_t>(i); }
};

}  // namespace vt::drawing
