/*
 * Carries out the window's font, zoom, edit and undo commands on the text area, and keeps track of
 * the circuit under analysis. Commands here that alter the font save an undo step before the
 * change, since the step records the present state. SwapText and SwapRegionUndo leave the text
 * they replaced in the step, so the same step serves undo and redo. The current circuit and its
 * analysis are one pair shared by all views.
 */
#include "schematic/cct_draw.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "analysis/run_watches.h"
#include "schematic/definition_open.h"
#include "schematic/text_help.h"
#include "shell/font_colour_choosers.h"

namespace {

bool AnalysisActive() { return CurrentAnalysisKind != kNoAnalysis; }

// Both pointers are set and cleared together and own nothing; the analysis may be null while a
// circuit is set.
CCTDraw* currentCircuit = nullptr;
AnalysisView* currentAnalysis = nullptr;

}  // namespace

CCTDraw::CCTDraw() : FileDocument(true) {}

// The steps refer to the text area, which goes before the base's undo list.
CCTDraw::~CCTDraw() {
  ClearUndo();
  // A view that is not the current circuit leaves the pair alone when it goes.
  if (currentCircuit == this) ClearCurrentCircuit();
}

CCTDraw* CCTDraw::CurrentCircuit() { return currentCircuit; }

void CCTDraw::SetCurrentCircuit(AnalysisView* analysis) {
  currentCircuit = this;
  currentAnalysis = analysis;
}

void CCTDraw::ClearCurrentCircuit() {
  currentCircuit = nullptr;
  currentAnalysis = nullptr;
}

bool CCTDraw::HoldsNodeValues() const {
  return currentCircuit == this && currentAnalysis != nullptr &&
         (currentAnalysis->dataReady != 0 || AnalysisRun.Paused != 0);
}

std::optional<std::string> CCTDraw::EvaluateWatchExpression(std::string_view expression) {
  if (!HoldsNodeValues()) return std::nullopt;
  return WatchValueText(*currentAnalysis, expression);
}

void CCTDraw::SetTextAreaFont(const FontSpec* font, bool redraw) {
  if (font) textAreaFont = *font;
  if (textArea_.HasWindow()) {
    textArea_.SetFontAndRedraw(textAreaFont, redraw);
  } else {
    textArea_.SetFont(textAreaFont);
  }
}

// Must run before the font changes, as it stores textAreaFont as it stands. While undo is
// suspended, nothing is stored.
void CCTDraw::SaveFontUndo(std::string_view label) {
  if (undoSuspended) return;
  auto step = std::make_unique<TextAreaUndoStep>();
  step->kind = kUndoFont;
  step->description = label;
  step->font = textAreaFont;
  AddUndoStep(std::move(step));
}

// Taking back a font step passes false for undoStep; otherwise the undo itself would add a new
// step.
void CCTDraw::ApplyWindowFont(const FontSpec& font, bool undoStep) {
  if (undoStep) SaveFontUndo("Font Change");
  SetTextAreaFont(&font, true);
}

void CCTDraw::ChangeTextAreaFont() {
  FontSpec font = textAreaFont;
  if (ChooseFont(font)) ApplyWindowFont(font, true);
  FocusTextArea();
}

void CCTDraw::ChangeTextAreaColor() {
  std::uint8_t colour = textAreaFont.colour;
  if (ChooseColour(colour) && colour != textAreaFont.colour) {
    SaveFontUndo("Color Change");
    textAreaFont.colour = colour;
    SetTextAreaFont(nullptr, true);
  }
  FocusTextArea();
}

void CCTDraw::Zoom(int command) {
  // Height 0 stands for the default height. The sign is kept apart and only the size is stepped:
  // -12 zoomed in becomes -13.
  const int stored = textAreaFont.height == 0 ? DefaultFontHeight() : textAreaFont.height;
  const int sign = stored < 0 ? -1 : 1;
  int height = std::abs(stored);
  if (command == kCmdZoomIn && height < kMaxTextHeight) ++height;
  if (command == kCmdZoomOut && height > kMinTextHeight) --height;
  // At a limit nothing changes, so neither an undo step nor a change mark is made.
  if (height == std::abs(stored)) return;
  FontSpec font = textAreaFont;
  font.height = static_cast<std::int16_t>(sign * height);
  ApplyWindowFont(font, true);
  MarkChanged();
}

void CCTDraw::OnMouseWheel(int delta, bool ctrl) {
  if (ctrl) {
    Zoom(delta > 0 ? kCmdZoomOut : kCmdZoomIn);
  } else {
    textArea_.OnVScroll(delta > 0 ? kScrollLineUp : kScrollLineDown, 0);
  }
}

void CCTDraw::SaveUndo(std::string_view label) {
  if (undoSuspended) return;
  auto step = std::make_unique<TextAreaUndoStep>();
  step->kind = kUndoRegion;
  step->description = label;
  step->text = textArea_.CopyText();
  textArea_.GetSel(step->selectionStart, step->selectionEnd);
  step->font = textAreaFont;
  AddUndoStep(std::move(step));
}

// Unlike SaveUndo, this stores no font, and taking the step back leaves the font alone.
void CCTDraw::SaveTextUndo(std::string_view label) {
  if (undoSuspended) return;
  auto step = std::make_unique<TextAreaUndoStep>();
  step->kind = kUndoTextSwap;
  step->description = label;
  step->text = textArea_.CopyText();
  textArea_.GetSel(step->selectionStart, step->selectionEnd);
  AddUndoStep(std::move(step));
}

void CCTDraw::SwapRegionUndo(TextAreaUndoStep& step) {
  if (AnalysisActive()) return;
  std::string current = textArea_.CopyText();
  SetTextAreaFont(&step.font, true);
  // The present text was copied above because SetText replaces it. If SetText fails, the step
  // keeps its own text.
  if (step.text && textArea_.SetText(*step.text) != 0) return;
  step.text = std::move(current);
  MarkChanged();
}

void CCTDraw::SwapText(TextAreaUndoStep& step) {
  std::string current = textArea_.CopyText();
  int start = 0;
  int end = 0;
  // The selection is read before the text is replaced, because it goes into the step for the way
  // back.
  textArea_.GetSel(start, end);
  // A failure leaves the step as it was and the document unmarked.
  if (step.text && textArea_.SetText(*step.text) != 0) return;
  textArea_.SetSel(step.selectionStart, step.selectionEnd);
  step.text = std::move(current);
  step.selectionStart = start;
  step.selectionEnd = end;
  MarkChanged();
}

bool CCTDraw::ApplyUndoStep(UndoStep& base, bool /*redo*/) {
  auto* step = dynamic_cast<TextAreaUndoStep*>(&base);
  // A step of another type counts as applied, with nothing done.
  if (!step) return true;
  // These steps go straight to the editor and are not subject to the analysis test below.
  if (step->kind == kUndoTextChange) {
    const bool applied = textArea_.UndoTextStep(*step);
    if (!applied) textArea_.Beep();
    FocusTextArea();
    return applied;
  }
  const bool document = Type() == kCircuitView || Type() == kTextView;
  // Circuit and text views refuse while an analysis is active, except in dynamic DC mode; other
  // views need the plot editing flag.
  const bool allowed = document ? !AnalysisActive() || AnalysisRun.DynamicDcMode != 0 : (flags & kViewPlotEditing) != 0;
  if (!allowed) return false;
  switch (step->kind) {
    case kUndoFont: {
      // Copied first, since ApplyWindowFont overwrites it; the step then holds this font for the
      // opposite direction.
      const FontSpec kept = textAreaFont;
      MarkChanged();
      ApplyWindowFont(step->font, false);
      step->font = kept;
      break;
    }
    case kUndoRegion: SwapRegionUndo(*step); break;
    case kUndoTextSwap: SwapText(*step); break;
    default: break;
  }
  return true;
}

bool CCTDraw::ApplyUndo(int direction) {
  // Stops a circuit view before any step is looked at, including the editor's own steps that
  // ApplyUndoStep would let through.
  if (Type() == kCircuitView && AnalysisActive() && AnalysisRun.DynamicDcMode == 0) return false;
  // Not in the middle of a mouse drag, whose records are not in place yet.
  if (dragState != kDragIdle) return false;
  return direction == 1 ? Undo() : Redo();
}

void CCTDraw::OnTextAreaDoubleClick() {
  if (Mode() == kModeHelp) ShowHelpForSelectedWord(*this);
  if (Mode() == kModeInfo) {
    int start = 0;
    int end = 0;
    textArea_.GetSel(start, end);
    // The smaller offset gives the line where the selection begins, whichever end GetSel reports
    // first.
    OpenDefinitionAtLine(*this, textArea_.LineFromChar(std::min(start, end)));
  }
}

void CCTDraw::FocusTextArea() { textArea_.TakeFocus(); }

void CCTDraw::EditCut(int /*redraw*/) {
  // With read-only text neither the clipboard nor the grid texts are touched, but the text area
  // still takes the keyboard.
  if (CanEditText()) {
    textArea_.CutSelection();
    ClipboardTextToGridTexts();
  }
  FocusTextArea();
}

void CCTDraw::EditCopy() {
  textArea_.CopySelection();
  ClipboardTextToGridTexts();
  FocusTextArea();
}

bool CCTDraw::ClipboardTextToGridTexts() {
  const std::optional<std::string> text = textArea_.ClipboardText();
  // Without text on the clipboard the internal lists stay as they are.
  if (!text) return false;
  NoteClipboardText(*text);
  // The old lists go first, so that the new grid texts replace them instead of joining them.
  FreeClipboardLists();
  ::ClipboardTextToGridTexts(*text, NewGridTextLook(), ClipboardTexts());
  return true;
}

void CCTDraw::EditPaste() {
  if (CanEditText()) textArea_.Paste();
  FocusTextArea();
}

void CCTDraw::EditClear() {
  if (CanEditText()) textArea_.Clear();
  FocusTextArea();
}

void CCTDraw::EditSelectAll() {
  textArea_.SetSel(0, -1);
  FocusTextArea();
}

void CCTDraw::EditCommand(int command) {
  switch (command) {
    case kCmdEditCut: EditCut(1); break;
    case kCmdEditCopy: EditCopy(); break;
    case kCmdEditPaste: EditPaste(); break;
    case kCmdEditClear: EditClear(); break;
    default: break;
  }
}

void CCTDraw::SelectStatement(int line) {
  const auto continues = [this](int n) { return textArea_.GetLine(n).starts_with('+'); };
  int first = line;
  // The first line of a text is its title, never a statement's start.
  while (first > 1 && continues(first)) --first;
  int last = line;
  while (last + 1 < textArea_.GetLineCount() && continues(last + 1)) ++last;
  const int start = textArea_.LineIndex(first);
  const int lastStart = textArea_.LineIndex(last);
  // A negative offset means there is no such line; the selection then stays unchanged.
  if (start < 0 || lastStart < 0) return;
  textArea_.ScrollOffsetIntoView(start);
  // LineLength takes a character offset here, not a line number. The selection ends with the last
  // line's text.
  textArea_.SetSel(start, lastStart + textArea_.LineLength(lastStart));
}
