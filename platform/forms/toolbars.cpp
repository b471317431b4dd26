#include "platform/forms/toolbars.h"

#include <QApplication>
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
    default:
      return QIcon();
  }
  // Read when the button is first drawn (the style reads its picture files).
  return lazyicon([p] { return QApplication::style()->standardIcon(p); });
}

}  // namespace

ttoolbar::ttoolbar(tcontainer& parent, std::string n, int buttonwidth, int buttonheight)
    : tpanel(parent, std::move(n), tflow::horizontal), buttonwidth_(buttonwidth), buttonheight_(buttonheight) {
  setmargins(2);
  if (QLayout* l = widget()->layout()) l->setSpacing(1);
}

ttoolbutton::ttoolbutton(tcontainer& parent, std::string n, const std::string& caption, tstockicon icon)
    : tcontrol(parent, std::move(n), new QToolButton),
      button_(static_cast<QToolButton*>(widget())),
      caption_(caption),
      icon_(icon) {
  button_->setAutoRaise(true);
  button_->setFocusPolicy(Qt::NoFocus);  // tool buttons never take the focus from the boxes
  if (auto* bar = dynamic_cast<ttoolbar*>(&parent)) {
    button_->setFixedSize(bar->buttonwidth(), bar->buttonheight());
    button_->setIconSize(QSize(bar->buttonheight() - 8, bar->buttonheight() - 8));
  }
  show();
  QObject::connect(button_, &QToolButton::clicked, button_, [this] {
    std::string c = caption_.empty() ? hint() : caption_;
    detail::dispatchevent({}, detail::commandcaption(c.empty() ? name : c), [this] { click(); });
  });
}

void ttoolbutton::show() {
  QIcon i = stockicon(icon_);
  button_->setIcon(i);
  button_->setText(QString::fromStdString(stripaccel(caption_)));
  // The style has a picture for every stock icon; asking the icon would read it.
  button_->setToolButtonStyle(icon_ == tstockicon::none ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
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

tseparator::tseparator(tcontainer& parent, std::string n) : tcontrol(parent, std::move(n), new QFrame) {
  auto* f = static_cast<QFrame*>(widget());
  f->setFrameShape(QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
}

}  // namespace vt::forms
