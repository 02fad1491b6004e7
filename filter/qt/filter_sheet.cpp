/*
 * Runs the filter designer as a modal property sheet. The sheet owns the window operations, the
 * design model and the three pages, and fills the model's callbacks so that it can reach the plot,
 * the preview and the file dialog. ShowFilterDesigner makes the open sheet known to the shell
 * while it runs, and calls the model's Ok only after the sheet has closed with OK.
 */
#include "filter/qt/filter_sheet.h"

#include <algorithm>

#include <QBoxLayout>
#include <QMdiArea>
#include <QScreen>
#include <QLayout>
#include <QPushButton>

#include "circuit/demo_playing.h"
#include "filter/filter_generation.h"
#include "filter/qt/circuit_filter_windows.h"
#include "filter/qt/filter_plot_dialog.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/filter_designer_windows.h"
#include "shell/qt/main_frame.h"

namespace {

using filter::DesignerSheet;

// Where the designer sheets last closed; shared by both.
RememberedPosition sheetPosition;

}  // namespace

// The order of the members matters: the pages take model_ by reference, and model_ gets a plain
// pointer to what windows_ owns. Destruction runs the other way, so the pages go first and
// windows_ last.
CFilterSheet::CFilterSheet(filter::Variant variant, QWidget* parent)
    : CPropertySheet2(variant == filter::Variant::kActive ? tr("Active Filter Designer") : tr("Passive Filter Designer"),
                      &sheetPosition, parent),
      // Circuits open in the main window; without one the sheet only designs.
      windows_(MainFrame() != nullptr ? filter::MakeCircuitFilterWindows() : nullptr),
      model_(variant),
      designPage_(model_),
      implPage_(model_),
      optionsPage_(model_) {
  HideApply();
  model_.windows = windows_.get();
  model_.closePreview = [this] {
    if (windows_) filter::CloseFilterResponseWindow(*windows_);
  };
  model_.plot.show = [this] { filter::ShowFilterPlot(model_.design, this); };
  model_.plot.isOpen = [] { return filter::FilterPlotDialog() != nullptr; };
  model_.plot.refresh = filter::RefreshFilterPlot;
  model_.plot.close = filter::CloseFilterPlot;
  AddPage(designPage_);
  AddPage(implPage_);
  AddPage(optionsPage_);
  // path goes in as the initial file and comes back as the chosen one; an empty result tells the
  // model that no file was chosen.
  model_.chooseValueFile = [this](const filter::ValueFileChoice& choice) -> std::optional<std::string> {
    std::string path = choice.initialFile;
    if (!RunFileDialog(true, this, choice.folder, path, choice.filterId, QString::fromStdString(choice.title)))
      return std::nullopt;
    return path;
  };
  // "Default" and "Plot" stand left of OK, in that order.
  QWidget* ok = FindControl(this, kIdOk);
  if (auto* row = qobject_cast<QBoxLayout*>(ok->parentWidget()->layout()->itemAt(2)->layout())) {
    // Both buttons go in at the same index, so the one inserted last ends up leftmost. With OK at
    // 1, Plot takes 1 and moves OK to 2; Default then takes 1, giving Default, Plot, OK.
    const int at = row->indexOf(ok);
    row->insertWidget(at, MakeButton(DesignerSheet::kPlotButton, tr("Plot")));
    row->insertWidget(at, MakeButton(DesignerSheet::kDefaultButton, tr("Default")));
  }
}

CFilterSheet::~CFilterSheet() = default;

void CFilterSheet::OnInitDialog() {
  model_.Open();
  // The first opening places the sheet at the top-left corner of the
  // documents' area.
  if (sheetPosition.x == -1 && sheetPosition.y == -1 && MainFrame() != nullptr) {
    // -1, -1 marks a position not yet remembered. It has to be filled in before the base class
    // runs, which was given this same variable.
    const QPoint corner = MainFrame()->Client()->mapToGlobal(QPoint(0, 0));
    sheetPosition = {corner.x(), corner.y()};
  }
  CPropertySheet2::OnInitDialog();
  // The requirement groups the Design page hides take no room.
  for (QWidget* page : {static_cast<QWidget*>(&designPage_), static_cast<QWidget*>(&implPage_),
                        static_cast<QWidget*>(&optionsPage_)}) {
    // Sizes worked out with all groups visible are dropped, on the pages first and then on the
    // sheet, so that adjustSize measures only what is shown.
    page->layout()->invalidate();
    page->layout()->activate();
  }
  layout()->invalidate();
  layout()->activate();
  adjustSize();
  if (screen() == nullptr) return;
  const QRect room = screen()->availableGeometry();
  // A demo shows the sheet in the bottom-left corner, out of its way.
  if (DemoPlaying) return move(room.left(), std::max(room.top(), room.bottom() - frameGeometry().height()));
  // Pulls the sheet back onto the screen. The inner max keeps the upper limit from falling below
  // the lower one, which std::clamp requires. In a room from 0 to 1279, a sheet 800 wide at x =
  // 700 moves to 479, and one 1400 wide goes to 0.
  move(std::clamp(x(), room.left(), std::max(room.left(), room.right() - width())),
       std::clamp(y(), room.top(), std::max(room.top(), room.bottom() - height())));
}

// Pages not created yet are skipped; the Design and Implementation pages refresh themselves at the
// end of their OnInitDialog.
void CFilterSheet::ResetDesign() {
  model_.ResetDesign();
  if (model_.designPage.Created()) designPage_.Refresh();
  if (model_.implPage.Created()) implPage_.Refresh();
  if (model_.optionsPage.Created()) optionsPage_.Refresh();
}

void CFilterSheet::OnCommand(int id) {
  if (id == DesignerSheet::kDefaultButton) return ResetDesign();
  if (id == DesignerSheet::kPlotButton) {
    if (model_.plot.show) model_.plot.show();
    return;
  }
  CPropertySheet2::OnCommand(id);
}

void CFilterSheet::OnCancel() {
  model_.Cancel();
  CPropertySheet2::OnCancel();
}

void ShowFilterDesigner(filter::Variant variant) {
  // Tested here as well as for the commands, since this function can also be called directly.
  if (!filter::FilterDesignerMayOpen()) return;
  CFilterSheet sheet(variant, MainFrame());
  filter::OpenFilterDesigner = &sheet.Model();
  // Refers to the local sheet, so it must be reset before this function returns, as must
  // OpenFilterDesigner.
  RaiseFilterDesignerSheet = [&sheet] {
    sheet.raise();
    sheet.activateWindow();
    return true;
  };
  // False when no plot is open, so the caller can tell that nothing was raised.
  RaiseFilterDesignerPlot = [] {
    filter::CFilterPlotDialog* plot = filter::FilterPlotDialog();
    if (plot != nullptr) plot->raise();
    return plot != nullptr;
  };
  const int result = sheet.DoModal();
  // The sheet is closed by now but still registered, so code run by Ok finds OpenFilterDesigner
  // set.
  if (result == kIdOk) sheet.Model().Ok();
  RaiseFilterDesignerSheet = nullptr;
  RaiseFilterDesignerPlot = nullptr;
  filter::OpenFilterDesigner = nullptr;
}

void RegisterFilterDesignerCommands() {
  CommandTable& table = Commands().Main();
  const auto allowed = [](int) { return filter::FilterDesignerMayOpen(); };
  table.Register(cmd::kActiveFilters, allowed, [](int) { ShowFilterDesigner(filter::Variant::kActive); });
  table.Register(cmd::kPassiveFilters, allowed, [](int) { ShowFilterDesigner(filter::Variant::kPassive); });
}
