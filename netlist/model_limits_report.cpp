/*
 * Writes a text report of library models whose numbers lie outside the limits.
 * CheckModelLibraryLimits opens the report file, installs it as the current limits report and
 * starts a library search in report mode on a scratch circuit. CheckLibraryLimits handles one
 * library and writes through whatever report is installed, so the sink has to be in place before
 * the search and removed before the stream closes.
 */
#include "netlist/model_limits_report.h"

#include "core/error_location.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "netlist/lbr_file.h"
#include "netlist/library_list.h"
#include "netlist/library_scan.h"
#include "netlist/library_search.h"
#include "netlist/library_windows.h"
#include "netlist/model_circuit.h"
#include "netlist/model_limits.h"
#include "netlist/model_type_description.h"

namespace {

void WriteReport(std::string_view text) {
  // Without an open report the text is dropped.
  if (MessageTextSink* report = OpenLimitsReport()) report->Write(text);
}

void ReportViolations(int modelType, const ModelValueArray& values, std::string_view name) {
  ForEachLimitViolation(modelType, values, [&](int paramIndex, int kind, double value) {
    WriteReport(LimitViolationLine(modelType, paramIndex, value, kind, name));
  });
}

void CheckBinaryLibrary(std::string_view path) {
  LbrModelList models;
  ReadLbrFile(models, path, true);
  for (const LbrModel& model : models) {
    // An unnamed model gets its own line and is still checked, with an empty name in its violation
    // lines.
    if (model.name.empty()) {
      WriteReport(FormatText("\tMissing model name for %s\n", ModelTypeRow(model.modelType).name));
    }
    ReportViolations(model.modelType, model.values, model.name);
  }
}

// Parses, checks and frees each .MODEL statement outside subcircuits.
class LimitsSink : public LibraryScanSink {
 public:
  LimitsSink(ModelCircuit& circuit, std::string_view path) : circuit_(circuit), path_(path) {}
  int File(int, std::string_view) override { return status::kOk; }
  int ModelLine(const LibraryLine& line, const SplitStatement&, int) override {
    const ModelStatementSource source{model_source::kTextFile, nullptr, line.line, path_};
    // A statement that fails to parse is skipped; the method still returns kOk, so the scan goes
    // on to the next one.
    if (ParseModelStatement(circuit_, line.text, 1, source) == status::kOk) {
      const int index = static_cast<int>(circuit_.modelStatements.size()) - 1;
      // Type -1 makes GetModel take the type from the statement, which was just added at the end
      // of the array.
      if (const Model* model = GetModel(circuit_, -1, index)) {
        ReportViolations(model->modelType, model->working, circuit_.modelStatements[index].name);
        // Models are looked up by statement index. One left in the list would be found again for a
        // later statement at the same index, and the old values would be checked.
        circuit_.modelLists[model->modelType].Clear();
      }
    }
    FreeModelStatements(circuit_);
    return status::kOk;
  }
  int EndsOutsideSubcircuit(const LibraryLine&) override { return status::kOk; }

 private:
  ModelCircuit& circuit_;
  std::string path_;
};

}  // namespace

void CheckLibraryLimits(ModelCircuit& scratch, std::string_view path) {
  std::string file(path);
  ResolveFilePath(file, kLibraryFolders);
  WriteReport(FormatText("File:%s\n", file));
  if (IsBinaryLibraryFile(file)) return CheckBinaryLibrary(file);
  LimitsSink sink(scratch, file);
  // The "File:" line is already written, so the error line appears beneath the library it belongs
  // to.
  if (ScanLibrary(file, sink) != status::kOk) WriteReport(FormatText("\tError opening file %s\n", file));
  ClearErrorLocation();
}

int CheckModelLibraryLimits() {
  const std::string reportFile = RootFolderPath(kLimitsReportFile);
  TextStream stream;
  if (const int code = stream.OpenReplace(reportFile); code != status::kOk) {
    ReportMessage("E", code, reportFile);
    return status::kAlreadyReported;
  }
  TextStreamSink sink(stream);
  MessageTextSink* previous = SetLimitsReport(&sink);
  ModelCircuit scratch;
  FindLibraryInList(scratch.libraries, kMasterLibraryName, 0, false);
  LibrarySearch search;
  search.mode = library_search::kLimitsReport;
  FindModelInLibraries(scratch, search);
  // The sink and its stream are locals, so the earlier report is put back before they go away.
  SetLimitsReport(previous);
  const int code = stream.Close();
  // Shown only after a successful close, when the whole text has reached the file.
  if (code == status::kOk) CurrentLibraryWindows().ShowTextFile(reportFile);
  return code;
}
