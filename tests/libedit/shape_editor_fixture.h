#pragma once
// The shape editor's test bed: a program folder of its own holding a copy of
// the build's Standard.shp, a window that answers the editor's dialogs by
// script and records what is drawn on the canvas, and helpers that turn
// editor points into the window's mouse points.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "circuit/component_file.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_editor.h"
#include "libedit/shape_editor_window.h"
#include "shell/recording_draw_context.h"
#include "tests/circuit/temp_folder.h"
#include "tests/libedit/shape_library_folder.h"

// Answers are plain members that a test sets beforehand. An unset optional counts as Cancel: the
// method returns false and leaves the caller's value alone. Names are used up one per question,
// while the other answers stay until they are changed.
class ScriptedShapeWindow : public ShapeEditorWindow {
 public:
  // Only the last drawing is kept.
  void DrawOnCanvas(const std::function<void(DrawContext&)>& draw) override {
    canvas.Clear();
    draw(canvas);
  }
  void ControlsChanged() override { ++refreshes; }
  bool AskName(int templateId, std::string& name, int) override {
    // Logged before the answer is looked up, so cancelled questions are recorded too.
    askedTemplates.push_back(templateId);
    if (names.empty()) return false;
    std::optional<std::string> next = names.front();
    names.pop_front();
    if (!next) return false;
    name = *next;
    return true;
  }
  Shape* ChooseIncludedShape() override { return included; }
  int RunObjectEditor(ShapeObject*) override { return objectEditorResult; }
  bool EditFont(FontSpec& font) override {
    if (!chosenFont) return false;
    font = *chosenFont;
    return true;
  }
  bool EditText(std::string& text, FontSpec&) override {
    if (!typedText) return false;
    text = *typedText;
    return true;
  }
  int RunMirror() override { return mirrorAxis; }
  bool AskPointCount(int& count) override {
    if (!pointCount) return false;
    count = *pointCount;
    return true;
  }

  RecordingDrawContext canvas;
  int refreshes = 0;
  std::deque<std::optional<std::string>> names;  // nullopt: Cancel
  std::vector<int> askedTemplates;
  Shape* included = nullptr;
  int objectEditorResult = 0;
  std::optional<FontSpec> chosenFont;
  std::optional<std::string> typedText;
  int mirrorAxis = 0;
  std::optional<int> pointCount;
};

// Both paths are empty until a test sets them, and each is returned again on every call.
class ScriptedFileDialogs : public LibraryFileDialogs {
 public:
  std::string OpenFileDialog(std::string_view, int, std::string_view) override { return openPath; }
  std::string SaveFileDialog(std::string_view, std::string_view, int) override { return savePath; }
  std::string openPath;
  std::string savePath;
};

class ShapeEditorTest : public ::testing::Test {
 protected:
  // The origin is not zero, so a mix-up of window and canvas coordinates shows up in the tests.
  static constexpr ShapePoint kCanvasOrigin{100, 30};
  static constexpr ShapePoint kCanvasSize{600, 500};

  void SetUp() override {
    // The earlier dialog is kept so that TearDown can put it back.
    previousDialog_ = SetMessageDialog(&messages);
    SetLibraryFileDialogs(&files);
    UseShapeLibraryFolder(folder);
    FreeComponentFiles();
    ShapeEditor& e = TheShapeEditor();
    e.View().canvasOrigin = kCanvasOrigin;
    e.View().canvasSize = kCanvasSize;
    // One editor unit is 4 pixels. Expected numbers rest on this: a step of 8 pixels is 2 units.
    e.View().zoom = 4;
    e.View().displayFlags = kDisplayFlagsAtStart;
  }
  void TearDown() override {
    ShapeEditor& e = TheShapeEditor();
    if (e.IsOpen()) {
      // Answers No in case closing asks about unsaved edits, so that the editor does close.
      messages.SetAnswer(kButtonNo);
      e.Close();
    }
    // The fill setting and the tool survive closing, so they are put back for the next test.
    e.OnCommand(shape_cmd::kTransparent);
    e.OnCommand(shape_cmd::kSelectMode);
    FreeShapeLibraries();
    FreeComponentFiles();
    // The shapes have just been freed, so the global state must not go on pointing at one of them.
    ShapeEditState.shape = nullptr;
    // The dialogs are members of the fixture and end with it, so the global pointers have to let
    // go of them first.
    SetLibraryFileDialogs(nullptr);
    SetMessageDialog(previousDialog_);
  }

  ShapeEditor& Editor() { return TheShapeEditor(); }
  void OpenEditor() { Editor().Open(&window); }
  // Opens the editor on a new empty shape of the name.
  void OpenOnNewShape(const char* name = "Work") {
    OpenEditor();
    // Replaces answers still waiting, so the add command gets this name.
    window.names = {name};
    Editor().OnCommand(shape_cmd::kAdd);
  }
  // The editor window's point of an editor point at the current zoom and scroll.
  ShapePoint Client(ShapePoint editorPoint) {
    // At zoom 4 and no scroll, the point 30, 20 becomes 100 + 120 = 220 and 30 + 80 = 110. The
    // scroll is in pixels and is subtracted after zooming; a fraction of a pixel is cut off.
    const ShapeCanvasView& v = Editor().View();
    return {kCanvasOrigin.x + static_cast<int32_t>(editorPoint.x * v.zoom) - v.scroll.x,
            kCanvasOrigin.y + static_cast<int32_t>(editorPoint.y * v.zoom) - v.scroll.y};
  }
  // A command of 0 keeps the current tool. The pointer passes through the midpoint, so the gesture
  // sees two moves before the button is released.
  void Drag(int command, ShapePoint from, ShapePoint to, int keys = 0) {
    if (command != 0) Editor().OnCommand(command);
    Editor().CanvasButtonDown(keys, Client(from), kLeftButton);
    Editor().CanvasMouseMove(keys, Client({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    Editor().CanvasMouseMove(keys, Client(to));
    Editor().CanvasButtonUp(Client(to));
  }
  // Press and release at one point with no move between them.
  void Click(ShapePoint at, int keys = 0) {
    Editor().CanvasButtonDown(keys, Client(at), kLeftButton);
    Editor().CanvasButtonUp(Client(at));
  }
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    for (const ShapeListEntry& entry : Editor().List()) texts.push_back(entry.text);
    return texts;
  }
  std::vector<int> MessageCodes() {
    std::vector<int> codes;
    for (const ComposedMessage& m : messages.Messages()) codes.push_back(m.code);
    return codes;
  }
  // Searches only the file being edited and gives null when the name is not there.
  Shape* ShapeNamed(std::string_view name) { return FindShapeInFile(*ShapeEditorFile(), name); }
  // Needs at least one object. New objects are appended, so this is the latest one until the order
  // changes.
  ShapeObject& Last() { return Editor().Objects().back(); }
  int Selected() {
    int n = 0;
    for (const ShapeObject& o : Editor().Objects()) n += (o.flags & kShapeSelected) ? 1 : 0;
    return n;
  }

  TempFolder folder;
  // Questions are answered with OK until a test sets another button.
  CapturingMessageDialog messages{kButtonOk};
  ScriptedShapeWindow window;
  ScriptedFileDialogs files;
  MessageDialog* previousDialog_ = nullptr;
};
