/*
 * Opens one circuit at a time, runs analyses on it and closes it, all without a window.
 * OpenCircuit reads the file into a fresh state that owns the document, the circuit, the view and
 * the analysis built on them, and RunAnalysis then drives that state. The engine's counters, the
 * message scopes and the list of written files are shared globals, so a run resets them at its
 * start and collects or detaches them at its end. A circuit must be open before RunAnalysis, and
 * opening another one closes the first.
 */
#include "shell/engine_batch_host.h"

#include <fstream>
#include <sstream>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/simulation_save_file.h"
#include "analysis/written_files.h"
#include "circuit/circuit_file.h"
#include "circuit/node_numbering.h"
#include "core/file_names.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/time_step_loop.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/spice_reader.h"
#include "shell/document_circuit.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "shell/shell_message_context.h"
#include "shell/shell_flags.h"
#include "shell/title_macros.h"

namespace {

// The circuit file's load options of a document opened in its window.
constexpr std::uint32_t kLoadAsDocument = 0x40;

// Binary mode keeps the line ends as the file has them. A file that can't be opened is reported
// here, and kAlreadyReported tells the callers not to report it again. An empty file gives an
// empty text and kOk.
int ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    SetMessageFileName(path);
    ReportMessage("E", status::kFileNotFound);
    return status::kAlreadyReported;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return status::kOk;
}

// The save mode bits of an analysis' option word, from the batch's run mode:
// a run of a "/S" batch saves its points, one of a "/R" batch replays them.
constexpr int kSaveModeShift = 8;
constexpr int kSaveModeMask = 3 << kSaveModeShift;

// The two mode bits, mask 0x300, are cleared before the new mode goes in, so an old mode can't mix
// with it. In other batch modes the option word stays as it is.
void ApplyBatchSaveMode(AnalysisLimits& limits) {
  if (BatchMode == kBatchSave) limits.options = (limits.options & ~kSaveModeMask) | kSaveModeSave << kSaveModeShift;
  if (BatchMode == kBatchRetrieve)
    limits.options = (limits.options & ~kSaveModeMask) | kSaveModeRetrieve << kSaveModeShift;
}

}  // namespace

// The open circuit: a schematic read from its circuit file, or a text
// circuit whose deck is the file's text, with its analysis view.
struct EngineBatchHost::OpenCircuitState {
  std::string path;
  // The order of these members counts: each later one is built from earlier ones, and C++
  // constructs members in declaration order and destroys them in reverse.
  CircuitDocument document;
  DocumentCircuit circuit{document};
  AnalysisView view{document.analysis};
  CircuitAnalysis analysis{circuit, view};

  int Read(const std::string& file) {
    path = file;
    std::string name = file;
    circuit.title = file;
    view.circuitName = file;
    view.documentPath = file;
    view.defines = &circuit.defines;
    view.expandGlobalMacros = [](std::string& text, std::string_view name) { ExpandGlobalMacros(text, name); };
    analysis.batchRun = true;
    if (ResolveFileType(name, 0, kAnyFileType) == kFileTypeCircuit) {
      analysis.buildSettings.windowType = 1;
      if (const int st = ReadCircuitFile(document, file, kLoadAsDocument); st != status::kOk) return st;
      return RenumberNodes(document);
    }
    view.schematicDocument = false;
    std::string text;
    if (const int st = ReadWholeFile(file, text); st != status::kOk) return st;
    circuit.deck.SetText(std::move(text));
    // This points into the state itself, so the state must stay at one address; it lives on the
    // heap and only its unique_ptr moves.
    circuit.text = &circuit.deck;
    return status::kOk;
  }
};

// Constructor and destructor are defined here because unique_ptr needs the complete
// OpenCircuitState, which the header only declares.
EngineBatchHost::EngineBatchHost() = default;
EngineBatchHost::~EngineBatchHost() { CloseCircuit(); }

std::string EngineBatchHost::OpenDocument() const { return open_ ? open_->path : std::string(); }

// The old circuit goes first, so after a failed read no circuit is open; open_ is set only once
// the whole read has succeeded.
int EngineBatchHost::OpenCircuit(const std::string& path) {
  CloseCircuit();
  auto state = std::make_unique<OpenCircuitState>();
  if (const int st = state->Read(path); st != status::kOk) return st;
  open_ = std::move(state);
  return status::kOk;
}

// The analysis is left while its circuit still exists, and the shared simulation data and node
// table are cleared after that. With nothing open this does nothing, so it may be called
// repeatedly.
void EngineBatchHost::CloseCircuit() {
  if (!open_) return;
  if (open_->analysis.InAnalysisMode()) open_->analysis.ExitAnalysis(false);
  open_.reset();
  ResetSimulationData();
  ClearNodeTable();
}

int EngineBatchHost::RunAnalysis(int kind, BatchRunFigures& figures) {
  if (!open_) return status::kAlreadyReported;
  CircuitAnalysis& analysis = open_->analysis;
  analysis.buildSettings.checkDcPath = Prefs().checkDcPathToGround;
  analysis.buildSettings.addDcPath = Prefs().addDcPathToGround;
  const double start = SecondsNow();
  Engine.TotalIterations = 0;
  TimeLoop = TimeLoopCounts();
  // The scopes belong to the open circuit, so the pointer is taken back before returning;
  // otherwise it would dangle once the circuit closes.
  SetMessageScopes(&open_->circuit.scopes);
  TakeWrittenFiles();  // the files of earlier runs are named in their lines
  int st = analysis.EnterAnalysisMode(kind);
  if (st == status::kOk) {
    FillAnalysisDefaults(open_->document.analysis, kind, false, false);
    // This comes after the defaults so that filling them can't undo the batch's save mode.
    ApplyBatchSaveMode(open_->document.analysis.kinds[static_cast<std::size_t>(kind)].limits);

    st = analysis.Run();
  }
  figures.analogNodes = static_cast<unsigned>(Engine.NodeCount);
  figures.totalIterations = static_cast<unsigned long>(Engine.TotalIterations);
  figures.rejectedSolutions = static_cast<unsigned long>(TimeLoop.RejectedPointCount);
  // Rejected points count as solutions too: a point counter of 200 with 15 rejections gives 215.
  figures.totalSolutions = static_cast<unsigned long>(open_->view.pointCounter + TimeLoop.RejectedPointCount);
  figures.runSeconds = SecondsNow() - start;
  if (analysis.InAnalysisMode()) analysis.ExitAnalysis(false);
  // Taken after the analysis is left, so that files recorded while leaving it are included; the
  // run time above was already fixed.
  figures.outputFiles = TakeWrittenFiles();
  SetMessageScopes(nullptr);
  return st;
}
