#include "schematic/qt/quiet_tool_commands.h"

#include <QPointer>

#include "analysis/state_variables.h"
#include "core/text_search.h"
#include "netlist/spice_circuit.h"
#include "plots/qt/optimizer_dialog.h"
#include "plots/qt/sensitivity_dialog.h"
#include "plots/qt/state_variables_editor.h"
#include "plots/qt/transfer_function_dialog.h"
#include "schematic/cct_draw.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/text_window.h"
#include "plots/qt/analysis_window.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/file_document.h"
#include "shell/frame_state.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/shell_flags.h"

namespace {

// A batch runs, or a circuit or text window is active while no analysis is
// open.
bool CircuitToolAllowed(int) {
  if (BatchMode != 0) return true;
  const CMainFrame* main = MainFrame();
  return CurrentAnalysisView() == nullptr && main != nullptr && dynamic_cast<CCTDraw*>(main->ActiveView()) != nullptr;
}

// Closes the open document of that file, asking first when it is modified;
// false when the user keeps it.
bool CloseOpenDocument(std::string_view path) {
  for (CMDIFrame* frame : MainFrame()->Frames()) {
    FileDocument* document = frame->View() != nullptr ? frame->View()->Document() : nullptr;
    if (document != nullptr && EqualsNoCase(document->Title(), path)) return frame->close();
  }
  return true;
}

// The result file in a text window at the left half of the client area, the
// circuit's window at the right half, both in front, the text first.
void ShowBesideCircuit(const std::string& path, const QPointer<CMDIFrame>& circuit) {
  int error = 0;
  FramedView* text = OpenTextFile(path, 0, error);
  if (text == nullptr || text->Frame() == nullptr) return;
  const QSize client = MainFrame()->Client()->viewport()->size();
  const int half = client.width() / 2;
  text->Frame()->showNormal();
  text->Frame()->setGeometry(0, 0, half, client.height());
  text->Frame()->raise();
  if (circuit.isNull()) return;
  circuit->showNormal();
  circuit->setGeometry(half + 1, 0, half - 1, client.height());
  circuit->raise();
}

// The analysis window leads and the engine has state variables.
bool StateVariablesAllowed(int) {
  return CurrentAnalysisWindow() != nullptr && IsAnalysisWindowActive() && StateRowCount() > 0;
}

// The analysis window leads and no run is going.
bool AnalysisIdle(int) {
  return CurrentAnalysisWindow() != nullptr && IsAnalysisWindowActive() && !RunInProgress();
}

}  // namespace

void RegisterQuietToolCommands() {
  Commands().Main().Register(cmd::kTransferFunction, CircuitToolAllowed, [](int) {
    RunOnActiveCircuit([](AnalysisToolSession& s) { RunTransferFunctionDialog(s.circuit, s.analysis, s.view, s.showChanges); });
  });
  Commands().Main().Register(cmd::kSensitivity, CircuitToolAllowed, [](int) {
    const QPointer<CMDIFrame> circuit = MainFrame()->ActiveFrame();
    SensitivityHosts hosts;
    hosts.closeOpenDocument = CloseOpenDocument;
    hosts.showResult = [circuit](const std::string& path) { ShowBesideCircuit(path, circuit); };
    RunOnActiveCircuit([&hosts](AnalysisToolSession& s) { RunSensitivityDialog(s.circuit, s.analysis, s.view, hosts); });
  });
  Commands().Main().Register(
      cmd::kStateVariables, StateVariablesAllowed,
      [](int) {
        if (std::optional<AnalysisToolSession> s = CurrentToolSession())
          ShowStateVariablesEditor(s->view, s->circuit.document);
      },
      [](int) { return StateVariablesEditor() != nullptr; });
  Commands().Main().Register(cmd::kOptimize, AnalysisIdle, [](int) {
    if (std::optional<AnalysisToolSession> s = CurrentToolSession()) RunOptimizerDialog(s->analysis, s->view, s->circuit);
  });
}
