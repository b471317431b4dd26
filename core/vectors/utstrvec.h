#pragma once
// The vector of texts. Every second-generation matrix keeps its row, column
// and level labels and its column formats in one, so this class says how
// labels are made when none are stored, how they are padded or cut to a
// width for printing, how they are looked up (exactly, by keyword pattern or
// in sorted order) and how a delimited line is split into items.
//
// Texts are UTF-8; widths and lengths count characters (code points), and a
// label is never cut inside a character. Comparisons are ordinal (byte order,
// which for UTF-8 is code-point order) and case-sensitive unless said.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/urangecheck.h"
#include "core/vectors/utvec.h"

namespace vt {

// The string list that the vector exchanges its contents with (0-based).
using tstringlist = std::vector<std::string>;

class tstrvec : public tvec {
 public:
  // Delimiters for splitting and joining: tab, line feed, carriage return,
  // space, comma and vertical bar.
  std::string delims = "\t\n\r ,|";
  // lessthan and morethan compare two cells as numbers when both read as reals.
  bool compareasnumbers = false;
  std::vector<std::string> cell;  // allocn + 1 cells; cell 0 is not an element

  tstrvec();

  // Storage. num <= 0 frees the array; otherwise num + 1 cells, texts kept
  // (emptied with zero).
  bool allocate(std::int32_t num, bool zero) override;
  bool reallocate(std::int32_t num, bool zero) override;
  std::int32_t getallocn() const override { return cell.empty() ? -1 : static_cast<std::int32_t>(cell.size()) - 1; }
  void setallocn(std::int32_t x) override;  // x <= 0 does nothing
  void dealloc() override;
  bool hasval(std::int32_t num) const override { return !cell.empty() && getallocn() >= num; }
  void* vptr() override { return cell.empty() ? nullptr : cell.data() + 1; }
  // Num = -1 means n, or allocn when n is 0; those cells become empty texts.
  void zerofill(std::int32_t num) override;

  // Cells.
  std::string sget(std::int32_t j) const override { return at(j); }
  const std::string& getvalue(std::int32_t i) const { return at(i); }
  void sput(std::int32_t j, const std::string& s, const std::string&) override { at(j) = s; }
  void setvalue(std::int32_t i, const std::string& s) { at(i) = s; }
  tvariant vget(std::int32_t j) const override { return tvariant(at(j)); }
  void vput(std::int32_t j, const tvariant& x) override { at(j) = x.tostring(); }
  void put(std::int32_t j, const void* x) override;  // the std::string at x
  // The text read as a decimal integer; econverterror when it is none.
  extended fget(std::int32_t j) const override;
  std::int32_t iget(std::int32_t j) const override;
  void fput(std::int32_t j, extended x, extended e) override;  // general format
  void iput(std::int32_t j, std::int32_t x, std::int32_t e) override;
  // An integer text with "%7d"; else a real text (the missing words read as
  // 1E38) with "%10.3f"; else the text unchanged.
  std::string formatted(std::int32_t j) const override;
  bool equal(std::int32_t i, std::int32_t j) const override { return at(i) == at(j); }
  bool lessthan(std::int32_t i, std::int32_t j) const override;
  bool morethan(std::int32_t i, std::int32_t j) const override;
  void swap(std::int32_t i, std::int32_t j) override { at(i).swap(at(j)); }

  // Labels.
  // The stored text of 1..n, else "" with returnblank, else prefix and j.
  // len > 0 cuts a longer label to its first len characters and pads a
  // shorter one with blanks on the left; len 0 leaves it.
  std::string getlabel(std::int32_t j, std::int32_t len) const;
  using tvec::labelget;
  std::string labelget(std::int32_t j, std::int32_t len) const { return getlabel(j, len); }
  std::string lget(std::int32_t j) const { return getlabel(j, 0); }
  // Characters of the longest label of 1..num (num = 0 means n).
  std::int32_t getmaxlength(std::int32_t num) const;
  // Column headings over several lines: the labels (of 1..n, or 1..num when
  // n is 0) cut into pieces of w characters; piece k of every label goes to
  // cell i of the k-th vector appended to list. Nothing for w <= 0.
  void binbywidth(std::vector<tstrvec>& list, std::int32_t w, std::int32_t num) const;
  // Grows to j cells when needed, cell j := s, n := j when n < j.
  void safesetvalue(std::int32_t j, const std::string& s);
  // Positions after the stored texts up to count store the numbered labels
  // they show, so a text set beyond them leaves them as they were seen.
  void storenumbered(std::int32_t count);

  // Search; linear from position 1, the first of equal texts wins.
  std::int32_t lookup(const tvariant& x) const override { return lookupstr(x.tostring()); }
  std::int32_t lookupstr(const std::string& x) const;
  std::int32_t count(const std::string& x) const;
  // The first text that matches the keyword patterns x, letter case ignored
  // (alternatives separated by "|"; "@word" the whole word, "word" a prefix).
  std::int32_t lookupkeystr(const std::string& x) const;
  // On texts in ascending ordinal order: i when text i equals x, -i when x
  // belongs before i, -(n + 1) after all.
  std::int32_t sortedlookup(const tvariant& x) const override { return sortedlookupstr(x.tostring()); }
  std::int32_t sortedlookupstr(const std::string& x) const;

  // Growth, one cell at a time.
  std::int32_t appendstr(const std::string& x);
  std::int32_t addstr(const std::string& x) { return appendstr(x); }
  std::int32_t appendifnewstr(const std::string& x);
  std::int32_t insertbefore(std::int32_t k, const tvariant& x) override;  // at |k|; returns k
  std::int32_t insertbeforestr(std::int32_t k, const std::string& x);     // 0 when it cannot grow
  std::int32_t sortedappend(const tvariant& x) override;
  // A new text gives its position negated, an existing one its position.
  std::int32_t sortedappendifnew(const tvariant& x) override;
  std::int32_t sortedappendstr(const std::string& x);
  // The position of the new or the existing text, positive either way.
  std::int32_t sortedappendifnewstr(const std::string& x);
  using tvec::Delete;
  // Removes the text at id (1..n), closing the gap; x is not used.
  void Delete(std::int32_t id, const std::string& x);

  // Copies and exchange.
  // n := x.n, cell i := x.sget(i); false when x has no storage.
  bool copy(const tvec& x) override;
  // All x's cells, spare ones included: n := x's allocn.
  bool copytstrvec(const tstrvec& x);
  // Exchanges texts and counts (also when one of the two has no storage).
  void swapwith(tstrvec& other);
  // An empty list leaves the vector as it is; always true.
  bool copystringlist(const tstringlist& list);
  // The stored texts 1..n; without storage the default labels when fakeit.
  void copytostrings(tstringlist& list, bool fakeit) const;
  // Appends getlabel(i, 0) for 1..n; returns the list's new count.
  std::int32_t addtostrings(tstringlist& s) const;

  // Delimited text.
  // Cell 1, then the whole delims text before each further cell.
  std::string getdelimitedtext() const;
  // Clears and splits s at every delimiter character: consecutive
  // delimiters give empty items, a leading one an empty first item, a single
  // trailing one no extra item.
  void setdelimitedtext(const std::string& s);
  // Splits at "|" only; delim is not used.
  void fillwith(const std::string& s, const std::string& delim);

  // Tests.
  bool allnumeric() const;  // every text of 1..n reads as a real (true when none)
  bool ordinal() const;     // the texts are 1, 2, ..., n (true without storage)

 protected:
  std::string& at(std::int32_t j) {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  const std::string& at(std::int32_t j) const {
    VT_RANGECHECK(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return cell[static_cast<std::size_t>(j)];
  }
  void resizecells(std::size_t count);
  // Moves texts m..n up one place and puts x at m; the storage holds n + 1.
  void shiftin(std::int32_t m, const std::string& x);
  // -1, 0 or 1: as numbers when compareasnumbers and both read as reals.
  int comparecells(std::int32_t i, std::int32_t j) const;
};

}  // namespace vt
