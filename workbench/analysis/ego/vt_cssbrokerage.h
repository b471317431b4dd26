#pragma once
// CSS brokerage (Network > Ego Networks > CSS Brokerage): each actor's
// perception of the structural holes around itself (its level of a
// cognitive social structure, n perceived n x n networks) against a network
// taken as true. For every ego the pairs of its alters are counted by
// whether they are a hole in both networks (TP), the true one only (Tp), the
// perceived one only (tP) or neither (tp).
#include <cstdint>
#include <string>

namespace vt {

class tsmat;
class tsmat3;

struct cssbrokeragesettings {
  std::string cssfn, truefn, outputfn = "CSS Brokerage Counts";
  std::int32_t egoalter = 0;     // outgoing, incoming, either, both
  std::int32_t altermethod = 2;  // true, perceived, either, both
  bool proportions = false;
  bool reciprocated = false;  // an alter-alter tie must be reciprocated to count
};

extern const char* const cssegoalteritems[4];
extern const char* const cssaltermethoditems[4];
extern const char* const cssoutputitems[2];
extern const char* const cssalteralteritems[2];

// The CSS's largest size in bytes (n^3 x 4); a larger one is refused before loading.
extern std::int64_t csscubelimit;

// out := n x 6 ("TP", "Tp", "tP", "tp", "Size", "Pairs"), row labels of
// obs; a row is missing below two alters. obs and css are n x n (x n). A
// step of the progress monitor per ego; false when out cannot be had or the
// monitor asked to stop (stopped set).
bool csscounts(const tsmat& obs, const tsmat3& css, const cssbrokeragesettings& s, tsmat& out, bool& stopped);

// The run on the settings; no window. What fails is in the log.
void runcssbrokerage(const cssbrokeragesettings& s);

}  // namespace vt
