#pragma once
// The dialogs a circuit window opens for its view: the attribute dialog of a
// part (double click, a part just placed). The other dialogs answer as the
// view's stand-ins do until their windows exist.

#include "schematic/cir_editor_hooks.h"

class QWidget;

class CircuitEditorHooks : public RecordingCirEditorHooks {
 public:
  explicit CircuitEditorHooks(CCirDraw& view) : view_(view) {}
  // The parent of the dialogs: the view's widget.
  void SetParent(QWidget* parent) { parent_ = parent; }

  bool EditNewPart(CircuitObject& part) override;
  int EditPart(CCirDraw& view, CircuitObject& part) override;

 private:
  CCirDraw& view_;
  QWidget* parent_ = nullptr;
};
