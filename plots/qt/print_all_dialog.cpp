/*
 * Runs a modal preview over a PrintAllLayout: the switches and buttons, the list's selection and
 * mouse edits on the sheet change that layout or a program option, and the page is then painted
 * again from it. The entries hold pointers to their selected flags, so a choice in the list is
 * written through to the flag and not kept in the dialog. While a print job is printing, commands
 * are dropped and mouse edits are passed by. RunPrintAllPreview gathers the layout and painter of
 * the current analysis window, shows the dialog and afterwards has the windows redraw.
 */
#include "plots/qt/print_all_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>

#include "analysis/analysis_view.h"
#include "core/option_bits.h"
#include "platform/control_id.h"
#include "plots/plot_display.h"
#include "plots/print_all_sheet.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot_widget.h"
#include "shell/command_router.h"
#include "shell/print_all_preview.h"
#include "shell/print_job.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kPrintPreviewCommand = 57609;
constexpr int kListRows = 4;

}  // namespace

CPrintAllDlg::CPrintAllDlg(PrintAllLayout layout, PrintAllPainter painter, QString title, std::string documentPath,
                           QWidget* parent)
    : CPreviewDialog(kTemplateId, parent), layout_(std::move(layout)), painter_(std::move(painter)),
      title_(std::move(title)), documentPath_(std::move(documentPath)),
      list_(WithControlId(new QListWidget(this), kListId)),
      autoTile_(WithControlId(new QCheckBox(tr("Auto Tile"), this), kAutoTileId)),
      background_(WithControlId(new QCheckBox(tr("Print Background"), this), kBackgroundId)),
      border_(WithControlId(new QCheckBox(tr("Black Border"), this), kBorderId)) {
  setWindowTitle(tr("Print Preview"));
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  // Room for four text rows plus the frame at top and bottom: a font 16 pixels high and a frame of
  // 1 give 16 * 4 + 2 * 1 = 66 pixels.
  list_->setMaximumHeight(list_->fontMetrics().height() * kListRows + 2 * list_->frameWidth());
  ButtonRow()->addWidget(list_, 1);
  AddButtons({{kPrintId, tr("&Print...")},
              {kSetupId, tr("&Setup...")},
              {kTileId, tr("&Tile")},
              {kAllId, tr("&All")},
              {kCloseId, tr("&Close")},
              {kIdHelp, tr("&Help...")}});
  for (QCheckBox* box : {autoTile_, background_, border_}) {
    ButtonRow()->addWidget(box);
    // clicked comes from the user only, not from setChecked, so OnInitDialog can set the boxes
    // without running their commands.
    connect(box, &QCheckBox::clicked, this, [this, box] { OnCommand(ControlId(box)); });
  }
  rowBoundIds.push_back(kListId);
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  // The page area's events pass through eventFilter first. Without mouse tracking, moves arrive
  // only while a button is held, which is all that dragging needs.
  PageArea()->installEventFilter(this);
  PageArea()->setMouseTracking(false);
}

void CPrintAllDlg::OnInitDialog() {
  FillList();
  autoTile_->setChecked(layout_.AutoTile());
  border_->setChecked(layout_.BlackBorder());
  background_->setChecked((OptionBits & kOptionColourPrinting) != 0);
  // The switches belong to the circuit; without one they stay as they are.
  for (QCheckBox* box : {autoTile_, border_}) box->setEnabled(layout_.circuit != nullptr);
  CPreviewDialog::OnInitDialog();
}

void CPrintAllDlg::FillList() {
  // setSelected emits itemSelectionChanged. The flag keeps SelectionChanged from writing the flags
  // back and repainting for each selected entry while the list is being filled.
  filling_ = true;
  list_->clear();
  for (const PrintAllEntry& entry : layout_.entries) {
    list_->addItem(QString::fromStdString(entry.name));
    list_->item(list_->count() - 1)->setSelected(*entry.selected != 0);
  }
  filling_ = false;
}

// The far edges are the last pixels inside: an area of 600 by 400 ends at 599 and 399. PaintPage
// forms its rectangle the same way, so dragging and drawing use the same sheet.
Rect CPrintAllDlg::Sheet() const { return {0, 0, PageArea()->width() - 1, PageArea()->height() - 1}; }

void CPrintAllDlg::SelectionChanged() {
  if (filling_) return;
  // Row i is entry i, because FillList adds one row per entry in order; sorting the list would
  // break this.
  for (int i = 0; i < list_->count(); ++i)
    *layout_.entries[static_cast<std::size_t>(i)].selected = list_->item(i)->isSelected() ? 1 : 0;
  RepaintPage();
}

void CPrintAllDlg::OnCommand(int id) {
  // Close is dropped too, so the dialog cannot be ended by its button in the middle of a job.
  if (CurrentPrintJob().printingNow) return;
  switch (id) {
    case kAutoTileId:
      layout_.SetAutoTile(autoTile_->isChecked());
      return RepaintPage();
    case kBorderId:
      layout_.SetBlackBorder(border_->isChecked());
      return RepaintPage();
    case kBackgroundId:
      // Only this one bit of the shared OptionBits changes. It lies outside the layout, so the
      // layout has to be marked as changed separately.
      OptionBits = background_->isChecked() ? OptionBits | kOptionColourPrinting : OptionBits & ~kOptionColourPrinting;
      layout_.MarkChanged();
      return RepaintPage();
    case kTileId:
      if (layout_.AutoTile()) return;
      TileSelected(layout_);
      layout_.MarkChanged();
      return RepaintPage();
    case kAllId:
      // No repaint here: the selection signal leads to SelectionChanged, which stores the flags
      // and repaints.
      list_->selectAll();
      return;
    case kPrintId:
      PrintLayout(layout_, painter_, title_.toStdString(), documentPath_);
      return RepaintPage();
    case kSetupId:
      RunPrinterSetup();
      // Setup can change the paper, so the page is laid out anew and not just repainted.
      return LayOutPage();
    case kCloseId:
      return EndDialog(kCloseId);
    default:
      CPreviewDialog::OnCommand(id);
  }
}

void CPrintAllDlg::PaintPage(DrawContext& context, int width, int height) {
  const Rect sheet{0, 0, width - 1, height - 1};
  // Without a printer the sheet shows its background only.
  if (!MeasuringPrinter()) {
    context.FillRect(sheet, SlotBrush(15));
    return;
  }
  PaintLayoutPreview(context, layout_, sheet, painter_);
}

bool CPrintAllDlg::eventFilter(QObject* watched, QEvent* event) {
  // Under automatic tiling the windows are not placed by hand, so the mouse is left to the base
  // class.
  if (watched != PageArea() || layout_.AutoTile() || CurrentPrintJob().printingNow)
    return CPreviewDialog::eventFilter(watched, event);
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (mouse == nullptr) return CPreviewDialog::eventFilter(watched, event);
  const QPoint at = mouse->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const bool right = mouse->button() == Qt::RightButton;
      // The editor gets presses of either button. After a right press that it answers with true,
      // the list is filled again from the entries' flags.
      if (editor_.Press(layout_, at.x(), at.y(), right) && right) {
        FillList();
        RepaintPage();
      }
      return true;
    }
    case QEvent::MouseMove:
      // A move event has no button of its own, so the held buttons are tested.
      if ((mouse->buttons() & Qt::LeftButton) && editor_.Move(layout_, Sheet(), at.x(), at.y())) RepaintPage();
      return true;
    case QEvent::MouseButtonRelease:
      editor_.Release();
      RepaintPage();
      return true;
    default:
      return CPreviewDialog::eventFilter(watched, event);
  }
}

namespace {

void RunPrintAllPreview() {
  AnalysisPlotView* window = CurrentAnalysisWindow();
  if (window == nullptr) return;
  AnalysisView& view = window->View();
  auto* display = dynamic_cast<PlotDisplay*>(view.display);
  if (display == nullptr) return;
  const std::string title = window->Title();
  // Behind another window the plot has no height of its own: it would show
  // in the document area.
  const QWidget* plot = window->Plot();
  const QWidget* shown = (plot->isVisible() && plot->height() > 0) || !MainFrame() ? plot : MainFrame()->centralWidget();
  CPrintAllDlg dialog(BuildPrintLayout(view.Document(), view.analysisKind, title, AnalysedCircuitPrint()),
                      AnalysisSheetPainter(view, *display, shown->height()), QString::fromStdString(title),
                      view.documentPath, MainFrame());
  dialog.DoModal();
  // Every window shows itself again after the sheet's drawing.
  ForEachWindow(nullptr, kWalkInvalidate);
}

}  // namespace

void RegisterPrintAllPreview() {
  // The command is enabled only with an analysis window open. The function handed to
  // SetPrintAllPreview is called without that test, so RunPrintAllPreview checks the window
  // itself.
  Commands().Main().Register(
      kPrintPreviewCommand, [](int) { return CurrentAnalysisWindow() != nullptr; }, [](int) { RunPrintAllPreview(); });
  // The other windows' previews show the sheet during an analysis too.
  SetPrintAllPreview(RunPrintAllPreview);
}
