#pragma once
// The dialogs and windows the circuit view opens for the user and that other
// parts of the program build: the attribute dialog of a part, the in-place
// text editor, the wire dialog, the graphic-object dialog, the text property
// sheets, the Window Properties sheet and the digital path window; and the
// painter of analysis values on the schematic. The view reaches them through
// these hooks so that it works (and is tested) without any of them.
// RecordingCirEditorHooks and RecordingValuePainter log every call and answer
// as told.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/part_names.h"
#include "shell/document_view.h"

class CCirDraw;
class CircuitObject;
class GridText;
class PaneContext;

class CirEditorHooks : public PartAttributeEditor {
 public:
  // The attribute dialog for a part just placed: true when the user accepted.
  bool EditNewPart(CircuitObject& part) override = 0;
  // The attribute dialog of a part already in the circuit (double click):
  // the dialog's result, 1 when the user accepted a change.
  virtual int EditPart(CCirDraw& view, CircuitObject& part) = 0;
  // The in-place editor of an attribute text or grid text at a client point.
  virtual bool StartInPlaceEdit(CCirDraw& view, Point client) = 0;
  virtual void FinishInPlaceEdit() = 0;
  virtual bool InPlaceEditActive() const = 0;
  // While the in-place edit runs the Edit commands (Cut, Copy, Paste, Clear,
  // Select All) act on its text.
  virtual void InPlaceEditCommand(int /*command*/) {}
  virtual bool InPlaceEditHasSelection() const { return false; }
  virtual void EditWire(CCirDraw& view, CircuitObject& wire) = 0;
  virtual void EditGraphicObject(CCirDraw& view, CircuitObject& object) = 0;
  // The property sheet of a grid text (or of a new one at the point when text
  // is null).
  virtual void EditGridText(CCirDraw& view, GridText* text, Point grid) = 0;
  // A click in Text mode or Flag mode: the sheet of a new grid text or a new
  // Flag at the grid point; EditGridText without a text tells the two apart
  // by the view's mode.
  virtual void AddGridText(CCirDraw& view, Point grid, bool /*isFlag*/) { EditGridText(view, nullptr, grid); }
  virtual void RunWindowProperties(CCirDraw& view) = 0;
  virtual bool DigitalPathWindowOpen() const = 0;
  // The digital path window for the paths from a part to every end (to is
  // null) or from one part to another.
  virtual void OpenDigitalPathWindow(CCirDraw& /*view*/, CircuitObject& /*from*/, CircuitObject* /*to*/) {}
  // The digital path window for every path of the circuit (All Paths).
  virtual void OpenAllPathsWindow(CCirDraw& /*view*/) {}
  // A dynamic DC operating point of the circuit (acts only in that mode).
  virtual void RunDynamicDc(CCirDraw& view, int flag) = 0;
  // Cut and Copy: a selected metafile picture also goes onto the system
  // clipboard (after the text).
  virtual void CopySelectedPicture(CCirDraw& /*view*/) {}
  // A picture object whose record an undo step exchanged reads its picture
  // file again.
  virtual void ReloadPicture(CCirDraw& /*view*/, CircuitObject& /*picture*/) {}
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

class RecordingCirEditorHooks : public CirEditorHooks {
 public:
  // "new part", "edit part", "in-place", "finish in-place", "in-place
  // command", "wire", "graphic", "grid text", "flag", "window properties",
  // "digital path", "all paths", "dynamic dc", "reload picture".
  std::vector<std::string> calls;
  bool acceptNewPart = true;
  int editPartResult = 1;
  bool inPlaceActive = false;
  bool digitalPathOpen = false;

  bool EditNewPart(CircuitObject&) override { return Log("new part"), acceptNewPart; }
  int EditPart(CCirDraw&, CircuitObject&) override { return Log("edit part"), editPartResult; }
  bool StartInPlaceEdit(CCirDraw&, Point) override { return Log("in-place"), false; }
  void FinishInPlaceEdit() override { Log("finish in-place"); }
  bool InPlaceEditActive() const override { return inPlaceActive; }
  void InPlaceEditCommand(int command) override {
    Log("in-place command");
    inPlaceCommands.push_back(command);
  }
  bool InPlaceEditHasSelection() const override { return inPlaceSelection; }
  std::vector<int> inPlaceCommands;
  bool inPlaceSelection = false;
  void EditWire(CCirDraw&, CircuitObject&) override { Log("wire"); }
  void EditGraphicObject(CCirDraw&, CircuitObject&) override { Log("graphic"); }
  void EditGridText(CCirDraw&, GridText*, Point) override { Log("grid text"); }
  void AddGridText(CCirDraw&, Point, bool isFlag) override { Log(isFlag ? "flag" : "grid text"); }
  void RunWindowProperties(CCirDraw&) override { Log("window properties"); }
  bool DigitalPathWindowOpen() const override { return digitalPathOpen; }
  void OpenDigitalPathWindow(CCirDraw&, CircuitObject& from, CircuitObject* to) override {
    Log("digital path");
    pathFrom = &from;
    pathTo = to;
  }
  void OpenAllPathsWindow(CCirDraw&) override { Log("all paths"); }
  void ReloadPicture(CCirDraw&, CircuitObject&) override { Log("reload picture"); }
  CircuitObject* pathFrom = nullptr;
  CircuitObject* pathTo = nullptr;
  void RunDynamicDc(CCirDraw&, int) override { Log("dynamic dc"); }

  int Count(std::string_view what) const {
    int n = 0;
    for (const std::string& call : calls) n += call == what ? 1 : 0;
    return n;
  }

 private:
  void Log(std::string_view what) { calls.emplace_back(what); }
};

class RecordingValuePainter : public ValuePainter {
 public:
  int paints = 0;
  void PaintValues(CCirDraw&, PaneContext&) override { ++paints; }
};
