#include "shell/engine_batch_host.h"

#include <fstream>
#include <sstream>

#include "analysis/analysis_view.h"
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
#include "expr/define_table.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/plain_text_document.h"
#include "netlist/scoped_spice_circuit.h"
#include "netlist/spice_reader.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"

namespace {

// A circuit of the batch: a schematic read from its circuit file, or a text
// circuit whose deck is the file's text.
class BatchCircuit : public ScopedSpiceCircuit {
 public:
  BatchCircuit(CircuitDocument& document) : ScopedSpiceCircuit(document) { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }

  DefineTable defines;
  PlainTextDocument deck;
};

// The circuit file's load options of a document opened in its window.
constexpr std::uint32_t kLoadAsDocument = 0x40;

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

}  // namespace

// One analysis' circuit: every analysis reads its file afresh, so that the
// text's analysis statements and curve rows are read for its kind and no part
// is read twice.
struct EngineBatchHost::OpenCircuitState {
  std::string path;
  int windowType = 2;
  std::string text;
  CircuitDocument document;
  BatchCircuit circuit{document};
  AnalysisView view{document.analysis};

  int Read(const std::string& file) {
    path = file;
    std::string name = file;
    circuit.title = file;
    view.circuitName = file;
    if (ResolveFileType(name, 0, kAnyFileType) == kFileTypeCircuit) {
      windowType = 1;
      if (const int st = ReadCircuitFile(document, file, kLoadAsDocument); st != status::kOk) return st;
      return RenumberNodes(document);
    }
    if (const int st = ReadWholeFile(file, text); st != status::kOk) return st;
    circuit.deck.SetText(text);
    circuit.text = &circuit.deck;
    return status::kOk;
  }
};

EngineBatchHost::EngineBatchHost() = default;
EngineBatchHost::~EngineBatchHost() { CloseCircuit(); }

std::string EngineBatchHost::OpenDocument() const { return open_ ? open_->path : std::string(); }

int EngineBatchHost::OpenCircuit(const std::string& path) {
  CloseCircuit();
  auto state = std::make_unique<OpenCircuitState>();
  if (const int st = state->Read(path); st != status::kOk) return st;
  open_ = std::move(state);
  return status::kOk;
}

void EngineBatchHost::CloseCircuit() {
  if (!open_) return;
  open_.reset();
  ResetSimulationData();
  ClearNodeTable();
}

int EngineBatchHost::RunAnalysis(int kind, BatchRunFigures& figures) {
  if (!open_) return status::kAlreadyReported;
  const std::string path = open_->path;
  CloseCircuit();
  open_ = std::make_unique<OpenCircuitState>();
  if (const int st = open_->Read(path); st != status::kOk) return st;
  open_->document.analysisKind = kind;
  NetlistBuildSettings settings;
  settings.windowType = open_->windowType;
  settings.checkDcPath = Prefs().checkDcPathToGround;
  settings.addDcPath = Prefs().addDcPathToGround;
  const double start = SecondsNow();
  Engine.TotalIterations = 0;
  TimeLoop = TimeLoopCounts();
  BeginSpiceReading();
  int st = BuildNetlist(open_->circuit, settings);
  EndSpiceReading();
  if (st == status::kOk) st = open_->view.RunAnalysisOfKind(kind);
  figures.analogNodes = static_cast<unsigned>(Engine.NodeCount);
  figures.totalIterations = static_cast<unsigned long>(Engine.TotalIterations);
  figures.rejectedSolutions = static_cast<unsigned long>(TimeLoop.RejectedPointCount);
  figures.totalSolutions = static_cast<unsigned long>(open_->view.pointCounter + TimeLoop.RejectedPointCount);
  figures.runSeconds = SecondsNow() - start;
  return st;
}
