/*
 * Keeps the wire dialog's state apart from the circuit until OK. OnInitDialog lists the node's
 * names, and edits then rewrite lines of that list, re-sorting it and moving the selection along.
 * OnOK compares the list and width with the circuit, saves an undo step and only then writes. Each
 * name line points at its grid text, which serves both the comparison and the write.
 */
#include "schematic/wire_dialog_rules.h"

#include <algorithm>
#include <cctype>

#include "circuit/circuit_document.h"
#include "circuit/grid_text_ops.h"
#include "circuit/wire_normalise.h"
#include "core/format_text.h"
#include "schematic/cir_draw.h"

namespace {

// The list box sorts without regard to case.
bool SortsBefore(const CWireDialog::Line& a, const CWireDialog::Line& b) {
  // The cast matters: tolower is undefined for the negative values a plain char can hold.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                      [&](char x, char y) { return lower(x) < lower(y); });
}

}  // namespace

CWireDialog::CWireDialog(CCirDraw& view, CircuitObject& wire, Point grid) : view_(view), wire_(wire), grid_(grid) {}

void CWireDialog::OnInitDialog() {
  // A weight outside 1 to 10 is shown as 1. OnOK then finds it different from the stored weight,
  // so OK stores the 1.
  width = wire_.style.weight >= 1 && wire_.style.weight <= kMaxWidth ? wire_.style.weight : 1;
  lines.clear();
  for (GridText& text : view_.Circuit().gridTexts) {
    if (text.IsNodeLabel() && text.node == wire_.wireNode) lines.push_back({text.text, LineKind::kName, &text});
  }
  if (wire_.wireNode >= 0) lines.push_back({FormatText("%d", wire_.wireNode), LineKind::kNodeNumber, nullptr});
  lines.push_back({kAddNewName, LineKind::kNewName, nullptr});
  // The leading space of the placeholder sorts it ahead of digits and letters, so it is normally
  // the line selected next.
  std::stable_sort(lines.begin(), lines.end(), SortsBefore);
  OnSelectLine(0);
}

void CWireDialog::OnSelectLine(int line) {
  // An index out of range becomes -1: no line, with the edit empty but enabled.
  selected = line >= 0 && line < static_cast<int>(lines.size()) ? line : -1;
  const Line* chosen = selected >= 0 ? &lines[static_cast<std::size_t>(selected)] : nullptr;
  editEnabled = !chosen || chosen->kind != LineKind::kNodeNumber;
  editText = chosen && chosen->kind == LineKind::kName ? chosen->text : std::string();
  if (chosen && chosen->kind == LineKind::kNewName && chosen->text != kAddNewName) editText = chosen->text;
}

void CWireDialog::OnEditChange(const std::string& text) {
  const Line* chosen = selected >= 0 ? &lines[static_cast<std::size_t>(selected)] : nullptr;
  if (chosen && chosen->kind == LineKind::kNodeNumber) return;
  if (chosen && chosen->kind == LineKind::kName) {
    // An existing name cannot be emptied; the edit goes back to the line's text.
    if (text.empty()) {
      editText = chosen->text;
    } else if (text != chosen->text) {
      editText = text;
      ReplaceSelected(text, LineKind::kName, chosen->name);
    }
    return;
  }
  editText = text;
  // Emptying a new name brings the placeholder back. Without a selection the text is added as a
  // further line.
  ReplaceSelected(text.empty() ? std::string(kAddNewName) : text, LineKind::kNewName, nullptr);
}

void CWireDialog::ReplaceSelected(const std::string& text, LineKind kind, GridText* name) {
  // Erasing first keeps the old line out of the search for the new place. Pointers into lines,
  // such as the caller's chosen, are invalid from here on.
  if (selected >= 0) lines.erase(lines.begin() + selected);
  const Line line{text, kind, name};
  // Goes after equal lines. With b, c and E, renaming b to D selects index 1, between c and E.
  const auto at = std::upper_bound(lines.begin(), lines.end(), line, SortsBefore);
  selected = static_cast<int>(at - lines.begin());
  lines.insert(at, line);
}

bool CWireDialog::NamesChanged() const {
  // The node number and the placeholder never count. A typed new name always does, an existing one
  // when its text differs from the circuit's.
  return std::any_of(lines.begin(), lines.end(), [](const Line& line) {
    if (line.kind == LineKind::kNodeNumber || line.text.empty() || line.text == kAddNewName) return false;
    return line.kind == LineKind::kNewName || line.text != line.name->text;
  });
}

int CWireDialog::OnOK() {
  const bool namesChanged = NamesChanged();
  const bool widthChanged = width != wire_.style.weight;
  if (!namesChanged && !widthChanged) return 1;
  if (namesChanged) {
    // The undo step is taken before the first write, so it holds the old state. New texts need the
    // whole circuit saved, a width just the wire.
    view_.SaveUndo("Define Wire");
  } else {
    view_.SaveObjectUndo(wire_, "Define Wire");
  }
  if (widthChanged) {
    wire_.style.state &= static_cast<std::uint8_t>(~kStateSelected);
    wire_.boundsPending = 1;
    wire_.style.weight = static_cast<std::uint8_t>(width);
  }
  for (const Line& line : lines) {
    // The same lines are passed over as in NamesChanged, so nothing is written that the undo
    // choice did not account for.
    if (line.kind == LineKind::kNodeNumber || line.text.empty() || line.text == kAddNewName) continue;
    if (line.kind == LineKind::kNewName) {
      GridText& text = *view_.Circuit().NewTextObject();
      text.text = line.text;
      text.x = grid_.x;
      text.y = grid_.y;
      UpdateGridTextNodeFlag(text);
      MarkWiresDirty(view_.Circuit());
    } else if (line.text != line.name->text) {
      line.name->style.state &= static_cast<std::uint8_t>(~kStateSelected);
      line.name->text = line.text;
    }
  }
  view_.Interaction().MarkModified();
  view_.Redraw(kRedrawDynamicDc | kRedrawLayout | kRedrawPaint);
  return 1;
}

void EditWireProperties(CCirDraw& view, CircuitObject& wire, Point grid, WireDialogRunner& runner) {
  CWireDialog dialog(view, wire, grid);
  dialog.OnInitDialog();
  // Run's result is not used: the circuit changes only through the dialog's OnOK.
  runner.Run(dialog);
}
