/*
 * Runs the model refresh on the circuit behind a circuit window or a text window.
 * WindowRefreshCircuit answers the questions about parts and scopes from the gathered circuit, and
 * ViewRefreshCircuit adds what concerns the view: undo, selection, redraw and focus. The two entry
 * functions build such an object on the stack and pass it to RunRefresh, which asks the dialog
 * before anything is changed. SaveUndoStep and FinishRefresh are a pair: the first suspends undo
 * and the second restores it.
 */
#include "schematic/refresh_models_host.h"

#include "analysis/analysis_kind.h"
#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/selection.h"
#include "engine/engine_state.h"
#include "netlist/definition_sources.h"
#include "netlist/netlist_build.h"
#include "schematic/cir_draw.h"
#include "schematic/editor_text_area.h"
#include "schematic/txt_draw.h"

namespace {

constexpr int kSubcircuitKind = 49;
constexpr int kFirstInstanceScope = 2;

// The window's own circuit: its document, the view's text area and title;
// a text window's text is the deck that the gathering reads.
class ViewRefreshCircuit : public WindowRefreshCircuit {
 public:
  ViewRefreshCircuit(CCirDraw& view, EditorTextArea& area)
      : WindowRefreshCircuit(view.Circuit(), area, view.Document()->Title()), circuitView_(&view) {}
  ViewRefreshCircuit(CTxtDraw& view, CircuitDocument& document)
      : WindowRefreshCircuit(document, view.CircuitText(), view.Document()->Title()), textView_(&view) {
    // A non-null text is what makes IsTextCircuit true, and with it PartsToRefresh takes the parts
    // of every scope.
    circuit_.text = &view;
  }

  // The command is one undo step: the text edits it makes record none of
  // their own.
  void SaveUndoStep(std::string_view name) override {
    if (circuitView_) circuitView_->SaveUndo(name);
    if (textView_) textView_->SaveUndo(name);
    // The step is saved before undo is suspended. The former value is kept, so a suspension that
    // was already in force survives FinishRefresh.
    suspended_ = View().undoSuspended;
    View().undoSuspended = true;
  }
  int GatherCircuitModels() override {
    // The gathering reads a drawn circuit's text area from its document.
    if (circuitView_) circuitView_->Circuit().textArea = std::string(circuitView_->TextArea().Text());
    return WindowRefreshCircuit::GatherCircuitModels();
  }
  void ClearSelection() override {
    // Redraws only when SelectObjects reports true.
    if (circuitView_ && SelectObjects(circuitView_->Circuit(), kSelectObjects | kSelectGridTexts, false))
      circuitView_->Redraw(kRedrawAll);
  }
  void FinishRefresh() override {
    View().undoSuspended = suspended_;
    WindowRefreshCircuit::FinishRefresh();
    if (circuitView_) {
      circuitView_->Redraw(kRedrawAll);
      // The dynamic DC display follows the refreshed models.
      circuitView_->Hooks().RunDynamicDc(*circuitView_, 1);
    }
    if (textView_) textView_->TextArea().TakeFocus();
  }

 private:
  // Each constructor sets exactly one of the two pointers, so one test is enough. The cast gives
  // both branches the same type.
  CCTDraw& View() { return circuitView_ ? static_cast<CCTDraw&>(*circuitView_) : *textView_; }

  CCirDraw* circuitView_ = nullptr;
  CTxtDraw* textView_ = nullptr;
  bool suspended_ = false;
};

void RunRefresh(RefreshCircuit& circuit, const RefreshModelsDialogRunner& dialog) {
  if (!RefreshModelsEnabled()) return;
  // Cancel yields no choices, so RefreshModels is not called and no undo step is made.
  if (const std::optional<RefreshChoices> choices = dialog()) RefreshModels(circuit, *choices);
}

}  // namespace

WindowRefreshCircuit::WindowRefreshCircuit(CircuitDocument& document, CircuitTextArea& area, std::string_view title)
    : circuit_(document), area_(area) {
  circuit_.title = std::string(title);
}

// The list holds pointers to the document's own objects, so it is valid only while those objects
// exist.
std::vector<RefreshCircuit::RefreshPart> WindowRefreshCircuit::PartsToRefresh() {
  std::vector<RefreshPart> parts;
  for (const CircuitObject& object : circuit_.document.objects) {
    // In a drawn circuit the parts outside scope 1 come from the expansion and are left out.
    if (!object.IsPart() || (!IsTextCircuit() && object.scope != 1)) continue;
    const DeviceKind* row = FindDeviceKind(object.DeviceKindNumber());
    // Parts whose kind is not in the device table are skipped.
    if (row == nullptr) continue;
    const int kind = object.DeviceKindNumber();
    parts.push_back({&object, row->digitalClass == kDigitalPrimitive, DeviceKindHasAttribute(kind, kAttrIoModel),
                     kind == kSubcircuitKind});
  }
  return parts;
}

std::optional<RefreshCircuit::SubcircuitUse> WindowRefreshCircuit::PartSubcircuit(const CircuitObject* part) {
  const ScopeTable& scopes = circuit_.scopes;
  // Subcircuit instances have scopes from 2 on. The first scope made for this part wins; a part
  // without one gives nullopt.
  for (int index = kFirstInstanceScope; index < scopes.Count(); ++index) {
    const ScopeEntry& entry = scopes.Entry(index);
    if (entry.instancePart == part && entry.kind == kSubcircuitScopeKind) {
      return SubcircuitUse{entry.title, entry.path};
    }
  }
  return std::nullopt;
}

int WindowRefreshCircuit::GatherCircuitModels() {
  // The leading colons are needed: without them the name would find this member function, which
  // takes no arguments.
  return ::GatherCircuitModels(circuit_, nullptr, model_gathering::kExpand | model_gathering::kLastExpansion);
}

void WindowRefreshCircuit::FinishRefresh() {
  ResetSimulationData();
  ClearRunArrays(circuit_, run_arrays::kAll);
}

bool RefreshModelsEnabled() { return CurrentAnalysisKind == kNoAnalysis; }

void RefreshCircuitWindowModels(CCirDraw& view, const RefreshModelsDialogRunner& dialog) {
  EditorTextArea area(view, false);
  ViewRefreshCircuit circuit(view, area);
  RunRefresh(circuit, dialog);
}

void RefreshTextWindowModels(CTxtDraw& view, const RefreshModelsDialogRunner& dialog) {
  // Declared before the circuit that refers to it, so it is destroyed after it; the gathered
  // objects last only for this command.
  CircuitDocument document;
  ViewRefreshCircuit circuit(view, document);
  RunRefresh(circuit, dialog);
}
