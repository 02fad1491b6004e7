/*
 * Decides the mode, undo, rubber-band, save and revert rules that the window views have in common,
 * and reaches the actual windows through virtual hooks. Mode commands pass through SetMode, which
 * remembers the last drawing mode for the Select toggle. The undo history is one list with a
 * position in it: steps up to the position can be undone, and those after it can be redone.
 * Several rules also depend on program-wide state, such as a running analysis or an open digital
 * path window.
 */
#include "shell/document_view.h"

#include <algorithm>
#include <array>

#include "analysis/analysis_kind.h"
#include "core/format_text.h"
#include "shell/file_document.h"
#include "shell/frame_state.h"
#include "shell/window_list.h"

namespace {

struct GraphicKind {
  int mode;
  int kind;
  int flags;
};
// A mode missing from this table starts no graphic object.
constexpr std::array<GraphicKind, 7> kGraphicKinds = {{
    {kModeLine, 0x100, 7},
    {kModeEllipse, 0x200, 0x8007},
    {kModeRectangle, 0x300, 0x8007},
    {kModeDiamond, 0x400, 0x8007},
    {kModeArc, 0x500, 7},
    {kModePie, 0x600, 7},
    {kModePolygon, 0xC00, 7},
}};

// Modes that the views handle themselves.
constexpr std::array<int, 7> kViewHandledModes = {17566, kModeScale, kModeCursor, 17577, 17579, 17580, 17581};

}  // namespace

DocumentView::~DocumentView() { WindowList::Get().Remove(this); }

void DocumentView::SetMode(int command) {
  // Select and 0 are never remembered, and repeating the current mode changes nothing here. Going
  // from Line to Select stores Line, and going back leaves it stored.
  if (command != mode_ && mode_ != kModeSelect && mode_ != 0) previousMode_ = mode_;
  mode_ = command;
  ModeChanged();
}

void DocumentView::OnModeCommand(int command) {
  if (command == kToggleSelectMode) {
    // With no earlier mode to return to, the toggle stays in Select.
    SetMode(mode_ == kModeSelect && previousMode_ != 0 ? previousMode_ : kModeSelect);
    return;
  }
  // These commands leave the stored mode as it is.
  if (std::find(kViewHandledModes.begin(), kViewHandledModes.end(), command) != kViewHandledModes.end()) return;
  if (command == kModeGraphicsPopup) return;  // the window shows the graphics pop-up
  SetMode(command);
}

bool DocumentView::IsModeEnabled(int command) const {
  if (DigitalPathOpen) return false;
  const bool document = type_ == kCircuitView || type_ == kTextView;
  // During an analysis the view's mode list is not consulted for circuit and text views; other
  // view types go on to the checks below.
  if (document && CurrentAnalysisKind != kNoAnalysis) {
    if (type_ == kCircuitView && AnalysisRun.DynamicDcMode) return command != kModeInfo;
    return command == kModeSelect || command == kModeHelp;
  }
  if (AnalysisRun.Paused) return false;
  return std::find(modeList.begin(), modeList.end(), command) != modeList.end();
}

void DocumentView::OnEscapeKey(int key) {
  constexpr int kEscape = 27;
  if (key == kEscape) SetMode(kModeSelect);
}

void DocumentView::AddUndoStep(int kind, std::string_view description) {
  auto step = std::make_unique<UndoStep>();
  step->kind = kind;
  step->description = description;
  AddUndoStep(std::move(step));
}

void DocumentView::AddUndoStep(std::unique_ptr<UndoStep> step) {
  // A step that arrives while undo is suspended or without a frame is destroyed, not queued.
  if (undoSuspended || !FrameExists()) return;
  // A new step discards everything that could still be redone.
  undo_.erase(undo_.begin() + (current_ + 1), undo_.end());
  undo_.push_back(std::move(step));
  current_ = static_cast<int>(undo_.size()) - 1;
  if (undoByteLimit_ == 0) return;
  std::size_t total = 0;
  for (const auto& kept : undo_) total += kept->bytes;
  // The position moves down with each step removed from the front. With a limit of 100 and steps
  // of 40, 50 and 30 bytes, the total of 120 drops to 80 and the position goes from 2 to 1.
  while (undo_.size() > 1 && total > undoByteLimit_) {
    total -= undo_.front()->bytes;
    undo_.erase(undo_.begin());
    --current_;
  }
}

void DocumentView::PopUndoStep(bool apply) {
  if (undoSuspended || current_ < 0) return;
  // The step is removed whether or not the view accepts it, unlike in Undo. Steps after it remain
  // and can still be redone.
  if (apply) ApplyUndoStep(*undo_[static_cast<std::size_t>(current_)], false);
  undo_.erase(undo_.begin() + current_);
  --current_;
}

void DocumentView::ClearUndo() {
  undo_.clear();
  current_ = -1;
}

const UndoStep* DocumentView::CurrentUndoStep() const {
  return current_ >= 0 ? undo_[static_cast<std::size_t>(current_)].get() : nullptr;
}

const UndoStep* DocumentView::RedoStep() const {
  // With the position at -1 this gives 0, so once everything is undone the oldest step is the next
  // to redo.
  const std::size_t next = static_cast<std::size_t>(current_ + 1);
  return next < undo_.size() ? undo_[next].get() : nullptr;
}

bool DocumentView::Undo() {
  // The position moves only after the view accepted the step, so a refused undo can be tried
  // again.
  if (current_ < 0 || !ApplyUndoStep(*undo_[static_cast<std::size_t>(current_)], false)) return false;
  --current_;
  return true;
}

bool DocumentView::Redo() {
  if (RedoStep() == nullptr || !ApplyUndoStep(*undo_[static_cast<std::size_t>(current_ + 1)], true)) return false;
  ++current_;
  return true;
}

std::string DocumentView::UndoMenuText() const {
  const UndoStep* step = CurrentUndoStep();
  return step ? FormatText("&Undo %s\tCtrl+Z", step->description) : "Can't Undo\tCtrl+Z";
}

std::string DocumentView::RedoMenuText() const {
  const UndoStep* step = RedoStep();
  return step ? FormatText("&Redo %s\tCtrl+Y", step->description) : "Can't Redo\tCtrl+Y";
}

void DocumentView::StartGraphicObject(int mode, Point point) {
  for (const GraphicKind& row : kGraphicKinds) {
    if (row.mode != mode) continue;
    // A polygon start during a drag is ignored, so the points being collected are not thrown away.
    if (mode == kModePolygon && dragState != kDragIdle) return;
    StartRubberBand(row.flags, row.kind, point);
    // Has to follow StartRubberBand, which replaces the whole tracker and sets this to false.
    tracker_.collectPoints = mode == kModePolygon;
    return;
  }
}

void DocumentView::StartRubberBand(int trackerFlags, int kind, Point point) {
  ClearSelection();
  // The rectangle starts with no size, both corners at the starting point.
  tracker_ = TrackerStart{kind, trackerFlags, Rect{point.x, point.y, point.x, point.y}, false};
  dragState = kDragRubberBand;
}

int MapPrintBackground(bool printing, bool colourPrinting, bool windowColourIsBlack, int& slot) {
  constexpr int kNoColour = 74;
  if (!printing) return 0;
  // The "none" slot is kept as it is but still reported as 1.
  if (slot == kNoColour) return 1;
  slot = colourPrinting && windowColourIsBlack ? 15 : 0;
  return 1;
}

bool DocumentView::RevertDocument() {
  FileDocument* document = Document();
  if (document == nullptr) return false;
  // Reading the file again may alter the view's flags, so they are put back before the redraw.
  const int kept = flags;
  if (!document->Revert()) return false;
  flags = kept;
  ForEachWindow(this, kWalkRedrawFrame);
  return true;
}

bool DocumentView::SaveAllowed() const {
  if (DigitalPathOpen) return false;
  // While an analysis window is active, only a text view that is not the analysed circuit may
  // save.
  return !IsAnalysisWindowActive() || (Type() == kTextView && !IsAnalysedCircuit());
}

bool DocumentView::RevertAllowed() {
  FileDocument* document = Document();
  return SaveAllowed() && document != nullptr && document->CanRevert() && !document->IsUntitled();
}
