/*
 * Turns a questionnaire worksheet into a dataset with one square 0/1 matrix per respondent row.
 * The Run button checks the number boxes and calls run(), which loads the sheet into a hidden grid
 * and collects the question blocks, then the node names, then the respondent ids. A single matrix
 * in memory is then refilled and written once per data row, and the header follows when all levels
 * are out. Box numbers count from 1, grid rows and columns from 0, node indexes from 1 with 0 for
 * absent.
 */
#include "workbench/exchange/vt_convertexcelcss.h"
#include "workbench/exchange/vt_convertexcelcssform.h"

#include <algorithm>
#include <memory>

#include "coreforms/utstringgriddb.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/excel/workbook.h"
#include "textforms/ustringdb.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace forms;

namespace {

int convertcssnumber(const std::string& text, int def) {
  // convstatus reports on the conversion just made, so these two lines must stay together.
  std::int32_t v = strtointdef(trimblanks(text), def);
  return convstatus == 0 ? v : def;
}

// Counting from 1 lets 0 mean absent and lets the result serve directly as a matrix row or column.
int convertcssindex(const std::vector<std::string>& list, const std::string& s) {
  auto it = std::find(list.begin(), list.end(), s);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

// Keeps first-seen order and drops empty strings, so an empty name looks up as 0 in a list built
// here.
void convertcssaddonce(std::vector<std::string>& list, const std::string& s) {
  if (!s.empty() && convertcssindex(list, s) == 0) list.push_back(s);
}

// Node-by-node levels beyond this many cells are refused.
constexpr long long convertcssmaxcells = 1ll << 26;

}  // namespace

std::string cssquestionnode(const std::string& cell, const std::string& phrase) {
  std::string t = cell;
  // An empty phrase would be found at position 0 forever.
  if (!phrase.empty()) {
    const std::string lp = asciilower(phrase);
    // The search runs on a lowered copy and the erase on the original, which works because
    // lowering ASCII letters keeps every offset. The copy is made anew on each pass since the
    // erase shifts the text.
    for (std::size_t at; (at = asciilower(t).find(lp)) != std::string::npos;) t.erase(at, phrase.size());
  }
  // With the phrase "Who would", the cell "Who would Ann ask?" is " Ann ask?" by now; without the
  // trim the leading blank would end the word at once instead of after "Ann".
  t = trimblanks(t);
  std::size_t end = t.find_first_of(" \t");
  return end == std::string::npos ? t : t.substr(0, end);
}

TConvertExcelCSS::TConvertExcelCSS() : tform("TConvertExcelCSS", "ConvertExcelCSS") {
  auto* body = add<tpanel>("Body", tflow::horizontal);
  auto* left = body->add<tpanel>("LeftPanel");
  auto* right = body->add<tpanel>("RightPanel");
  ifn = labeledfilerow(*left, "Excel file to read:", "ifn", "ifnBtn", ifnBtn, {}, boxwidth::natural);
  KeyPhrase = left->add<tlabelededit>("KeyPhrase", "Phrase to find:", "Who would");
  ofn = labeledfilerow(*left, "VANTOR file to save", "ofn", "ofnBtn", ofnBtn, "network", boxwidth::natural);
  FirstRespRow = left->add<tlabelededit>("FirstRespRow", "First true data row", "3");
  RespIdColumn = left->add<tlabelededit>("RespIdColumn", "Resp ID col", "1");
  QuestionRow = left->add<tlabelededit>("QuestionRow", "Question Row", "1");
  ListofaltersRow = left->add<tlabelededit>("ListofaltersRow", "Alters row", "2");
  SheetNum = left->add<tlabelededit>("SheetNum", "Which sheet?", "1");
  RunBtn = left->add<tbutton>("RunBtn", "Run!");
  ReportMemo = right->add<tmemo>("ReportMemo");
  ReportMemo->setreadonly(true);
  CloseBtn = right->add<tbutton>("CloseBtn", "Close", mrok);
  grid = add<tstringdb>("Grid");
  grid->setvisible(false);
  OpenExcelDialog = add<topendialog>("OpenExcelDialog");
  OpenExcelDialog->filter = "Excel files|*.xls;*.xlsx";
  OpenExcelDialog->defaultext = ".xlsx";
  SaveDatasetDialog = add<tsavedialog>("SaveDatasetDialog");
  SaveDatasetDialog->filter = "Vantor files|*.##h";
  SaveDatasetDialog->defaultext = "*.##h";
  // Each change of the input file or sheet number rewrites the output name, replacing one typed
  // before.
  ifn->onchange = [this] { setoutputname(); };
  SheetNum->onchange = [this] { setoutputname(); };
  ifnBtn->onclick = [this] {
    if (OpenExcelDialog->execute()) ifn->settext(OpenExcelDialog->filename);
  };
  ofnBtn->onclick = [this] {
    std::string f = ifn->text();
    std::size_t slash = f.find_last_of('/');
    SaveDatasetDialog->initialdir = slash == std::string::npos ? std::string() : f.substr(0, slash);
    if (SaveDatasetDialog->execute()) ofn->settext(stripext(SaveDatasetDialog->filename));
  };
  RunBtn->onclick = [this] { RunBtnClick(); };
  // The menu handler supplies folder after construction, so it is read at activation.
  onactivate = [this] {
    OpenExcelDialog->initialdir = folder;
    SaveDatasetDialog->initialdir = folder;
  };
}

// For example "/data/ask.xlsx" with sheet 2 gives "/data/ask-2".
void TConvertExcelCSS::setoutputname() { ofn->settext(stripext(ifn->text()) + "-" + SheetNum->text()); }

void TConvertExcelCSS::getquestions(int qrow, const std::string& phrase) {
  blocks.clear();
  if (qrow < 0 || qrow >= grid->rowcount()) return;
  for (int c = 0; c < grid->colcount(); ++c) {
    const std::string t = grid->cell(c, qrow);
    // The phrase must open the cell in the same letter case; with an empty phrase every non-empty
    // cell starts a block.
    if (t.empty() || t.compare(0, phrase.size(), phrase) != 0) continue;
    if (!blocks.empty()) blocks.back().last = c - 1;
    qblock b;
    b.first = c;
    // A provisional end, cut back when the next question turns up. Questions at columns 1 and 5 of
    // a 9-column grid give the blocks 1 to 4 and 5 to 8.
    b.last = grid->colcount() - 1;
    b.id = cssquestionnode(t, phrase);
    blocks.push_back(b);
    convertcssaddonce(nodes, b.id);
  }
}

// Appends to the nodes that getquestions() has already listed, so the call order decides the
// matrix order. Only columns to the right of the id column are read.
void TConvertExcelCSS::getnodenames(int altersrow, int idcol) {
  if (altersrow >= 0 && altersrow < grid->rowcount())
    for (int c = std::max(0, idcol + 1); c < grid->colcount(); ++c)
      convertcssaddonce(nodes, trimblanks(grid->cell(c, altersrow)));
  ReportMemo->addline("Number of nodes): " + std::to_string(nodes.size()));
  for (std::size_t i = 0; i < nodes.size(); ++i) ReportMemo->addline(std::to_string(i + 1) + ": " + nodes[i]);
}

// Lists each id once and skips blank ones; run() makes its levels per row, so a repeated or blank
// id still gets a level there.
void TConvertExcelCSS::loadrespid(int firstrow, int idcol) {
  if (idcol >= 0 && idcol < grid->colcount())
    for (int r = std::max(0, firstrow); r < grid->rowcount(); ++r)
      convertcssaddonce(resps, trimblanks(grid->cell(idcol, r)));
  ReportMemo->addline("Number of matrices (respondents): " + std::to_string(resps.size()));
  for (std::size_t i = 0; i < resps.size(); ++i) ReportMemo->addline(std::to_string(i + 1) + ": " + resps[i]);
}

void TConvertExcelCSS::fillmatrix(int row) {
  mat.zerofill(true);
  for (const qblock& b : blocks) {
    const int x = convertcssindex(nodes, b.id);
    // A question cell with nothing after the phrase has an empty id, which is never in nodes.
    if (x == 0) continue;
    for (int c = b.first; c <= b.last; ++c) {
      // An answer that is no listed node gives 0 and is passed over. With the nodes Ann, Bob and
      // Cy, the answer Cy in Bob's block sets cell (2, 3).
      const int y = convertcssindex(nodes, grid->cell(c, row));
      if (y != 0) mat.fput(x, y, 1);
    }
  }
}

bool TConvertExcelCSS::run() {
  const int first = convertcssnumber(FirstRespRow->text(), 3) - 1;
  const int qrow = convertcssnumber(QuestionRow->text(), 1) - 1;
  const int arow = convertcssnumber(ListofaltersRow->text(), 2) - 1;
  const int idcol = convertcssnumber(RespIdColumn->text(), 1) - 1;
  const std::string phrase = KeyPhrase->text();
  const int sheet = convertcssnumber(SheetNum->text(), 1);
  const std::string out = trimblanks(ofn->text());
  // The helpers only append to nodes and resps, so a second run on the same form would otherwise
  // mix in the names of the first.
  blocks.clear();
  nodes.clear();
  resps.clear();
  mat.deallocate();
  try {
    if (!loadgridfromexcel(*grid, ifn->text(), sheet, 0, 0, nullptr)) {
      showerror("The workbook " + ifn->text() + " has no sheet " + std::to_string(sheet) + ".");
      return false;
    }
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    return false;
  }
  getquestions(qrow, phrase);
  getnodenames(arow, idcol);
  loadrespid(first, idcol);
  const auto n = static_cast<std::int32_t>(nodes.size());
  if (n == 0 || first >= grid->rowcount()) {
    ReportMemo->addline("No nodes or no data rows: nothing saved.");
    return false;
  }
  // Widened before multiplying because n * n can overflow 32 bits. The limit of 67108864 cells
  // just admits 8192 nodes and refuses 8193.
  if (static_cast<long long>(n) * n > convertcssmaxcells) {
    showerror("Too many nodes to convert: " + std::to_string(n) + ".");
    return false;
  }
  if (!mat.allocsize(n, n) || !mat.alloclabels(1) || !mat.alloclabels(2)) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    mat.rdvn.setvalue(i, nodes[static_cast<std::size_t>(i - 1)]);
    mat.cdvn.setvalue(i, nodes[static_cast<std::size_t>(i - 1)]);
  }
  // A repeated respondent id labels its later rows "<id>#2", "<id>#3", ...
  std::vector<std::string> levels;
  for (int r = std::max(0, first); r < grid->rowcount(); ++r) {
    const std::string id = trimblanks(idcol >= 0 && idcol < grid->colcount() ? grid->cell(idcol, r) : std::string());
    // Counts the earlier labels that are id itself or id followed by "#" and more. For a third row
    // with id 7 the labels "7" and "7#2" both count, so seen is 2 and the label becomes "7#3".
    const auto seen = std::count_if(levels.begin(), levels.end(), [&](const std::string& l) {
      return l == id || (l.size() > id.size() + 1 && l.compare(0, id.size() + 1, id + "#") == 0);
    });
    levels.push_back(seen == 0 ? id : id + "#" + std::to_string(seen + 1));
  }
  bool ok = true;
  for (std::size_t k = 0; k < levels.size() && ok; ++k) {
    ReportMemo->addline("Processing " + levels[k]);
    // levels[k] was built from this same grid row, so both loops must start at max(0, first).
    fillmatrix(std::max(0, first) + static_cast<int>(k));
    // Each level has to be written before the next fillmatrix() overwrites it. A failed write ends
    // the loop and no header is saved.
    ok = mat.savedat(out, 0);
  }
  if (ok) {
    mat.nm = static_cast<std::int32_t>(levels.size());
    mat.alloclabels(3);
    for (std::size_t k = 0; k < levels.size(); ++k) mat.mdvn.setvalue(static_cast<std::int32_t>(k + 1), levels[k]);
    ok = mat.savehdr(out);
  }
  mat.ds.closeall();
  // Back to the one level that mat really holds in memory.
  mat.nm = 1;
  return ok;
}

void TConvertExcelCSS::RunBtnClick() {
  // Stops at the first box that fails, before anything is loaded. The lower bound 1 keeps the
  // numbers that run() reduces by 1 from going below 0.
  for (tedit* box : {FirstRespRow, QuestionRow, ListofaltersRow, RespIdColumn, SheetNum})
    if (!wholeboxok(*this, *box, 1, INT32_MAX, true)) return;
  run();
  ReportMemo->addline("");
  ReportMemo->addline("Ok, done. Use display to see the results. Or go to CSS to aggregate");
}

TConvertExcelCSS& convertexcelcssform() { return keptform<TConvertExcelCSS>(); }

}  // namespace vt
