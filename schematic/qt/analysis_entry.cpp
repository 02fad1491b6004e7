#include "schematic/qt/analysis_entry.h"

#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/numeric_output.h"
#include "analysis/run_state.h"
#include "circuit/node_numbering.h"
#include "core/error_location.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/window_placement.h"
#include "platform/widget_placement.h"
#include "plots/plot_object_tools.h"
#include "plots/plot_view_state.h"
#include "plots/qt/analysis_tool_commands.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/print_all_dialog.h"
#include "plots/qt/qt_analysis_windows.h"
#include "plots/qt/state_variables_editor.h"
#include "schematic/cir_draw.h"
#include "schematic/print_all_pages.h"
#include "schematic/result_values.h"
#include "schematic/qt/analysis_entry_error.h"
#include "schematic/qt/analysis_entry_probe.h"
#include "schematic/qt/plot_object_dialog.h"
#include "schematic/qt/plot_text_sheet.h"
#include "schematic/qt/quiet_tool_commands.h"
#include "schematic/qt/recreate_monte_carlo_command.h"
#include "schematic/qt/dynamic_dc_mode.h"
#include "schematic/qt/text_window.h"
#include "schematic/txt_draw.h"
#include "shell/circuit_redraw.h"
#include "shell/command_router.h"
#include "shell/document_circuit.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/statistics_lines.h"
#include "shell/title_macros.h"
#include "shell/window_list.h"

namespace {

constexpr int kFirstEntryCommand = 17600;  // Transient, AC, DC
constexpr int kLastEntryCommand = 17602;
constexpr int kFirstProbeCommand = 17603;  // the same in probe mode
constexpr int kLastProbeCommand = 17605;
constexpr int kSchematicWindow = 1;
constexpr int kTextWindow = 2;

// A document window the entry hid, and where and how it was shown.
struct HiddenFrame {
  QPointer<CMDIFrame> frame;
  WindowPlacement placement;
};

// One circuit in analysis mode: its analysis state, its circuit as the
// netlister reads it, the view that runs it, and what the entry changed in
// the other windows.
struct AnalysisSession {
  explicit AnalysisSession(CircuitDocument& document) : circuit(document), view(document.analysis) {}

  std::unique_ptr<CircuitDocument> ownDocument;
  DocumentCircuit circuit;
  AnalysisView view;
  CircuitAnalysis analysis{circuit, view};
  QtAnalysisWindows windows{view};
  CTxtDraw* text = nullptr;
  bool textWasReadOnly = false;
  std::vector<HiddenFrame> hidden;
  QPointer<CMDIFrame> documentFrame;
  WindowPlacement documentPlacement;
  // Probe mode, which ends before the view it drives.
  std::unique_ptr<ProbeSession> probe;
};

std::unique_ptr<AnalysisSession> session;

// The session of a text window: a document of its own, the window's text as
// the deck, the limits written back into the text on leaving; its plots are
// those the text's last analysis windows left, at first with the program's
// grid style, and so are its 3D, performance and histogram windows.
std::unique_ptr<AnalysisSession> TextSession(CTxtDraw& text) {
  auto document = std::make_unique<CircuitDocument>();
  TakeNewDocumentDefaults(document->analysis);
  if (text.savedPlots) document->analysis.plots = *text.savedPlots;
  document->analysisDependents = text.savedPlotObjects;
  document->performanceWindows = text.savedChildWindows;
  auto s = std::make_unique<AnalysisSession>(*document);
  s->ownDocument = std::move(document);
  s->text = &text;
  s->circuit.text = &text;
  s->view.schematicDocument = false;
  s->analysis.buildSettings.windowType = kTextWindow;
  s->analysis.textArea = &text.CircuitText();
  return s;
}

// The session of a circuit window: the window's circuit and its analysis
// state.
std::unique_ptr<AnalysisSession> CircuitSession(CCirDraw& circuit) {
  auto s = std::make_unique<AnalysisSession>(circuit.Circuit());
  s->analysis.buildSettings.windowType = kSchematicWindow;
  // The netlist reads the text area from the document, which holds it as
  // last saved: the editor's text goes there first.
  circuit.Circuit().textArea = std::string(circuit.TextArea().Text());
  RenumberNodes(circuit.Circuit());
  return s;
}

std::unique_ptr<AnalysisSession> SessionOf(FramedView* view) {
  if (auto* text = dynamic_cast<CTxtDraw*>(view)) return TextSession(*text);
  if (auto* circuit = dynamic_cast<CCirDraw*>(view)) return CircuitSession(*circuit);
  return nullptr;
}

void NameSession(AnalysisSession& s, const std::string& path) {
  s.circuit.title = path;
  s.view.circuitName = std::filesystem::path(path).filename().string();
  s.view.documentPath = path;
  s.view.defines = &s.circuit.defines;
  s.view.expandGlobalMacros = [](std::string& text, std::string_view name) { ExpandGlobalMacros(text, name); };
  s.view.windows = &s.windows;
}

// Every other document window hides, each keeping its placement, and the
// circuit's window keeps its own; the text stops taking edits.
void HideOtherWindows(AnalysisSession& s, CMDIFrame* kept) {
  if (kept != nullptr) s.documentPlacement = PlacementOf(*kept);
  for (CMDIFrame* frame : MainFrame()->Frames()) {
    if (frame == kept || !frame->isVisible()) continue;
    s.hidden.push_back({frame, PlacementOf(*frame)});
    frame->hide();
  }
  if (s.text != nullptr) s.textWasReadOnly = s.text->TextArea().SetReadOnly(true);
}

// The hidden windows come back where they were, then the circuit's window
// takes its own placement and the front again. That waits until the
// analysis window has left the client area, which activates another window
// as it takes one away.
void RestoreWindows(AnalysisSession& s) {
  if (s.text != nullptr) s.text->TextArea().SetReadOnly(s.textWasReadOnly);
  for (const HiddenFrame& hidden : s.hidden) {
    if (hidden.frame.isNull()) continue;
    hidden.frame->show();
    ApplyPlacement(*hidden.frame, hidden.placement);
  }
  if (s.documentFrame.isNull() || !s.documentPlacement.IsSaved()) return;
  QTimer::singleShot(0, s.documentFrame.data(), [frame = s.documentFrame, placement = s.documentPlacement] {
    ApplyPlacement(*frame, placement);
    if (frame->mdiArea() != nullptr) frame->mdiArea()->setActiveSubWindow(frame);
  });
}

// The program's data folder, where the numeric output goes, is made when a
// first analysis needs it.
void MakeOutputFolder(const AnalysisSession& s, int kind) {
  const std::filesystem::path folder =
      std::filesystem::path(NumericOutputFileName(s.view.documentPath, kind)).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
}

void LeaveAnalysis() {
  if (!session) return;
  // The program's closing may take the document's window first: then
  // nothing is written back into its text.
  if (session->documentFrame.isNull()) {
    session->analysis.textArea = nullptr;
    session->text = nullptr;
  }
  // A text circuit keeps the plots its windows gave back, and their objects,
  // for the next entry.
  if (session->text != nullptr) {
    session->text->savedPlots = session->view.Document().plots;
    session->text->savedPlotObjects = session->circuit.document.analysisDependents;
  }
  // The windows of the analysis's output go with it (not while the program
  // closes every window itself); the 3D windows keep their records.
  ClosePlot3dWindows();
  if (MainFrame() != nullptr && !MainFrame()->Closed()) ForEachWindow(nullptr, kWalkCloseGroupC);
  // Their records, written back as they closed, stay with a text circuit.
  if (session->text != nullptr) session->text->savedChildWindows = session->circuit.document.performanceWindows;
  CloseStateVariablesEditor();
  if (session->analysis.InAnalysisMode()) session->analysis.ExitAnalysis(false);
  session->probe.reset();
  RestoreWindows(*session);
  TakeBackPrintAllPages();
  CCTDraw::ClearCurrentCircuit();
  session.reset();
}

void EnterAnalysis(int kind, bool probe) {
  CMainFrame* main = MainFrame();
  FramedView* document = main != nullptr ? main->ActiveView() : nullptr;
  if (session || document == nullptr) return;
  // One netlist at a time: a run ends dynamic DC mode first.
  LeaveDynamicDC();
  std::unique_ptr<AnalysisSession> s = SessionOf(document);
  if (!s) return;
  NameSession(*s, document->Document() != nullptr ? document->Document()->Title() : document->Title());
  if (auto* cct = dynamic_cast<CCTDraw*>(document)) {
    cct->SetCurrentCircuit(&s->view);
    // WATCH comments show the values of the point the run shows; the
    // schematic's labels show its currents, powers and conditions.
    s->windows.showCircuitValues = [frame = QPointer<CMDIFrame>(document->Frame()), cct] {
      if (frame.isNull()) return;
      cct->SetTextAreaFont(nullptr, true);
      if (auto* cir = dynamic_cast<CCirDraw*>(cct)) {
        TakeRunValues(*cir);
        if (DisplaysOf(*cir).Any() || cir->Shows(kShowNodeValues)) cir->RedrawResultValues(true);
      }
    };
  }
  MakeOutputFolder(*s, kind);
  s->analysis.probeRequested = probe;
  const double start = SecondsNow();
  // The place of a netlist error is the one this entry records.
  ClearErrorLocation();
  if (s->analysis.EnterAnalysisMode(kind) != status::kOk) {
    CCTDraw::ClearCurrentCircuit();
    if (auto* cct = dynamic_cast<CCTDraw*>(document)) ShowEntryErrorPlace(*cct, s->circuit.title);
    return;
  }
  s->analysis.SetupSeconds = SecondsNow() - start;
  FillAnalysisDefaults(s->circuit.document.analysis, kind, false, false);
  session = std::move(s);
  session->documentFrame = document->Frame();
  if (auto* cir = dynamic_cast<CCirDraw*>(document)) LendPagesToPrintAll(*cir, session->view.circuitName);
  if (auto* cct = dynamic_cast<CCTDraw*>(document)) {
    session->view.markModified = [frame = session->documentFrame, cct] {
      if (!frame.isNull()) cct->MarkChanged();
    };
    // Taken before the analysis window changes the circuit window's place.
    if (probe) session->probe = std::make_unique<ProbeSession>(session->view, session->circuit, *cct, document->Frame());
  }
  HideOtherWindows(*session, document->Frame());
  AnalysisWindowOwner owner;
  owner.view = &session->view;
  owner.document = &session->circuit.document;
  owner.run = [] { return session ? session->analysis.Run() : 0; };
  owner.leave = [] { LeaveAnalysis(); };
  owner.records = &session->circuit.document.performanceWindows;
  owner.showNumericOutput = [] {
    if (session) OpenNumericOutputWindow(session->analysis.NumericOutputPath(), session->view);
  };
  AnalysisPlotView* window = OpenAnalysisWindow(std::move(owner));
  static PlotTextSheetRunner textSheet;
  static PlotObjectDialogRunner objectDialog;
  if (window != nullptr) {
    window->ObjectTools().SetTextSheet(&textSheet);
    window->ObjectTools().SetObjectDialog(&objectDialog);
  }
  if (window == nullptr)
    LeaveAnalysis();
  else if (session->probe)
    session->probe->Start(window->Frame());
}

// The Statistics dialog's figures of the current circuit: the session's run
// and components while an analysis is open, else the components of the
// active circuit window.
std::optional<CircuitStatistics> SessionStatistics() {
  CircuitStatistics statistics;
  const CMainFrame* main = MainFrame();
  const bool frameActive = main != nullptr && main->ActiveView() != nullptr;
  if (session) {
    statistics.setupSeconds = session->analysis.SetupSeconds;
    statistics.runSeconds = session->analysis.RunSeconds;
    TakeAnalysisStatistics(session->view, session->circuit.document, statistics);
    if (frameActive) CountCircuitComponents(session->circuit.document, statistics);
    return statistics;
  }
  const auto* circuit = frameActive ? dynamic_cast<CCirDraw*>(main->ActiveView()) : nullptr;
  if (circuit == nullptr) return std::nullopt;
  CountCircuitComponents(circuit->Circuit(), statistics);
  return statistics;
}

bool EntryAllowed(int) {
  const CMainFrame* main = MainFrame();
  return !session && main != nullptr && dynamic_cast<CCTDraw*>(main->ActiveView()) != nullptr;
}

}  // namespace

AnalysisView* CurrentAnalysisView() { return session ? &session->view : nullptr; }

std::optional<AnalysisToolSession> CurrentToolSession() {
  if (!session) return std::nullopt;
  return AnalysisToolSession{session->circuit, session->analysis, session->view, {}};
}

bool RunOnActiveCircuit(const std::function<void(AnalysisToolSession&)>& tool) {
  CMainFrame* main = MainFrame();
  FramedView* document = main != nullptr ? main->ActiveView() : nullptr;
  if (session || document == nullptr) return false;
  std::unique_ptr<AnalysisSession> s = SessionOf(document);
  if (!s) return false;
  NameSession(*s, document->Document() != nullptr ? document->Document()->Title() : document->Title());
  CircuitDocument& changed = s->circuit.document;
  const auto showChanges = [document, &changed] {
    auto* cct = dynamic_cast<CCTDraw*>(document);
    if (cct != nullptr && changed.modified && !cct->IsModified()) cct->MarkChanged();
    if (auto* cir = dynamic_cast<CCirDraw*>(document)) cir->Redraw(kRedrawAll);
  };
  AnalysisToolSession quiet{s->circuit, s->analysis, s->view, showChanges};
  tool(quiet);
  showChanges();
  return true;
}

void RegisterAnalysisEntry() {
  RegisterAnalysisRunCommands();
  RegisterProbeCommands();
  RegisterAnalysisToolCommands();
  RegisterQuietToolCommands();
  RegisterRecreateMonteCarloCommand();
  RegisterLimitsWindow();
  RegisterPrintAllPreview();
  RegisterDynamicDcMode();
  Commands().Main().Register(kFirstEntryCommand, kLastEntryCommand, EntryAllowed,
                             [](int id) { EnterAnalysis(id - kFirstEntryCommand, false); });
  Commands().Main().Register(kFirstProbeCommand, kLastProbeCommand, EntryAllowed,
                             [](int id) { EnterAnalysis(id - kFirstProbeCommand, true); });
  SetCircuitStatisticsSource(SessionStatistics);
}
