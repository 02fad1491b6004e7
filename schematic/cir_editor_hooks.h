#pragma once
// The dialogs and windows the circuit view opens for the user and that other
// parts of the program build: the attribute dialog of a part, the in-place
// text editor, the wire dialog, the graphic-object dialog, the text property
// sheets, the Window Properties sheet and the digital path window; and the
// painter of analysis values on the schematic. The view reaches them through
// these hooks so that it works (and is tested) without any of them.

#include "circuit/part_names.h"
#include "schematic/part_picture.h"
#include "shell/document_view.h"

class CCirDraw;
class CircuitObject;
class GridText;
class PaneContext;

// Without windows (batch runs, hidden circuits, a view given no hooks)
// nothing opens: a new part is kept as placed and an edit changes nothing.
class CirEditorHooks : public PartAttributeEditor {
 public:
  // The attribute dialog for a part just placed: true when the user accepted.
  bool EditNewPart(CircuitObject& /*part*/) override { return true; }
  // The attribute dialog of a part already in the circuit (double click):
  // the dialog's result, 1 when the user accepted a change.
  virtual int EditPart(CCirDraw& /*view*/, CircuitObject& /*part*/) { return 0; }
  // The in-place editor of an attribute text or grid text at a client point.
  virtual bool StartInPlaceEdit(CCirDraw& /*view*/, Point /*client*/) { return false; }
  virtual void FinishInPlaceEdit() {}
  virtual bool InPlaceEditActive() const { return false; }
  // While the in-place edit runs the Edit commands (Cut, Copy, Paste, Clear,
  // Select All) act on its text.
  virtual void InPlaceEditCommand(int /*command*/) {}
  virtual bool InPlaceEditHasSelection() const { return false; }
  virtual void EditWire(CCirDraw& /*view*/, CircuitObject& /*wire*/) {}
  virtual void EditGraphicObject(CCirDraw& /*view*/, CircuitObject& /*object*/) {}
  // The property sheet of a grid text the user opened.
  virtual void EditGridText(CCirDraw& /*view*/, GridText* /*text*/, Point /*grid*/) {}
  // A click in Text mode or Flag mode: the sheet of new grid texts, or of a
  // new Flag, at the grid point.
  virtual void AddGridText(CCirDraw& /*view*/, Point /*grid*/, bool /*isFlag*/) {}
  virtual void RunWindowProperties(CCirDraw& /*view*/) {}
  // The digital path window for the paths from a part to every end (to is
  // null) or from one part to another.
  virtual void OpenDigitalPathWindow(CCirDraw& /*view*/, CircuitObject& /*from*/, CircuitObject* /*to*/) {}
  // The digital path window for every path of the circuit (All Paths).
  virtual void OpenAllPathsWindow(CCirDraw& /*view*/) {}
  // A dynamic DC operating point of the circuit (acts only in that mode).
  virtual void RunDynamicDc(CCirDraw& /*view*/, int /*flag*/) {}
  // Cut and Copy: a selected metafile picture also goes onto the system
  // clipboard (after the text).
  virtual void CopySelectedPicture(CCirDraw& /*view*/) {}
  // A picture object whose record an undo step exchanged reads its picture
  // file again.
  virtual void ReloadPicture(CCirDraw& /*view*/, CircuitObject& picture) { LoadPartPicture(picture); }
};

// Draws the values of a run (voltages, currents, powers, conditions) over a
// pane after the drawing.
class ValuePainter {
 public:
  virtual ~ValuePainter() = default;
  virtual void PaintValues(CCirDraw& view, PaneContext& pane) = 0;
  // A Select-mode click: the index of the value label under the client point
  // (-1 none), which the following mouse moves carry to their points.
  virtual int HitValue(CCirDraw& /*view*/, Point /*client*/) { return -1; }
  virtual void MoveValue(CCirDraw& /*view*/, int /*index*/, Point /*client*/) {}
  // A click on a part's slider sets it from the point (true when one was
  // hit); the slider then follows the mouse until the release.
  virtual bool StartSliderAt(CCirDraw& /*view*/, Point /*client*/) { return false; }
  virtual void MoveSlider(CCirDraw& /*view*/, Point /*client*/) {}
};
