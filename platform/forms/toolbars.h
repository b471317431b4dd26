#pragma once
// Tool bars: a row of small buttons that show a picture or a short caption,
// with separators between groups. Any control can sit on a tool bar (the
// recent-commands box does). Pictures are the style's standard icons, so no
// image files are needed.
#include <functional>
#include <string>

#include "platform/forms/controls.h"

class QToolButton;

namespace vt::forms {

// The pictures a tool button can show.
enum class tstockicon { none, close, open, save, file, folder, newfolder, grid, network, computer, help };

// Its controls stand in a row from the left that wraps onto further rows
// when the window is narrower than the row.
class ttoolbar : public tcontainer {
 public:
  // Buttons placed on it take this size, and a caption button is wider
  // where its caption needs it.
  ttoolbar(tcontainer& parent, std::string name, int buttonwidth = 32, int buttonheight = 26);
  int buttonwidth() const { return buttonwidth_; }
  int buttonheight() const { return buttonheight_; }

 protected:
  void place(tcontrol& c) override;

 private:
  int buttonwidth_, buttonheight_;
};

// A flat button with a picture, or with its caption when it has none. On a
// tool bar it takes the bar's button size.
class ttoolbutton : public tcontrol {
 public:
  ttoolbutton(tcontainer& parent, std::string name, const std::string& caption = {},
              tstockicon icon = tstockicon::none);
  std::string caption() const override { return caption_; }
  void setcaption(const std::string& c);
  tstockicon icon() const { return icon_; }
  void seticon(tstockicon i);
  void click();  // the press of a person: onclick
  bool canpress() const override { return true; }
  void scriptpress() override { click(); }
  std::function<void()> onclick;

 private:
  void show();
  QToolButton* button_;
  int barwidth_ = 0;  // on a tool bar: the bar's button width
  std::string caption_;
  tstockicon icon_;
};

// The thin vertical line between groups of a tool bar (the class library's
// splitter on a tool bar).
class tseparator : public tcontrol {
 public:
  tseparator(tcontainer& parent, std::string name);
};

}  // namespace vt::forms
