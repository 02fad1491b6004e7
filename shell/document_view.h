#pragma once
// The state every document window's view shares, whatever it shows: its
// window type, its flags for window walks, the mode command, the drag state
// of the mouse, the background slot and the undo history. The windows derive
// from it and supply the window operations; the rules are decided here.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/rect.h"
#include "core/window_placement.h"

class FileDocument;

// Window types.
enum ViewType : int {
  kBaseView = -1,
  kCircuitView = 1,
  kTextView = 2,
  kLibraryView = 3,
  kPlotView = 5,
  kHistogramView = 6,
  kDialogPlotView = 7,
  kPlot3dView = 8,
  kThumbnailView = 9,
  kFilterPlotView = 10,
  kModelPlotView = 11,
  kWatchView = 12,
  kPerformanceView = 19,
};

// View flags.
enum ViewFlag : int {
  kViewErrorMarks = 0x03,
  kViewCloseGroupA = 0x08,
  kViewCloseGroupB = 0x10,
  kViewCloseGroupC = 0x20,
  kViewListed = 0x40,       // takes part in window walks
  kViewPlotEditing = 0x100,
  kViewPanZoom = 0x400,
};

// Drag states.
enum DragState : int {
  kDragIdle = 0,
  kDragSelection = 2,
  kDragArea = 16,
  kDragRubberBand = 128,
  kDragResize = 256,
};

// Mode commands.
enum ModeCommand : int {
  kModeSelect = 17561,
  kModeComponent = 17562,
  kModeHelp = 17567,
  kModeLine = 17568,
  kModeEllipse = 17569,
  kModeRectangle = 17570,
  kModeDiamond = 17571,
  kModeArc = 17572,
  kModeScale = 17573,
  kModeCursor = 17574,
  kModePie = 17575,
  kModeInfo = 17578,
  kModeGraphicsPopup = 17584,
  kModePicture = 17585,
  kModePolygon = 17586,
  kLastModeCommand = 17586,
  kToggleSelectMode = 17672,
};

struct UndoStep {
  virtual ~UndoStep() = default;
  int kind = 0;
  std::string description;
  // The memory the step's saved copy holds, for a view that limits its list.
  std::size_t bytes = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

// What the rubber-band tracker was asked to start.
struct TrackerStart {
  int kind = 0;
  int flags = 0;
  Rect rect;
  bool collectPoints = false;
};

class DocumentView {
 public:
  DocumentView() = default;
  virtual ~DocumentView();
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  int Type() const { return type_; }
  void SetType(int type) { type_ = type; }
  int flags = 0;
  int dragState = kDragIdle;
  int backgroundSlot = 64;
  bool undoSuspended = false;
  // The placement kept while the frame is hidden by HideOtherWindows.
  WindowPlacement rememberedPlacement;
  // The mode buttons of the view's tool bar, in their order.
  std::vector<int> modeList;

  // Modes.
  int Mode() const { return mode_; }
  int PreviousMode() const { return previousMode_; }
  virtual void SetMode(int command);
  // A mode command of the menus, keys and tool bar.
  void OnModeCommand(int command);
  bool IsModeEnabled(int command) const;
  // The Esc key returns to Select.
  virtual void OnEscapeKey(int key);

  // Undo.
  void AddUndoStep(int kind, std::string_view description);
  void AddUndoStep(std::unique_ptr<UndoStep> step);
  // The oldest steps go while the list holds more bytes than this (0: no
  // limit); the newest step always stays.
  void SetUndoByteLimit(std::size_t limit) { undoByteLimit_ = limit; }
  void PopUndoStep(bool apply);
  void ClearUndo();
  const UndoStep* CurrentUndoStep() const;
  // Every step, the oldest first.
  const std::vector<std::unique_ptr<UndoStep>>& UndoSteps() const { return undo_; }
  UndoStep* CurrentUndoStep() { return current_ >= 0 ? undo_[static_cast<std::size_t>(current_)].get() : nullptr; }
  const UndoStep* RedoStep() const;
  bool Undo();
  bool Redo();
  std::string UndoMenuText() const;
  std::string RedoMenuText() const;

  // Mouse.
  void StartGraphicObject(int mode, Point point);
  void StartRubberBand(int trackerFlags, int kind, Point point);
  const TrackerStart& Tracker() const { return tracker_; }

  // The background slot of the output: the view's own in colour, else white.
  int BackgroundSlot(bool colourOutput) const { return colourOutput ? backgroundSlot : 15; }

  // The window layer's side.
  virtual bool FrameExists() const { return false; }
  virtual void CloseFrame() {}
  virtual void ShowFrame() {}
  virtual void HideFrame() {}
  virtual WindowPlacement FramePlacement() const { return {}; }
  virtual void InvalidateView(bool /*erase*/) {}
  virtual void RedrawFrame() {}
  virtual void Redraw(int /*flags*/) {}
  virtual void ClearSelection() {}
  virtual void ModeChanged() {}
  // The document of a file-backed view, null for the others.
  virtual FileDocument* Document() { return nullptr; }
  // The view is the circuit being analysed.
  virtual bool IsAnalysedCircuit() const { return false; }

  // Revert (12506): the document read again from its file; the view keeps
  // its flags and its frame is redrawn whole. True when it was read.
  bool RevertDocument();
  // The rules of Save and Save As: not while an analysis window leads (a
  // text view other than the analysed one excepted) nor while the digital
  // path window is open. Revert also needs a document with a name.
  bool SaveAllowed() const;
  bool RevertAllowed();
  // A circuit must build its netlist again.
  virtual void MarkNeedsRebuild() {}
  // Applies an undo or redo step (the kinds belong to the views). False when
  // the view refuses it now, so the undo position stays where it is.
  virtual bool ApplyUndoStep(UndoStep& /*step*/, bool /*redo*/) { return true; }
  // Printer Setup or the page orientation changed: what was measured on the
  // printer is stale.
  virtual void PrinterChanged() {}

  // Links of the window list.
  DocumentView* next = nullptr;
  DocumentView* prev = nullptr;
  bool listed = false;

 private:
  int type_ = kBaseView;
  int mode_ = 0;
  int previousMode_ = 0;
  std::vector<std::unique_ptr<UndoStep>> undo_;
  int current_ = -1;  // the step Undo applies next; -1 none
  std::size_t undoByteLimit_ = 0;
  TrackerStart tracker_;
};

// The background slot a printed view uses: 0 when nothing changes (screen, or a
// context that is not printing); 1 when it was changed or is "none" (74).
// Printing turns every slot white (0), or black (15) in colour printing when
// the window colour (slot 64) equals black (slot 0).
int MapPrintBackground(bool printing, bool colourPrinting, bool windowColourIsBlack, int& slot);
