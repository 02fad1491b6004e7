/*
 * Opens the circuit for a path listing, traces it by the picked parts and hands the result to the
 * list, the drawing and the printer. Open builds the simulator's tables, which Trace reads and the
 * destructor throws away, so the object has to live as long as its paths are used. Trace fills
 * paths_, List turns them into lines_, and SelectLine and PrintList work from those lines.
 */
#include "schematic/digital_path_view.h"

#include "circuit/node_numbering.h"
#include "circuit/selection.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "netlist/netlist_build.h"
#include "schematic/cir_draw.h"
#include "shell/circuit_redraw.h"
#include "shell/frame_state.h"
#include "shell/wait_cursor.h"

namespace {
constexpr int kSchematicWindow = 1;  // the netlist is built from the drawing
}

DigitalPathView::DigitalPathView(CCirDraw& view, const CircuitObject* from, const CircuitObject* to)
    : view_(view), circuit_(view.Circuit()), from_(from), to_(to) {
  circuit_.title = view.Title();
  DigitalPathOpen = true;
}

DigitalPathView::~DigitalPathView() {
  ResetSimulationData();
  ClearRunArrays(circuit_, run_arrays::kExpansion | run_arrays::kTemporaryAttributes);
  DigitalPathOpen = false;
  CCTDraw::ClearCurrentCircuit();
}

std::unique_ptr<DigitalPathView> DigitalPathView::Open(CCirDraw& view, const CircuitObject* from,
                                                       const CircuitObject* to) {
  if (DigitalPathOpen) return nullptr;
  view.SetCurrentCircuit();
  CircuitDocument& document = view.Circuit();
  // The netlist reads the text area from the document.
  document.textArea = std::string(view.TextArea().Text());
  RenumberNodes(document);
  std::unique_ptr<DigitalPathView> window(new DigitalPathView(view, from, to));
  const WaitCursor wait;
  NetlistBuildSettings settings;
  settings.windowType = kSchematicWindow;
  settings.digitalPath = true;
  // On failure the unique_ptr destroys the window, and its destructor resets the tables and clears
  // the open flag, so a later Open is not refused.
  if (PrepareAnalysis(window->circuit_, settings) != status::kOk) return nullptr;
  return window;
}

int DigitalPathView::Trace(const TextMeasurer& measurer, const PathListLayout& layout, std::function<bool()> stop) {
  paths_.stopRequested = std::move(stop);
  const int fromGate = GateIndexOf(from_);
  const int toGate = GateIndexOf(to_);
  int status = status::kOk;
  traced_ = true;
  if (from_ == nullptr) {
    status = paths_.TraceAll();
  } else if (to_ == nullptr) {
    // GateIndexOf gives 0 for a part that is not in the digital tables; tracing is then skipped,
    // the status stays kOk and List leaves the lines empty.
    traced_ = fromGate != 0;
    if (traced_) status = paths_.TraceFrom(fromGate);
  } else {
    traced_ = fromGate != 0 && toGate != 0;
    const WaitCursor wait;
    if (traced_) status = paths_.TraceBetween(fromGate, toGate);
  }
  // The callback is dropped so that nothing it captured is kept beyond this call.
  paths_.stopRequested = nullptr;
  if (status == status::kInsufficientMemory) ReportMessage("E", status::kInsufficientMemory);
  List(measurer, layout);
  return status;
}

void DigitalPathView::List(const TextMeasurer& measurer, const PathListLayout& layout) {
  lines_.clear();
  if (traced_) lines_ = paths_.ListLines(measurer, layout);
}

void DigitalPathView::SelectLine(int line) {
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return;
  CircuitDocument& circuit = view_.Circuit();
  SelectObjects(circuit, kSelectObjects | kSelectGridTexts | kSelectAttributeText, false);
  // A wrapped path has several lines with the same index, and the header has -1, which leaves
  // everything deselected.
  const int path = lines_[static_cast<size_t>(line)].path;
  if (path >= 0) paths_.HighlightPath(circuit, view_.GetPanePage(view_.GetActivePane()), path);
  view_.Redraw(kRedrawPaint | kRedrawWholeDocument);
}

int DigitalPathView::PrintList(const PathListPrint& print) const {
  std::vector<std::string> texts;
  for (const PathListLine& line : lines_) texts.push_back(line.text);
  return PrintPathList(texts, print);
}
