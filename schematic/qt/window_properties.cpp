/*
 * Runs the modal properties sheet of a circuit or text window and lends its colour and font page
 * to the defaults sheet. RunWindowProperties finds the view's frame, and the sheet picks its pages
 * by what the view and frame offer. OK, Apply and Cancel go through the base sheet first and
 * repaint afterwards, so the window shows the stored or restored values.
 */
#include "schematic/qt/window_properties.h"

#include "platform/status_bar.h"
#include "schematic/cir_draw.h"
#include "schematic/window_properties_items.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/defaults_sheet.h"
#include "shell/limits_window_closer.h"
#include "shell/qt/framed_view.h"

namespace {

constexpr int kPropertiesCommand = 15678;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// The row selected when the sheet last closed with OK, for the program's run.
int& RememberedRow() {
  static int row = 0;
  return row;
}

}  // namespace

CWindowColorPage::CWindowColorPage(CCTDraw* view, int windowType) : view_(view), windowType_(windowType) {}

void CWindowColorPage::OnInitDialog() {
  // The circuit is tested first because it is a CCTDraw too and would also satisfy the second
  // branch.
  if (auto* circuit = dynamic_cast<CCirDraw*>(view_)) {
    SetItems(CircuitColorItems(*circuit));
  } else if (view_) {
    SetItems(TextColorItems(*view_));
  } else {
    SetItems(DefaultColorItems(windowType_));
  }
  CColorFontPage::OnInitDialog();
}

int CWindowColorPage::FirstRow() const {
  // The remembered row may come from a page with more rows: row 12 on a page of 8 items falls back
  // to row 0.
  return RememberedRow() < static_cast<int>(Items().size()) ? RememberedRow() : 0;
}

void CWindowColorPage::ApplyTextFont() {
  if (auto* circuit = dynamic_cast<CCirDraw*>(view_)) {
    circuit->TakeTextAreaLook();
  } else if (view_) {
    view_->ApplyWindowFont(view_->textAreaFont, false);
  }
}

void CWindowColorPage::OnOK() {
  // A page whose controls were never created has nothing to store or put back.
  if (!created) return;
  CColorFontPage::OnOK();
  RememberedRow() = SelectedRow() >= 0 ? SelectedRow() : 0;
  ApplyTextFont();
}

void CWindowColorPage::OnCancel() {
  if (!created) return;
  CColorFontPage::OnCancel();
  // The base class has put the saved values back by now, so this makes the text area follow them.
  ApplyTextFont();
}

CWindowPropSheet::CWindowPropSheet(CCTDraw& view, CMDIFrame* frame, QWidget* parent)
    : CPropertySheet2("Properties", &Position(), parent), view_(view), color_(&view, view.Type()) {
  AddPage(color_);
  if (auto* circuit = dynamic_cast<CCirDraw*>(&view)) {
    titleBlock_ = std::make_unique<CTitleBlockPage>(circuit->Circuit().titleBlock);
    AddPage(*titleBlock_);
  }
  if (frame) {
    toolBar_ = std::make_unique<CToolBarPage>(*frame);
    AddPage(*toolBar_);
  }
}

void CWindowPropSheet::OnInitDialog() {
  CPropertySheet2::OnInitDialog();
  if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) CreatePromptBar();
}

void CWindowPropSheet::Repaint() {
  view_.InvalidateView(true);
  view_.RedrawFrame();
}

void CWindowPropSheet::OnOK() {
  CPropertySheet2::OnOK();
  // The base class can leave the sheet unaccepted; the window is then neither marked changed nor
  // repainted.
  if (result() != kIdOk) return;
  view_.MarkChanged();
  Repaint();
}

void CWindowPropSheet::OnApply() {
  CPropertySheet2::OnApply();
  Repaint();
}

void CWindowPropSheet::OnCancel() {
  CPropertySheet2::OnCancel();
  Repaint();
}

void RunWindowProperties(CCTDraw& view) {
  // The limits window closes before the sheet reads what it edits.
  CloseAnalysisLimitsWindow();
  CMDIFrame* frame = nullptr;
  // A view that is not framed leaves this null: the sheet then has no parent and no tool-bar page.
  if (auto* framed = dynamic_cast<FramedView*>(&view)) frame = framed->Frame();
  CWindowPropSheet sheet(view, frame, frame);
  sheet.DoModal();
}

void RegisterWindowPropertiesCommand(FramedView& frameView, CCTDraw& view) {
  frameView.ViewCommands().Register(kPropertiesCommand, AlwaysEnabled, [&view](int) { RunWindowProperties(view); });
}

void RegisterWindowColorDefaults() {
  for (const int type : {kCircuitView, kTextView}) {
    // The type is captured by value because the factory can run after the loop has ended. The null
    // view selects the default rows and makes ApplyTextFont do nothing.
    RegisterDefaultsColorPage(type, [type] { return std::make_unique<CWindowColorPage>(nullptr, type); });
  }
}
