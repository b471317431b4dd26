#pragma once
// The frame shared by the older commands of the centrality, subgroup and ego
// families: the dialog-and-run loop, the square-matrix check, the level
// headings, the printed tables and the summary lines.
#include <cstdint>
#include <functional>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class logfile;
class matrix;
class smatrix;

// Shows the dialog and runs a pass until Cancel or a pass that succeeds:
// ask answers false on Cancel (or a setting that ends the command), pass
// answers whether it succeeded; after a failed pass the dialog shows again.
// An error raised inside ends the command with an error box naming the
// command (the handler's) and the reason, then the log the pass had written
// so far opens; the command stays repeatable. True when a pass succeeded.
bool repeatdialogrun(const std::function<bool()>& ask, const std::function<bool()>& pass);

// The message of a non-square input, exact.
std::string notsquaremessage(const std::string& name);
// Reads the header's sizes. 0 when square; the load's status when the header
// cannot be read (the file access reported it); 9 after the error box for a
// non-square matrix.
smallint checksquareheader(const std::string& name, std::int32_t& n, std::int32_t& nl);
// False after notsquaremessage's box when nr differs from nc: the commands
// on one network take no rectangle (and no corner of one).
bool squareinput(const std::string& name, std::int32_t nr, std::int32_t nc);
// A hierarchical clustering of n nodes needs two: under that the error box
// naming the dataset and false.
bool clusterablesize(const std::string& name, std::int32_t n);

// "Relation k: label", written before each level when there are several.
std::string relationheading(std::int32_t k, const std::string& label);

// A result table at the page-width setting, the "Decimals" setting, width 13.
void displaytable(logfile& log, matrix& m);
// A colstats table without its last row ("N Missing").
void displaystats(logfile& log, matrix& stats);

// 100 * x with d decimals, no minimum width, and "%"; "undefined" for a
// missing x (a ratio whose denominator was 0), so the line never shows a
// bare "%" when the missing-value text is blank.
std::string percenttext(extended x, std::int32_t d);
// num / den, missing when den is 0 or either side is missing.
extended ratioormissing(extended num, extended den);

// The two lines under a valued relation's summary.
void valueddatanote(logfile& log);

// Row r of a colstats table by name, for readability.
enum statrow : std::int32_t {
  stmean = 1,
  ststddev,
  stsum,
  stvariance,
  stssq,
  stmcssq,
  steucnorm,
  stmin,
  stmax,
  stnobs,
  stnmiss
};

}  // namespace vt
