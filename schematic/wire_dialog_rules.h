#pragma once
// The wire dialog ("Wire", template 3300) without its window: the wire's
// drawing width and the node names its node carries. The user renames those
// texts or types a new name over " <add new>", which becomes a node-name text
// at the double-clicked point. A width change alone is a one-object undo
// step, any name change a whole-circuit one, both "Define Wire".

#include <string>
#include <vector>

#include "shell/document_view.h"

class CCirDraw;
class CircuitObject;
class GridText;

inline constexpr char kAddNewName[] = " <add new>";

class CWireDialog {
 public:
  static constexpr int kTemplateId = 3300;
  static constexpr int kWidthComboId = 3301;
  static constexpr int kNameListId = 3302;
  static constexpr int kNameEditId = 3303;
  static constexpr int kMaxWidth = 10;

  // A line of the name list: a node-name text, the node number or a new name.
  enum class LineKind { kName, kNodeNumber, kNewName };
  struct Line {
    std::string text;
    LineKind kind = LineKind::kNewName;
    GridText* name = nullptr;
  };

  CWireDialog(CCirDraw& view, CircuitObject& wire, Point grid);

  // The list filled and sorted, its first line selected, the width chosen.
  void OnInitDialog();
  // The list's selection changed (-1 none).
  void OnSelectLine(int line);
  // The name edit's text changed.
  void OnEditChange(const std::string& text);
  // Stores the width and the names; 1.
  int OnOK();
  // Nothing changes; 2.
  int OnCancel() { return 2; }

  // 1-based selection of the width combo.
  int width = 1;
  std::vector<Line> lines;
  int selected = -1;
  std::string editText;
  bool editEnabled = true;

 private:
  void ReplaceSelected(const std::string& text, LineKind kind, GridText* name);
  bool NamesChanged() const;

  CCirDraw& view_;
  CircuitObject& wire_;
  Point grid_;
};

// The dialog's window: OK or Cancel from the user.
class WireDialogRunner {
 public:
  virtual ~WireDialogRunner() = default;
  virtual int Run(CWireDialog& dialog) = 0;
};

// The dialog for a double click on a wire at the grid point.
void EditWireProperties(CCirDraw& view, CircuitObject& wire, Point grid, WireDialogRunner& runner);
