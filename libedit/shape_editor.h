#pragma once
// The shape editor: one for the program run. It shows the shape libraries
// and the shapes of the current one, edits the current shape's objects
// (ShapeEditState) on the canvas, and keeps its zoom, display flags, tool,
// fill, text font, clipboard and undo list from one opening to the next.
// Shapes are unpacked into the editing list in editor coordinates (shape
// units + 32) and packed back when the editor moves to another shape, saves
// or closes.

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/shape.h"
#include "circuit/shape_editing.h"
#include "core/font_record.h"
#include "shell/command_ids.h"
#include "libedit/shape_canvas_view.h"
#include "libedit/shape_tracker.h"

class DrawContext;
class ShapeEditorWindow;

// The commands of the program's table (shell/command_ids.h) and the
// editor's own controls and commands.
namespace shape_cmd {
using namespace cmd;
inline constexpr int kCloseButton = 23;
inline constexpr int kName = 12101;
inline constexpr int kShapeList = 12104;
inline constexpr int kCanvas = 12107;
inline constexpr int kAdd = 12113;
inline constexpr int kDelete = 12114;
inline constexpr int kObjectEditor = 12115;
inline constexpr int kRevertShape = 12116;
inline constexpr int kFileCombo = 12117;
inline constexpr int kNewFile = 12118;
inline constexpr int kOpenFile = 12119;
inline constexpr int kSaveFileAs = 12121;
inline constexpr int kSelectKey = 17313;  // Ctrl+E on the canvas: Select
inline constexpr int kInverseRotate = 2300;
}  // namespace shape_cmd

// Gesture flags.
constexpr uint16_t kGestureSquare = 0x0001;
constexpr uint16_t kGestureMove = 0x0002;
constexpr uint16_t kGesturePolygon = 0x0008;
constexpr uint16_t kGestureRubberBand = 0x0010;
constexpr uint16_t kGestureCreate = 0x0080;
constexpr uint16_t kGestureResize = 0x0100;
constexpr uint16_t kGesturePan = 0x0400;
constexpr uint16_t kGestureBlock = 0x0800;

// Key flags of mouse events.
constexpr int kMouseShift = 0x04;
constexpr int kMouseControl = 0x08;
constexpr int kLeftButton = 513;
constexpr int kRightButton = 516;

struct ShapeTool {
  int command;
  int16_t kind;
  const char* title;
};
// The sixteen tools; row 0 is Select.
const std::vector<ShapeTool>& ShapeTools();
int FindToolIndex(int command);

// An entry of the shape list: its text and its shape, in sorted order.
struct ShapeListEntry {
  std::string text;
  Shape* shape = nullptr;
};

class ShapeEditor {
 public:
  ShapeEditor();
  ~ShapeEditor();

  // --- the window: opening, closing, the lists it shows ---
  // Opens on the current library (Standard.shp when none is listed); the
  // window may be null (nothing drawn, dialogs cancelled).
  void Open(ShapeEditorWindow* window);
  bool IsOpen() const { return open_; }
  // Asks about the changes; false when the user stays in the editor.
  bool Close();
  const std::vector<ShapeListEntry>& List() const { return list_; }
  int ListSelection() const { return listSelection_; }
  const std::string& NameText() const { return nameText_; }
  // The file titles of the combo and the current index.
  std::vector<std::string> FileTitles() const;
  Shape* CurrentShape() const { return ShapeEditState.shape; }
  bool ShapeModified() const { return ShapeEditState.pending; }
  bool FileChanged() const { return ShapeEditState.changed; }
  ShapeObjectList& Objects() { return ShapeEditState.objects; }

  // --- shapes and files ---
  void OpenShape(Shape* shape, int flags);
  bool AddShape(bool blank);
  void DeleteCurrentShape();
  void Revert();
  // The name edit: the text as typed, applied on Enter or when the edit loses the focus.
  void SetNameText(const std::string& text) { nameText_ = text; }
  void ApplyName();
  void SelectListEntry(int index);
  void SwitchFile(int index);
  void OpenShapeFile(const std::string& path, int command);
  void RemoveShapeFile(int index, bool ask);
  bool IsShapeIncluded(const Shape* shape) const;
  // False, with a message, for the edited shape and for a shape that includes
  // it through any chain: included shapes never form a cycle.
  bool MayInclude(const Shape* shape) const;
  void SetShapeModified(bool on);

  // --- commands ---
  void OnCommand(int command);
  bool CommandEnabled(int command) const;
  bool CommandPressed(int command) const;
  // The status prompt over a control (its id), or the idle prompt for 0.
  std::string Prompt(int controlId) const;
  int UndoState() const { return undoState_; }
  const ShapeObjectList& Clipboard() const { return clipboard_; }
  int FillCommand() const { return fillCommand_; }
  // Only the setting; the selection keeps its fill.
  void SetFillCommand(int command) { fillCommand_ = command; }
  const ShapeTool& CurrentTool() const;

  // --- the canvas ---
  ShapeCanvasView& View() { return view_; }
  void PaintShapeArea(DrawContext& context, int flags);
  // A full repaint, or the flags given, on the window's canvas.
  void Paint(int flags);
  // Clearing with the grid (5) or without (1); a full repaint adds the objects.
  int FullPaintFlags() const;
  int FullRepaintFlags() const;
  void CanvasButtonDown(int keys, ShapePoint clientPoint, int button);
  void CanvasMouseMove(int keys, ShapePoint clientPoint);
  void CanvasButtonUp(ShapePoint clientPoint);
  void CanvasRightButtonUp();
  void CanvasDoubleClick();
  // A step of the 500 ms timer with the pointer at the point (client coordinates).
  void AutoScrollTick(ShapePoint clientPoint);
  // Ends a polygon in progress: with two points or more it is added.
  void StoreEditedShape();
  uint16_t Gesture() const { return gesture_; }
  const ShapeTracker& Tracker() const { return tracker_; }

  // --- edit commands ---
  void EditCommand(int command);
  void PasteCommand();
  void SetUndoState(int state);
  ShapeObject* AddObject(std::vector<uint8_t> record, int16_t kind, uint16_t attributes);
  uint16_t ApplyFillRule(int16_t kind, uint16_t attributes) const;

  FontSpec textFont;

 private:
  // shapes and files
  void EnableShapeControls();
  bool AddShapeListEntry(Shape& shape, bool used, bool markNotUsed);
  void FillShapeList();
  int EntryOf(const Shape* shape) const;
  void RemoveListEntry(const Shape* shape);
  void FollowFileSwitch();
  void OpenShapeOrBlank(Shape* shape);
  void NewFile();
  void OpenFileCommand();
  void SaveFileAs();
  bool WouldIncludeCurrent(const Shape* candidate) const;
  void Report(int code, const std::string& text = {}) const;

  // commands
  void SetTool(int command);
  void ToggleSelectTool();
  void SetFill(int command);

  // edit commands
  ShapeRect SelectionBox() const;
  int SelectedCount() const;
  void ClearSelection();
  void Undo();
  void ChangeStackOrder(int command);
  void SelectNextObject();
  void TransformSelection(int command);
  void MirrorSelection();
  void ApplyFillToSelection();
  void ChangeTextFont();
  void EditObjectAt();
  void DrawRangeFrom(ShapeObjectList::iterator first);

  // gestures
  ShapePoint ToLogical(ShapePoint clientPoint) const;
  void SelectAt(int keys, ShapePoint point, bool dragging);
  void StartResize(ShapeObject& object, int handle);
  void StartPolygon(ShapePoint point);
  void AddPolygonPoint(ShapePoint point);
  void PlaceText(ShapePoint point);
  void PlaceIncludedShape(ShapePoint point);
  bool MoveSelection(ShapePoint canvasPixel);
  ShapePoint BlockSizingPoint(ShapePoint canvasPixel, ShapePoint pointerMove) const;
  void FinishTrackedGesture();
  void EndRubberBand(ShapeRect rect);
  void EndResize(const ShapeRect& rect);
  void CreateTrackedObject(const ShapeRect& rect);
  void AutoScroll(ShapePoint clientPoint);
  void DrawTrackerOutline();
  void DrawRubberLine(ShapePoint to);

  ShapeEditorWindow* window_ = nullptr;
  bool open_ = false;
  ShapeCanvasView view_;
  ShapeTracker tracker_;
  Shape backup_;
  std::vector<ShapeListEntry> list_;
  int listSelection_ = -1;
  std::string nameText_;

  int tool_ = 0;
  int previousTool_ = -1;
  int fillCommand_ = shape_cmd::kTransparent;

  int undoState_ = 0;
  ShapeObjectList undoList_;
  ShapeObjectList clipboard_;
  ShapePoint undoOffset_;
  int undoCommand_ = 0;
  ShapeRect savedRect_;
  ShapeObject* resizeObject_ = nullptr;
  ShapeObject* editedText_ = nullptr;  // the text a double-click edited
  int pasteRepeat_ = 0;

  uint16_t gesture_ = 0;
  bool pendingMove_ = false;
  bool shiftAtDown_ = false;
  ShapePoint downPoint_;  // client coordinates
  ShapePoint lastPoint_;
  ShapePoint anchor_;     // shape units
  ShapePoint moved_;      // shape units
  std::vector<uint8_t> polygon_;
  int polygonCount_ = 0;
  int16_t polygonKind_ = 0;
  int16_t createKind_ = 0;
  bool hasRubberLine_ = false;
  ShapePoint rubberEnd_;
  ShapeObjectList::iterator drawFirst_;
  ShapeObjectList::iterator drawStop_;
};

// The program's shape editor.
ShapeEditor& TheShapeEditor();
// The editor opens only while no analysis is active.
bool ShapeEditorMayOpen();
// The shape shown when the editor opens next (the component editor sets it).
void SelectShapeForEditor(Shape* shape);
