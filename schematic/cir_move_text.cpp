// Move Text (Ctrl+B): text moves between the drawing and the text area. A
// selection of the text area becomes grid texts at the paste point; selected
// grid texts become text at the end of the text area. Each move is one undo
// step, which holds both the drawing and the text.

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/selection.h"
#include "schematic/cir_clipboard.h"
#include "schematic/cir_draw.h"

namespace {

// Undo recording is suspended for the inner steps of a move.
class SuspendedUndo {
 public:
  explicit SuspendedUndo(DocumentView& view) : view_(view) { view_.undoSuspended = true; }
  ~SuspendedUndo() { view_.undoSuspended = false; }
  SuspendedUndo(const SuspendedUndo&) = delete;
  SuspendedUndo& operator=(const SuspendedUndo&) = delete;

 private:
  DocumentView& view_;
};

// The last selected grid text, null when none is.
GridText* LastSelectedText(CircuitDocument& circuit) {
  GridText* last = nullptr;
  for (GridText& text : circuit.gridTexts) {
    if (text.Selected()) last = &text;
  }
  return last;
}

}  // namespace

void CCirDraw::MoveTextToTextArea(bool redraw) {
  SelectObjects(circuit_, kSelectObjects, false);
  CutSelection(0);
  CTxtEdit& text = TextArea();
  const int end = text.GetTextLength();
  text.SetSel(end, end);
  text.Paste();
  text.SetSel(end, text.GetTextLength());
  text.SetClipboardText({});
  NoteClipboardText({});
  FreeClipboardLists();
  if (redraw) Redraw(kRedrawNormaliseWires | kRedrawDynamicDc | kRedrawLayout | kRedrawAll);
}

void CCirDraw::OnMoveText() {
  if (CurrentAnalysisKind != kNoAnalysis && AnalysisRun.DynamicDcMode == 0) return;
  if (dragState != kDragIdle) return;
  Hooks().FinishInPlaceEdit();
  const int dynamicDc = AnalysisRun.DynamicDcMode;
  AnalysisRun.DynamicDcMode = 0;
  if (host_ && host_->TextAreaHasFocus()) {
    int start = 0;
    int end = 0;
    TextArea().GetSel(start, end);
    if (start != end && CanEditText()) {
      movingText = true;
      SaveUndo("Move Text");
      {
        const SuspendedUndo suspended(*this);
        CCTDraw::EditCut(1);
        host_->TakeFocus();
        PasteClipboardObjects();
      }
      movingText = false;
    }
  } else if (const GridText* last = LastSelectedText(circuit_)) {
    SaveUndo("Move Text");
    {
      const SuspendedUndo suspended(*this);
      PageView& page = view_.EditPage(last->page);
      page.caretX = last->x;
      page.caretY = last->y;
      MoveTextToTextArea(true);
      if (host_) host_->FocusTextArea();
    }
  }
  AnalysisRun.DynamicDcMode = dynamicDc;
  if (dynamicDc != 0) Hooks().RunDynamicDc(*this, 1);
}
