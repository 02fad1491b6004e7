#pragma once
// What the shape editor asks of its window: drawing on the canvas's back
// buffer, refreshing the controls from the editor's state, and the small
// dialogs. Tests answer them by script; without a window nothing is drawn
// and every dialog counts as cancelled.

#include <functional>
#include <string>

#include "core/font_record.h"

class DrawContext;
class Shape;
struct ShapeObject;

class ShapeEditorWindow {
 public:
  virtual ~ShapeEditorWindow() = default;
  // Draws on the canvas's back buffer and shows the result.
  virtual void DrawOnCanvas(const std::function<void(DrawContext&)>& draw) = 0;
  // The file combo, the name edit, the shape list, the buttons and the tool
  // bar show the editor's state again.
  virtual void ControlsChanged() = 0;
  // The name dialog (17311 a shape's name, 17312 a file's); false when cancelled.
  virtual bool AskName(int templateId, std::string& name, int maxLength) = 0;
  // The include dialog over the current file's shapes; null when cancelled.
  virtual Shape* ChooseIncludedShape() = 0;
  // The object editor on the object; 1 when it changed anything.
  virtual int RunObjectEditor(ShapeObject* first) = 0;
  virtual bool EditFont(FontSpec& font) = 0;
  // The one-field text entry with its Font button; false when cancelled.
  virtual bool EditText(std::string& text, FontSpec& font) = 0;
  // The point-count dialog of the object editor; false when cancelled.
  virtual bool AskPointCount(int& count) = 0;
  // The mirror dialog: its axis command (11300 horizontal, 11301 vertical), 0 when cancelled.
  virtual int RunMirror() = 0;
};
