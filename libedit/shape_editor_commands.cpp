// The shape editor's command dispatch, the enabling and pressed state of its
// commands, its tools and its status prompts.

#include <algorithm>
#include <functional>

#include "circuit/shape_file.h"
#include "circuit/shape_editor_file.h"
#include "core/format_text.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_editor.h"
#include "libedit/shape_editor_window.h"
#include "shell/command_strings.h"

namespace {

using namespace shape_cmd;

struct ControlPrompt {
  int id;
  const char* text;
};

constexpr ControlPrompt kControlPrompts[] = {
    {kCloseButton, "Close Shape Editor."},
    {kName, "Name of currently selected shape."},
    {kShapeList, "Shapes of the current shape file."},
    {kCanvas, "Drawing area for creating or editing a shape."},
    {kAdd, "Adds a new shape to the current shape file."},
    {kDelete, "Deletes the current shape."},
    {kObjectEditor, "Edits the objects of the current shape."},
    {kRevertShape, "Restores the current shape as it was opened."},
};

// The range alone does not prove a tool: an id inside it counts when the tool table has a row for
// it.
bool IsTool(int command) { return command >= kSelectMode && command <= kCurrentArrow && FindToolIndex(command) >= 0; }

}  // namespace

const std::vector<ShapeTool>& ShapeTools() {
  // tool_ and previousTool_ are indexes into this table, and Open and ToggleSelectTool take 0 for
  // Select, so that row has to stay first. Kind 0 marks a tool without a fixed object kind. The
  // text row needs its qualifiers because the command id and the object kind share one name.
  static const std::vector<ShapeTool> tools = {
      {kSelectMode, 0, "Select Mode"},       {kPan, 0, "Pan"},
      {kRectangleMode, kShapeRectangle, "Rectangle Mode"}, {kDiamondMode, kShapeDiamond, "Diamond Mode"},
      {kEllipseMode, kShapeEllipse, "Ellipse Mode"},     {kArcMode, kShapeArc, "Arc Mode"},
      {kBlock, kShapeBlock, "Block"},              {kLineMode, kShapeLine, "Line Mode"},
      {kClosedPolygon, kShapePolyClosed, "Closed Polygon"}, {kOpenPolygon, kShapePolyOpen, "Open Polygon"},
      {kIncludedShape, 0, "Included Shape"},               {cmd::kShapeText, ::kShapeText, "Text"},
      {kSevenSegment, kShapeSevenSegment, "Seven Segment"}, {kLed, kShapeLed, "LED"},
      {kSwitch, kShapeSwitch, "Switch"},            {kCurrentArrow, kShapeCurrent, "Current Arrow"},
  };
  return tools;
}

int FindToolIndex(int command) {
  const std::vector<ShapeTool>& tools = ShapeTools();
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (tools[i].command == command) return static_cast<int>(i);
  }
  return -1;
}

// Needs tool_ to be a valid row; SetTool keeps it so by ignoring commands that FindToolIndex does
// not know.
const ShapeTool& ShapeEditor::CurrentTool() const { return ShapeTools()[static_cast<std::size_t>(tool_)]; }

void ShapeEditor::SetTool(int command) {
  const int index = FindToolIndex(command);
  // Choosing the current tool again changes nothing; otherwise previousTool_ would equal tool_ and
  // the toggle would have nothing to go back to.
  if (index < 0 || index == tool_) return;
  previousTool_ = tool_;
  tool_ = index;
  if (window_ != nullptr) window_->ControlsChanged();
}

void ShapeEditor::ToggleSelectTool() {
  // From tool 4 the first toggle selects row 0 and remembers 4; the next one returns to 4. Before
  // any tool has been left, previousTool_ is -1 and the call ends in SetTool without effect.
  if (tool_ != 0 || previousTool_ < 0) return SetTool(kSelectMode);
  SetTool(ShapeTools()[static_cast<std::size_t>(previousTool_)].command);
}

void ShapeEditor::SetFill(int command) {
  fillCommand_ = command;
  // Unlike SetFillCommand, this goes on to the selected objects as well as keeping the setting for
  // new ones.
  ApplyFillToSelection();
}

void ShapeEditor::OnCommand(int command) {
  // A polygon in progress is ended before any command runs, so handlers don't meet a half-drawn
  // object.
  StoreEditedShape();
  using Handler = std::function<void(ShapeEditor&, int)>;
  struct Row {
    int first;
    int last;
    Handler handler;
  };
  // Each row covers an inclusive range of ids, and a handler shared by several commands gets the
  // id to tell them apart. The table is static and built once, so the handlers capture nothing and
  // get the editor as an argument. Being written inside a member function, they may use its
  // private members.
  static const Row kRows[] = {
      {kName, kName, [](ShapeEditor& e, int) { e.ApplyName(); }},
      {kAdd, kAdd, [](ShapeEditor& e, int) { e.AddShape(false); }},
      {kDelete, kDelete, [](ShapeEditor& e, int) { e.DeleteCurrentShape(); }},
      {kObjectEditor, kObjectEditor,
       [](ShapeEditor& e, int) {
         // A shape without objects opens on none: the editor's adds still work.
         if (e.window_ == nullptr) return;
         if (e.window_->RunObjectEditor(e.Objects().empty() ? nullptr : &e.Objects().front()) != 0) {
           // A result other than 0 means the objects were changed, so they are marked for packing
           // and drawn again.
           e.SetShapeModified(true);
           e.Paint(e.FullRepaintFlags());
         }
       }},
      {kRevertShape, kRevertShape, [](ShapeEditor& e, int) { e.Revert(); }},
      {kNewFile, kNewFile, [](ShapeEditor& e, int) { e.NewFile(); }},
      {kOpenFile, kOpenFile, [](ShapeEditor& e, int) { e.OpenFileCommand(); }},
      {kSaveFileAs, kSaveFileAs, [](ShapeEditor& e, int) { e.SaveFileAs(); }},
      {kRemoveFile, kRemoveFile, [](ShapeEditor& e, int) { e.RemoveShapeFile(ShapeEditorFileIndex, true); }},
      {kGridSnap, kGridSnap, [](ShapeEditor& e, int) { e.view_.displayFlags ^= kDisplaySnap; }},
      {kShowGrid, kShowGrid,
       [](ShapeEditor& e, int) {
         // The grid is part of the painted canvas, so the change shows after a full repaint; the
         // snap setting above needs none.
         e.view_.displayFlags ^= kDisplayGrid;
         e.Paint(e.FullRepaintFlags());
       }},
      {kMirror, kMirror, [](ShapeEditor& e, int) { e.MirrorSelection(); }},
      {kRotate, kFlipY, [](ShapeEditor& e, int c) { e.TransformSelection(c); }},
      {kSelectKey, kSelectKey, [](ShapeEditor& e, int) { e.SetTool(kSelectMode); }},
      {kFont, kFont, [](ShapeEditor& e, int) { e.ChangeTextFont(); }},
      {kZoomIn, kZoomOut,
       [](ShapeEditor& e, int c) {
         // At the end of the zoom range nothing changes, and the repaint is skipped.
         if (!(c == kZoomIn ? e.view_.ZoomIn() : e.view_.ZoomOut())) return;
         // The scroll ranges depend on the zoom, so they are brought up to date before the canvas
         // is painted.
         e.view_.UpdateScrollRanges(false);
         e.Paint(e.FullRepaintFlags());
         if (e.window_ != nullptr) e.window_->ControlsChanged();
       }},
      {kSelectMode, kCurrentArrow, [](ShapeEditor& e, int c) { e.SetTool(c); }},
      {kBringToFront, kSendToBack, [](ShapeEditor& e, int c) { e.ChangeStackOrder(c); }},
      {kNextObject, kNextObject, [](ShapeEditor& e, int) { e.SelectNextObject(); }},
      {kScrollHome, kScrollEnd,
       [](ShapeEditor& e, int c) {
         if (!e.view_.ScrollHomeEnd(c)) return;
         e.Paint(e.FullRepaintFlags());
         if (e.window_ != nullptr) e.window_->ControlsChanged();
       }},
      {kToggleSelect, kToggleSelect, [](ShapeEditor& e, int) { e.ToggleSelectTool(); }},
      {kTransparent, kSolid, [](ShapeEditor& e, int c) { e.SetFill(c); }},
      {kPaste, kPaste, [](ShapeEditor& e, int) { e.PasteCommand(); }},
      {kClear, kUndo, [](ShapeEditor& e, int c) { e.EditCommand(c); }},
  };
  for (const Row& row : kRows) {
    if (command < row.first || command > row.last) continue;
    // Ids in the tool range that are no tools go on to the later rows, so a command with its own
    // row further down is still found.
    if (row.first == kSelectMode && !IsTool(command)) continue;
    row.handler(*this, command);
    // The first matching row wins, so where ranges overlap the order of the rows decides.
    break;
  }
  if (window_ != nullptr) window_->ControlsChanged();
}

// Gives the state for display; OnCommand does not ask it, so handlers must themselves cope with a
// missing shape or an empty selection.
bool ShapeEditor::CommandEnabled(int command) const {
  const bool shape = ShapeEditState.shape != nullptr;
  switch (command) {
    case kSaveFileAs:
    case kSelectAll:
    case kNextObject:
    case kTransparent:
    case kSolid:
      return shape;
    case kClear:
    case kCopy:
    case kCut:
    case kBringToFront:
    case kSendToBack:
    case kFont:
    case kMirror:
    case kRotate:
    case kFlipX:
    case kFlipY:
      return SelectedCount() > 0;
    case kUndo: return undoState_ != 0;
    case kPaste: return !clipboard_.empty();
    // The zoom limits are 0.5 and 8: at 8 only zooming out is offered, at 0.5 only zooming in.
    case kZoomIn: return shape && view_.zoom < 8;
    case kZoomOut: return shape && view_.zoom > 0.5;
    case kShowGrid: return view_.zoom >= 1;
    case kName:
    case kShapeList:
    case kDelete:
    case kRevertShape:
    case kObjectEditor:
      // Reverting also needs pending edits; the other commands of this group need just an open
      // shape.
      return shape && (command != kRevertShape || ShapeEditState.pending);
    // Tools need a shape to work on. Commands not named here, such as adding a shape or opening a
    // file, stay enabled without one.
    default: return IsTool(command) ? shape : true;
  }
}

bool ShapeEditor::CommandPressed(int command) const {
  if (IsTool(command)) return CurrentTool().command == command;
  switch (command) {
    case kTransparent:
    case kSolid:
      return fillCommand_ == command;
    // Below zoom 1 the button is shown as not pressed, whatever the grid setting, which itself is
    // kept.
    case kShowGrid: return view_.zoom >= 1 && view_.GridShown();
    case kGridSnap: return view_.Snapping();
    default: return false;
  }
}

std::string ShapeEditor::Prompt(int controlId) const {
  // Handled apart from the fixed prompts because its text holds the path of the current file.
  if (controlId == kFileCombo) {
    const ShapeFile* file = ShapeEditorFile();
    return FormatText("Current Shape File:%s", file != nullptr ? file->path : std::string());
  }
  for (const ControlPrompt& row : kControlPrompts) {
    if (row.id == controlId) return row.text;
  }
  // Tools have no prompt row of their own; their title from the tool table is shown.
  const int tool = FindToolIndex(controlId);
  if (tool >= 0) return ShapeTools()[static_cast<std::size_t>(tool)].title;
  // The bar's other commands speak with the program's prompts.
  if (const std::string_view prompt = CommandPrompt(controlId); !prompt.empty()) return std::string(prompt);
  return "Ready";
}

int ShapeEditor::FullPaintFlags() const { return view_.GridShown() ? kPaintClear | kPaintGrid : kPaintClear; }

// The display flags are handed on as paint flags, so the bits of both sets have to agree.
int ShapeEditor::FullRepaintFlags() const { return view_.displayFlags | kPaintClear; }
