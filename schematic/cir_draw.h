#pragma once
// CCirDraw: the view of a circuit window. It owns the circuit document, the
// text area beside the drawing and the state of the view: which page each of
// the four panes shows, the text pane, the display switches, the component
// ghost and the cross-hair, the paint lists and the record of a drag. It
// paints through PaneContext on any DrawContext, so it works without a window
// (previews, printing, tests). Window services go through CirViewHost, the
// dialogs of other parts of the program through CirEditorHooks.
//
// The mouse and key handlers take the key-state flags and client points of
// the window's messages.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_view_state.h"
#include "circuit/part_attributes.h"
#include "schematic/cct_draw.h"
#include "schematic/cir_editor_hooks.h"
#include "schematic/cir_interaction.h"
#include "schematic/cir_print.h"
#include "schematic/cir_tabs.h"
#include "schematic/cir_view_host.h"
#include "schematic/pane_context.h"
#include "schematic/pane_layout.h"
#include "schematic/shape_run_values.h"
#include "schematic/value_records.h"
#include "schematic/zoom_factors.h"
#include "shell/circuit_redraw.h"
#include "shell/draw_context.h"
#include "shell/print_geometry.h"

class PaneContext;
struct ObjectUndoStep;

// Key-state flags of mouse messages.
enum MouseFlag : int {
  kMouseLeft = 0x01,
  kMouseRight = 0x02,
  kMouseShift = 0x04,
  kMouseControl = 0x08,
  kMouseMiddle = 0x10,
};

// Pane commands.
enum PaneCommand : int {
  kCmdDrawingOnly = 17501,
  kCmdSplitVertical = 17503,
  kCmdSplitHorizontal = 17507,
  kCmdToggleTextArea = 17669,
  kCmdScrollHome = 17632,
  kCmdScrollEnd = 17633,
  kCmdLineLeft = 17634,
  kCmdLineRight = 17635,
  kCmdLineUp = 17636,
  kCmdLineDown = 17637,
  kCmdPreviousTab = 17638,
  kCmdNextTab = 17639,
  kCmdPageUp = 17640,
  kCmdPageDown = 17641,
  kCmdPageLeft = 17642,
  kCmdPageRight = 17643,
};

// The View menu's switches and the older formats.
enum DisplayCommand : int {
  kCmdShowAttributeText = 17400,
  kCmdShowGridText = 17402,
  kCmdShowNodeNumbers = 17403,
  kCmdShowNodeValues = 17404,
  kCmdShowPinConnections = 17405,
  kCmdShowBorder = 17406,
  kCmdShowTitleBox = 17407,
  kCmdShowCrossHair = 17408,
  kCmdShowGrid = 17409,
  kCmdShowCurrents = 219,
  kCmdShowPowers = 220,
  kCmdShowConditions = 222,
  kCmdRubberbanding = 19710,
  kCmdSaveQv5Ver1 = 18503,
  kCmdSaveQv5Ver2 = 18504,
  kCmdSaveQv6 = 18505,
};

// Scroll-bar codes of the window's scroll messages.
enum PaneScrollCode : int {
  kBarLineUp = 0,
  kBarLineDown = 1,
  kBarPageUp = 2,
  kBarPageDown = 3,
  kBarThumbPosition = 4,
  kBarThumbTrack = 5,
};

// Bits of the display flags (View menu).
enum DisplayFlag : int {
  kShowNodeNumbers = 1,
  kShowNodeValues = 2,
  kShowPinConnections = 4,
  kShowGridText = 16,
  kShowAttributeText = 32,
  kShowCrossHair = 512,
  kShowGrid = 1024,
};

// Bit of an object's state: marked by the digital path window.
inline constexpr std::uint8_t kStatePathMarked = 0x20;

// The text pane's bit for a hidden text area.
inline constexpr int kTextPaneHidden = 0x1000;

// Logical units per grid unit.
inline constexpr int kLogicalPerGrid = 8;

// The undo list of a circuit window drops its oldest steps beyond this.
inline constexpr std::size_t kUndoByteLimit = std::size_t{256} << 20;

// The outline shown in Component mode under the mouse: grid point and pane,
// pane -1 when not shown.
struct ComponentGhost {
  int x = 0;
  int y = 0;
  int pane = -1;
};

// The full-window cross-hair that follows the grid: where it is drawn and how
// often its drawing is suspended.
struct CrossHairState {
  int suspended = 0;
  bool blocked = false;  // until the next paint (resizing, dialogs opening)
  int pane = -1;
  Point client;  // the crossing, in client pixels
  // The drawn lines' ends; left equal to right: nothing drawn.
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class CCirDraw : public CCTDraw {
 public:
  CCirDraw();
  ~CCirDraw() override;

  CircuitDocument& Circuit() { return circuit_; }
  const CircuitDocument& Circuit() const { return circuit_; }
  // The placements, panes, scroll origins and zooms the circuit file keeps.
  CircuitViewState& View() { return view_; }
  const CircuitViewState& View() const { return view_; }

  // Reads the circuit file, its text area and its page extents; 0, or the
  // status after the failure was reported.
  int ReadFile(const std::string& path);
  // The text area's font and colours from the circuit's.
  void TakeTextAreaLook();

  // The window: attached when it is made, null when it goes. Without one the
  // view paints only on contexts it is handed.
  void AttachHost(CirViewHost* host) { host_ = host; }
  CirViewHost* Host() const { return host_; }
  bool HasWindow() const { return host_ != nullptr; }
  // Null restores the stand-ins, which accept every new part and open nothing.
  void SetEditorHooks(CirEditorHooks* hooks) { hooks_ = hooks ? hooks : &standInHooks_; }
  CirEditorHooks& Hooks() const { return *hooks_; }
  void SetValuePainter(ValuePainter* painter) { valuePainter_ = painter; }
  ValuePainter* GetValuePainter() const { return valuePainter_; }
  // The value labels of the last run (empty without results).
  std::vector<ValueRecord> valueRecords;

  // Mouse and keys (the window's messages). Flags are MouseFlag bits.
  void OnLButtonDown(int flags, Point client);
  void OnLButtonUp(int flags, Point client);
  void OnLButtonDblClk(int flags, Point client);
  void OnMouseMove(int flags, Point client);
  void OnRButtonDown(int flags, Point client);
  void OnRButtonUp(int flags, Point client);
  void OnRButtonDblClk(int flags, Point client);
  void OnKeyDown(int key, int flags);
  void OnKeyUp(int key, int flags);
  void OnEscapeKey(int key) override;
  void OnTimer(int id);
  void OnCaptureLost();

  // Panes, scrolling and zoom.
  PaneGeometry Geometry() const;
  Rect GetPaneRect(int pane) const;
  // The first pane holding the client point, -1 none.
  int PaneFromPoint(Point client) const;
  bool IsPaneVisible(int pane) const { return !IsEmptyRect(GetPaneRect(pane)); }
  // The active pane when visible, else the first visible one, else -1.
  int GetActivePane() const;
  bool IsTextPane(int pane) const { return TextPaneShown() && pane == TextPaneNumber(); }
  int TextPaneNumber() const { return Panes().textQuad & ~kTextPaneHidden; }
  bool TextPaneShown() const { return (Panes().textQuad & kTextPaneHidden) == 0; }
  // The page a pane shows (0 when out of range).
  int GetPanePage(int pane) const;
  SchematicPage& PanePage(int pane);
  const SchematicPage& PanePage(int pane) const;
  // How the pane shows its page: scroll origin, zoom, paste point.
  PageView& PaneView(int pane) { return view_.EditPage(GetPanePage(pane)); }
  const PageView& PaneView(int pane) const { return view_.Page(GetPanePage(pane)); }
  // Keeps the document's edit page (new records, selection, snapping) at the
  // active pane's page; run after anything that changes either.
  void FollowActivePage() { circuit_.editPage = static_cast<std::int16_t>(GetPanePage(view_.activePane)); }
  double GetPaneScale(int pane) const;
  double GetActivePaneScale() const { return GetPaneScale(GetActivePane()); }
  Point PaneOrigin(int pane) const;
  // Pane pixels to grid units (rounded) and logical units (truncated), and
  // back; client pixels to pane pixels.
  Point ClientToGrid(Point panePixel, int pane) const;
  Point ClientToLogical(Point panePixel, int pane) const;
  Point GridToClient(Point grid, int pane) const;
  Point ToPaneClient(Point client, int pane) const;
  Point GetPastePoint() const;
  void SetPastePointFromClient(Point client, int pane);

  void LayoutPanes(bool redraw);
  void SetTextPane(int pane, bool redraw);
  void SplitPanes(double fraction);
  void SetVerticalSplit(int x);
  void SetHorizontalSplit(int y);
  void UpdateAllScrollBars();
  void UpdatePaneScrollBars(int pane);
  // -1 leaves a position as it is.
  void SetPaneScrollPos(int pane, int x, int y);
  // The scroll limit of an axis of the pane's page: extent x 8 + 1600.
  Point ScrollLimit(int pane) const;
  // Scrolls within 0 .. the limit; false (and no repaint) when nothing moved.
  bool ScrollPaneTo(int x, int y, int pane, int& dx, int& dy);
  Point ComputeCenteredOrigin(Point grid, int pane) const;
  void CenterPaneOn(Point grid, int pane, bool invalidate);
  void CenterPaneOnQuietly(Point grid, int pane);
  void CenterPanesShowingPage(int page, Point grid);
  void OnHScroll(int pane, int code, int position);
  void OnVScroll(int pane, int code, int position);
  // True when handled (the mouse is over a pane).
  bool OnMouseWheel(int delta, int flags, Point client);
  // Pane zoom; the text zoom while the text area has the keyboard.
  void Zoom(int command);
  bool CanZoom(int command) const;
  void OnPaneCommand(int command);
  // Where the splitters are: the cursor for the point, 0 elsewhere.
  int SplitterAtPoint(Point client) const;
  bool GetSplitBox(char which, Rect& rect) const;
  void DrawSplitters(DrawContext& context) const;
  void DrawSizeBox(DrawContext& context, int pane) const;
  void InvalidatePane(int pane, bool erase);

  // Bounds (logical units) and hit tests.
  // Texts are measured on this context; without one on a fixed-width stand-in.
  void SetMeasureContext(DrawContext* context) { measureContext_ = context; }
  DrawContext& MeasureContext();
  // The size of an attribute text in its font, as the attribute layout takes it.
  MeasuredText MeasureAttributeText(const FontSpec& font, std::string_view text);
  Rect GetObjectRect(CircuitObject& object);
  // The attribute's display rectangle, measured and stored in it.
  Rect GetAttributeRect(const CircuitObject& object, Attribute& attribute);
  Rect GetGridTextRect(const GridText& text);
  void MarkAttributeLayout();
  void MarkBoundsStale();
  // The union of a page's objects and texts: grid units (right and bottom
  // plus 1) and logical units; false and (0, 0, 0, 0) when there are none.
  // Flags: 1 selected only, 0x2000 texts widened by 6 %.
  bool GetObjectsBounds(Rect& grid, Rect* logical, int flags, int page);
  // The union of every record of other lists (the internal clipboard), in
  // grid units like GetObjectsBounds.
  bool GetClipboardBounds(LinkedList<CircuitObject>& objects, const LinkedList<GridText>& texts, Rect& grid);
  void UpdatePageExtent(int page);
  bool ObjectContainsPoint(const CircuitObject& object, Point logical) const;
  // What lies under a client point. Flags: 1 attribute texts, 2 selected
  // only, 4 no graphic objects, 8 parts only, 0x10 wires only.
  struct ObjectHit {
    CircuitObject* object = nullptr;
    GridText* text = nullptr;
    Attribute* attribute = nullptr;
    std::uint8_t* state = nullptr;  // the selection byte of what was hit
    bool onHandle = false;
    int handle = 0;  // the handle code, or a pin index with bit 28
  };
  ObjectHit HitTestObject(Point client, int flags, bool handlesWanted);
  // The handle code under a client point of a selected object, 0 none.
  int HandleHit(const CircuitObject& object, int pane, Point client);
  GridText* GridTextAt(Point logical, int page, int flags);
  // The node label under a logical point of the page, 0 none.
  int NodeLabelAtPoint(Point logical, int page) const;
  void MoveNodeLabel(int label, Point logical);
  std::string NodeNameOf(int node) const;
  // The equation of a logic gate's inputs by their node names ("IN1 & IN2").
  std::string GateEquation(const CircuitObject& part) const;
  // " Node= n" with every grid-text name of the node; during an analysis
  // " Node=" with every name the run's node table gives the node (digital:
  // of the digital nodes).
  std::string NodeDescription(int node, bool digital = false) const;
  // The status-bar texts for the mouse at a client point: "Grid %d,%d" and
  // the description of what is under it; false outside the drawing panes.
  bool DescribeObjectAt(Point client, std::string& grid, std::string& description);
  // Selects every wire of the node (on any page) and every grid text that
  // names it, and marks its node label.
  void FlagObjectsMatching(int node);
  // The part whose attribute was hit last, and that attribute's own state.
  CircuitObject* currentPart = nullptr;
  Attribute* currentAttribute = nullptr;
  std::uint8_t currentAttributeState = 0;

  // Editing with the mouse: the mode of a click, the end of a drag, double
  // clicks, the component ghost and the view's side of the object transfer.
  void DispatchModeClick(int flags, Point client);
  void FinishMouseOperation(Point client);
  int EditObjectAt(const ObjectHit& hit, Point grid);
  // The attribute dialog of a part; Ground and Jumper parts have none.
  int OpenPartAttributes(CircuitObject& part, Attribute* attribute, int mode);
  // The attribute dialog of a part; what it changed marks the circuit
  // modified and repaints it.
  void EditPartInDialog(CircuitObject& part);
  void ProbeClick(int flags, int pane);
  void PickDelayPart(int mode, Point client);
  void ReleaseMouseForWindow();
  // A mode change forgets the first part of a point-to-point path.
  void ModeChanged() override;
  // Help mode's click: the help topic of the part's kind or of a statement.
  void ShowPartHelp(const ObjectHit& hit) const;
  // The Select-mode click (dragging 0) and its first move (dragging 1).
  void SelectAt(bool extend, Point client, int dragging, int flags);
  // Every object, grid text, node-label mark and the attribute text selected
  // on its own are deselected; the panes are repainted when any was selected.
  void ClearSelection() override;
  // The current attribute's text is selected on its own (a deselection of
  // the circuit ends it).
  bool AttributeTextSelected() const {
    return circuit_.attributeTextSelected && (currentAttributeState & kStateSelected) != 0;
  }
  void DrawComponentGhost(bool show);
  // Flags: the key state; modifier keys and buttons keep the ghost away.
  void MoveComponentGhost(Point client, int flags = 0);
  void MoveComponentGhostToCursor();
  // The transfer between the view's lists, clipboard, undo step and snapshot.
  int CopyObjects(int dx, int dy, int turns, int flags, int mask);
  // A new graphic object made by the tracker; 0 when refused.
  int AddGraphicObject(int objectKind, int styleWord, const Rect& rect);
  void DrawDragGhost();
  // Scrolls the pane one line toward a client point outside it.
  void AutoScrollPane(Point client, int pane, int filter);
  // Places the current component at the grid point and drags it.
  bool StartPlacingComponent(Point grid, Point client);
  // The button-up of a placement: names the part and opens its attribute
  // dialog; a cancel (or a part reaching past the top or left edge) removes it.
  bool FinishPlacingComponent(bool pastEdge);
  // A handle of a selected object under the first move: a resize, a wire-end
  // drag or an AutoMacro box or pin drag; false when none starts.
  bool StartHandleDrag(CircuitObject& object, int handle, int pane);
  // The end of a tracker or splitter drag that ended with a rectangle.
  void FinishTrackerDrag(int kind, const Rect& rect);
  CirInteraction& Interaction() { return interaction_; }

  // The mouse between press and release.
  struct MouseState {
    bool pendingSelect = false;
    bool shiftAtClick = false;
    bool scrollSuspendedCrossHair = false;
    Point down;
    Point last;
    Point oneShot{-1000, -1000};
    Point splitterAnchor;
    Rect trackRect;
    CircuitObject* resized = nullptr;
    CircuitObject* hitObject = nullptr;
  };
  MouseState mouse;

  // Printing: the scale, the printed page in screen pixels (-1, -1 without a
  // printer, which also switches page outlines and title blocks off), the
  // chosen pages in sheets, and one page fitted into a rectangle.
  double GetAutoPrintScale(const PageGeometry& printer);
  void GetPrintPages(int& width, int& height);
  int PrintCircuit();
  void PaintPageInRect(DrawContext& context, const Rect& target, int page);
  // A picture of the page: logical units one to one, from the origin.
  void PaintPageAsPicture(DrawContext& context, int page, const Rect& extent);
  // The preview: the page's grid of sheets (logical size) fitted into the
  // area, with the outline of each sheet.
  void PaintPageSheets(DrawContext& context, const Rect& area, int page, PageSize sheets, PageSize sheet);
  // The printed page is measured again after the printer changed.
  void PrinterChanged() override { printPagesAcross = printPagesDown = 0; }
  // The outline of every printed sheet of the pane's page (of the one sheet
  // at the origin with the automatic scale), each of size cell in logical
  // units, with the title block in the last one or in each when it is shown.
  void DrawPageCells(PaneContext& pc, PageSize cell);

  // Cursors and the cross-hair.
  int CursorForPoint(int flags, Point client) const;
  void DrawCrossHair(DrawContext& context, const Point* point, bool erase);
  void EraseCrossHair();
  // Follows the mouse through the nearest grid point.
  void MoveCrossHair(Point client);
  void ShowCrossHair();
  void SuspendCrossHair(bool erase);
  void ResumeCrossHair();
  void ResumeAllCrossHair();
  // The status-bar prompt for the mouse at a client point: splitter, text
  // area, drawing area (probe mode and dynamic DC have their own), 0 outside
  // the panes.
  int StatusPromptAt(Point client) const;
  // A simulation run is in progress: the wait cursor shows.
  bool runInProgress = false;
  // Probe mode's click on the schematic: the grid point and the Shift (4) and
  // Ctrl (8) keys. Set while the circuit's analysis is in probe mode; a click
  // then probes instead of editing.
  std::function<void(Point grid, int keys)> probeClick;

  // Display switches, value displays and rubber-banding.
  void OnDisplaySwitch(int command);
  // A new circuit (made, not read from a file) shows the grid of dots; a
  // circuit read from its file shows what the file's display word says.
  void ShowNewCircuitGrid() { circuit_.viewOptions |= kShowGrid; }
  bool DisplaySwitchChecked(int command) const;
  bool DisplaySwitchEnabled(int command) const;
  // Every edit: modified, renumbering due, and outside an analysis (and
  // dynamic DC) the value displays go off.
  void MarkChanged() override;
  // A failed run: the value displays off.
  void ClearResultDisplay();
  // Grid texts that begin with "=" show "text=result".
  void UpdateFormulaTexts();
  // Asks for a file name and writes the circuit in the command's older
  // format; 0 when cancelled (nothing is written).
  int SaveInOldFormat(int command, std::string path);

  // Dynamic DC mode: a copy of the drawing and the text when it starts; at
  // its end the copy comes back (restore) or is dropped.
  void SnapshotTextArea();
  void RestoreSnapshot(bool restore);
  bool HasSnapshot() const { return snapshotText_.has_value(); }

  // Undo: a step with a copy of the whole drawing, pages and panes.
  void SaveUndo(std::string_view label);
  void SwapRegionUndo(TextAreaUndoStep& step) override;
  // A one-record step (kind 7) with a copy of the object or text as it is
  // now, for an edit that changes only that record; applying it exchanges
  // the record with the copy. Then the part names are counted again.
  void SaveObjectUndo(CircuitObject& object, std::string_view label);
  void SaveObjectUndo(GridText& text, std::string_view label);
  // Exchanges the step's record with its copy; false when the drawing no
  // longer has a record at the step's position.
  bool SwapUndoObject(ObjectUndoStep& step);
  bool ApplyUndoStep(UndoStep& step, bool redo) override;

  // The Edit menu (cir_clipboard_edit.cpp): the text area's commands while
  // it has the keyboard, else the drawing's, which do nothing during an
  // analysis outside dynamic DC mode. Select All of the drawing also sets the
  // region box around the page's records.
  void EditCut(int redraw) override;
  void EditCopy() override;
  void EditPaste() override;
  void EditClear() override;
  void EditSelectAll() override;
  // The internal clipboard into the drawing at (x, y): keep 0 onto the active
  // page with new names, keep 1 with their own pages and names. The number of
  // records pasted.
  int PasteObjectsAt(int x, int y, int keep);
  // Paste at the active page's paste point, which then moves past the block;
  // 13557 (reported) when the block would leave the drawing.
  int PasteClipboardObjects();
  // The selected grid texts onto the system clipboard as text.
  void CopyGridTextsAsText();
  // The drawing's Cut: the selected records of the active page move into
  // the internal clipboard (undo step "Cut"); redraw 1 repaints.
  void CutSelection(int redraw);
  // Deletes the records of the active page whose state shares a bit with the
  // mask; the number deleted.
  int DeleteMarkedObjects(int mask);
  GridTextLook NewGridTextLook() const override;
  // Move Text (17670): the text area's selection becomes grid texts at the
  // paste point, or the selected grid texts move into the text area.
  void OnMoveText();
  void MoveTextToTextArea(bool redraw);

  // A jump's side in the circuit window: the page shown centred on a grid
  // point in the active pane or in every pane that shows it; the text area
  // put in the first visible pane when no pane shows it.
  void ShowPagePoint(int page, Point point, bool activePane);
  void ShowTextPane();

  // Pages and the tabs of the panes.
  // A new page at the position, named "Page %d" (first free) unless given.
  void AddPage(int position, const std::string* name, bool undo, bool widenBar);
  // Deletes the page (asking first when it is not empty); true when deleted.
  bool DeletePage(int page);
  void AfterPagesDeleted();
  // Renames the page of a tab; 13515 when another page (or "Text") has the
  // name, 0 otherwise.
  int RenamePage(int tab, std::string_view name);
  int FindPageByName(std::string_view name) const;
  bool IsPageNameUsed(std::string_view name) const;
  // 0 for the text pane, else the page + 1.
  int GetPaneTab(int pane) const;
  // A page in the pane, or the text area for page -1.
  void ShowTabInPane(int pane, int page);
  void ShowPage(int page);
  void ScrollTabsToShow(int tab);
  void InvalidatePageTabs(int pane);
  // The rename dialog of a page tab, then RenamePage.
  void RenamePageByDialog(int tab);
  CCirTabs& TabBar(int pane) { return *tabs_[static_cast<std::size_t>(pane & 3)]; }

  // Before a paint of the window: the printed page is measured when page
  // outlines or title blocks are shown and it is not known yet (outside the
  // paint, since a missing printer repaints).
  void PreparePaint();

  // Painting.
  void OnPaint(DrawContext& context, const Rect& update);
  void PaintPane(DrawContext& context, int pane, const Rect& update);
  void PaintCircuit(PaneContext& pane);
  void RepaintPane(int pane);
  // Node labels and junction dots erased in every pane.
  void EraseNodeMarks(DrawContext& context);
  // Refreshes the value labels and node labels in place: with refresh (and a
  // value display on) what each label's new text no longer covers is erased
  // first; then the document is painted over the present picture.
  void RedrawResultValues(bool refresh);
  // One pass of the value labels and node marks over every drawing pane.
  void RepaintValues(DrawContext& context, int pass);
  // The part's shape in the erase pass: a current arrow of the old direction
  // goes before the new one is drawn.
  void ErasePartShape(PaneContext& pc, const CircuitObject& part);
  void Redraw(int flags) override;
  void SetPaintLists(const LinkedList<CircuitObject>* objects, const LinkedList<GridText>* texts);
  void ResetPaintLists() { SetPaintLists(&circuit_.objects, &circuit_.gridTexts); }
  const LinkedList<CircuitObject>* PaintObjects() const { return paintObjects_; }
  const LinkedList<GridText>* PaintTexts() const { return paintTexts_; }
  // 128 toggles parts only, 32 the value refresh (old value back); else the
  // region box is shown unless bit 16, and bits 1 and 2 choose the filter.
  int SetPaintFilter(int code);

  // The view's part of the circuit's records.
  SchematicPanes& Panes() { return view_.panes; }
  const SchematicPanes& Panes() const { return view_.panes; }
  std::uint32_t DisplayFlags() const { return circuit_.viewOptions; }
  bool Shows(int flag) const { return (circuit_.viewOptions & static_cast<std::uint32_t>(flag)) != 0; }

  // The view state.
  int paneBeingScrolled = -1;
  int menuPane = 0;
  ComponentGhost ghost;
  CrossHairState crossHair;
  // The part made by a click in Component mode until the button is released.
  CircuitObject* componentBeingPlaced = nullptr;
  int printPagesAcross = 0;
  int printPagesDown = 0;
  bool extentsChanged = false;
  bool resultsShown = false;
  bool showCurrents = false;
  bool showPowers = false;
  bool showConditions = false;
  bool changedInDynamicDc = false;
  bool dynamicDcDone = false;
  bool rerunDynamicDc = false;
  bool movingText = false;
  bool attributeTextOnly = false;
  int valueLabelHit = 0;
  int nodeLabelHit = 0;
  // The last client size, to repaint the former scroll-bar corners.
  int lastClientWidth = 0;
  int lastClientHeight = 0;
  // The paint state.
  int paintPass = kPassNormal;
  int selectionFilter = kFilterOff;
  bool regionBoxShown = true;
  bool valueRefresh = false;
  bool partsOnly = false;
  bool nodeMarksInEraseOnly = false;
  bool valueAttributesOnly = false;
  bool erasingFormulaTexts = false;
  // Set while a page is painted for paper (printing, its preview, the
  // print-all layout): the selection is the user's editing state and prints
  // as unselected.
  bool paintingForPaper = false;
  // The region box in grid units; -1 everywhere when there is none.
  Rect region{-1, -1, -1, -1};
  int regionSlot = 0;
  // The state of a digital node during a run; wires are coloured by it while
  // it is set.
  std::function<int(int node)> digitalNodeState;

 protected:
  // The painters of one pane.
  void DrawParts(PaneContext& pc, bool highlight);
  void DrawPartBody(PaneContext& pc, const CircuitObject& part, int slot, bool selected);
  // Every drawing pane in turn with a pane context of the pass.
  void PaintDrawingPanes(DrawContext& context, int pass, const std::function<void(PaneContext&)>& paint);
  int PartColour(const PaneContext& pc, const CircuitObject& part, bool selected, bool normal) const;
  void DrawBlockHighlight(PaneContext& pc, const Rect& rect, bool selected);
  void DrawPinLabels(PaneContext& pc, const CircuitObject& part, bool selected);
  void DrawAttributeTexts(PaneContext& pc, CircuitObject& object, bool highlight);
  void DrawWires(PaneContext& pc, bool highlight);
  void DrawGraphicObjects(PaneContext& pc);
  void DrawGridTexts(PaneContext& pc);
  void DrawGridText(PaneContext& pc, GridText& text, bool selected);
  void DrawRegionBox(PaneContext& pc);
  void DrawNodeMarks(PaneContext& pc);
  void DrawNodeLabels(PaneContext& pc);
  Rect NodeLabelRect(DrawContext& dc, const NodeLabel& label, int lineHeight, std::string& text) const;
  void DrawNodeBox(DrawContext& dc, const Rect& box, bool square) const;

  int SaveToFile(const std::string& path) override;
  bool GetListBounds(LinkedList<CircuitObject>& objects, const LinkedList<GridText>& texts,
                     const std::function<bool(std::int16_t page, bool selected)>& takes, Rect& grid, Rect* logical,
                     int flags);
  // Each page's extent in grid units, right and bottom one past the last unit.
  std::vector<Rect> PrintedPageExtents();
  void DrawTitleBlock(PaneContext& pc, const Rect& cell, int sheet, int sheets);
  // The page painted with the logical origin at the target's top-left, then
  // its sheet outlines of that size (none for an empty size).
  void PaintPageMapped(DrawContext& context, int page, Point origin, const Rect& target, FittedExtents extents,
                       PageSize cells);
  // Without a window there is no one to ask for a name.
  bool QuerySaveAsPath(std::string& /*path*/) override { return false; }

 private:
  CircuitDocument circuit_;
  CircuitViewState view_;
  // The first part picked in point-to-point path mode (its identity), 0 none.
  std::uint64_t firstDelayPart_ = 0;
  CirInteraction interaction_{*this};
  CirViewHost* host_ = nullptr;
  DrawContext* measureContext_ = nullptr;
  bool crossHairWasSuspended_ = false;
  LinkedList<CircuitObject> snapshotObjects_;
  LinkedList<GridText> snapshotTexts_;
  std::optional<std::string> snapshotText_;
  std::array<std::unique_ptr<CCirTabs>, kPaneCount> tabs_;
  std::unique_ptr<DrawContext> standInMeasure_;
  CirEditorHooks standInHooks_;
  CirEditorHooks* hooks_ = &standInHooks_;
  ValuePainter* valuePainter_ = nullptr;
  // What part shapes read of the run: pin states and current arrows.
  ShapeRunValues shapeValues_{*this};
  const LinkedList<CircuitObject>* paintObjects_ = &circuit_.objects;
  const LinkedList<GridText>* paintTexts_ = &circuit_.gridTexts;
};
