#pragma once
// What the data-management commands share beyond the older-command frame
// (workbench/shell/xcommandframe.h): tables into either log, the display
// limit, and the refusal of an empty dataset name by the newer forms.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class logfile;
class tlogfile;
class tmat;
class tstrvec;
class tdsl;

// The labelled table of the second-generation printer, with the "ColumnWidth"
// (or width w when given) and "Decimals" settings, line by line into the log.
void logtable(tlogfile& log, const tmat& m, std::int32_t w = -1);
// The same table into a first-generation log; width w when given.
void logtable(logfile& log, const tmat& m, std::int32_t w = -1);

// The stored labels 1..n of from into to; positions without one stay blank.
void copystoredlabels(tstrvec& to, const tstrvec& from, std::int32_t n);

// A matrix is printed when the smaller of its sizes is below the display
// limit (250 nodes); atmost: when it is at most the limit.
bool printable(std::int32_t nr, std::int32_t nc, bool atmost = false);

// The selection list := the positions, in their order.
void setselectionlist(tdsl& list, const std::vector<std::int32_t>& positions);

// "friends" with "." made "p": the cutoff part of a proposed output name.
std::string nametoken(const std::string& text);

// Before a random-graph command allocates its n x n matrices (membytes a
// cell in all) and writes graphs of n x n cells (diskbytes a cell): true
// when a dataset holds that size and the machine can take it, else the user
// was asked or told why not.
bool randomgraphsallowed(const std::string& command, std::int32_t n, std::int32_t graphs, std::int64_t membytes,
                         std::int64_t diskbytes, const std::string& outputfn);

// A dataset reference ("camp.##h COL 2") with its name's extension dropped
// ("camp COL 2"); a text whose first word is a number stays as it is.
std::string referencewithoutext(const std::string& spec);

}  // namespace vt
