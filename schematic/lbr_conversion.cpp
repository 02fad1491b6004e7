/*
 * Walks the logical lines of a text window and turns its top-level .MODEL statements into library
 * models. ConvertTextToLibrary tracks the subcircuit depth and hands each matching line to
 * ConvertStatement, which parses it in a temporary circuit and copies the values across. Parse
 * failures skip a line, while other failures end the walk.
 */
#include "schematic/lbr_conversion.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "netlist/lbr_document.h"
#include "netlist/model_circuit.h"
#include "netlist/spice_lines.h"
#include "schematic/txt_draw.h"

namespace {

// How a logical line changes the subcircuit depth.
int DepthChange(std::string_view line) {
  if (line.starts_with(".SUBCKT ")) return 1;
  // A bare .ENDS has no space after it and needs its own test.
  if (line.starts_with(".ENDS ") || line == ".ENDS") return -1;
  return 0;
}

// One statement into the library; false when the conversion must stop (the
// failure was reported).
bool ConvertStatement(CTxtDraw& view, std::string_view line, int lineNumber, LbrDocument& library) {
  // A circuit of its own for each statement: its parsed models and
  // statements go with it.
  ModelCircuit circuit;
  const ModelStatementSource source{model_source::kCircuitText, nullptr, lineNumber, view.Title()};
  // Returning true skips this statement and lets the conversion go on.
  if (ParseModelStatement(circuit, line, 1, source) != status::kOk || circuit.modelStatements.empty()) return true;
  const int index = static_cast<int>(circuit.modelStatements.size()) - 1;
  const Model* model = GetModel(circuit, -1, index);
  if (model == nullptr) return false;
  LbrModelList& models = library.Models();
  try {
    NewLbrModel(models, model->modelType);
  } catch (const std::bad_alloc&) {
    ReportMessage("E", status::kInsufficientMemory);
    return false;
  }
  LbrModel& converted = models.back();
  converted.name = circuit.modelStatements[static_cast<std::size_t>(index)].name;
  // The two value lists may differ in length, so only the part they share is copied; further
  // library values keep what NewLbrModel gave them.
  const std::size_t count = std::min(converted.values.size(), model->working.size());
  std::copy_n(model->working.begin(), count, converted.values.begin());
  // Marked after each model, so a later failure still leaves the library marked for the models
  // already added.
  library.SetModified(true);
  return true;
}

}  // namespace

int ConvertTextToLibrary(CTxtDraw& view, LbrDocument& library) {
  TextStream stream;
  if (!stream.OpenDocument(&view, 0, 0)) return status::kAlreadyReported;
  int depth = 0;
  std::string line;
  int code = status::kOk;
  while ((code = ReadLogicalLine(stream, line, 0)) == status::kOk) {
    // A stray .ENDS would give -1 and is held at 0; otherwise the next .SUBCKT would only reach 0
    // and its models would be taken as top-level ones.
    depth = std::max(0, depth + DepthChange(line));
    if (depth != 0 || !line.starts_with(".MODEL")) continue;
    if (!ConvertStatement(view, line, stream.LogicalLineStart(), library)) return status::kAlreadyReported;
  }
  // Reaching the end of the text is the normal way out; any other code is a read failure.
  if (code == status::kEndOfFile) return status::kOk;
  ReportMessage("PE", nullptr, code);
  return status::kAlreadyReported;
}
