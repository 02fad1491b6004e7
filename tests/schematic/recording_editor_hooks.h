/*
 * Lets a test see which dialogs the circuit view asked for, and in what order, without opening
 * any. Requests add a fixed name to one list, which Count searches, while the two in-place state
 * queries answer from fields and leave no entry. Answers are plain fields that a test sets before
 * it drives the view. Value painting is counted separately.
 */
#pragma once
// Test doubles of the circuit view's dialogs and value painter: they log
// every call and answer as told.

#include <string>
#include <string_view>
#include <vector>

#include "schematic/cir_editor_hooks.h"

class RecordingCirEditorHooks : public CirEditorHooks {
 public:
  // "new part", "edit part", "in-place", "finish in-place", "in-place
  // command", "wire", "graphic", "grid text", "flag", "window properties",
  // "digital path", "all paths", "dynamic dc", "reload picture".
  std::vector<std::string> calls;
  bool acceptNewPart = true;
  int editPartResult = 1;
  bool inPlaceActive = false;

  bool EditNewPart(CircuitObject&) override { return Log("new part"), acceptNewPart; }
  int EditPart(CCirDraw&, CircuitObject&) override { return Log("edit part"), editPartResult; }
  // The edit is refused whatever the fields say, and inPlaceActive stays as the test set it.
  bool StartInPlaceEdit(CCirDraw&, Point) override { return Log("in-place"), false; }
  void FinishInPlaceEdit() override { Log("finish in-place"); }
  bool InPlaceEditActive() const override { return inPlaceActive; }
  void InPlaceEditCommand(int command) override {
    Log("in-place command");
    // Grows in step with the "in-place command" entries, so the numbers can be matched to them by
    // order.
    inPlaceCommands.push_back(command);
  }
  bool InPlaceEditHasSelection() const override { return inPlaceSelection; }
  std::vector<int> inPlaceCommands;
  bool inPlaceSelection = false;
  void EditWire(CCirDraw&, CircuitObject&) override { Log("wire"); }
  void EditGraphicObject(CCirDraw&, CircuitObject&) override { Log("graphic"); }
  void EditGridText(CCirDraw&, GridText*, Point) override { Log("grid text"); }
  // Adding a plain text logs the same name as editing one, so Count can't tell the two apart.
  void AddGridText(CCirDraw&, Point, bool isFlag) override { Log(isFlag ? "flag" : "grid text"); }
  void RunWindowProperties(CCirDraw&) override { Log("window properties"); }
  void OpenDigitalPathWindow(CCirDraw&, CircuitObject& from, CircuitObject* to) override {
    Log("digital path");
    // Borrowed pointers to the view's objects, valid no longer than those objects; pathTo is null
    // when no end was given.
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
