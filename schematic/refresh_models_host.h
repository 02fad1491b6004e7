#pragma once
// Refresh Models (12913) on the circuit of a circuit window or of a text
// window: the window's circuit as the netlister reads it, its text area, its
// parts, and the window's undo step, selection and redraw around the command.

#include <functional>
#include <optional>

#include "netlist/refresh_models.h"
#include "shell/document_circuit.h"

class CCirDraw;
class CTxtDraw;

// The refresh over a window's circuit: the parts of its object list after the
// gathering expanded it (scope 1 in a drawn circuit, every scope in a text
// circuit) and the subcircuit scopes that the gathering made.
class WindowRefreshCircuit : public RefreshCircuit {
 public:
  WindowRefreshCircuit(CircuitDocument& document, CircuitTextArea& area, std::string_view title);

  ModelCircuit& Models() override { return circuit_; }
  CircuitTextArea& TextArea() override { return area_; }
  bool IsTextCircuit() const override { return circuit_.text != nullptr; }
  std::vector<RefreshPart> PartsToRefresh() override;
  std::optional<SubcircuitUse> PartSubcircuit(const CircuitObject* part) override;
  // The definitions, the text and the hierarchy read without a run. The
  // models are looked up part by part afterwards, so that one missing model
  // is reported without ending the command.
  int GatherCircuitModels() override;
  // The run data that the gathering made are freed (a drawn circuit's
  // expansion undone).
  void FinishRefresh() override;

 protected:
  DocumentCircuit circuit_;
  CircuitTextArea& area_;
};

// The dialog's answer, or nothing on Cancel.
using RefreshModelsDialogRunner = std::function<std::optional<RefreshChoices>()>;

// Whether the command is offered: not while an analysis is active.
bool RefreshModelsEnabled();

// The command on a circuit window: one undo step "Refresh Models", the
// selection cleared, the view redrawn.
void RefreshCircuitWindowModels(CCirDraw& view, const RefreshModelsDialogRunner& dialog);
// The command on a text window: one undo step, the editor focused after it.
void RefreshTextWindowModels(CTxtDraw& view, const RefreshModelsDialogRunner& dialog);
