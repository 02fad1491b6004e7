/*
 * Builds the performance plot window and carries its data to the screen. The constructor loads the
 * record into the view, then sets the plot widget, display, mouse, scale tools, cursors and tool
 * set over it, each made after the objects it is handed, and last registers the commands. Prepare
 * is the main path: the view measures, the display takes the new title and data, the cursors go to
 * the curve ends and the plot is redrawn. Numeric output, properties, auto scale and print act
 * only while no analysis run is running or paused.
 */
#include "plots/qt/performance_window.h"

#include "analysis/run_state.h"
#include "plots/performance_look.h"
#include "plots/plot_display.h"
#include "plots/plot_modes.h"
#include "plots/plot_mouse.h"
#include "plots/plot_paint.h"
#include "plots/plot_print.h"
#include "plots/plot_scale_tools.h"
#include "plots/plot_tool_set.h"
#include "plots/qt/performance_plot_sheet.h"
#include "plots/qt/plot_picture_commands.h"
#include "plots/qt/plot_view_commands.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/thumbnail_dialog.h"
#include "shell/accelerators.h"
#include "shell/command_ids.h"
#include "shell/qt/document_frame.h"

namespace {

constexpr int kNumericOutputCommand = 17140;  // F5
constexpr int kPropertiesCommand = 15678;     // F10
constexpr int kAutoScaleCommand = 17167;
constexpr int kPerformanceKeyTables[] = {kPlotViewKeys, kAnalysisViewKeys, kAnalysisPlotKeys, kViewKeys};

// A paused run counts as a run: with Running 0 and Paused 1 this is false, so the commands that
// ask it stay off until the run has ended.
bool NoRun() { return AnalysisRun.Running == 0 && AnalysisRun.Paused == 0; }

}  // namespace

PerformanceWindow::PerformanceWindow(AnalysisView& analysis, const PerformancePlotWindow& record)
    : view_(std::make_unique<PerformancePlotView>(analysis)) {
  StartView(kPerformanceView);
  view_->Load(record);
  plot_ = new PlotWidget(*view_);
  display_ = std::make_unique<PlotDisplay>(*plot_);
  display_->commonYScale = record.sameYScales != 0;
  // Prepare sets the title from the view's own text, so the display's automatic title is turned
  // off.
  display_->state.autoTitle = false;
  ApplyPerformanceLook(view_->settings, *display_);
  plot_->SetDisplay(display_.get());
  mouse_ = std::make_unique<PlotMouse>(*this, display_->state);
  scale_ = std::make_unique<PlotScaleTools>(*this, *view_, *display_);
  plot_->SetMouse(mouse_.get(), this);
  cursors_ = std::make_unique<PlotCursors>(*view_, *this, display_->state);
  cursorSurface_ = std::make_unique<DisplayCursorSurface>(*display_, *view_);
  cursors_->SetSurface(cursorSurface_.get());
  // Asked through a callback, so the display sees the mode of the moment and needs no copy that
  // ModeChanged would have to keep up to date.
  display_->cursorMode = [this] { return Mode() == kModeCursor; };
  tools_ = std::make_unique<PlotToolSet>(*cursors_, *scale_, noObjects_);
  tools_->showProperties = [this] { ShowProperties(1); };
  mouse_->SetTools(tools_.get());
  RegisterPlotViewCommands({*this, *view_, *display_, *mouse_, *scale_, *cursors_, *plot_, [this] { return DataReady(); },
                            [] { return !NoRun(); }});
  RegisterPlotPictureCommands({*this, analysis, [this] { return plot_; },
                               [this](DrawContext& dc, const Rect& rect) { display_->PaintInRect(*view_, dc, rect, 1.0); },
                               [this] { plot_->Repaint(); }, true});
  // Output also needs at least one plot group in the view.
  const auto outputAllowed = [this](int) { return NoRun() && !view_->plotGroups.empty(); };
  ViewCommands().Register(kNumericOutputCommand, outputAllowed, [this](int) { ShowNumericOutput(); });
  // This command stays enabled during a run; the test sits in the handler instead, so F10 then
  // does nothing.
  ViewCommands().Register(kPropertiesCommand, AlwaysEnabled, [this](int) {
    if (NoRun()) ShowProperties(1);
  });
  ViewCommands().Register(kAutoScaleCommand, [](int) { return NoRun(); },
                          [this](int) { display_->AutoScaleSelectedArea(*view_); });
  ViewCommands().Register(cmd::kPrint, [](int) { return NoRun(); }, [this](int) { Print(); });
}

PerformanceWindow::~PerformanceWindow() {
  // Done in the destructor body, while view_ still exists; the members are destroyed after it.
  CloseThumbnailOf(*view_);
  if (closing) closing();
}

void PerformanceWindow::Repaint() { plot_->Repaint(); }

QWidget* PerformanceWindow::CreateWidget() {
  widget = plot_;
  return plot_;
}

std::span<const int> PerformanceWindow::KeyTables() const { return kPerformanceKeyTables; }

bool PerformanceWindow::DataReady() const {
  // The count is held within the groups that exist before it becomes a span length: with 3 groups,
  // 5 gives 3 and -1 gives 0.
  const auto plotted = static_cast<std::size_t>(std::clamp<int>(view_->plottedCount, 0, static_cast<int>(view_->plotGroups.size())));
  return IsPlotDataReady({view_->plotGroups.data(), plotted});
}

void PerformanceWindow::Prepare() {
  view_->PrepareData();
  display_->state.title = view_->PlotTitleText();
  display_->StartRunDisplay(*view_);
  display_->FinishRunDisplay(*view_, 0);
  // The cursors are placed after the display has taken the new data, and stay where they were when
  // the data is not ready.
  if (DataReady()) cursors_->ResetCursors();
  plot_->Repaint();
  if (Frame() != nullptr) Frame()->UpdateTitle();
}

// The plot alone on a sheet, its label font scaled from the window's.
void PerformanceWindow::Print() {
  PrintPlotOnSheet(*view_, *display_, Title(), LayoutFractions{}, plot_->height());
  plot_->Repaint();
}

void PerformanceWindow::ShowNumericOutput() {
  const std::string path = view_->NumericOutputPath();
  // The file is shown only when writing returned 0.
  if (view_->WriteNumericOutput(path) == 0) view_->Analysis().windows->ShowTextFile(path);
}

bool PerformanceWindow::ShowProperties(int mode) {
  CPMPropSheet sheet(*this, mode);
  const bool ok = sheet.DoModal() == kIdOk;
  // Runs after Cancel too, so the listener must not take the call as proof of an OK.
  if (changed) changed();
  return ok;
}

// Cursor mode shows the cursors, put on the first curve's ends when they
// sit on none.
void PerformanceWindow::ModeChanged() {
  FramedView::ModeChanged();
  // Until the constructor has made both plot and cursors, a mode change ends here and
  // cursorsShown_ keeps its false.
  if (plot_ == nullptr || cursors_ == nullptr) return;
  const bool cursorMode = Mode() == kModeCursor;
  // A change between two modes that both lack cursors needs no repaint.
  if (cursorMode == cursorsShown_) return;
  cursorsShown_ = cursorMode;
  if (cursorMode && !cursors_->CursorsPlaced()) cursors_->ResetCursors();
  plot_->Repaint();
}
