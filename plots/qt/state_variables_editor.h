#pragma once
// The State Variables Editor (F12): the node voltages, inductor currents
// and digital levels of the engine's present point, eight rows at a time
// over a scroll bar (fewer rows shrink the window), each edit taking a new
// value when it loses the focus. Zero, Read, Write, Print and .IC act on
// them; in a DC analysis only Print does and the values are read-only. One
// editor at a time, modeless; it follows every run.

#include <array>

#include "platform/dialog_base.h"

class AnalysisView;
class CircuitDocument;
class QLabel;
class QLineEdit;
class QScrollBar;

// Closes the open editor (it goes once its events are done).
void CloseStateVariablesEditor();

class CStateVariablesEditor : public CDialog2 {
 public:
  static constexpr int kTemplateId = 5400;
  static constexpr int kScrollId = 5401;
  static constexpr int kZeroId = 5402;
  static constexpr int kReadId = 5403;
  static constexpr int kWriteId = 5404;
  static constexpr int kPrintId = 5405;
  static constexpr int kIcId = 5406;
  static constexpr int kTitleId = 5413;
  static constexpr int kCloseId = 23;
  static constexpr int kRows = 8;
  static constexpr int kPage = 7;
  // Per kind: the names' first id and the edits' first id.
  static constexpr int kNodeNames = 100, kNodeValues = 200;
  static constexpr int kInductorNames = 300, kInductorValues = 400;
  static constexpr int kDigitalNames = 500, kDigitalValues = 600;

  CStateVariablesEditor(AnalysisView& view, CircuitDocument& document, QWidget* parent = nullptr);
  ~CStateVariablesEditor() override;
  // The rows and the title show the engine's present point.
  void Refresh();

 protected:
  void OnCommand(int id) override;
  void OnCancel() override { CloseStateVariablesEditor(); }
  void OnOK() override {}

 private:
  void EditLeft(int kind, int row);
  void Changed();

  AnalysisView& view_;
  CircuitDocument& document_;  // .IC appends its statements to its text
  int rowCount_;
  QScrollBar* scroll_ = nullptr;
};

// Command 5400: the open editor comes to the front, else one opens; nothing
// when the engine has no state variables.
void ShowStateVariablesEditor(AnalysisView& view, CircuitDocument& document);
// The open editor, or null. Leaving analysis mode closes it.
CStateVariablesEditor* StateVariablesEditor();
void RefreshStateVariablesEditor();
