#pragma once
// LimitsWindowController: the analysis limits window without its window.
// It walks the limit fields and the curve rows as Up, Down and Enter do
// (wrapping at both ends, skipping the fields a form lacks, scrolling the
// grid to keep the current row in view), and stores what was typed into a
// field or a cell when the user leaves it: a field's text trimmed of blanks,
// a cell's through the grid's rules, each change marking the circuit
// modified and the window changed. The window turns focus and key events
// into these calls and shows the texts they give back.

#include <optional>
#include <string>
#include <vector>

class AnalysisView;
struct AnalysisKindState;
struct CurveRow;

class LimitsWindowController {
 public:
  // fieldShown: per limit field of the kind, whether the form has it.
  LimitsWindowController(AnalysisView& view, std::vector<bool> fieldShown, int visibleRows);

  bool FieldShown(std::size_t index) const { return index < fieldShown_.size() && fieldShown_[index]; }
  AnalysisKindState& State() const;
  int RowCount() const;
  // A visible row's curve row, or null past the last row.
  CurveRow* RowAt(int visibleRow) const;

  // The grid: rows shown, and the curve row at the top (kept within the
  // scroll range).
  int VisibleRows() const { return visibleRows_; }
  void SetVisibleRows(int rows);
  int TopRow() const { return top_; }
  int ScrollRange() const;
  // True when the top row moved.
  bool ScrollTo(int top);

  // The field above or below, wrapping; the field itself when no other is
  // shown.
  int NextField(int field, bool down) const;
  // The row above or below, wrapping from the last row to the first and
  // back.
  int NextRow(int row, bool down) const;
  // Scrolls a row that is out of view to the top (as far as the scroll range
  // allows); its visible row, or -1 for no such row.
  int ShowRow(int row);

  // A field left with `typed` in it: stored trimmed when it differs from the
  // limit text, which makes the kind's saved run stale. True when stored.
  bool StoreField(std::size_t index, const std::string& typed);
  // A cell left with `typed` in it: the text the cell then shows (the stored
  // form), or none when the visible row holds no curve row.
  std::optional<std::string> StoreCell(int visibleRow, int column, const std::string& typed);

  // An edit of the limits or the curve rows: the circuit is modified, the
  // window has changed something.
  void MarkChanged();
  bool Changed() const { return changed_; }

 private:
  AnalysisView& view_;
  int kind_;
  std::vector<bool> fieldShown_;
  int visibleRows_;
  int top_ = 0;
  bool changed_ = false;
};
