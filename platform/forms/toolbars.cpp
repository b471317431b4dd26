/*
 * Builds tool bars on Qt widgets: a bar is a frame whose own layout puts controls in rows and
 * wraps them when the width runs out. A button put on a bar reads the bar's button size once, in
 * its constructor, and fits its picture or caption to that size each time either one changes.
 * Presses by mouse run through the shared event catch point and then into the same click method
 * that scripts call directly, so a script's failure reaches the script itself.
 */
#include "platform/forms/toolbars.h"

#include <algorithm>
#include <cstddef>

#include <QApplication>
#include <QList>
#include <QRect>
#include <QSize>
#include <QFrame>
#include <QLayout>
#include <QStyle>
#include <QToolButton>

#include "platform/forms/lazyicon.h"
#include "platform/forms/scriptinternal.h"

namespace vt::forms {

namespace {

QIcon stockicon(tstockicon i) {
  QStyle::StandardPixmap p;
  switch (i) {
    case tstockicon::close:
      p = QStyle::SP_DialogCloseButton;
      break;
    case tstockicon::open:
      p = QStyle::SP_DialogOpenButton;
      break;
    case tstockicon::save:
      p = QStyle::SP_DialogSaveButton;
      break;
    case tstockicon::file:
      p = QStyle::SP_FileIcon;
      break;
    case tstockicon::folder:
      p = QStyle::SP_DirOpenIcon;
      break;
    case tstockicon::newfolder:
      p = QStyle::SP_FileDialogNewFolder;
      break;
    case tstockicon::grid:
      p = QStyle::SP_FileDialogDetailedView;
      break;
    case tstockicon::network:
      p = QStyle::SP_DriveNetIcon;
      break;
    case tstockicon::computer:
      p = QStyle::SP_ComputerIcon;
      break;
    case tstockicon::help:
      p = QStyle::SP_DialogHelpButton;
      break;
    // The value none ends here and gives a null icon.
    default:
      return QIcon();
  }
  // Read when the button is first drawn (the style reads its picture files).
  return lazyicon([p] { return QApplication::style()->standardIcon(p); });
}

// Items left to right in rows as wide as the layout, each row as high as its
// highest item, the items centred in it.
class wraplayout : public QLayout {
 public:
  explicit wraplayout(QWidget* parent) : QLayout(parent) {}
  // The items must be taken and deleted while items_ still exists; the base destructor knows
  // nothing of this list.
  ~wraplayout() override {
    while (QLayoutItem* i = takeAt(0)) delete i;
  }
  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  // value gives a null pointer for an index out of range, which is how Qt's walk over a layout
  // learns that it has reached the end.
  QLayoutItem* itemAt(int i) const override { return items_.value(i); }
  QLayoutItem* takeAt(int i) override { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // Runs the same row breaking as setGeometry but moves nothing, so the height promised to the
  // parent layout and the rows really placed agree.
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& r) override {
    QLayout::setGeometry(r);
    arrange(r, true);
  }
  // One row of everything; at the least the widest item.
  QSize sizeHint() const override {
    QSize s(0, 0);
    for (const QLayoutItem* i : items_) {
      if (i->isEmpty()) continue;
      const QSize h = i->sizeHint();
      // Spacing goes only between visible items: three buttons of width 32 with spacing 1 ask for
      // 98, before the margins.
      s.rwidth() += (s.width() > 0 ? spacing() : 0) + h.width();
      s.setHeight(std::max(s.height(), h.height()));
    }
    return s + margins();
  }
  QSize minimumSize() const override {
    QSize s(0, 0);
    for (const QLayoutItem* i : items_)
      if (!i->isEmpty()) s = s.expandedTo(i->minimumSize());
    return s + margins();
  }

 private:
  QSize margins() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
  }
  // The height the rows take in r; place: also sets the items' geometry.
  int arrange(const QRect& r, bool place) const {
    const QRect area = r.marginsRemoved(contentsMargins());
    int y = area.y();
    std::size_t first = 0;
    // Each pass fills one row with the items from first up to end. With margins 2, spacing 1 and
    // buttons of 32 by 26, a width of 100 leaves 96: two buttons take 65, a third would need 98
    // and wraps. Three buttons then need 2 + 26 + 1 + 26 + 2 = 57 in height.
    while (first < static_cast<std::size_t>(items_.size())) {
      // The items of this row, and its height.
      std::size_t end = first;
      int width = 0, height = 0;
      for (; end < static_cast<std::size_t>(items_.size()); ++end) {
        const QLayoutItem* i = items_[static_cast<qsizetype>(end)];
        // A hidden widget's item is empty: it takes neither width nor spacing, but still counts as
        // passed so that the row can go on.
        if (i->isEmpty()) continue;
        const QSize h = i->sizeHint();
        const int next = width + (width > 0 ? spacing() : 0) + h.width();
        // The test on width lets the first item in even when it is wider than the area, so a row
        // cannot stay without an item.
        if (width > 0 && next > area.width()) break;
        width = next;
        height = std::max(height, h.height());
      }
      if (place) {
        int x = area.x();
        for (std::size_t k = first; k < end; ++k) {
          QLayoutItem* i = items_[static_cast<qsizetype>(k)];
          if (i->isEmpty()) continue;
          const QSize h = i->sizeHint();
          i->setGeometry(QRect(QPoint(x, y + (height - h.height()) / 2), h));
          x += h.width() + spacing();
        }
      }
      // A row that took no item would repeat for ever.
      if (end == first) break;
      y += height + (end < static_cast<std::size_t>(items_.size()) ? spacing() : 0);
      first = end;
    }
    return y - r.y() + contentsMargins().bottom();
  }
  QList<QLayoutItem*> items_;
};

}  // namespace

ttoolbar::ttoolbar(tcontainer& parent, std::string n, int buttonwidth, int buttonheight)
    : tcontainer(parent, std::move(n), new QFrame, false), buttonwidth_(buttonwidth), buttonheight_(buttonheight) {
  auto* l = new wraplayout(widget());
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(1);
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a parent layout would not ask for heightForWidth, and wrapped rows would get
  // no room.
  p.setHeightForWidth(true);
  widget()->setSizePolicy(p);
}

// addWidget makes the bar's frame the parent of the control's widget and passes it on to addItem,
// so controls stand in the order they are placed.
void ttoolbar::place(tcontrol& c) { widget()->layout()->addWidget(c.widget()); }

ttoolbutton::ttoolbutton(tcontainer& parent, std::string n, const std::string& caption, tstockicon icon)
    : tcontrol(parent, std::move(n), new QToolButton),
      button_(static_cast<QToolButton*>(widget())),
      caption_(caption),
      icon_(icon) {
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);  // tool buttons never take the focus from the boxes
  if (auto* bar = dynamic_cast<ttoolbar*>(&parent)) {
    barwidth_ = bar->buttonwidth();
    button_->setFixedSize(bar->buttonwidth(), bar->buttonheight());
    // Leaves 4 pixels above and below the picture: a height of 26 gives icons of 18 by 18.
    button_->setIconSize(QSize(bar->buttonheight() - 8, bar->buttonheight() - 8));
  }
  // barwidth_ has to be set by now, since show uses it for the width.
  show();
  QObject::connect(button_, &QToolButton::clicked, button_, [this] {
    // Read at the time of the press, so a later setcaption or hint counts. The name is the last
    // resort, which keeps an error box from having an empty title.
    std::string c = caption_.empty() ? hint() : caption_;
    detail::dispatchevent({}, detail::commandcaption(c.empty() ? name : c), [this] { click(); });
  });
}

// Text and style are set before the width because sizeHint measures with both. On a bar with width
// 32, a caption needing 50 widens the button to 50 and one needing 20 leaves it at 32; giving it
// an icon later brings it back to 32.
void ttoolbutton::show() {
  QIcon i = stockicon(icon_);
  button_->setIcon(i);
  button_->setText(QString::fromStdString(stripaccel(caption_)));
  // The style has a picture for every stock icon; asking the icon would read it.
  button_->setToolButtonStyle(icon_ == tstockicon::none ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  // A caption is never cut: the button grows past the bar's width for it.
  if (barwidth_ > 0)
    button_->setFixedWidth(icon_ == tstockicon::none ? std::max(barwidth_, button_->sizeHint().width()) : barwidth_);
}

void ttoolbutton::setcaption(const std::string& c) {
  caption_ = c;
  show();
}

void ttoolbutton::seticon(tstockicon i) {
  icon_ = i;
  show();
}

void ttoolbutton::click() { fire(onclick); }

// The line is an item of the layout like the buttons, so on a narrow bar it can also end up first
// in a row.
tseparator::tseparator(tcontainer& parent, std::string n) : tcontrol(parent, std::move(n), new QFrame) {
  auto* f = static_cast<QFrame*>(widget());
  f->setFrameShape(QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
}

}  // namespace vt::forms
