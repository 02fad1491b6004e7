/*
 * Shows stepped analysis results as 3D surface windows and ties each window to a record in the
 * circuit's list for its analysis kind. A command makes or reopens a window, Prepare builds the
 * grid from the analysis, and Refresh then writes the view into its record, updates the title and
 * repaints a back buffer. The view, the projection and that buffer are shared by mouse handling,
 * blinking and drawing, so a change to the view needs a Refresh to become visible and be kept. A
 * window refers to its record by index, so removing a record has to renumber the windows after it.
 */
#include "plots/qt/plot3d_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/current_performance_call.h"
#include "analysis/run_state.h"
#include "platform/qt_draw_context.h"
#include "plots/plot3d_axes.h"
#include "plots/plot3d_cursors.h"
#include "plots/plot3d_grid.h"
#include "plots/plot3d_render.h"
#include "plots/plot3d_rotation.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot3d_color_page.h"
#include "plots/qt/plot3d_sheet.h"
#include "plots/qt/plot_font_command.h"
#include "plots/qt/delete_windows_dialog.h"
#include "plots/plot3d_record.h"
#include "platform/widget_placement.h"
#include "circuit/circuit_document.h"
#include <QMenu>
#include "plots/qt/plot_picture_commands.h"
#include "shell/accelerators.h"
#include "shell/print_job.h"
#include "plots/print_all_sheet.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/document_view.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kKeyTables[] = {kPlot3dKeys, kAnalysisViewKeys, kViewKeys};
// The marks are toggled off at each period and on again kBlinkOff later, so kBlinkOff has to stay
// below kBlinkPeriod or the toggles of two periods would interleave.
constexpr int kBlinkPeriod = 750;  // ms
constexpr int kBlinkOff = 125;
constexpr int kIdOk = 1;

// Pointers without ownership, oldest window first. The constructor adds a window and the
// destructor takes it out, while ClosePlot3dWindows empties the list ahead of the destructors.
std::vector<Plot3dWindow*> openWindows;

// Records past the tenth get no command and no menu entry, but the delete dialog still lists them.
constexpr int kListLength = 10;  // 14603 ... 14612
// A title of 40 characters stays whole; one of 41 is cut to 35 plus three dots, 38 in all.
constexpr int kListedTitle = 40;
constexpr int kListedCut = 35;

AnalysisView* CurrentAnalysis() {
  AnalysisPlotView* window = CurrentAnalysisWindow();
  return window != nullptr ? &window->View() : nullptr;
}

// The 3D window records of the analysed circuit's kind; null outside an
// analysis.
std::vector<Graph3DWindow>* Records(int kind) {
  AnalysisPlotView* window = CurrentAnalysisWindow();
  // CurrentKind gives -1 outside an analysis, and that value is turned away here, so callers can
  // pass it on unchecked and test only for null.
  if (window == nullptr || window->Circuit() == nullptr || kind < 0 || kind > 2) return nullptr;
  return &window->Circuit()->performanceWindows.graph3d[static_cast<std::size_t>(kind)];
}

int CurrentKind() {
  const AnalysisView* analysis = CurrentAnalysis();
  return analysis != nullptr ? analysis->analysisKind : -1;
}

// A window without a record holds -1 and so matches no list index.
Plot3dWindow* WindowOfRecord(int kind, int index) {
  for (Plot3dWindow* window : openWindows)
    if (window->View().analysisKind == kind && window->record == index) return window;
  return nullptr;
}

// A paused run counts as busy too, since its data are still incomplete.
bool RunBusy() { return AnalysisRun.Running != 0 || AnalysisRun.Paused != 0; }

// The stepped quantities of the analysis's kind in the order the axis lists
// offer them: temperature, Monte Carlo case, the enabled step slots.
std::vector<int> SteppedQuantities(const AnalysisView& analysis) {
  std::vector<int> codes;
  const AnalysisKindState& kind = analysis.KindState();
  if (kind.limits.temperatureList) codes.push_back(kRunVariableTemperature);
  if (kind.monteCarlo & kMonteCarloOn) codes.push_back(kRunVariableCase);
  for (int s = 0; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) codes.push_back(kRunVariableStepSlot + s);
  return codes;
}

// The test for a stepped quantity is also a precondition of NewView, which takes the last element
// of that list and must not meet an empty one.
bool CanAdd(int) {
  const AnalysisView* analysis = CurrentAnalysis();
  return analysis != nullptr && !RunBusy() && !analysis->plotGroups.empty() && !SteppedQuantities(*analysis).empty();
}

DrawPoint PointOf(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return {p.x(), p.y()};
}

// A new window's view: the curve the performance functions name, along Z
// the last stepped quantity, along X in performance mode the first.
std::unique_ptr<Plot3dView> NewView(AnalysisView& analysis) {
  auto view = std::make_unique<Plot3dView>();
  view->rowState.Init(analysis);
  view->curveName = PerformanceCurveName(&analysis);
  const std::vector<int> codes = SteppedQuantities(analysis);
  view->rowState.secondVariable = codes.back();
  // With temperature and one step slot enabled the codes are {temperature, slot}: Z takes the slot
  // and X the temperature. With a single code Z takes it and X stays the curve's own.
  view->rowState.xVariable = codes.size() > 1 ? codes.front() : kRunVariableOwnX;
  view->optionWord = analysis.KindState().limits.options;
  return view;
}

// The window is made and prepared before the sheet opens, because the sheet edits an existing
// window. It gets its record only after OK, so a cancelled one still has record -1 and its
// destructor removes nothing from the list.
void AddWindow() {
  AnalysisView* analysis = CurrentAnalysis();
  CMainFrame* main = MainFrame();
  if (analysis == nullptr || main == nullptr) return;
  FramedView* made = main->AddDocumentFrame(std::make_unique<Plot3dWindow>(*analysis, NewView(*analysis)), true);
  auto* window = dynamic_cast<Plot3dWindow*>(made);
  if (window == nullptr) return;
  window->View().Reset();
  window->Prepare();
  if (window->RunPropertySheet(2) != kIdOk) {
    window->CloseFrame();
    return;
  }
  if (std::vector<Graph3DWindow>* records = Records(analysis->analysisKind)) {
    records->emplace_back();
    // The index has to be set before WriteBack, which does nothing while record is -1.
    window->record = static_cast<int>(records->size()) - 1;
    window->WriteBack();
  }
}

// A window made again from its record, where it was.
void OpenRecord(int kind, int index) {
  AnalysisView* analysis = CurrentAnalysis();
  std::vector<Graph3DWindow>* records = Records(kind);
  CMainFrame* main = MainFrame();
  if (analysis == nullptr || records == nullptr || main == nullptr || index >= static_cast<int>(records->size()))
    return;
  const Graph3DWindow& entry = (*records)[static_cast<std::size_t>(index)];
  auto view = std::make_unique<Plot3dView>();
  ViewFromRecord(entry, *view);
  // The option word comes from the analysis's present limits, not from the record.
  view->optionWord = analysis->KindState().limits.options;
  const WindowPlacement placement = entry.head.placement;
  FramedView* made = main->AddDocumentFrame(std::make_unique<Plot3dWindow>(*analysis, std::move(view)),
                                            !placement.IsSaved());
  auto* window = dynamic_cast<Plot3dWindow*>(made);
  if (window == nullptr) return;
  // Record and placement are both set before Prepare, because its Refresh writes the window back:
  // the entry then receives the restored placement and not the one the frame was first given.
  window->record = index;
  if (placement.IsSaved() && window->Frame() != nullptr) ApplyPlacement(*window->Frame(), placement);
  window->Prepare();
}

// The n-th window of the kind: closed when open, else opened.
void ToggleRecord(int n) {
  const int kind = CurrentKind();
  if (Plot3dWindow* open = WindowOfRecord(kind, n)) {
    // The view is saved first so that the next toggle reopens it as it was. keepRecord must be set
    // before CloseFrame, or the destructor would delete the record along with the window.
    open->WriteBack();
    open->keepRecord = true;
    open->CloseFrame();
    return;
  }
  OpenRecord(kind, n);
}

std::string ListedTitle(const std::string& title) {
  return title.size() > kListedTitle ? title.substr(0, kListedCut) + "..." : title;
}

std::string RecordTitle(const Graph3DWindow& record, int kind, int index) {
  // An open window gives its live caption; a closed one has only the title stored in its record.
  if (Plot3dWindow* open = WindowOfRecord(kind, index)) return open->Title();
  return "Graph3D:" + record.head.title;
}

// Asks which windows of the kind to delete; an open one closes, and each
// chosen record leaves the list.
void DeleteWindows() {
  const int kind = CurrentKind();
  std::vector<Graph3DWindow>* records = Records(kind);
  if (records == nullptr || records->empty()) return;
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < records->size(); ++i)
    titles.push_back(RecordTitle((*records)[i], kind, static_cast<int>(i)));
  std::vector<int> chosen = ChooseWindowsToDelete(titles);
  // Highest index first, because each removal moves the later records down. With 1 and 3 chosen,
  // removing 1 first would turn 3 into 2, and the next step would delete the wrong record.
  std::sort(chosen.rbegin(), chosen.rend());
  for (int index : chosen) {
    if (Plot3dWindow* open = WindowOfRecord(kind, index)) {
      // The record is removed explicitly below. Without the flag the destructor would remove one
      // more, namely whichever record had moved into this index.
      open->keepRecord = true;
      open->CloseFrame();
    }
    RemovePlot3dRecord(kind, index);
  }
  if (!chosen.empty())
    if (AnalysisView* analysis = CurrentAnalysis(); analysis != nullptr && analysis->markModified)
      analysis->markModified();
}

}  // namespace

Plot3dWidget::Plot3dWidget(Plot3dWindow& window) : window_(window) {
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent covers the whole exposed rectangle from the buffer, so Qt need not erase the
  // background first, which avoids flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void Plot3dWidget::Repaint() {
  // A widget without area gets no buffer, so buffer_ can still be null when other methods run.
  if (width() <= 0 || height() <= 0) return;
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  QtDrawContext dc(buffer_);
  window_.DrawContents(dc, {0, 0, width(), height()});
  update();
}

void Plot3dWidget::paintEvent(QPaintEvent* event) {
  // Copying from the buffer one to one needs equal sizes, so a missing or outdated buffer is
  // redrawn first.
  if (buffer_.size() != size()) Repaint();
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void Plot3dWidget::resizeEvent(QResizeEvent*) { Repaint(); }

// Drawn in XOR, so a second call with the same angles erases the first. The matrix is built in a
// copy of the projection, which leaves the window's own projection untouched during a drag.
void Plot3dWidget::DrawOutline(const std::array<double, 3>& angles) {
  Plot3dView& view = window_.View();
  Plot3dProjection p = window_.Projection();
  if (!p.BuildViewMatrix(view, view.plotRect, angles)) return;
  QtDrawContext dc(buffer_);
  DrawAxisBox(dc, p, view, true);
  update();
}

// Each call flips the marks: one hides marks that are showing, the next brings them back, without
// redrawing the surface.
void Plot3dWidget::DrawMarks() {
  if (buffer_.isNull()) return;
  QtDrawContext dc(buffer_);
  DrawCursorMarks(dc, window_.Projection(), window_.View(), -1);
  update();
}

void Plot3dWidget::mousePressEvent(QMouseEvent* event) {
  Plot3dView& view = window_.View();
  if (!view.mouseReady || view.dragAxis >= 0 || RunBusy()) return;
  // Only the left button can take hold of an axis end, and that comes before cursor placing: in
  // Cursor mode a left click moves a cursor only when it misses the handles. Other buttons go
  // straight to the cursor.
  const int axis = event->button() == Qt::LeftButton ? AxisHandleAt(window_.Projection(), view, PointOf(*event)) : -1;
  if (axis < 0) {
    if (window_.CursorMode() && PlaceCursorByClick(view, window_.Projection(), event->button() == Qt::LeftButton,
                                                   PointOf(*event)))
      Repaint();
    return;
  }
  // dragAxis at 0 or above is the drag state that the move, release and draw code test.
  // repaintOnDrag makes the first move clear the surface, so a click without movement leaves the
  // picture alone.
  view.dragAxis = axis;
  view.repaintOnDrag = 1;
  grabMouse();
}

void Plot3dWidget::mouseMoveEvent(QMouseEvent* event) {
  Plot3dView& view = window_.View();
  if (view.dragAxis < 0) return;
  const std::array<double, 3> before = view.angle;
  view.angle = RotateToPoint(window_.Projection(), view, view.dragAxis, PointOf(*event));
  // On the first move no outline is on the buffer yet, so the plot is wiped to the background. On
  // later moves the outline at the previous angles is erased by drawing it again, and the new one
  // follows.
  if (view.repaintOnDrag) {
    // The plot is not drawn while an axis end is dragged: only the outline.
    view.repaintOnDrag = 0;
    Repaint();
  } else {
    DrawOutline(before);
  }
  DrawOutline(view.angle);
}

void Plot3dWidget::mouseReleaseEvent(QMouseEvent* event) {
  Plot3dView& view = window_.View();
  if (event->button() != Qt::LeftButton || view.dragAxis < 0) return;
  releaseMouse();
  // dragAxis is cleared before Repaint, since DrawContents paints only the background while it is
  // set.
  view.dragAxis = -1;
  Repaint();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so it starts
// no drag.
void Plot3dWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !AnalysisRun.Running)
    Commands().Dispatch(cmd::kProperties, CommandSource::kPosted);
}

Plot3dWindow::Plot3dWindow(AnalysisView& analysis, std::unique_ptr<Plot3dView> view)
    : analysis_(analysis), view_(std::move(view)) {
  StartView(kPlot3dView);
  flags |= kViewListed | kViewCloseGroupC;
  // The kind is fixed at creation. It picks the record list for this window even when the analysis
  // kind changes later.
  view_->analysisKind = analysis.analysisKind;
  RegisterCommands();
  openWindows.push_back(this);
  blink_.setInterval(kBlinkPeriod);
  // The timer is a member and goes with the window, so the captured pointer cannot outlive its
  // object.
  QObject::connect(&blink_, &QTimer::timeout, [this] { Blink(); });
  blink_.start();
}

void Plot3dWindow::Blink() {
  if (!view_->flashingCursor || !CursorMode() || widget_ == nullptr || !widget_->hasFocus()) return;
  widget_->DrawMarks();
  // The widget is the context object of the single shot: when it is destroyed within the 125 ms,
  // the call is dropped.
  QTimer::singleShot(kBlinkOff, widget_, [widget = widget_] { widget->DrawMarks(); });
}

void Plot3dWindow::ModeChanged() {
  FramedView::ModeChanged();
  // A negative column means the cursor sits on no node yet. A move by zero steps puts it on one,
  // and the right cursor is then moved patchesX columns to the other end of the row. Cursors
  // already placed keep their nodes.
  if (CursorMode()) {
    if (view_->cursors[0].column < 0) MoveCursor(*view_, 0, 0, 0);
    if (view_->cursors[1].column < 0) {
      MoveCursor(*view_, 1, 0, 0);
      MoveCursor(*view_, 1, view_->patchesX, 0);
    }
  }
  Refresh();
}

// Closed by its user while the analysis is open, the window leaves its
// kind's list; closed by leaving the analysis or by the list, it stays.
Plot3dWindow::~Plot3dWindow() {
  // The window leaves the list first, so the renumbering in RemovePlot3dRecord does not touch an
  // object being destroyed. After ClosePlot3dWindows there is nothing left to erase.
  std::erase(openWindows, this);
  if (!keepRecord && record >= 0 && CurrentAnalysisWindow() != nullptr) {
    RemovePlot3dRecord(view_->analysisKind, record);
    MarkModified();
  }
}

// Does nothing when the window has no record, the index is past the list or no analysis is open,
// so Refresh can call it at any time.
void Plot3dWindow::WriteBack() {
  std::vector<Graph3DWindow>* records = Records(view_->analysisKind);
  if (records == nullptr || record < 0 || record >= static_cast<int>(records->size())) return;
  Graph3DWindow& entry = (*records)[static_cast<std::size_t>(record)];
  RecordFromView(*view_, entry);
  if (Frame() != nullptr) entry.head.placement = FramePlacement();
}

QWidget* Plot3dWindow::CreateWidget() {
  widget_ = new Plot3dWidget(*this);
  widget = widget_;
  return widget_;
}

std::span<const int> Plot3dWindow::KeyTables() const { return kKeyTables; }

std::string Plot3dWindow::Title() const { return view_->Caption(analysis_); }

void Plot3dWindow::DrawContents(DrawContext& dc, const Rect& drawRect) {
  dc.FillRect(drawRect, SlotBrush(view_->backgroundColor));
  Plot3dScene scene{drawRect, Mode() == kModeCursor, view_->TitleText(analysis_)};
  // During a drag only the background is painted, and the widget adds the outline on top. The
  // projection also stays as the last full draw left it.
  if (view_->dragAxis >= 0) return;
  DrawPlot3d(dc, *view_, scene, projection_);
  if (scene.cursorMode) DrawCursorMarks(dc, projection_, *view_, -1);
}

void Plot3dWindow::MarkModified() {
  if (analysis_.markModified) analysis_.markModified();
}

void Plot3dWindow::Refresh() {
  WriteBack();
  if (Frame() != nullptr) Frame()->UpdateTitle();
  if (widget_ != nullptr) widget_->Repaint();
}

void Plot3dWindow::Prepare() {
  PreparePlot3dData(*view_, analysis_);
  Refresh();
}

// The plot on the printable area of one page, its font scaled from the
// window's height to the page's.
void Plot3dWindow::Print() {
  PrinterContext printer;
  const std::string title = Title();
  if (!BeginPrintJob(printer, ActiveWindowHandle(), title, analysis_.documentPath)) return;
  if (StartPrintPage(printer)) {
    const PageGeometry page = printer.device->Geometry();
    const Rect sheet{0, 0, page.printableWidth - 1, page.printableHeight - 1};
    // The view's own font is replaced for the draw, since DrawContents reads it from there. It
    // must be put back before Refresh, which would otherwise store the print font in the record.
    const FontSpec screenFont = view_->font;
    view_->font = ScaledPrintFont(screenFont, PrintFontScale(sheet, widget_ != nullptr ? widget_->height() : 0));
    if (DrawContext* dc = printer.device->Context()) DrawContents(*dc, sheet);
    view_->font = screenFont;
    EndPrintPage(printer);
  }
  EndPrintJob(printer);
  // The page was drawn through the same projection_ that the mouse handlers use, so the window is
  // drawn again to fit it to the screen.
  Refresh();
}

int Plot3dWindow::RunPropertySheet(int mode) {
  const int result = RunPlot3dSheet(*this, mode);
  // Runs after Cancel as well, because the sheet may have put back settings that the record and
  // the picture must follow.
  Refresh();
  return result;
}

void Plot3dWindow::RegisterCommands() {
  const auto ready = [this](int) { return view_->mouseReady != 0; };
  const auto always = [](int) { return true; };
  // Registers every id between the two ends, so the commands of the view have to stay numbered
  // without gaps. Refresh follows only when Command returns true.
  for (int command = kPlot3dContour; command <= kPlot3dTurnZDown; ++command)
    ViewCommands().Register(command, always, [this](int id) {
      if (view_->Command(id)) Refresh();
    });
  ViewCommands().Register(cmd::kScrollHome, ready, [this](int id) {
    view_->Command(id == cmd::kScrollHome ? kPlot3dReset : id);
    Refresh();
  });
  // Cursor mode is the view's own: it needs prepared data.
  ViewCommands().Register(
      kModeCursor, [this](int) { return view_->mouseReady != 0 && !RunBusy(); }, [this](int) { SetMode(kModeCursor); },
      [this](int) { return CursorMode(); });
  // The cursor keys move the left cursor, with Shift the right one.
  const struct {
    int command, cursor, dx, dz;
  } keys[] = {{cmd::kCursorLeft, 0, -1, 0},      {cmd::kCursorRight, 0, 1, 0},      {cmd::kCursorUp, 0, 0, 1},
              {cmd::kCursorDown, 0, 0, -1},      {cmd::kOtherCursorLeft, 1, -1, 0}, {cmd::kOtherCursorRight, 1, 1, 0},
              {cmd::kOtherCursorUp, 1, 0, 1},    {cmd::kOtherCursorDown, 1, 0, -1}};
  // The handlers capture the entry by value, because the table is local and gone when the keys are
  // pressed.
  for (const auto& key : keys)
    ViewCommands().Register(
        key.command, [this](int) { return CursorMode() && view_->mouseReady != 0; },
        [this, key](int) {
          MoveCursor(*view_, key.cursor, key.dx, key.dz);
          Refresh();
        });
  ViewCommands().Register(cmd::kPrint, [](int) { return !RunBusy(); }, [this](int) { Print(); });
  RegisterPlotFontCommand(*this, view_->font, [this] { return view_->mouseReady != 0; }, [this] { Refresh(); });
  ViewCommands().Register(
      cmd::kShowMinorLogGrids, ready,
      [this](int) {
        // Flips one bit in this window's own option word; the analysis's limits keep theirs.
        view_->optionWord ^= kMinorLogGridBit;
        Refresh();
      },
      [this](int) { return (view_->optionWord & kMinorLogGridBit) != 0; });
  RegisterPlotPictureCommands({*this, analysis_, [this]() -> QWidget* { return widget_; },
                               [this](DrawContext& dc, const Rect& rect) { DrawContents(dc, rect); },
                               [this] { if (widget_ != nullptr) widget_->Repaint(); }});
  ViewCommands().Register(cmd::kProperties, [](int) { return !RunBusy(); },
                          [this](int) { RunPropertySheet(1); });
}

std::vector<Plot3dWindow*> Plot3dWindows(int kind) {
  std::vector<Plot3dWindow*> found;
  for (Plot3dWindow* window : openWindows)
    if (window->View().analysisKind == kind) found.push_back(window);
  return found;
}

void PreparePlot3dWindows() {
  // Takes in windows of all kinds, not just the kind now shown.
  for (Plot3dWindow* window : openWindows) window->Prepare();
}

void ClosePlot3dWindows() {
  const std::vector<Plot3dWindow*> open = openWindows;
  // Gone from the list at once: a frame is deleted later, maybe in another
  // analysis.
  openWindows.clear();
  for (Plot3dWindow* window : open) {
    // Has to happen while the analysis window still exists, because Records returns null
    // afterwards and the view would be lost.
    window->WriteBack();
    window->keepRecord = true;
    window->CloseFrame();
  }
}

void RemovePlot3dRecord(int kind, int index) {
  std::vector<Graph3DWindow>* records = Records(kind);
  if (records == nullptr || index < 0 || index >= static_cast<int>(records->size())) return;
  records->erase(records->begin() + index);
  // Keeps the indexes in step with the shortened list: after record 1 of four is removed, windows
  // on 2 and 3 refer to 1 and 2. Skipping this would make them write into a neighbour's entry.
  for (Plot3dWindow* window : openWindows)
    if (window->View().analysisKind == kind && window->record > index) --window->record;
}

void RegisterPlot3dCommands() {
  RegisterPlot3dColorDefaults();
  CommandTable& table = Commands().Main();
  table.Register(cmd::kAdd3D, CanAdd, [](int) { AddWindow(); });
  const auto listed = [](int) {
    const std::vector<Graph3DWindow>* records = Records(CurrentKind());
    return records != nullptr && !records->empty() && !RunBusy();
  };
  table.Register(cmd::kDelete3D, listed, [](int) { DeleteWindows(); });
  // One command per list position, not per record: position n is enabled while a record n exists
  // and checked while its window is open, so the table needs no change as the list grows or
  // shrinks.
  for (int n = 0; n < kListLength; ++n)
    table.Register(
        cmd::kFirst3DWindow + n,
        [n](int) {
          const std::vector<Graph3DWindow>* records = Records(CurrentKind());
          return records != nullptr && n < static_cast<int>(records->size());
        },
        [n](int) { ToggleRecord(n); }, [n](int) { return WindowOfRecord(CurrentKind(), n) != nullptr; });
}

QMenu* BuildPlot3dMenu() {
  auto* menu = new QMenu(QObject::tr("&3D Window"));
  // The entries are built afresh each time the menu opens, since titles, open windows and the
  // record count change in between. Clearing deletes the menu's old actions and their connections
  // with them.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
    menu->clear();
    const auto add = [menu](const QString& text, int command) {
      QAction* action = menu->addAction(text);
      action->setEnabled(Commands().IsEnabled(command));
      // Only an entry that is checked becomes checkable, so Add, Delete and closed windows appear
      // as plain items.
      action->setCheckable(Commands().IsChecked(command));
      action->setChecked(Commands().IsChecked(command));
      QObject::connect(action, &QAction::triggered,
                       [command] { Commands().Dispatch(command, CommandSource::kMenu); });
    };
    add(QObject::tr("&Add 3D Window..."), cmd::kAdd3D);
    add(QObject::tr("&Delete 3D Windows..."), cmd::kDelete3D);
    const int kind = CurrentKind();
    const std::vector<Graph3DWindow>* records = Records(kind);
    const int count = records != nullptr ? std::min(static_cast<int>(records->size()), kListLength) : 0;
    for (int n = 0; n < count; ++n)
      add(QString::fromStdString(ListedTitle(RecordTitle((*records)[static_cast<std::size_t>(n)], kind, n))),
          cmd::kFirst3DWindow + n);
  });
  return menu;
}
