#pragma once
// The dialogs a circuit window opens for its view: the attribute dialog of a
// part (double click, a part just placed), the in-place edit of an attribute
// text, the wire dialog, the graphic-object dialog, the grid-text and Flag
// sheets, the Window Properties sheet and the digital path window.

#include "schematic/cir_editor_hooks.h"
#include "schematic/in_place_edit.h"
#include "schematic/qt/in_place_edit_widget.h"

class QWidget;

class CircuitEditorHooks : public CirEditorHooks {
 public:
  explicit CircuitEditorHooks(CCirDraw& view) : view_(view) {}
  // The parent of the dialogs and of the in-place edit: the view's widget.
  void SetParent(QWidget* parent);

  bool EditNewPart(CircuitObject& part) override;
  int EditPart(CCirDraw& view, CircuitObject& part) override;
  // The attribute last hit (the view's current attribute) is edited.
  bool StartInPlaceEdit(CCirDraw& view, Point client) override;
  void FinishInPlaceEdit() override { inPlaceEdit_.Finish(); }
  bool InPlaceEditActive() const override { return inPlaceEdit_.Active(); }
  void InPlaceEditCommand(int command) override { inPlaceEdit_.EditCommand(command); }
  bool InPlaceEditHasSelection() const override { return inPlaceEdit_.HasSelectedText(); }
  void EditWire(CCirDraw& view, CircuitObject& wire) override;
  void EditGraphicObject(CCirDraw& view, CircuitObject& object) override;
  void EditGridText(CCirDraw& view, GridText* text, Point grid) override;
  void AddGridText(CCirDraw& view, Point grid, bool isFlag) override;
  InPlaceEditBox* InPlaceBox() const { return inPlaceWindow_.Box(); }
  void RunWindowProperties(CCirDraw& view) override;
  void RunDynamicDc(CCirDraw& view, int flag) override;
  void OpenDigitalPathWindow(CCirDraw& view, CircuitObject& from, CircuitObject* to) override;
  void OpenAllPathsWindow(CCirDraw& view) override;
  // A selected .WMF picture goes onto the system clipboard; other kinds stay
  // off it.
  void CopySelectedPicture(CCirDraw& view) override;

 private:
  CCirDraw& view_;
  QWidget* parent_ = nullptr;
  InPlaceEditHost inPlaceWindow_{inPlaceEdit_};
  CInPlaceEdit inPlaceEdit_{inPlaceWindow_};
};
