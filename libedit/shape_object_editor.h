#pragma once
// The object editor: the objects of the open shape as a list, and the
// coordinates of the current object as rows of X and Y fields (up to eight
// shown, a scroll bar for the rest), where exact values are typed; it deletes
// objects, sets the line styles of a block and adds objects of every kind at
// fixed places. It works on the editing list directly and reports whether it
// changed anything.

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/shape_object.h"

class ShapeEditor;
class ShapeEditorWindow;

// Field ids: row r has its X field at 12224 + 2r and its Y field at 12225 + 2r.
constexpr int kFirstObjectField = 12224;
constexpr int kObjectRowsAtMost = 8;
constexpr int kObjectDeleteButton = 25;
constexpr int kFirstLineStyleCommand = 19800;  // 19800 to 19804: styles 0 to 4

// The status prompt over a control of the object editor, the idle prompt for others.
std::string ObjectEditorPrompt(int controlId);

class ShapeObjectEditor {
 public:
  ShapeObjectEditor(ShapeEditor& editor, ShapeEditorWindow* dialogs, int rowsThatFit = kObjectRowsAtMost);

  // Fills the list and shows the object first.
  void Open(ShapeObject* first);
  // Applies the pending value, restores the fill command; 1 when anything changed.
  int Close();

  const std::vector<std::string>& Entries() const { return entries_; }
  int Selection() const;
  ShapeObject* Current() const { return current_; }
  void SelectEntry(int index);
  void SetCurrentObject(ShapeObject* object);

  int RowCount() const;
  int RowsShown() const { return rowsShown_; }
  int FirstRow() const { return firstRow_; }
  int ScrollRange() const { return RowCount() - rowsShown_; }
  // 0 line on, 1 line back, 2 page on, 3 page back, 4 thumb.
  void Scroll(int code, int position = 0);
  // The text of a field of the rows shown; the row number text of a row.
  const std::string& FieldText(int fieldId) const;
  std::string RowNumber(int row) const;
  int BlockStyle(int row) const;

  // Typing into a field; another field's notification applies it.
  void TypeIntoField(int fieldId, const std::string& text);
  void FocusField(int fieldId);
  void ApplyFieldValue();

  // A click in the style column of a block's row opens the style menu for it;
  // its commands 19800 to 19804 then set that line's style.
  void OpenStyleMenu(int row);
  void OnCommand(int command);
  bool Changed() const { return changed_; }

 private:
  int32_t ValueOf(int row, int axis) const;
  bool Accepts(int row, int axis, int32_t v) const;
  void SetValue(int row, int axis, int32_t v);
  void FillRows();
  void FinishObjectGeometry();
  void AddObject(std::vector<uint8_t> record, int16_t kind);
  void AddPolygon(int16_t kind);
  void DeleteCurrent();
  void SetFill(int command);
  void SetBlockStyle(int style);
  void Redraw();

  ShapeEditor& editor_;
  ShapeEditorWindow* dialogs_;
  int rowsThatFit_;
  std::vector<ShapeObject*> objects_;  // in list order, beside the entries
  std::vector<std::string> entries_;
  ShapeObject* current_ = nullptr;
  int focusedField_ = 0;
  int styleRow_ = -1;
  int firstRow_ = 0;
  int rowsShown_ = 0;
  int savedFill_ = 0;
  bool coordinatesEdited_ = false;
  bool changed_ = false;
  bool ready_ = false;
  std::vector<std::string> fields_ = std::vector<std::string>(2 * kObjectRowsAtMost);
};
