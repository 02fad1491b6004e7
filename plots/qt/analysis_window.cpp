#include "plots/qt/analysis_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/run_keys.h"
#include "shell/accelerators.h"
#include "shell/command_ids.h"
#include "shell/preference_values.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/window_tool_bar.h"
#include "plots/plot_hit_test.h"
#include "plots/plot_modes.h"
#include "plots/plot_object_creation.h"
#include "plots/plot_object_tools.h"
#include "plots/plot_paint.h"
#include "plots/plot_print.h"
#include "plots/plot_scale_tools.h"
#include "plots/plot_tool_set.h"
#include "plots/plot_zoom.h"
#include "plots/scale_undo.h"
#include "plots/qt/animate_dialog.h"
#include "plots/qt/data_points_dialog.h"
#include "plots/qt/label_dialogs.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/plot_properties_sheet.h"
#include "plots/qt/plot_child_windows.h"
#include "plots/qt/plot_picture_commands.h"
#include "plots/qt/plot_view_commands.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/thumbnail_dialog.h"
#include "plots/qt/watch_window.h"

namespace {

enum AnalysisCommand : int {
  kPauseCommand = 16066,
  kRunCommand = 16067,
  kStopCommand = 16068,
  kContinueCommand = 16069,
  kNumericOutputCommand = 17140,
  kAnalysisWindowCommand = 17141,
  kExitAnalysisCommand = 17143,
  kDataPointsCommand = 18700,
  kLimitsCommand = 16070,  // F9
  kRepeatKeyCommand = 17216,  // F3
  kAutoScaleCommand = 17167,
  kPrintCommand = 57607,
  kPropertiesCommand = 15678,  // F10
};

constexpr int kTitleOfKind = 13983;  // "Transient Analysis", "AC Analysis", "DC Analysis"
constexpr int kPlotKeyTables[] = {kPlotViewKeys, kAnalysisViewKeys, kAnalysisPlotKeys, kViewKeys, kEditKeys};

AnalysisPlotView* openWindow = nullptr;

bool Running(int) { return AnalysisRun.Running != 0; }
bool Paused(int) { return AnalysisRun.Paused != 0; }
bool WindowOpen(int) { return openWindow != nullptr; }
bool RunAllowed(int id) { return WindowOpen(id) && !Running(id) && !Paused(id); }
bool PauseAllowed(int id) { return WindowOpen(id) && (Running(id) || Paused(id)); }
bool StopAllowed(int id) {
  return WindowOpen(id) && Running(id) && !Paused(id) && openWindow->View().probeState == kProbeNone;
}
// Not while a dialog is open over the windows that leaving would close.
bool LeaveAllowed(int id) { return WindowOpen(id) && !Running(id) && QApplication::activeModalWidget() == nullptr; }
bool AnimateAllowed(int id) {
  return WindowOpen(id) && AnalysisRun.DynamicDcMode == 0 && openWindow->View().probeState == kProbeNone;
}

// What the status bar says after a run the user stopped, until the next run.
std::string StoppedText() { return QCoreApplication::translate("AnalysisPlotView", "The run was stopped.").toStdString(); }

void CloseOpenWindow() {
  if (openWindow != nullptr && openWindow->Frame() != nullptr) openWindow->Frame()->close();
}

// The status bar's mode pane reads "Wait" while a run goes on and shows the
// mode again when it waits for the user or has ended; the window's Run, Pause
// and Stop buttons follow the run at once, since the idle-time update of the
// buttons waits until a run has ended.
void RefreshRunState() {
  if (MainFrame() != nullptr) MainFrame()->UpdateModePane();
  if (openWindow != nullptr && openWindow->Frame() != nullptr) openWindow->Frame()->ToolBar().UpdateCommandStates();
}

}  // namespace

// The window's display: after the run it closes the window when that was
// asked for during the run.
class AnalysisPlotView::WindowDisplay : public PlotDisplay {
 public:
  WindowDisplay(PlotSurface& surface, DocumentView& modes) : PlotDisplay(surface), modes_(modes) {}
  // A run starts in Select mode (a probe run keeps the mode).
  void StartRunDisplay(AnalysisView& view) override {
    if (view.probeState == kProbeNone && view.optimizerRunning == 0 && modes_.Mode() != kModeSelect)
      modes_.SetMode(kModeSelect);
    PlotDisplay::StartRunDisplay(view);
    RefreshRunState();
  }
  void FinishRunDisplay(AnalysisView& view, int status) override {
    // A finished run puts the cursors on its first run's ends, unless the
    // user is measuring.
    if (cursors != nullptr && modes_.Mode() != kModeCursor && AnalysisRun.DynamicDcMode == 0) cursors->ResetCursors();
    PlotDisplay::FinishRunDisplay(view, status);
    PreparePlotChildWindows();
    // A stop is no error and shows no message; the status bar says it.
    if (status == status::kStoppedByUser) ShowStatusText(StoppedText());
    RefreshRunState();
    if (AnalysisRun.CloseAfterRun) QTimer::singleShot(0, [] { CloseOpenWindow(); });
  }
  PlotCursors* cursors = nullptr;

 private:
  DocumentView& modes_;
};

// A pause lets the windows live: one turn of the event loop per call.
class AnalysisPlotView::WaitLoop : public RunWaitLoop {
 public:
  bool PumpOnce() override {
    RefreshRunState();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    RefreshRunState();
    return MainFrame() != nullptr && !MainFrame()->Closed();
  }
  // A timer's event ends the turn's wait for events.
  void WakeAfter(int milliseconds) override { QTimer::singleShot(milliseconds, QCoreApplication::instance(), [] {}); }
};

AnalysisPlotView::AnalysisPlotView(AnalysisWindowOwner owner)
    : owner_(std::move(owner)), wait_(std::make_unique<WaitLoop>()) {
  StartView(kPlotView);
  plot_ = new PlotWidget(View());
  display_ = std::make_unique<WindowDisplay>(*plot_, *this);
  plot_->SetDisplay(display_.get());
  mouse_ = std::make_unique<PlotMouse>(*this, display_->state);
  scale_ = std::make_unique<PlotScaleTools>(*this, View(), *display_);
  plot_->SetMouse(mouse_.get(), this);
  cursors_ = std::make_unique<PlotCursors>(View(), *this, display_->state);
  cursorDrawing_ = std::make_unique<DisplayCursorSurface>(*display_, View());
  cursors_->SetSurface(cursorDrawing_.get());
  display_->cursors = cursors_.get();
  display_->cursorMode = [this] { return Mode() == kModeCursor; };
  PlotObjectHost host;
  host.measure = [this](const std::function<void(DrawContext&)>& measure) { plot_->Draw(measure); };
  host.frame = [this] { return display_->ObjectFrame(View()); };
  host.paint = [this]() -> const PlotObjectPaint& { return display_->objectPaint; };
  host.repaint = [this] { plot_->Repaint(); };
  host.reader = [this] { return PlotDisplay::Reader(View()); };
  host.settings = [this] { return ObjectSettings(); };
  host.groupAt = [this](Point point) {
    const PlotScene scene = display_->Scene(View());
    return scene.layout == nullptr ? -1 : PlotGroupAtPoint(scene.groups, *scene.layout, point, -1);
  };
  objectTools_ = std::make_unique<PlotObjectTools>(objects_, *this, std::move(host));
  tools_ = std::make_unique<PlotToolSet>(*cursors_, *scale_, *objectTools_);
  tools_->showProperties = [this] { RunPlotPropertiesSheet(*this); };
  mouse_->SetTools(tools_.get());
  RegisterPlotCommands();
  RegisterLabelCommands(*this);
  RegisterObjectCommands();
  // F3 brings the windows back as they were.
  ViewCommands().Register(kRepeatKeyCommand, LeaveAllowed, [](int) { CloseOpenWindow(); });
  ViewCommands().Register(kPrintCommand, LeaveAllowed, [this](int) { Print(); });
  ViewCommands().Register(kAutoScaleCommand, LeaveAllowed, [this](int) { display_->AutoScaleSelectedArea(View()); });
  ViewCommands().Register(kPropertiesCommand, AlwaysEnabled, [this](int) { mouse_->ShowProperties(); });
}

AnalysisPlotView::~AnalysisPlotView() {
  if (CThumbDialog* thumbnail = ThumbnailDialog()) thumbnail->SaveSizeAndClose();
  ClosePlotChildWindows();
  ClosePlot3dWindows();
  menus_.Restore();
  AnalysisView& view = View();
  if (IsAnalysisKind(view.analysisKind))
    StoreSavedPlot(display_->state, view.Document().plots[static_cast<std::size_t>(view.analysisKind)]);
  view.display = &view.headlessDisplay;
  view.waitLoop = nullptr;
  if (openWindow == this) openWindow = nullptr;
  if (owner_.leave) owner_.leave();
}

PlotDisplay& AnalysisPlotView::Display() { return *display_; }

bool AnalysisPlotView::DataReady() const {
  const AnalysisView& view = View();
  const auto plotted = static_cast<std::size_t>(std::clamp<int>(view.plottedCount, 0, static_cast<int>(view.plotGroups.size())));
  return IsPlotDataReady({view.plotGroups.data(), plotted});
}

// The plot's own commands and the cursors' tags.
void AnalysisPlotView::RegisterPlotCommands() {
  RegisterPlotViewCommands({*this, View(), *display_, *mouse_, *scale_, *cursors_, *plot_, [this] { return DataReady(); },
                            [] { return AnalysisRun.Running != 0; }});
  RegisterPlotPictureCommands({*this, View(), [this] { return plot_; },
                               [this](DrawContext& dc, const Rect& rect) { display_->PaintInRect(View(), dc, rect, 1.0); },
                               [this] { plot_->Repaint(); }});
  ViewCommands().Register(
      cmd::kTagLeft, cmd::kTagVertical, [this](int) { return DataReady() && cursors_->CursorsPlaced(); },
      [this](int id) { TagCursors(id); });
}

// The edit commands act on the plot's graphic objects, not while a run goes.
void AnalysisPlotView::RegisterObjectCommands() {
  CommandTable& table = ViewCommands();
  const auto selected = [this](int id) { return LeaveAllowed(id) && objectTools_->AnySelected(); };
  table.Register(cmd::kCut, selected, [this](int) { objectTools_->Cut(); });
  table.Register(cmd::kCopy, selected, [this](int) { objectTools_->Copy(); });
  table.Register(cmd::kClear, selected, [this](int) { objectTools_->Clear(); });
  table.Register(
      cmd::kPaste, [this](int id) { return LeaveAllowed(id) && DataReady() && PlotObjectTools::ClipboardHolds(); },
      [this](int) { objectTools_->Paste(); });
  table.Register(cmd::kSelectAll, LeaveAllowed, [this](int) { objectTools_->SelectAll(); });
  table.Register(
      cmd::kRemoveAllText, [this](int id) { return LeaveAllowed(id) && objectTools_->AnyOfKind(); },
      [this](int) { objectTools_->RemoveAll(); });
}

void AnalysisPlotView::LoadObjects(CircuitDocument* document) {
  objects_.Load(document);
  objects_.markModified = [this] {
    if (View().markModified) View().markModified();
  };
  const AnalysisWindowSettings& window = View().Document().window;
  PlotObjectPaint& paint = display_->objectPaint;
  paint.selectionColour = window.selectColour;
  paint.plotBackground = window.graphBackground;
  paint.windowBackground = window.windowBackground;
  paint.tagFormat = Prefs().tagFormat;
  display_->objects = &objects_;
}

NewObjectSettings AnalysisPlotView::ObjectSettings() const {
  return {View().analysisKind, View().Document().window.objectDefaultFont};
}

void AnalysisPlotView::TagCursors(int command) {
  if (!display_->LaidOut() || cursors_->SelectedCurve() == nullptr) return;
  AnalysisView& view = View();
  const PlotObjectFrame frame = display_->ObjectFrame(view);
  const PointReader read = PlotDisplay::Reader(view);
  const int selected = cursors_->Selected();
  if (!frame.IsDrawnCurve(selected)) return;
  const NewObjectSettings settings = ObjectSettings();
  PlotObject object;
  if (command == cmd::kTagLeft || command == cmd::kTagRight) {
    object = NewCursorTag(frame, read, settings, selected, command == cmd::kTagLeft ? 0 : 1);
  } else {
    object = NewCursorMeasure(frame, read, settings, selected,
                              command == cmd::kTagHorizontal ? kObjectMeasureH : kObjectMeasureV);
  }
  objects_.SaveUndo(*this, "Add " + std::string(ObjectKindName(object.kindWord)));
  // The newest object heads the list.
  objects_.list.insert(objects_.list.begin(), std::move(object));
  objects_.Changed();
  plot_->Repaint();
}

void AnalysisPlotView::ModeChanged() {
  FramedView::ModeChanged();
  if (objectTools_ != nullptr) objectTools_->FinishObject();
  if (plot_ == nullptr || cursors_ == nullptr) return;
  const bool cursorMode = Mode() == kModeCursor;
  if (cursorMode == cursorsShown_) return;
  cursorsShown_ = cursorMode;
  if (cursorMode && !cursors_->CursorsPlaced()) cursors_->ResetCursors();
  plot_->Repaint();
}

QWidget* AnalysisPlotView::CreateWidget() {
  widget = plot_;
  return plot_;
}

// The view's steps exchange the plot's ranges ("Scale") or its object list.
bool AnalysisPlotView::ApplyUndoStep(UndoStep& step, bool /*redo*/) {
  if (step.kind != kAnalysisUndoKind) return false;
  if (objects_.SwapObjectListUndo(step)) {
    plot_->Repaint();
    return true;
  }
  return scale_->UndoScale(step);
}

std::span<const int> AnalysisPlotView::KeyTables() const { return kPlotKeyTables; }

std::string AnalysisPlotView::Title() const {
  return LoadTextRaw(kTitleOfKind + std::clamp(View().analysisKind, 0, 2));
}

// Closing mid-run stops the run and closes once it has ended; closing while
// paused ends the pause that way too.
bool AnalysisPlotView::RefusesClose() const {
  if (AnalysisRun.Paused) {
    AnalysisRun.CloseWhilePaused = 1;
    return true;
  }
  if (AnalysisRun.Running) {
    RunKeys.LastRunKey = kEscapeKey;
    AnalysisRun.CloseAfterRun = 1;
    return true;
  }
  return false;
}

// The plot alone fills the print-all sheet.
void AnalysisPlotView::Print() {
  PrintAnalysisPlot(View(), *display_, Title(), LayoutFractions{}, plot_->height());
  plot_->Repaint();
}

// A limit being typed counts: the run takes the field's text as leaving it
// would.
int AnalysisPlotView::Run() {
  if (!owner_.run || AnalysisRun.Running || AnalysisRun.Paused) return 0;
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->StoreTyping();
  if (ShownStatusText() == StoppedText()) ShowStatusText("");
  const int status = owner_.run();
  PreparePlot3dWindows();
  return status;
}

void AnalysisPlotView::ShowNumericOutput() {
  if (owner_.showNumericOutput) owner_.showNumericOutput();
}

AnalysisPlotView* CurrentAnalysisWindow() { return openWindow; }

AnalysisPlotView* OpenAnalysisWindow(AnalysisWindowOwner owner) {
  CMainFrame* main = MainFrame();
  if (main == nullptr || owner.view == nullptr || openWindow != nullptr) return nullptr;
  auto view = std::make_unique<AnalysisPlotView>(std::move(owner));
  AnalysisPlotView* window = view.get();
  openWindow = window;
  if (AnalysisView& analysis = window->View(); IsAnalysisKind(analysis.analysisKind))
    TakeSavedPlot(analysis.Document().plots[static_cast<std::size_t>(analysis.analysisKind)], window->display_->state);
  main->AddDocumentFrame(std::move(view));
  AnalysisView& analysis = window->View();
  // Same Y Scales: the curves of a plot area share one Y scale, during the
  // run as at its end.
  window->display_->commonYScale = analysis.Document().window.sameYScales != 0;
  window->LoadObjects(window->owner_.document);
  analysis.display = window->display_.get();
  analysis.waitLoop = window->wait_.get();
  OpenPlotChildWindows(analysis, window->owner_.records, analysis.markModified);
  window->menus_.Swap(*main->menuBar(), analysis.analysisKind, analysis.probeState != kProbeNone);
  // The limits window opened with the analysis; it moves below this
  // window's tool bar once the window is laid out.
  if (CAnalysisLimitsWindow* limits = LimitsWindow())
    QTimer::singleShot(0, limits, [limits] { limits->PlaceOnScreen(); });
  return window;
}

void RegisterAnalysisRunCommands() {
  RegisterWatchCommands();
  RegisterPlotChildWindowCommands();
  RegisterPlot3dCommands();
  RegisterThumbnailCommand();
  CommandTable& table = Commands().Main();
  table.Register(kRunCommand, RunAllowed, [](int) { openWindow->Run(); });
  table.Register(
      kPauseCommand, PauseAllowed, [](int) { openWindow->View().OnPauseCommand(); }, Paused);
  table.Register(kContinueCommand, [](int id) { return WindowOpen(id) && Paused(id); },
                 [](int) { openWindow->View().OnResumeCommand(); });
  table.Register(kStopCommand, StopAllowed, [](int) { openWindow->View().OnStopCommand(); });
  table.Register(cmd::kAnimate, AnimateAllowed, [](int) { EditAnimateOptions(openWindow->View()); });
  table.Register(kNumericOutputCommand, WindowOpen, [](int) { openWindow->ShowNumericOutput(); });
  table.Register(kAnalysisWindowCommand, WindowOpen, [](int) { MainFrame()->ActivateFrame(openWindow->Frame()); });
  table.Register(kExitAnalysisCommand, LeaveAllowed, [](int) { CloseOpenWindow(); });
  // The limits window comes back however it was closed; it is checked
  // while it is open.
  table.Register(
      kLimitsCommand, RunAllowed, [](int) { OpenAnalysisLimitsWindow(openWindow->View(), true); },
      [](int) { return LimitsWindow() != nullptr; });
  table.Register(kDataPointsCommand, LeaveAllowed, [](int) {
    if (EditDataPointIntervals(openWindow->View())) openWindow->Plot()->Repaint();
  });
}
