// The circuit view's undo steps: a copy of the whole drawing, swapped back in.

#include <memory>
#include <utility>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "schematic/cir_draw.h"
#include "schematic/circuit_undo_step.h"
#include "schematic/copy_objects.h"

namespace {

// Undo steps and the snapshot use the same transfer, and just the destination bit differs. With
// either target CopyObjects gives no new names and keeps the page numbers, so the copy can be put
// back as it stands.
constexpr int kSaveFlags = kTransferAll | kTransferEmptyTarget | kFromDrawing | kTransferAllPages | kToUndo;
constexpr int kSnapshotFlags = kTransferAll | kTransferEmptyTarget | kFromDrawing | kTransferAllPages | kToSnapshot;

// Counts the name by its capacity but the value by its current length, so the result is an
// estimate.
std::size_t AttributeBytes(const LinkedList<Attribute>& attributes) {
  std::size_t bytes = 0;
  for (const Attribute& attribute : attributes) {
    bytes += sizeof(Attribute) + attribute.userName.capacity() + attribute.value.View().size();
  }
  return bytes;
}

// What a step's copy of the drawing holds, near enough to keep the list
// within its limit.
std::size_t SavedBytes(const CircuitUndoStep& step) {
  std::size_t bytes = sizeof(CircuitUndoStep) + (step.text ? step.text->capacity() : 0);
  for (const CircuitObject& object : step.objects) {
    bytes += sizeof(CircuitObject) + object.nodes.capacity() * sizeof(std::int32_t) + object.scopedName.capacity() +
             AttributeBytes(object.attributes);
    if (object.autoMacroPins) bytes += sizeof(AutoMacroPins) + object.autoMacroPins->pins.capacity() * 16;
  }
  for (const GridText& text : step.gridTexts) bytes += sizeof(GridText) + text.text.capacity();
  return bytes + step.pages.size() * sizeof(SchematicPage) + step.pageViews.size() * sizeof(PageView);
}

}  // namespace

// Has to run before the edit it is to undo, because it copies the state as it is now. The objects
// are duplicated here, while SwapRegionUndo later just exchanges the containers.
void CCirDraw::SaveUndo(std::string_view label) {
  if (undoSuspended) return;
  auto step = std::make_unique<CircuitUndoStep>();
  step->kind = kUndoRegion;
  step->description = label;
  step->text = TextArea().CopyText();
  TextArea().GetSel(step->selectionStart, step->selectionEnd);
  step->font = textAreaFont;
  TransferContext transfer;
  transfer.circuit = &circuit_;
  transfer.undo = {&step->objects, &step->gridTexts};
  transfer.activePage = circuit_.CurrentPage();
  ::CopyObjects(transfer, 0, 0, 0, kSaveFlags, 0);
  step->pages = circuit_.pages;
  step->pageViews = view_.pages;
  step->splitterX = Panes().splitterX;
  step->splitterY = Panes().splitterY;
  step->pagePerPane = view_.paneCurrentPage;
  step->firstTab = Panes().firstTab;
  step->tabSize = Panes().tabSize;
  step->region = region;
  // Measured once the lists are filled, and before the move below gives the step away.
  step->bytes = SavedBytes(*step);
  AddUndoStep(std::move(step));
}

// Exchanges instead of assigning: with state A on screen and B in the step, one call shows B and
// stores A, so applying the same step again brings A back.
void CCirDraw::SwapRegionUndo(TextAreaUndoStep& base) {
  // While an analysis is active nothing is swapped, the text included, unless DynamicDcMode is
  // nonzero.
  if (CurrentAnalysisKind != kNoAnalysis && AnalysisRun.DynamicDcMode == 0) return;
  // A step of another type carries no drawing and goes through the base class swap alone.
  if (auto* step = dynamic_cast<CircuitUndoStep*>(&base)) {
    std::swap(circuit_.objects, step->objects);
    std::swap(circuit_.gridTexts, step->gridTexts);
    std::swap(circuit_.pages, step->pages);
    std::swap(view_.pages, step->pageViews);
    std::swap(Panes().splitterX, step->splitterX);
    std::swap(Panes().splitterY, step->splitterY);
    std::swap(view_.paneCurrentPage, step->pagePerPane);
    // Runs after the pages and the panes' page numbers are exchanged, so that it works on the
    // restored ones.
    FollowActivePage();
    std::swap(Panes().firstTab, step->firstTab);
    std::swap(Panes().tabSize, step->tabSize);
    std::swap(region, step->region);
    if (circuit_.pages.empty()) circuit_.SetPageCount(1);
    circuit_.nodesStale = true;
    // These pointers may refer to objects that now live in the step's lists, so they are dropped
    // before the view is laid out again.
    componentBeingPlaced = nullptr;
    currentPart = nullptr;
    currentAttribute = nullptr;
    ResetPaintLists();
    UpdateAllScrollBars();
    LayoutPanes(false);
    if (host_) host_->InvalidateAll(true);
  }
  CCTDraw::SwapRegionUndo(base);
  if (host_) host_->TakeFocus();
}

// A second snapshot replaces the first, since the flags empty the target lists. Pages and pane
// state are not part of it.
void CCirDraw::SnapshotTextArea() {
  TransferContext transfer;
  transfer.circuit = &circuit_;
  transfer.snapshot = {&snapshotObjects_, &snapshotTexts_};
  transfer.activePage = circuit_.CurrentPage();
  ::CopyObjects(transfer, 0, 0, 0, kSnapshotFlags, 0);
  snapshotText_ = TextArea().CopyText();
  changedInDynamicDc = false;
  dynamicDcDone = false;
}

// A snapshot serves once: it is discarded whether restored or not, and a later call with restore
// set changes nothing until SnapshotTextArea has run again.
void CCirDraw::RestoreSnapshot(bool restore) {
  if (restore && snapshotText_) {
    circuit_.objects = std::move(snapshotObjects_);
    circuit_.gridTexts = std::move(snapshotTexts_);
    componentBeingPlaced = nullptr;
    currentPart = nullptr;
    currentAttribute = nullptr;
    TextArea().SetText(*snapshotText_);
    ResetPaintLists();
    CCTDraw::MarkChanged();
    circuit_.nodesStale = true;
    Redraw(kRedrawLayout | kRedrawAll);
    if (host_) host_->TakeFocus();
    ClearUndo();
  }
  snapshotObjects_.Clear();
  snapshotTexts_.Clear();
  snapshotText_.reset();
}
