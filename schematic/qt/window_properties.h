#pragma once
// The Window Properties sheet of circuit and text windows (command 15678,
// F10; a double click on empty space of a circuit window): the colour and
// font page of the window's rows, a circuit's title-block page and the
// window's tool-bar page. OK stores the pages and marks the window changed,
// Apply stores them, Cancel puts back what the pages saved; each repaints.
// The colour and font page also serves the defaults for new windows.

#include <memory>

#include "platform/color_font_page.h"
#include "shell/qt/title_block_page.h"
#include "shell/qt/tool_bar_page.h"

class CCTDraw;
class FramedView;

class CWindowColorPage : public CColorFontPage {
 public:
  // Without a view the rows are the defaults of the window type.
  CWindowColorPage(CCTDraw* view, int windowType);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;
  int FirstRow() const override;

 private:
  void ApplyTextFont();
  CCTDraw* view_;
  int windowType_;
};

class CWindowPropSheet : public CPropertySheet2 {
 public:
  CWindowPropSheet(CCTDraw& view, CMDIFrame* frame, QWidget* parent);
  CWindowColorPage& ColorPage() { return color_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnApply() override;
  void OnCancel() override;

 private:
  void Repaint();
  CCTDraw& view_;
  CWindowColorPage color_;
  std::unique_ptr<CTitleBlockPage> titleBlock_;
  std::unique_ptr<CToolBarPage> toolBar_;
};

// Runs the sheet of a window modally, over its frame.
void RunWindowProperties(CCTDraw& view);
// Properties (15678, F10) among the view's commands.
void RegisterWindowPropertiesCommand(FramedView& frameView, CCTDraw& view);
// Registers the colour and font pages of circuit and text windows with the
// sheet of the defaults for new windows.
void RegisterWindowColorDefaults();
