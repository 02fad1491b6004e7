#pragma once
// CCTDraw: the view base of circuit and text windows. It is the document: it
// holds the text area (the editor of the netlist text), the text area's font,
// comment colour and background, and the undo steps that take the text back.
// The Edit commands of both window kinds act on the text area through here.

#include <optional>
#include <string>
#include <string_view>

#include "core/font_record.h"
#include "schematic/cir_clipboard.h"
#include "schematic/text_area_undo_step.h"
#include "schematic/text_editor.h"
#include "shell/document_view.h"
#include "shell/file_document.h"

// Commands of the text zoom.
inline constexpr int kCmdZoomIn = 17504;
inline constexpr int kCmdZoomOut = 17505;

class AnalysisView;

class CCTDraw : public virtual DocumentView, public FileDocument {
 public:
  static constexpr int kMinTextHeight = 2;
  static constexpr int kMaxTextHeight = 72;

  CCTDraw();
  ~CCTDraw() override;

  CTxtEdit& TextArea() { return textArea_; }
  const CTxtEdit& TextArea() const { return textArea_; }

  // The text area's font; its colour byte is the text colour.
  FontSpec textAreaFont;
  int commentColour = 8;
  int textBackground = 15;
  // The document's file name with extension, without folder.
  std::string fileName;

  // Every editing operation: the document is modified and ever modified.
  virtual void MarkChanged() { FileDocument::SetModified(true); }
  // WATCH(...) comments show values once the simulator holds node values:
  // in the analysed circuit after a run, or while a run waits at a point.
  // The watch window's evaluator answers for them (until then nothing is
  // evaluated and rows are drawn as written).
  virtual bool HoldsNodeValues() const;
  virtual std::optional<std::string> EvaluateWatchExpression(std::string_view expression);
  // A left click in the text area, with the key bits of CTxtEdit::KeyDown.
  virtual void OnTextAreaClick(int /*modifiers*/) {}
  // What the status bar shows while the mouse is over the text area; empty
  // for nothing.
  virtual std::string CursorPrompt() const { return {}; }
  // A double click selected a word: in Help mode its help is shown, in Info
  // mode the file its statement names is opened.
  void OnTextAreaDoubleClick();
  // Whether the keyboard's edits may change the text.
  bool CanEditText() const { return !textArea_.IsReadOnly(); }

  // The given font (null: the current one) into the text area.
  void SetTextAreaFont(const FontSpec* font, bool redraw);
  // A new font for the window, with the undo step "Font Change" when asked.
  void ApplyWindowFont(const FontSpec& font, bool undoStep);
  // Font (17452): the font chooser on a copy of the text area's font; the
  // choice applied with the undo step "Font Change".
  void ChangeTextAreaFont();
  // Color (17450): the colour chooser on the text colour; a different choice
  // is stored with the undo step "Color Change". The text area keeps the
  // keyboard either way.
  void ChangeTextAreaColor();
  std::string GetTextAreaSelection() const { return textArea_.CopySelectedText(); }
  // The wheel: with Ctrl a forward turn zooms out, a backward one in;
  // without, the text scrolls a line up or down.
  void OnMouseWheel(int delta, bool ctrl);
  // Steps the text height by one (17504 in, 17505 out) within 2..72.
  void Zoom(int command);

  // Undo steps of the text area: kind 12 with a copy of the text, kind 14
  // with the text for a case change.
  void SaveUndo(std::string_view label);
  void SaveTextUndo(std::string_view label);
  // Puts a kind-12 step's text and font back, keeping what it replaced.
  virtual void SwapRegionUndo(TextAreaUndoStep& step);
  bool ApplyUndoStep(UndoStep& step, bool redo) override;
  // Edit's Undo (1) and Redo (0).
  bool ApplyUndo(int direction);

  // The text area's edit commands; a circuit window routes them to its
  // drawing unless the text area has the keyboard. Cut and Copy also turn
  // the copied text into the internal clipboard's grid texts, so that a paste
  // into a schematic gives one grid text per statement.
  virtual void EditCut(int redraw);
  virtual void EditCopy();
  virtual void EditPaste();
  virtual void EditClear();
  virtual void EditSelectAll();
  // Cut, Copy, Paste or Clear by its command id.
  void EditCommand(int command);
  // Replaces the internal clipboard with grid texts made from the system
  // clipboard's text; false when it holds none.
  bool ClipboardTextToGridTexts();
  // The font and page of grid texts made from clipboard text: the text
  // area's font on page 0.
  virtual GridTextLook NewGridTextLook() const { return {textAreaFont, 0}; }

  // The circuit window's side of a jump: the text area shown in a pane, or
  // the page shown centred on a grid point in the active pane or in every
  // pane that shows it. A text window shows only its text.
  virtual void ShowTextPane() {}
  virtual void ShowPagePoint(int /*page*/, Point /*point*/, bool /*activePane*/) {}

  // Selects the statement at the line with its "+" continuation lines.
  void SelectStatement(int line);

  // The circuit the netlister, the simulator and the analysis windows work
  // on; null when none. Whoever sets it clears it; a view that goes clears
  // it too.
  static CCTDraw* CurrentCircuit();
  // With the analysis view that runs it, when there is one.
  void SetCurrentCircuit(AnalysisView* analysis = nullptr);
  static void ClearCurrentCircuit();
  bool IsAnalysedCircuit() const override { return CurrentCircuit() == this; }

  bool FrameExists() const override { return textArea_.HasWindow(); }
  FileDocument* Document() override { return this; }

 private:
  void FocusTextArea();
  // A kind-10 step that keeps the present font.
  void SaveFontUndo(std::string_view label);
  void SwapText(TextAreaUndoStep& step);

  CTxtEdit textArea_{this};
};
