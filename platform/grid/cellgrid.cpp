/*
 * Holds a grid of empty, number and text cells and shows it through a Qt table view. The model
 * copies nothing: it asks the grid for each text when the view paints, and typed text goes back
 * through the same conversion that CSV files and pastes use. Changes to cells or shape are
 * reported to the view at once, or gathered into one reset while controls are disabled. The
 * current cell and selection are kept both in the grid and in the view, with a flag that stops the
 * grid's own moves from coming back as events. Sorting, searching, file loading, clipboard and
 * printing work on the grid's own storage.
 */
#include "platform/grid/cellgrid.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/excel/workbook.h"
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/graphics.h"
#include "platform/system/files.h"

namespace vt::grid {

namespace {

QString cellgridqs(const std::string& s) { return QString::fromStdString(s); }

// Lowers ASCII letters only and keeps the length, so a position found in the lowered text is also
// valid in the original. findreplace relies on this.
std::string cellgridlower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// Decimals of a format "0.00..": -1 when it is not one.
int cellgriddecimals(const std::string& fmt) {
  // "0" gives 0 and "0.00" gives 4 - 2 = 2, while "0." and "#,##0" give -1 and the number is then
  // shown in the general form.
  if (fmt == "0") return 0;
  if (fmt.size() < 3 || fmt.compare(0, 2, "0.") != 0) return -1;
  for (std::size_t i = 2; i < fmt.size(); ++i)
    if (fmt[i] != '0') return -1;
  return static_cast<int>(fmt.size() - 2);
}

}  // namespace

std::string generaltext(double x) { return excel::numbertext(x); }

// Goes through the shortest text that reads back as the same float. A plain cast turns 0.1f into
// 0.10000000149011612; this way it becomes 0.1.
double fromsingle(float x) {
  if (!std::isfinite(x)) return static_cast<double>(x);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  if (ec != std::errc()) return static_cast<double>(x);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

// The whole text apart from blanks around it must be the number, so "12 kg" is refused. The
// decimal sign is a point whatever the locale. x may have been written even when the result is
// false, so callers must not use it then.
bool parsenumber(const std::string& text, double& x) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  std::size_t b = text.find_last_not_of(" \t\r\n");
  const char* p = text.data() + a;
  const char* e = text.data() + b + 1;
  // from_chars takes no plus sign, so it is skipped here.
  if (*p == '+') ++p;
  auto [end, ec] = std::from_chars(p, e, x);
  // from_chars also reads words such as "inf" and "nan"; the test for finite leaves those as text.
  return ec == std::errc() && end == e && std::isfinite(x);
}

// Text that reads as a number becomes one, so "007" is stored as 7. An empty string gives an empty
// cell, but blanks alone stay text.
tcellvalue valuefromtext(const std::string& text) {
  if (text.empty()) return {};
  double x = 0;
  if (parsenumber(text, x)) return tcellvalue::num(x);
  return tcellvalue::str(text);
}

std::string formatvalue(const tcellvalue& v, const std::string& fmt) {
  switch (v.kind) {
    case cellkind::empty:
      return {};
    case cellkind::text:
      return v.text;
    case cellkind::number:
      break;
  }
  int d = cellgriddecimals(fmt);
  if (d < 0) return generaltext(v.number);
  // Room for the largest double: a sign, 309 digits, the point and at most 30 decimals come to 341
  // characters.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", std::min(d, 30), v.number);
  std::string s = buf;
  // A small negative number can round to nothing but zeros: -0.004 with two decimals prints
  // "-0.00", which loses its sign here.
  if (s == "-0" || (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)) s.erase(0, 1);
  return s;
}

// One pass over the bytes, with field and row collecting what is open. A line break ends a row, so
// an empty line gives a row with one empty field, and rows may differ in length. Throws egridread
// on an open quote or when the file is too large.
std::vector<std::vector<std::string>> parsecsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t i = 0, n = text.size();
  // A UTF-8 byte order mark would otherwise become part of the first field.
  if (n >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  std::uint64_t widest = 0;
  std::vector<std::string> row;
  std::string field;
  bool any = false;  // the line has begun
  auto endfield = [&] {
    row.push_back(std::move(field));
    field.clear();
  };
  auto endrow = [&] {
    endfield();
    widest = std::max<std::uint64_t>(widest, row.size());
    rows.push_back(std::move(row));
    row.clear();
    any = false;
    // Counts the cells of the full rectangle, not the fields read: one row of 1000 fields and 999
    // rows of one field make 1,000,000 cells. Testing after each row stops a large file early.
    if (widest * rows.size() > maxcsvcells) throw egridread("the file holds more cells than a grid can take");
  };
  while (i < n) {
    char ch = text[i];
    // A quote opens a quoted part only at the start of a field; later in the field it is an
    // ordinary character. Inside, commas and line breaks belong to the text and a doubled quote
    // stands for one.
    if (ch == '"' && field.empty()) {
      std::size_t j = i + 1;
      for (;;) {
        if (j >= n) throw egridread("a quoted field does not end");
        if (text[j] == '"') {
          if (j + 1 < n && text[j + 1] == '"') {
            field += '"';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        field += text[j++];
      }
      i = j;
      any = true;
      continue;
    }
    if (ch == ',') {
      endfield();
      // After a comma another field is due even if the text ends here, so "a," gives two fields.
      any = true;
      ++i;
    } else if (ch == '\n' || ch == '\r') {
      endrow();
      // A carriage return with a line feed after it is one break, not two, or each such line would
      // be followed by an empty row.
      i += (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
    } else {
      field += ch;
      any = true;
      ++i;
    }
  }
  // Takes a last line that has no break. After a final line break nothing has begun, so no extra
  // row appears.
  if (any || !field.empty()) endrow();
  return rows;
}

// ---- the model and the view ------------------------------------------------

class tcellgridmodel : public QAbstractTableModel {
 public:
  explicit tcellgridmodel(tcellgrid* g) : g_(g) {}
  // A valid parent is a cell, and cells of a table have no children.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->rows_; }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(g_->cols_.size());
  }
  // Called for each cell and role while painting. The text is made anew each time from the stored
  // value and the format, so a changed format needs no change to the cells.
  QVariant data(const QModelIndex& ix, int role) const override {
    if (!ix.isValid()) return {};
    const int c = ix.column(), r = ix.row();
    const bool fixed = c < g_->fixedcols_ || r < g_->fixedrows_;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return cellgridqs(g_->celltext(c, r));
    if (role == Qt::BackgroundRole && fixed) return g_->d_ ? QVariant(fixedbrush) : QVariant();
    // Only real numbers outside the fixed cells go to the right; text that looks like a number
    // stays on the left.
    if (role == Qt::TextAlignmentRole && !fixed && g_->cols_[c][r].text == -1)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& ix) const override {
    if (!ix.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool fixed = ix.column() < g_->fixedcols_ || ix.row() < g_->fixedrows_;
    if (!fixed && (g_->options_ & pgoEditing)) f |= Qt::ItemIsEditable;
    return f;
  }
  // The way in for what a person types: the text becomes a number where it reads as one, and
  // oncellchanged fires afterwards, when the new value can already be read. setcell called by the
  // program does not fire it.
  bool setData(const QModelIndex& ix, const QVariant& value, int role) override {
    if (!ix.isValid() || role != Qt::EditRole) return false;
    const int c = ix.column(), r = ix.row();
    g_->setcell(c, r, valuefromtext(value.toString().toStdString()));
    if (g_->oncellchanged) g_->firefromqt([&] { g_->oncellchanged(c, r); });
    return true;
  }
  // A reset makes the view drop its current index and selection, so reshaped, which calls this,
  // sets the current cell again.
  void resetall() {
    beginResetModel();
    endResetModel();
  }
  void onecell(int c, int r) {
    // Qt's index takes the row first, while the grid's own methods take the column first.
    QModelIndex ix = index(r, c);
    emit dataChanged(ix, ix);
  }
  QBrush fixedbrush;

 private:
  tcellgrid* g_;
};

// Text that a spreadsheet takes as a block of cells: tabs between cells,
// line breaks between rows.
bool isblocktext(const std::string& s) { return s.find_first_of("\t\r\n") != std::string::npos; }

// The cell editor of a spreadsheet grid: a paste of several cells while a
// cell is being edited fills the cells from it, as in the grid, instead of
// putting tabs and line breaks into the one cell.
class tcellgriddelegate : public QStyledItemDelegate {
 public:
  tcellgriddelegate(tcellgrid* g, QObject* parent) : QStyledItemDelegate(parent), g_(g) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && g_->spreadsheet() &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
      const std::string text = forms::clipboard().astext();
      // Text without a tab or line break falls through to the editor, which pastes it at its own
      // cursor.
      if (isblocktext(text)) {
        e->accept();  // the override keeps the key from the window's shortcuts; the press follows
        if (e->type() == QEvent::ShortcutOverride) return true;
        // No commitData is sent, so what was typed into the editor so far is dropped and the block
        // alone decides the cells.
        if (auto* w = qobject_cast<QWidget*>(o)) emit closeEditor(w, QAbstractItemDelegate::RevertModelCache);
        g_->firefromqt([&] { g_->pasteblock(text, g_->col(), g_->row()); });
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(o, e);
  }

 private:
  tcellgrid* g_;
};

class tcellgridview : public QTableView {
 public:
  explicit tcellgridview(tcellgrid* g) : g_(g) {}

 protected:
  // A spreadsheet grid pastes a block of cells at the current one (the keys
  // of the platform: Ctrl+V, Shift+Insert) when the window has no command
  // of its own on them.
  void keyPressEvent(QKeyEvent* e) override {
    if (g_->spreadsheet() && (g_->options() & pgoEditing) && e->matches(QKeySequence::Paste)) {
      g_->firefromqt([this] { g_->pastefromclipboard(); });
      return;
    }
    QTableView::keyPressEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    QModelIndex ix = indexAt(e->position().toPoint());
    // The handler runs before the view handles the press, so it still sees the cell that was
    // current before. A press beside the cells reports column and row -1.
    if (g_->onmousedown) {
      int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 3;
      int c = ix.isValid() ? ix.column() : -1, r = ix.isValid() ? ix.row() : -1;
      g_->firefromqt([&] { g_->onmousedown(button, c, r); });
    }
    QTableView::mousePressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QModelIndex ix = indexAt(e->position().toPoint());
    // A double click on a fixed row, right of the fixed columns, sorts by that column. Returning
    // here keeps ondblclick and the view's own handling out of it.
    if (ix.isValid() && g_->sortondblclick && ix.row() < g_->fixedrows_ && ix.column() >= g_->fixedcols_) {
      g_->sortcolumn = ix.column();
      g_->firefromqt([&] { g_->sortrows(); });
      return;
    }
    if (g_->ondblclick) g_->firefromqt(g_->ondblclick);
    QTableView::mouseDoubleClickEvent(e);
  }

 private:
  tcellgrid* g_;
};

struct tcellgrid::impl {
  tcellgridview* view = nullptr;
  tcellgridmodel* model = nullptr;
  bool moving = false;  // the grid moves the current cell itself
};

// The view gets this pointer before the grid is built and may only store it. The columns, rows and
// formats are filled in before setModel, because the view then starts asking the model for its
// size.
tcellgrid::tcellgrid(forms::tcontainer& parent, std::string n, int colcount, int rowcount)
    : forms::tcontrol(parent, std::move(n), new tcellgridview(this)), d_(std::make_unique<impl>()) {
  d_->view = static_cast<tcellgridview*>(widget());
  d_->model = new tcellgridmodel(this);
  d_->model->fixedbrush = d_->view->palette().button();
  cols_.assign(static_cast<std::size_t>(std::max(0, colcount)), {});
  rows_ = std::max(0, rowcount);
  for (auto& c : cols_) c.assign(static_cast<std::size_t>(rows_), slot{});
  formats_.assign(cols_.size(), std::string());
  d_->view->setModel(d_->model);
  d_->view->setItemDelegate(new tcellgriddelegate(this, d_->view));
  d_->view->horizontalHeader()->hide();
  d_->view->verticalHeader()->hide();
  d_->view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  d_->view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  d_->view->horizontalHeader()->setDefaultSectionSize(64);
  d_->view->verticalHeader()->setDefaultSectionSize(20);
  d_->view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  d_->view->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Connected after setModel, which gives the view a new selection model; connections to an
  // earlier one would be of no use.
  auto hook = [this] {
    QObject::connect(d_->view->selectionModel(), &QItemSelectionModel::currentChanged, d_->view,
                     [this](const QModelIndex& cur, const QModelIndex&) {
                       // Moves made by setcurrent and reshaped end here, so onselectcell is left
                       // for moves that start in the view.
                       if (d_->moving || !cur.isValid()) return;
                       col_ = cur.column();
                       row_ = cur.row();
                       sel_ = {col_, row_, col_, row_};
                       if (onselectcell) firefromqt([&] { onselectcell(col_, row_); });
                     });
    QObject::connect(d_->view->selectionModel(), &QItemSelectionModel::selectionChanged, d_->view,
                     [this](const QItemSelection&, const QItemSelection&) {
                       if (d_->moving) return;
                       auto ranges = d_->view->selectionModel()->selection();
                       // With nothing selected sel_ keeps its last value.
                       if (ranges.isEmpty()) return;
                       // sel_ is one rectangle, so several ranges are joined into the smallest one
                       // around them: columns 1 to 2 and column 4 give 1 to 4.
                       tgridrect b{ranges[0].left(), ranges[0].top(), ranges[0].right(), ranges[0].bottom()};
                       for (const auto& g : ranges) {
                         b.left = std::min(b.left, g.left());
                         b.top = std::min(b.top, g.top());
                         b.right = std::max(b.right, g.right());
                         b.bottom = std::max(b.bottom, g.bottom());
                       }
                       sel_ = b;
                     });
  };
  hook();
}

// The view outlives this object by a moment (the control deletes it): its
// signals must no longer reach the grid.
tcellgrid::~tcellgrid() {
  if (forms::application::exiting()) return;
  QObject::disconnect(d_->view->selectionModel(), nullptr, nullptr, nullptr);
  // The model was created without a parent. From here on the view owns it and deletes it with
  // itself, so the view never holds a model that is already gone.
  d_->model->setParent(d_->view);
}

int tcellgrid::colcount() const { return static_cast<int>(cols_.size()); }
int tcellgrid::rowcount() const { return rows_; }

// Keeps the rule the other methods index by: cols_ and formats_ have the same length, and each
// column has exactly rows_ slots.
void tcellgrid::setcolcount(int n) {
  n = std::max(0, n);
  if (n == colcount()) return;
  if (n < colcount()) {
    // Slots hold only an index into texts_, so they must be freed before the columns go, or their
    // strings would stay in use for ever.
    for (int c = n; c < colcount(); ++c)
      for (slot& s : cols_[static_cast<std::size_t>(c)]) freeslot(s);
    cols_.resize(static_cast<std::size_t>(n));
  } else {
    cols_.resize(static_cast<std::size_t>(n), std::vector<slot>(static_cast<std::size_t>(rows_)));
  }
  formats_.resize(cols_.size());
  col_ = std::min(col_, std::max(0, n - 1));
  reshaped();
}

// rows_ still has the old count inside the loop, where it marks the end of the slots to free. When
// the grid grows, the inner loop does nothing and resize adds empty slots.
void tcellgrid::setrowcount(int n) {
  n = std::max(0, n);
  if (n == rows_) return;
  for (auto& c : cols_) {
    for (int r = n; r < rows_; ++r) freeslot(c[static_cast<std::size_t>(r)]);
    c.resize(static_cast<std::size_t>(n));
  }
  rows_ = n;
  row_ = std::min(row_, std::max(0, n - 1));
  reshaped();
}

void tcellgrid::setfixedcols(int n) {
  fixedcols_ = std::max(0, n);
  reshaped();
}

void tcellgrid::setfixedrows(int n) {
  // Whether a cell is fixed decides its colour, number format, editing and place in sorting, so
  // the whole view is reset.
  fixedrows_ = std::max(0, n);
  reshaped();
}

// The entry in texts_ is emptied but stays in place, because other slots refer to theirs by index;
// its own index goes on a list for the next new text. Afterwards the slot is empty.
void tcellgrid::freeslot(slot& s) {
  if (s.text >= 0) {
    texts_[static_cast<std::size_t>(s.text)].clear();
    texts_[static_cast<std::size_t>(s.text)].shrink_to_fit();
    freetexts_.push_back(s.text);
  }
  s = slot{};
}

// Writes one slot without telling the view. Callers must call changed, or set dirty_ or reshape
// the grid inside a disabled stretch. In a slot, text is -2 for empty, -1 for a number, and
// otherwise an index into texts_.
void tcellgrid::store(slot& s, const tcellvalue& v) {
  switch (v.kind) {
    case cellkind::empty:
      freeslot(s);
      return;
    case cellkind::number:
      // A slot that held text gives its entry back before it turns into a number.
      freeslot(s);
      s.text = -1;
      s.number = v.number;
      return;
    case cellkind::text:
      // Text over text keeps the same entry, so no index changes hands.
      if (s.text >= 0) {
        texts_[static_cast<std::size_t>(s.text)] = v.text;
        return;
      }
      if (!freetexts_.empty()) {
        s.text = freetexts_.back();
        freetexts_.pop_back();
        texts_[static_cast<std::size_t>(s.text)] = v.text;
      } else {
        s.text = static_cast<std::int32_t>(texts_.size());
        texts_.push_back(v.text);
      }
      s.number = 0;
      return;
  }
}

tcellvalue tcellgrid::valueof(const slot& s) const {
  if (s.text == -2) return {};
  if (s.text == -1) return tcellvalue::num(s.number);
  return tcellvalue::str(texts_[static_cast<std::size_t>(s.text)]);
}

tcellvalue tcellgrid::cell(int col, int row) const {
  if (col < 0 || row < 0 || col >= colcount() || row >= rows_) return {};
  return valueof(cols_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
}

bool tcellgrid::isempty(int col, int row) const {
  if (col < 0 || row < 0 || col >= colcount() || row >= rows_) return true;
  return cols_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)].text == -2;
}

// Writing outside the grid throws, whereas reading there with cell or celltext gives an empty
// result.
void tcellgrid::setcell(int col, int row, const tcellvalue& v) {
  if (col < 0 || row < 0 || col >= colcount() || row >= rows_) throw std::out_of_range("grid cell outside the grid");
  store(cols_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)], v);
  changed(col, row);
}

void tcellgrid::setnumber(int col, int row, double x) { setcell(col, row, tcellvalue::num(x)); }
void tcellgrid::clearcell(int col, int row) { setcell(col, row, tcellvalue{}); }

std::string tcellgrid::celltext(int col, int row) const {
  if (col < 0 || row < 0 || col >= colcount() || row >= rows_) return {};
  const slot& s = cols_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
  if (s.text == -2) return {};
  if (s.text >= 0) return texts_[static_cast<std::size_t>(s.text)];
  // Numbers in fixed rows share one format whatever their column; below them the column's format
  // applies. Text has been returned above and is never formatted.
  const std::string& fmt = row < fixedrows_ ? fixedrowformat_ : formats_[static_cast<std::size_t>(col)];
  return formatvalue(tcellvalue::num(s.number), fmt);
}

bool tcellgrid::cellnumber(int col, int row, double& x) const {
  if (col < 0 || row < 0 || col >= colcount() || row >= rows_) return false;
  const slot& s = cols_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
  if (s.text == -1) {
    x = s.number;
    return true;
  }
  // Text that reads as a number counts too, such as "12" loaded as text from a worksheet. An empty
  // cell does not, and is not taken as 0.
  return s.text >= 0 && parsenumber(texts_[static_cast<std::size_t>(s.text)], x);
}

void tcellgrid::swapcells(int c1, int r1, int c2, int r2) {
  if (std::max(c1, c2) >= colcount() || std::max(r1, r2) >= rows_ || std::min({c1, c2, r1, r2}) < 0)
    throw std::out_of_range("grid cell outside the grid");
  // Only the slots change places; the strings stay where they are in texts_.
  std::swap(cols_[static_cast<std::size_t>(c1)][static_cast<std::size_t>(r1)],
            cols_[static_cast<std::size_t>(c2)][static_cast<std::size_t>(r2)]);
  changed(c1, r1);
  changed(c2, r2);
}

std::string tcellgrid::colformat(int col) const {
  return col >= 0 && col < colcount() ? formats_[static_cast<std::size_t>(col)] : std::string();
}

void tcellgrid::setcolformat(int col, const std::string& fmt) {
  if (col < 0 || col >= colcount()) return;
  // Changes how numbers are shown, not what is stored: 2.345 under "0.0" keeps all its digits.
  formats_[static_cast<std::size_t>(col)] = fmt;
  reshaped();
}

void tcellgrid::setfixedrowformat(const std::string& fmt) {
  fixedrowformat_ = fmt;
  reshaped();
}

void tcellgrid::insertcols(int col, int count) {
  if (count <= 0) return;
  // A position past the end is pulled back to it, so inserting there appends. The formats move
  // along with their columns.
  col = std::clamp(col, 0, colcount());
  cols_.insert(cols_.begin() + col, static_cast<std::size_t>(count),
               std::vector<slot>(static_cast<std::size_t>(rows_)));
  formats_.insert(formats_.begin() + col, static_cast<std::size_t>(count), std::string());
  reshaped();
}

void tcellgrid::insertrows(int row, int count) {
  if (count <= 0) return;
  row = std::clamp(row, 0, rows_);
  for (auto& c : cols_) c.insert(c.begin() + row, static_cast<std::size_t>(count), slot{});
  rows_ += count;
  reshaped();
}

void tcellgrid::deletecol(int col) {
  if (col < 0 || col >= colcount()) return;
  // Texts are given back before the slots vanish, as in setcolcount.
  for (slot& s : cols_[static_cast<std::size_t>(col)]) freeslot(s);
  cols_.erase(cols_.begin() + col);
  formats_.erase(formats_.begin() + col);
  col_ = std::min(col_, std::max(0, colcount() - 1));
  reshaped();
}

void tcellgrid::deleterow(int row) {
  if (row < 0 || row >= rows_) return;
  for (auto& c : cols_) {
    freeslot(c[static_cast<std::size_t>(row)]);
    c.erase(c.begin() + row);
  }
  --rows_;
  row_ = std::min(row_, std::max(0, rows_ - 1));
  reshaped();
}

void tcellgrid::setoptions(unsigned o) {
  // The edit triggers and selection mode go to the view here. The other bits are read from
  // options_ when a paste or search needs them.
  options_ = o;
  d_->view->setEditTriggers((o & pgoEditing) ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  d_->view->setSelectionMode((o & pgoRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                  : QAbstractItemView::SingleSelection);
}

// Calls nest: only the first stops painting, and each needs its own enablecontrols. In between,
// changes just set dirty_, so a thousand cell writes cost one reset.
void tcellgrid::disablecontrols() {
  if (disabled_++ == 0) d_->view->setUpdatesEnabled(false);
}

void tcellgrid::enablecontrols() {
  // An enablecontrols without a matching disable is ignored, which keeps the count from going
  // below 0.
  if (disabled_ == 0) return;
  if (--disabled_ > 0) return;
  // disabled_ is 0 by now, so reshaped does its work instead of setting dirty_ again. Painting
  // comes back only after the reset.
  if (dirty_) {
    dirty_ = false;
    reshaped();
  }
  d_->view->setUpdatesEnabled(true);
}

int tcellgrid::defaultrowheight() const { return d_->view->verticalHeader()->defaultSectionSize(); }

void tcellgrid::setdefaultrowheight(int h) {
  if (h <= 0) return;
  // Every row takes the default: rows of their own height go back to it.
  auto* hv = d_->view->verticalHeader();
  // The header keeps sections at or above its minimum, so that has to come down before a smaller
  // default can take effect.
  hv->setMinimumSectionSize(std::min(hv->minimumSectionSize(), h));
  hv->setDefaultSectionSize(h);
}

int tcellgrid::rowheight(int row) const { return d_->view->rowHeight(row); }
void tcellgrid::setrowheight(int row, int h) {
  if (row >= 0 && row < rows_ && h > 0) d_->view->setRowHeight(row, h);
}

// Measured from the texts of the row alone, so a large grid costs one row.
void tcellgrid::autosizerow(int row) {
  if (row < 0 || row >= rows_) return;
  QFontMetrics fm(d_->view->font());
  int lines = 1;
  for (int c = 0; c < colcount(); ++c) {
    const slot& s = cols_[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)];
    if (s.text >= 0) {
      const std::string& t = texts_[static_cast<std::size_t>(s.text)];
      lines = std::max(lines, 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n')));
    }
  }
  // Counts line breaks in text cells and takes the tallest: two lines in a font 16 high give 2 *
  // 16 + 6 = 38. Lines that the view wraps by itself are not counted.
  d_->view->setRowHeight(row, lines * fm.height() + 6);
}

void tcellgrid::autosizecol(int col) {
  if (col < 0 || col >= colcount()) return;
  QFontMetrics fm(d_->view->font());
  // The width ends up between 24 and 400 pixels, with 10 pixels of room beside the longest text.
  // Every row is formatted and measured, so the cost grows with the row count.
  int w = 24;
  for (int r = 0; r < rows_; ++r) w = std::max(w, fm.horizontalAdvance(cellgridqs(celltext(col, r))) + 10);
  d_->view->setColumnWidth(col, std::min(w, 400));
}

int tcellgrid::colwidth(int col) const { return d_->view->columnWidth(col); }
void tcellgrid::setcolwidth(int col, int w) {
  QHeaderView* hv = d_->view->horizontalHeader();
  hv->setMinimumSectionSize(std::max(0, std::min(hv->minimumSectionSize(), w)));  // narrow widths are kept
  d_->view->setColumnWidth(col, w);
}

void tcellgrid::setcurrent(int col, int row) {
  // An empty grid has no cell to stand on; 0, 0 is kept as the position.
  if (colcount() == 0 || rows_ == 0) {
    col_ = row_ = 0;
    sel_ = {};
    return;
  }
  col_ = std::clamp(col, 0, colcount() - 1);
  row_ = std::clamp(row, 0, rows_ - 1);
  sel_ = {col_, row_, col_, row_};
  if (disabled_ > 0) return;
  // The flag must cover the whole call, since the selection signals arrive before setCurrentIndex
  // returns. Without it a move by the program would fire onselectcell.
  d_->moving = true;
  d_->view->selectionModel()->setCurrentIndex(d_->model->index(row_, col_), QItemSelectionModel::ClearAndSelect);
  d_->moving = false;
}

void tcellgrid::setselection(const tgridrect& r) {
  // Kept as given, even where it reaches past the grid; only the part inside goes to the view, and
  // tabtext and cuttoclipboard clip it again. The current cell does not move.
  sel_ = r;
  if (disabled_ > 0) return;
  d_->moving = true;
  QItemSelection s(d_->model->index(std::max(0, r.top), std::max(0, r.left)),
                   d_->model->index(std::min(rows_ - 1, r.bottom), std::min(colcount() - 1, r.right)));
  d_->view->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
  d_->moving = false;
}

// For a change to one cell that leaves the shape alone; the view then repaints only that cell.
void tcellgrid::changed(int col, int row) {
  if (disabled_ > 0) {
    dirty_ = true;
    return;
  }
  d_->model->onecell(col, row);
}

// For changes of shape or format, where the view must read everything again. The reset loses the
// view's current index, so it is set again from col_ and row_, with NoUpdate so that nothing
// becomes selected.
void tcellgrid::reshaped() {
  if (disabled_ > 0) {
    dirty_ = true;
    return;
  }
  d_->moving = true;
  d_->model->resetall();
  if (colcount() > 0 && rows_ > 0)
    d_->view->selectionModel()->setCurrentIndex(
        d_->model->index(std::min(row_, rows_ - 1), std::min(col_, colcount() - 1)), QItemSelectionModel::NoUpdate);
  d_->moving = false;
}

// ---- sorting -------------------------------------------------------------------

void tcellgrid::sortrows() {
  if (sortcolumn < 0 || sortcolumn >= colcount() || rows_ - fixedrows_ < 2) return;
  const std::vector<slot>& key = cols_[static_cast<std::size_t>(sortcolumn)];
  std::vector<int> order;
  // Sorts row numbers first and moves cells afterwards. With one fixed row and keys 5, 2 and empty
  // in rows 1 to 3, the order becomes 2, 1, 3.
  for (int r = fixedrows_; r < rows_; ++r) order.push_back(r);
  // Ascending order is numbers, then texts, then empty cells. Descending turns the first two
  // groups around, but empty cells still come last.
  auto rank = [&](const slot& s) { return s.text == -2 ? 2 : s.text == -1 ? 0 : 1; };
  auto less = [&](int a, int b) {
    const slot& x = key[static_cast<std::size_t>(a)];
    const slot& y = key[static_cast<std::size_t>(b)];
    int kx = rank(x), ky = rank(y);
    // Two empty cells compare as equal here, which the sort needs for a valid order.
    if (kx == 2 || ky == 2) return kx < ky;  // empty cells last either way
    if (sortdescending) {
      if (kx != ky) return kx > ky;
      if (kx == 0) return x.number > y.number;
      return cellgridlower(texts_[static_cast<std::size_t>(x.text)]) >
             cellgridlower(texts_[static_cast<std::size_t>(y.text)]);
    }
    if (kx != ky) return kx < ky;
    if (kx == 0) return x.number < y.number;
    return cellgridlower(texts_[static_cast<std::size_t>(x.text)]) <
           cellgridlower(texts_[static_cast<std::size_t>(y.text)]);
  };
  // Stable, so rows with equal keys keep their order. Sorting by one column and then by another
  // therefore leaves the first order inside equal groups.
  std::stable_sort(order.begin(), order.end(), less);
  for (auto& c : cols_) {
    // Each column is rebuilt as its fixed rows followed by the others in the new order. key refers
    // to one of these columns, so it must not be read after this point.
    std::vector<slot> moved(c.begin(), c.begin() + fixedrows_);
    for (int r : order) moved.push_back(c[static_cast<std::size_t>(r)]);
    c.swap(moved);
  }
  reshaped();
}

// ---- find and replace ------------------------------------------------------

bool tcellgrid::searched(int col, int row) const {
  if (col < fixedcols_ && !(options_ & pgoSelectFixedCols)) return false;
  if (row < fixedrows_ && !(options_ & pgoSelectFixedRows)) return false;
  return true;
}

bool tcellgrid::matches(int col, int row, const std::string& what, unsigned opts) const {
  if (what.empty() || !searched(col, row)) return false;
  // Compares the text as shown, so 2.5 in a column with format "0.00" is found as "2.50". Whole
  // word means that the cell's entire text is equal.
  std::string t = celltext(col, row);
  std::string w = what;
  if (!(opts & frmatchcase)) {
    t = cellgridlower(t);
    w = cellgridlower(w);
  }
  return (opts & frwholeword) ? t == w : t.find(w) != std::string::npos;
}

bool tcellgrid::find(const std::string& what, unsigned opts) {
  const long long total = static_cast<long long>(colcount()) * rows_;
  if (total == 0 || what.empty()) return false;
  // Numbers the cells row by row: with 5 columns, row 2 and column 3 give 13, and a step down
  // leads to 14, then to 15, which is row 3, column 0. The search begins beside the current cell,
  // so repeated calls move on. long long keeps the product from overflowing.
  const long long start = static_cast<long long>(row_) * colcount() + col_;
  const long long step = (opts & frdown) ? 1 : -1;
  for (long long k = 1; k <= total; ++k) {
    long long p = start + step * k;
    if (p < 0 || p >= total) break;  // the search does not wrap
    int r = static_cast<int>(p / colcount()), c = static_cast<int>(p % colcount());
    if (matches(c, r, what, opts)) {
      setcurrent(c, r);
      return true;
    }
  }
  return false;
}

// Without frreplaceall it replaces in the current cell if that matches, then moves to the next
// match, so the first call may only find. The result is the number of cells changed, not of places
// within them.
int tcellgrid::findreplace(const std::string& what, const std::string& with, unsigned opts) {
  if (what.empty()) return 0;
  auto replacein = [&](int c, int r) {
    std::string t = celltext(c, r);
    std::string out;
    if (opts & frwholeword) {
      out = with;
    } else {
      // The search runs on lowered copies while the output is cut from the original, so untouched
      // parts keep their case. "ab" replaced by "x" in "ABcab" gives "xcx".
      std::string lt = (opts & frmatchcase) ? t : cellgridlower(t);
      std::string lw = (opts & frmatchcase) ? what : cellgridlower(what);
      std::size_t from = 0;
      for (;;) {
        std::size_t at = lt.find(lw, from);
        if (at == std::string::npos) break;
        out.append(t, from, at - from);
        out += with;
        // Continues after the match and never looks at the inserted text, so replacing "a" by "aa"
        // comes to an end.
        from = at + what.size();
      }
      out.append(t, from, std::string::npos);
    }
    // The result is converted afresh: text that now reads as a number becomes one, and a cell left
    // without text becomes empty.
    setcell(c, r, valuefromtext(out));
  };
  if (opts & frreplaceall) {
    int n = 0;
    disablecontrols();
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < colcount(); ++c)
        if (matches(c, r, what, opts)) {
          replacein(c, r);
          ++n;
        }
    enablecontrols();
    return n;
  }
  int n = 0;
  if (matches(col_, row_, what, opts)) {
    replacein(col_, row_);
    n = 1;
  }
  find(what, opts);
  return n;
}

// ---- import, clipboard and print ---------------------------------------------

std::vector<std::vector<std::string>> readcsvfile(const std::string& path) {
  // Binary mode hands the line breaks to parsecsv as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw egridread("Cannot open file " + path + ".");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return parsecsv(text);
  } catch (const egridread& e) {
    throw egridread("Cannot read file " + path + ": " + e.what() + ".");
  }
}

void tcellgrid::loadcsvrows(const std::vector<std::vector<std::string>>& rows) {
  std::size_t wide = 0;
  for (const auto& r : rows) wide = std::max(wide, r.size());
  disablecontrols();
  // Dropping all rows first frees the old cells, so nothing shows through where a new row is
  // short. Going from 0 rows to at least one also sets dirty_, which the direct calls to store do
  // not.
  setrowcount(0);
  // An empty file still leaves one empty cell.
  setcolcount(static_cast<int>(std::max<std::size_t>(wide, 1)));
  setrowcount(static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) store(cols_[c][r], valuefromtext(rows[r][c]));
  enablecontrols();
}

void tcellgrid::loadfromworksheet(const excel::tsheet& sheet) {
  disablecontrols();
  setrowcount(0);
  setcolcount(std::max(1, sheet.cols()));
  setrowcount(std::max(1, sheet.rows()));
  // An error value stops the loading, but the exception waits until after enablecontrols, or the
  // view would stay frozen. Cells read before it remain in the grid.
  std::string failed;
  for (int r = 0; r < sheet.rows() && failed.empty(); ++r)
    for (int c = 0; c < sheet.cols(); ++c) {
      const excel::tcell& x = sheet.at(r, c);
      if (x.kind == excel::cellkind::error) {
        failed = x.text;
        break;
      }
      if (x.kind == excel::cellkind::number)
        store(cols_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], tcellvalue::num(x.number));
      else if (x.kind != excel::cellkind::empty) {
        std::string t;
        excel::celltext(x, t);
        store(cols_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], tcellvalue::str(t));
      }
    }
  enablecontrols();
  if (!failed.empty()) throw egridread("the worksheet holds the error value " + failed);
}

// Both ends of the rectangle count, and parts outside the grid are left out. Separators stand only
// between cells and rows: two by two gives a, tab, b, line break, c, tab, d. Numbers are written
// as shown, with their format.
std::string tcellgrid::tabtext(const tgridrect& b) const {
  std::string out;
  for (int r = std::max(0, b.top); r <= std::min(b.bottom, rows_ - 1); ++r) {
    if (r > std::max(0, b.top)) out += "\r\n";
    for (int c = std::max(0, b.left); c <= std::min(b.right, colcount() - 1); ++c) {
      if (c > std::max(0, b.left)) out += '\t';
      out += celltext(c, r);
    }
  }
  return out;
}

tgridrect tcellgrid::pastetabtext(const std::string& text, int col, int row) {
  std::vector<std::vector<std::string>> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::size_t from = 0;
    // Tabs split the line and empty parts are kept, so "a", two tabs and "b" make three cells, the
    // middle one empty.
    for (;;) {
      std::size_t tab = line.find('\t', from);
      words.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    lines.push_back(std::move(words));
  }
  while (!lines.empty() && lines.back().size() == 1 && lines.back()[0].empty()) lines.pop_back();
  col = std::max(0, col);
  row = std::max(0, row);
  std::size_t wide = 0;
  for (const auto& l : lines) wide = std::max(wide, l.size());
  // Nothing to paste gives a rectangle that ends before it starts, which pasteblock takes as the
  // sign to do nothing.
  if (lines.empty()) return {col, row, col - 1, row - 1};
  disablecontrols();
  const int needc = col + static_cast<int>(wide), needr = row + static_cast<int>(lines.size());
  // Without these options the grid keeps its size and cells beyond its edge are dropped in the
  // loop below.
  if ((options_ & pgoAddColsOnPaste) && needc > colcount()) setcolcount(needc);
  if ((options_ & pgoAddRowsOnPaste) && needr > rows_) setrowcount(needr);
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      int c = col + static_cast<int>(j), r = row + static_cast<int>(i);
      if (c < colcount() && r < rows_)
        store(cols_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], valuefromtext(lines[i][j]));
    }
  // store does not report changes, so the reset has to be asked for here in case the grid did not
  // grow.
  dirty_ = true;
  enablecontrols();
  // The part really covered: a block 3 wide at column 4 of a grid with 5 columns needs 7, so right
  // is 5 - 1 = 4.
  return {col, row, std::min(needc, colcount()) - 1, std::min(needr, rows_) - 1};
}

void tcellgrid::copytoclipboard() const { forms::clipboard().setastext(tabtext(sel_)); }

void tcellgrid::cuttoclipboard() {
  // The copy must come first, as the cells are emptied next. Only contents go; rows and columns
  // stay.
  copytoclipboard();
  disablecontrols();
  for (int c = std::max(0, sel_.left); c <= std::min(sel_.right, colcount() - 1); ++c)
    for (int r = std::max(0, sel_.top); r <= std::min(sel_.bottom, rows_ - 1); ++r)
      freeslot(cols_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
  dirty_ = true;
  enablecontrols();
}

void tcellgrid::pastefromclipboard() { pasteblock(forms::clipboard().astext(), col_, row_); }

tgridrect tcellgrid::pasteblock(const std::string& text, int col, int row) {
  tgridrect b = pastetabtext(text, col, row);
  if (b.right >= b.left && b.bottom >= b.top) {
    // Selects what was pasted, then tells onpaste once for the whole block; oncellchanged is not
    // fired for its cells.
    setselection(b);
    if (onpaste) onpaste(b);
  }
  return b;
}

// Columns across as many pages as they need, rows down; each page repeats
// the title.
void tcellgrid::print(const std::string& title) {
  forms::tprinter& p = forms::printer();
  p.title = title;
  p.begindoc();
  try {
    forms::tcanvas& cv = p.canvas();
    // A quarter of the text height is added between lines, so a height of 16 gives lines of 20.
    const int lineh = std::max(1, cv.textheight("Xg") * 5 / 4);
    const int margin = lineh * 2;
    const int pw = p.pagewidth() - 2 * margin, ph = p.pageheight() - 2 * margin;
    std::vector<int> widths(static_cast<std::size_t>(colcount()));
    for (int c = 0; c < colcount(); ++c) {
      int w = cv.textwidth("0000");
      for (int r = 0; r < rows_; ++r) w = std::max(w, cv.textwidth(celltext(c, r)));
      // One line height is the gap to the next column. The cap at the page width lets every column
      // fit on a page by itself.
      widths[static_cast<std::size_t>(c)] = std::min(w + lineh, std::max(1, pw));
    }
    // Two lines are kept for the title and the space under it, matching where y starts below: a
    // height of 1000 with lines of 20 gives 48 rows.
    const int perpage = std::max(1, ph / lineh - 2);
    bool first = true;
    for (int c0 = 0; c0 < colcount();) {
      int c1 = c0, used = 0;
      // The first column is taken without a test, so each round moves on by at least one column
      // and the outer loop ends.
      while (c1 < colcount() && (c1 == c0 || used + widths[static_cast<std::size_t>(c1)] <= pw))
        used += widths[static_cast<std::size_t>(c1++)];
      // A grid with columns but no rows still goes round once and prints the title.
      for (int r0 = 0; r0 < std::max(rows_, 1); r0 += perpage) {
        // begindoc has already opened the first page, so a new one is asked for only from the
        // second on.
        if (!first) p.newpage();
        first = false;
        cv.textout(margin, margin, title);
        int y = margin + 2 * lineh;
        for (int r = r0; r < std::min(rows_, r0 + perpage); ++r, y += lineh) {
          int x = margin;
          for (int c = c0; c < c1; ++c) {
            cv.textout(x, y, celltext(c, r));
            x += widths[static_cast<std::size_t>(c)];
          }
        }
      }
      c0 = c1;
    }
    p.enddoc();
  } catch (...) {
    // A failure halfway drops the print job before the error goes on to the caller, so the shared
    // printer is not left inside an open document.
    p.abort();
    throw;
  }
}

}  // namespace vt::grid
