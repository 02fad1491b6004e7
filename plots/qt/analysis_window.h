#pragma once
// The analysis window: a document window titled by its kind ("Transient
// Analysis", "AC Analysis", "DC Analysis") whose widget shows the plot of the
// analysed circuit's analysis view. While it is open the menu bar carries the
// analysis pop-ups and the run commands act on its view; closing it during a
// run stops the run first and closes once the run has ended, and closing it
// while paused ends the pause first. The window gone, the menu bar is as it
// was and the circuit leaves analysis mode. The window takes the title, the
// automatic title and the grid style of its kind from the document and gives
// them back when it closes. Its modes, cursor jumps and mouse follow the plot
// view's rules; it zooms, pans and undoes its scale changes itself, and the
// other tools that act on the plot and its properties sheet come in through
// SetTools.

#include <functional>
#include <memory>
#include <string>

#include "plots/plot_cursors.h"
#include "plots/plot_display.h"
#include "plots/plot_mouse.h"
#include "plots/plot_object_creation.h"
#include "plots/plot_objects.h"
#include "plots/qt/analysis_menus.h"
#include "shell/qt/framed_view.h"

class AnalysisView;
class CircuitDocument;
class AnalysisPlotView;
class PlotObjectTools;
class PlotScaleTools;
class PlotToolSet;
class PlotWidget;
struct AnalysisWindowOwner;
struct PerformanceWindowLists;
AnalysisPlotView* OpenAnalysisWindow(AnalysisWindowOwner owner);

// What the window asks of the analysed document.
struct AnalysisWindowOwner {
  AnalysisView* view = nullptr;
  std::function<int()> run;    // Run (F2): prepares and runs the analysis
  std::function<void()> leave;  // the window went: leave analysis mode
  std::function<void()> showNumericOutput;  // Numeric Output (F5): the run's output in its window
  CircuitDocument* document = nullptr;  // where the plot's graphic objects are kept
  // The records of the circuit's performance windows and histograms; none
  // for a circuit that keeps none.
  PerformanceWindowLists* records = nullptr;
};

class AnalysisPlotView : public FramedView {
 public:
  explicit AnalysisPlotView(AnalysisWindowOwner owner);
  ~AnalysisPlotView() override;

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override;
  std::string Title() const override;
  bool RefusesClose() const override;
  bool ApplyUndoStep(UndoStep& step, bool redo) override;

  AnalysisView& View() const { return *owner_.view; }
  // The analysed circuit, which keeps the plot windows' records; may be null.
  CircuitDocument* Circuit() const { return owner_.document; }
  PlotDisplay& Display();
  PlotWidget* Plot() const { return plot_; }
  PlotMouse& Mouse() { return *mouse_; }
  // The plot tools and the properties sheet; null: none. The window starts
  // with its cursors as its tools.
  void SetTools(PlotTools* tools) { mouse_->SetTools(tools); }
  PlotCursors& Cursors() { return *cursors_; }
  PlotObjects& Objects() { return objects_; }
  PlotObjectTools& ObjectTools() { return *objectTools_; }
  int Run();
  void ShowNumericOutput();
  void Print();

 private:
  friend AnalysisPlotView* OpenAnalysisWindow(AnalysisWindowOwner owner);
  class WindowDisplay;
  class WaitLoop;
  void RegisterPlotCommands();
  // Cursor mode lays the plot out with its read-outs and shows the cursors,
  // put on the first run's ends when they sit on none.
  void ModeChanged() override;
  bool DataReady() const;
  // The document's plot objects, drawn on the plot and kept in it.
  void LoadObjects(CircuitDocument* document);
  void RegisterObjectCommands();
  // What a new graphic object takes from the view.
  NewObjectSettings ObjectSettings() const;
  // Cursor mode's tags (17184, 17185) and measures (17186, 17187) of the
  // selected curve's cursors.
  void TagCursors(int command);

  AnalysisWindowOwner owner_;
  std::unique_ptr<WindowDisplay> display_;
  std::unique_ptr<WaitLoop> wait_;
  std::unique_ptr<PlotMouse> mouse_;
  std::unique_ptr<PlotScaleTools> scale_;
  std::unique_ptr<PlotCursors> cursors_;
  std::unique_ptr<CursorSurface> cursorDrawing_;
  bool cursorsShown_ = false;
  std::unique_ptr<PlotToolSet> tools_;
  PlotObjects objects_;
  std::unique_ptr<PlotObjectTools> objectTools_;
  PlotWidget* plot_ = nullptr;
  AnalysisMenus menus_;
};

// The open analysis window, or null.
AnalysisPlotView* CurrentAnalysisWindow();

// Opens the window for the analysed document (kind of its view), its menus
// swapped in; the run commands of the main window reach it. Null after a
// failure (reported).
AnalysisPlotView* OpenAnalysisWindow(AnalysisWindowOwner owner);

// The run commands (Run, Pause, Continue, Stop, Numeric Output, Analysis
// Window, Exit Analysis) in the main window's table: enabled by their rules
// while an analysis window is open, disabled otherwise.
void RegisterAnalysisRunCommands();
