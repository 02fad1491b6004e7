// The Edit menu of the circuit window: Cut, Copy, Paste, Clear and Select All
// on the drawing through the internal clipboard, or on the text area while it
// has the keyboard. Part names are counted again after every change.

#include <algorithm>
#include <optional>
#include <string>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/grid_points.h"
#include "circuit/part_names.h"
#include "circuit/selection.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "schematic/cir_clipboard.h"
#include "schematic/cir_draw.h"
#include "schematic/copy_objects.h"

namespace {

constexpr int kSelectedMask = 1;
constexpr int kCutFlags = kFromDrawing | kToClipboard | kTransferRemove | kTransferEmptyTarget;
constexpr int kCopyFlags = kFromDrawing | kToClipboard | kTransferEmptyTarget;
constexpr int kPasteFlags = kFromClipboard | kToDrawing | kTransferAll;
constexpr int kKeepFlags = kTransferKeepNames | kTransferKeepPage;
constexpr int kDeleteFlags = kFromDrawing | kToDrawing | kTransferRemove;
constexpr int kRecordKinds = kSelectObjects | kSelectGridTexts;

// The drawing may change: no analysis, or dynamic DC mode, and no mouse drag
// half done (its records may lie outside the drawing until the button is
// released).
bool DrawingEditable(const CCirDraw& view) {
  const bool analysis = CurrentAnalysisKind != kNoAnalysis && AnalysisRun.DynamicDcMode == 0;
  return !analysis && view.dragState == kDragIdle;
}

// Pointers into records that a deletion may free.
void ForgetHitRecords(CCirDraw& view) {
  view.currentPart = nullptr;
  view.currentAttribute = nullptr;
  view.mouse.hitObject = nullptr;
  view.mouse.resized = nullptr;
}

// While the in-place edit runs the Edit commands act on its text: true when
// it took the command.
bool RoutedToInPlaceEdit(const CCirDraw& view, int command) {
  if (!view.Hooks().InPlaceEditActive()) return false;
  view.Hooks().InPlaceEditCommand(command);
  return true;
}

// Something is selected on the page of the active pane.
bool AnySelectedOnPage(const CircuitDocument& circuit) { return GetSelectionOrigin(circuit).x != kNoGridPoint; }

// Visible grid units of a pane's side of that many pixels.
int VisibleUnits(int pixels, double zoom) { return static_cast<int>(pixels * zoom * 0.125); }

}  // namespace

GridTextLook CCirDraw::NewGridTextLook() const {
  return {movingText ? circuit_.gridTextFont : textAreaFont, GetPanePage(GetActivePane())};
}

void CCirDraw::CopyGridTextsAsText() {
  const std::string text = GridTextsToClipboardText(circuit_.gridTexts);
  TextArea().SetClipboardText(text);
  NoteClipboardText(text);
}

int CCirDraw::DeleteMarkedObjects(int mask) {
  ForgetHitRecords(*this);
  return CopyObjects(0, 0, 0, kDeleteFlags, mask);
}

void CCirDraw::CutSelection(int redraw) {
  CopyGridTextsAsText();
  Hooks().CopySelectedPicture(*this);
  const ShapePoint origin = GetSelectionOrigin(circuit_);
  // Nothing selected: the clipboard is emptied, and no step is recorded.
  if (origin.x != kNoGridPoint) SaveUndo("Cut");
  ForgetHitRecords(*this);
  if (CopyObjects(-origin.x, -origin.y, 0, kCutFlags, kSelectedMask) > 0) {
    Interaction().MarkModified();
    if (redraw == 1) Redraw(kRedrawLayout | kRedrawAll);
  }
  RecountPartNames(circuit_);
}

void CCirDraw::EditCut(int redraw) {
  if (RoutedToInPlaceEdit(*this, kCmdEditCut)) return;
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::EditCut(redraw);
  } else if (DrawingEditable(*this)) {
    CutSelection(redraw);
  }
}

void CCirDraw::EditCopy() {
  if (RoutedToInPlaceEdit(*this, kCmdEditCopy)) return;
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::EditCopy();
    return;
  }
  if (!DrawingEditable(*this)) return;
  CopyGridTextsAsText();
  Hooks().CopySelectedPicture(*this);
  Rect bounds;
  GetObjectsBounds(bounds, nullptr, kSelectedMask, GetPanePage(GetActivePane()));
  CopyObjects(-bounds.left, -bounds.top, 0, kCopyFlags, kSelectedMask);
}

int CCirDraw::PasteObjectsAt(int x, int y, int keep) {
  SelectObjects(circuit_, kRecordKinds, false);
  const int pasted = CopyObjects(x, y, 0, kPasteFlags | (keep != 0 ? kKeepFlags : 0), 0);
  if (pasted == 0) return 0;
  Interaction().MarkModified();
  Redraw(kRedrawLayout | kRedrawAll);
  return pasted;
}

int CCirDraw::PasteClipboardObjects() {
  Rect block;
  if (!GetClipboardBounds(ClipboardObjects(), ClipboardTexts(), block)) return status::kOk;
  // Records that reach left of or above the block's origin (a wire's second
  // end) are kept at 1 or more, the least coordinate a circuit file holds.
  const Point minimum = ClipboardMinimum();
  Point at = GetPastePoint();
  at.x = std::max(at.x, 1 - minimum.x);
  at.y = std::max(at.y, 1 - minimum.y);
  if (at.x + block.right > kMaxPasteCoordinate || at.y + block.bottom > kMaxPasteCoordinate) {
    ReportMessage("dE", nullptr, kPasteOutsideDrawing);
    return status::kAlreadyReported;
  }
  SaveUndo("Paste");
  PasteObjectsAt(at.x, at.y, 0);
  RecountPartNames(circuit_);
  rerunDynamicDc = true;
  const int pane = GetActivePane();
  if (undoSuspended || pane < 0) return status::kOk;
  const Rect rect = GetPaneRect(pane);
  const double zoom = GetPaneScale(pane);
  const int width = VisibleUnits(rect.right - rect.left, zoom);
  const int height = VisibleUnits(rect.bottom - rect.top, zoom);
  Point origin = PaneOrigin(pane);
  const int blockHeight = block.bottom - block.top;
  if (at.y + blockHeight - origin.y / kLogicalPerGrid > height) {
    const int scrollY = blockHeight > height ? kLogicalPerGrid * (at.y + blockHeight / 2)
                                             : origin.y + (kLogicalPerGrid * at.y - origin.y) / 2;
    int dx = 0;
    int dy = 0;
    ScrollPaneTo(origin.x, scrollY, pane, dx, dy);
    origin = PaneOrigin(pane);
  }
  const Point next = AdvancePastePoint(
      at, block, {origin.x / kLogicalPerGrid, origin.y / kLogicalPerGrid}, width, height);
  PageView& page = PaneView(pane);
  page.caretX = next.x;
  page.caretY = next.y;
  return status::kOk;
}

void CCirDraw::EditPaste() {
  if (RoutedToInPlaceEdit(*this, kCmdEditPaste)) return;
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::EditPaste();
  } else if (DrawingEditable(*this)) {
    // Text another program copied pastes as grid texts.
    const std::optional<std::string> text = TextArea().ClipboardText();
    if (text && IsForeignClipboardText(*text)) ClipboardTextToGridTexts();
    PasteClipboardObjects();
  }
}

void CCirDraw::EditClear() {
  if (RoutedToInPlaceEdit(*this, kCmdEditClear)) return;
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::EditClear();
  } else if (DrawingEditable(*this) && AnySelectedOnPage(circuit_)) {
    SaveUndo("Clear");
    DeleteMarkedObjects(kSelectedMask);
    Interaction().MarkModified();
    Redraw(kRedrawLayout | kRedrawAll);
  }
  RecountPartNames(circuit_);
}

void CCirDraw::EditSelectAll() {
  if (RoutedToInPlaceEdit(*this, kCmdSelectAll)) return;
  if (host_ && host_->TextAreaHasFocus()) {
    CCTDraw::EditSelectAll();
  } else if (DrawingEditable(*this)) {
    SelectObjects(circuit_, kRecordKinds, true);
    // The box of the region commands takes in everything selected.
    Rect bounds;
    if (GetObjectsBounds(bounds, nullptr, kSelectedMask, GetPanePage(GetActivePane()))) region = bounds;
    Redraw(kRedrawAll);
  }
}
