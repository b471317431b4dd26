// The program's own texts: the Information tab, the Data Formats window, the
// filter help and the About box.
#include "egonet/orb_mainform.h"

namespace vt::egonet {

// Adjacent literals are joined into one string by the compiler, so a piece that ends in
// mid-sentence needs its closing blank, or two words run together. Only "\n" breaks a line: a
// paragraph is one long line whose wrapping is left to whatever shows it. The menu paths and the
// sample folder are plain words here, tied to nothing, and must be changed by hand when those
// change.
std::string informationtext() {
  return "Welcome to Orbita, a program for the analysis of personal (ego) networks.\n\n"
         "When you use results from this program in published work, please cite the program by its name "
         "and version (Help > About shows the version).\n\n"
         "Ego network data come in two layouts:\n"
         "- Row-wise: a text file of sections, one for the egos, one for the ego-alter ties with the alters' "
         "attributes, and optionally one for the ties among alters (File > Open).\n"
         "- Column-wise: one row per ego in a workbook, with each alter's variables appended as numbered "
         "columns.\n\n"
         "Sample files come with the sources of the program, in the folder \"testdata/egonet\".\n"
         "See Help > Data Formats for the layouts in detail.\n\n"
         "A whole network dataset, with an optional attribute dataset, can also be read: every node then "
         "becomes an ego with its neighbours as alters.";
}

// The row-wise part describes in words what loadfromvna accepts, so a change to either needs the
// other. That loader refuses a file without both an egos and an alters section, or without an "id"
// column for the egos. In the example, closeness becomes numeric and sex text, while "from" and
// "to" stay text even when every id is a number, so that "001" keeps its zeros. With no id column,
// the first alter row gets the ID "E01->A1". The tie A1 A2 names no ego; only E01 lists both ends,
// as E02 has A1 alone.
std::string dataformatstext() {
  return "Orbita reads ego network data in two layouts.\n\n"
         "1. Row-wise (a star-command text file)\n"
         "The file has up to four sections, each opened by a line that begins with \"*\". The first line "
         "after it names the variables; every further line is one record. Words are separated by blanks, "
         "commas or tabs; put a value that holds blanks in double quotes.\n"
         "- The egos section (\"*Ego data\") has one row per respondent: an \"id\" column and the "
         "respondent's attributes.\n"
         "- The alters section (\"*Alter data\") has one row per ego-alter pair: the sender (\"from\", the "
         "ego's id), the receiver (\"to\", the alter's id), then the variables of the tie and of the alter.\n"
         "- The optional alter-alter section (\"*Alter-Alter Ties\") has one row per tie that an ego reports "
         "between two of its alters: \"from\" and \"to\" name the alters, then the tie's variables. "
         "Where every tie weighs the same, a row whose numbers are all 0 or empty is no tie.\n"
         "- A saved file ends with the measures (\"*Measures\") when there are any: the ego's id, then its "
         "measures; opening the file shows them in the Measures tab.\n"
         "A variable whose name begins with \"#\" is numeric and one beginning with \"$\" is text; any other "
         "variable is numeric when all its values are numbers. Blanks in names become underscores.\n\n"
         "Example:\n"
         "*Ego data\n"
         "id age sex\n"
         "E01 34 F\n"
         "E02 51 M\n"
         "*Alter data\n"
         "from to closeness kin\n"
         "E01 A1 3 1\n"
         "E01 A2 1 0\n"
         "E02 A1 2 0\n"
         "*Alter-Alter Ties\n"
         "from to strength\n"
         "A1 A2 1\n\n"
         "2. Column-wise (a workbook)\n"
         "One row per ego: the ego's id and variables first, then for each alter the same set of alter "
         "variables in numbered columns (for example closeness1, kin1, closeness2, kin2, ...).";
}

// This is finished text, not a format string: the % in 'Sm%' would be taken as a conversion by a
// printf-style call. The two wildcards belong to different operators: % works with LIKE, whereas *
// counts at the end of a text compared with =, so NAME = 'Sm*' looks at the first two letters
// only.
std::string filterhelptext() {
  return "A filter is a Boolean phrase, much like the WHERE clause of an SQL query. Only the records for "
         "which it holds are shown; \"All\" shows every record again.\n\n"
         "Text values are written in single quotes ('MA'); numbers are written without quotes (25). Text "
         "variables carry upper-case names in the grids and numeric variables lower-case names, so you "
         "can tell which is which.\n\n"
         "Examples:\n"
         "  state = 'MA' and age > 25\n"
         "  Trust > 3 or Confiding > 4\n"
         "  NAME LIKE 'Sm%'\n"
         "  group IN (1, 3)\n\n"
         "Operators:\n"
         "  Comparisons: =, <>, <, >, <=, >=\n"
         "  Empty text: '' (for example NAME = '')\n"
         "  Missing values: IS NULL, IS NOT NULL\n"
         "  Logic: And, Or, Not\n"
         "  Arithmetic: +, -, *, /\n"
         "  Text functions: Upper, Lower, SubString(text, from, count), Trim, TrimLeft, TrimRight\n"
         "  Date and time functions: Year, Month, Day, Hour, Minute, Second, GetDate, Date, Time\n"
         "  LIKE with % for any run of characters and _ for one character\n"
         "  IN with a list of values in brackets\n"
         "  * at the end of a text compares only its beginning (NAME = 'Sm*')";
}

// No version number stands in this text, while informationtext sends readers to Help > About for
// it, so the version has to be shown beside this string.
std::string abouttext() {
  return "Orbita: analysis of ego-network data.\n\n"
         "Imports data about egos, their alters and the ties among alters, computes measures for each ego "
         "and draws each ego network.\n\n"
         "Part of a suite of programs for social network analysis, together with the analysis workbench and "
         "the network drawing program.";
}

}  // namespace vt::egonet
