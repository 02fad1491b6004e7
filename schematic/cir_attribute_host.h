#pragma once
// The circuit view as the attribute dialog sees it: its circuit with the
// model statements, its text area, its title, selection, redrawing and
// panes.

#include "shell/document_circuit.h"
#include "schematic/attribute_dialog_window.h"
#include "schematic/cir_draw.h"
#include "schematic/editor_text_area.h"

class CirAttributeHost : public AttributeDialogHost {
 public:
  explicit CirAttributeHost(CCirDraw& view);

  SpiceCircuit& Circuit() override { return circuit_; }
  CircuitTextArea& TextArea() override { return area_; }
  std::string Title() const override { return view_.Title(); }
  void UnselectObject(CircuitObject& part, int selectMode) override;
  void SelectObject(CircuitObject& part) override;
  void Redraw(int flags) override { view_.Redraw(flags); }
  std::vector<CircuitPaneView> PanesShowingPage(int page) override;
  void SetPaneScrollPos(int pane, int x, int y) override { view_.SetPaneScrollPos(pane, x, y); }
  int SupplyPage(std::string_view name) override;
  int RefreshDefinitions() override;
  std::optional<SubcircuitText> FindSubcircuit(CircuitObject& part) override;
  std::optional<DefineText> FindDefine(std::string_view name) override;

 private:
  // A .define that the circuit's level holds but its text does not: the one
  // of the first .INCLUDE file that has it, with that file.
  void IncludedDefine(std::string_view name, DefineText& found);

  CCirDraw& view_;
  DocumentCircuit circuit_;
  EditorTextArea area_;
};
