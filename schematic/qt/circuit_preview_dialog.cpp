/*
 * Shows a circuit page on its grid of printer sheets and lets the user step through pages and
 * choose the scale. The scale is not kept in the dialog: every accepted change goes straight into
 * the view's printerScale, where a negative value means automatic, and PaintPage reads it from
 * there. The value found on opening is saved, so that Cancel can put it back and OK can tell
 * whether it changed. A dialog result of 1 makes RunCircuitPreview redraw the windows.
 */
#include "schematic/qt/circuit_preview_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "platform/control_id.h"
#include "schematic/cir_draw.h"
#include "schematic/cir_print.h"
#include "shell/print_all_preview.h"
#include "shell/print_job.h"
#include "shell/window_list.h"

namespace {

constexpr int kPageAreaSlot = 15;
constexpr int kAreaMargin = 4;
constexpr int kMaxPercentDigits = 3;

}  // namespace

CCirPreviewDlg::CCirPreviewDlg(CCirDraw& view, QWidget* parent)
    : CPreviewDialog(kTemplateId, parent), view_(view),
      pages_(WithControlId(new QComboBox(this), kPageComboId)),
      auto_(WithControlId(new QRadioButton(tr("Auto"), this), kAutoId)),
      own_(WithControlId(new QRadioButton(tr("Custom"), this), kOwnId)),
      percent_(WithControlId(new QLineEdit(this), kPercentId)) {
  setWindowTitle(tr("Print Preview"));
  AddButtons({{kIdOk, tr("&OK")},
              {kIdCancel, tr("&Cancel")},
              {kNextId, tr("&Next Page")},
              {kPreviousId, tr("Pre&vious Page")}});
  ButtonRow()->addWidget(new QLabel(tr("Page"), this));
  ButtonRow()->addWidget(pages_);
  AddButtons({{kPrintId, tr("&Print...")},
              {kSetupId, tr("&Setup...")},
              {kPropertiesId, tr("P&roperties...")},
              {kIdHelp, tr("&Help...")}});
  ButtonRow()->addWidget(auto_);
  ButtonRow()->addWidget(WithControlId(new QLabel(this), kAutoPercentId));
  ButtonRow()->addWidget(own_);
  percent_->setMaxLength(kMaxPercentDigits);
  ButtonRow()->addWidget(percent_);
  // The activated signal comes only from a choice by the user, so the setCurrentIndex in
  // ShowPageState does not call back into this handler.
  connect(pages_, &QComboBox::activated, this, [this](int index) {
    page_ = index;
    ShowPageState();
    RepaintPage();
  });
  connect(auto_, &QRadioButton::clicked, this, [this] { OnCommand(kAutoId); });
  connect(own_, &QRadioButton::clicked, this, [this] { OnCommand(kOwnId); });
  connect(percent_, &QLineEdit::editingFinished, this, [this] {
    // Reads without a message. With an automatic scale there is nothing to repaint, as the
    // percentage is not in use.
    if (ReadScale(false) && view_.Panes().printerScale > 0) RepaintPage();
    // Writes back the percentage in force, so a refused entry does not stay in the field.
    ShowPercent();
  });
}

void CCirPreviewDlg::OnInitDialog() {
  savedScale_ = view_.Panes().printerScale;
  const bool automatic = savedScale_ < 0;
  auto_->setChecked(automatic);
  own_->setChecked(!automatic);
  percent_->setEnabled(!automatic);
  ShowPercent();
  for (const SchematicPage& page : view_.Circuit().pages) pages_->addItem(QString::fromStdString(page.name));
  ShowPageState();
  CPreviewDialog::OnInitDialog();
}

// The scale is the inverse of the percentage: 2 shows as 50, 0.5 as 200, and 3 as 33 because the
// fraction is cut off. The sign only marks automatic scaling and is dropped; a scale of 0 shows as
// 100.
void CCirPreviewDlg::ShowPercent() {
  const double scale = std::fabs(view_.Panes().printerScale);
  percent_->setText(QString::number(scale > 0 ? static_cast<int>(100 / scale) : 100));
}

void CCirPreviewDlg::ShowPageState() {
  const int count = static_cast<int>(view_.Circuit().pages.size());
  pages_->setCurrentIndex(page_);
  // Pages count from 0: with three pages, Next is off on page 2 and Previous on page 0.
  FindControl(this, kNextId)->setEnabled(page_ + 1 < count);
  FindControl(this, kPreviousId)->setEnabled(page_ > 0);
}

bool CCirPreviewDlg::ReadScale(bool report) {
  const PreviewScale read = ReadPreviewScale(percent_->text().toInt(), auto_->isChecked(), report);
  // A refused percentage leaves the view's scale as it was.
  if (read.valid) view_.Panes().printerScale = read.scale;
  return read.valid;
}

void CCirPreviewDlg::PaintPage(DrawContext& context, int width, int height) {
  view_.PrinterChanged();
  // The background is filled before the early returns, so without a printer or with an empty page
  // the area is still painted.
  context.FillRect({0, 0, width - 1, height - 1}, SlotBrush(kPageAreaSlot));
  const PrinterContext printer = MeasuringPrinter();
  if (!printer) return;
  const PageGeometry geometry = printer.device->Geometry();
  const double scale = view_.GetAutoPrintScale(geometry);
  if (view_.Panes().printerScale < 0) SetItemText(kAutoPercentId, QString::number(static_cast<int>(100 / scale)));
  const PageSize sheet = PageSizeInScreenPixels(geometry, scale);
  Rect grid;
  if (sheet.width <= 0 || sheet.height <= 0 || !view_.GetObjectsBounds(grid, nullptr, 0, page_)) return;
  // Sheets are counted from the origin to the far edge of the objects and rounded up: an extent of
  // 1700 on sheets 800 wide gives (1700 + 799) / 800 = 3.
  const int across = (kLogicalPerGrid * grid.right + sheet.width - 1) / sheet.width;
  const int down = (kLogicalPerGrid * grid.bottom + sheet.height - 1) / sheet.height;
  const Rect area{0, 0, width - kAreaMargin, height - kAreaMargin};
  view_.PaintPageSheets(context, area, page_, {sheet.width * across, sheet.height * down}, sheet);
}

void CCirPreviewDlg::OnCommand(int id) {
  const int count = static_cast<int>(view_.Circuit().pages.size());
  switch (id) {
    case kNextId:
      page_ = std::min(page_ + 1, count - 1);
      ShowPageState();
      break;
    case kPreviousId:
      page_ = std::max(page_ - 1, 0);
      ShowPageState();
      break;
    case kAutoId:
    case kOwnId:
      ReadScale(true);
      // The field follows the sign of the scale now in force, not the button that was clicked.
      percent_->setEnabled(view_.Panes().printerScale > 0);
      break;
    case kPrintId:
      view_.PrintCircuit();
      break;
    case kSetupId:
      RunPrinterSetup();
      // Remembered so that OK returns 1 even when the scale is unchanged.
      setupChanged_ = true;
      LayOutPage();
      return;
    case kPropertiesId:
      view_.Hooks().RunWindowProperties(view_);
      break;
    default:
      CPreviewDialog::OnCommand(id);
      return;
  }
  RepaintPage();
}

void CCirPreviewDlg::OnOK() {
  // The circuit is marked as changed only for a new scale; a visit to the printer setup alone
  // gives the result 1 without marking it.
  if (view_.Panes().printerScale != savedScale_) {
    view_.MarkChanged();
    EndDialog(1);
    return;
  }
  EndDialog(setupChanged_ ? 1 : 0);
}

void CCirPreviewDlg::OnCancel() {
  // Needed because the scale was written into the view while the dialog was open.
  view_.Panes().printerScale = savedScale_;
  EndDialog(0);
}

void RunCircuitPreview(CCirDraw& view) {
  // When the print-all preview has taken over during an analysis, no dialog for the single circuit
  // is opened.
  if (RunPrintAllPreviewDuringAnalysis()) return;
  CCirPreviewDlg dialog(view, QApplication::activeWindow());
  if (dialog.DoModal() == 1) ForEachWindow(nullptr, kWalkInvalidate);
}
