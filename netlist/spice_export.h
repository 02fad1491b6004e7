#pragma once
// SPICE netlist export: the active circuit written as a SPICE text file for an
// outside simulator in one of three dialects (SPICE 2G, PSpice, SPICE3). The
// lines are collected in sections (the circuit, each subcircuit, the op-amp
// subcircuits), sorted within their sections and written with continuation
// lines at the WIDTH option. Device lines: spice_export_parts.cpp; .MODEL
// lines, subcircuits and the op-amp macro models: spice_export_models.cpp.

#include <string>
#include <string_view>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "core/format_text.h"
#include "netlist/export_node_name.h"
#include "netlist/spice_expression.h"

class CircuitObject;
class SpiceCircuit;

// Analysis bits of the export.
inline constexpr int kExportTransient = 1;
inline constexpr int kExportAc = 2;
inline constexpr int kExportDc = 4;
inline constexpr int kExportTransferFunction = 8;
inline constexpr int kExportSensitivity = 16;

// The settings of the export dialog, kept for the program's life.
struct SpiceExportSettings {
  int dialect = kDialectPspice;
  int analyses = kExportTransient;
  bool expandSubcircuits = true;
  bool report = true;
  bool options = true;
};
SpiceExportSettings& SpiceExportSettingsState();

// What the export needs around the circuit: the preferences it names, the
// gathering of its definitions and models without a run, and the window that
// shows the file. The defaults serve a headless circuit.
class SpiceExportHost {
 public:
  virtual ~SpiceExportHost() = default;
  virtual std::string UserName() const { return {}; }
  virtual std::string CompanyName() const { return {}; }
  // Definitions, libraries, expansion and models of the circuit; 15 when the
  // subcircuits are expanded, else 7. By default the netlist build of the
  // circuit. 0 or the reported failure's status.
  virtual int GatherCircuitModels(SpiceCircuit& circuit, int flags);
  // The run data reset after the export.
  virtual void FinishExport(SpiceCircuit& circuit);
  virtual void ShowTextFile(std::string_view /*path*/) {}
  // Asked when the file exists already; false leaves it alone.
  virtual bool ConfirmOverwrite(std::string_view /*path*/) { return true; }
};

// One line of the export: its text (possibly several lines), its section and
// whether the sort may move it.
struct ExportLine {
  std::string text;
  int section = 0;
  bool sortable = true;
};

// The state of one export.
struct SpiceExportState {
  std::deque<ExportLine> lines;  // a deque: lines handed out stay valid
  SpiceCircuit* circuit = nullptr;
  SpiceExportSettings settings;
  int generatedNodeCounter = 0;  // 0: not started in this export
  bool powerFunctionUsed = false;
  int lastSection = 1;
  std::vector<int> exportedOpampStatements;
  // Per model statement: the L and W taken out of a MOSFET model for SPICE
  // 2G, or a sine model's parameters before their rewriting.
  std::vector<std::string> secondTexts;
  // Sections that copy a library subcircuit: written as they are, never wrapped.
  std::vector<int> rawSections;
  // The parts written as "* Error:" comments (kind and name), told to the
  // user once the file is written.
  std::vector<std::string> unsupportedParts;
};
SpiceExportState& SpiceExport();

// The command after its dialog: gathers the circuit, runs the export and
// resets the run data. 0 or the reported status.
int ExportSpiceNetlist(SpiceCircuit& circuit, SpiceExportHost& host, const SpiceExportSettings& settings,
                       std::string_view path, std::string_view title);
// The file name the dialog proposes: the circuit's path with the extension
// "CKT", never the circuit's own path (a text circuit that is a CKT file).
std::string ProposedSpiceNetlistPath(std::string_view circuitPath);
// The export of a gathered circuit. 0 or the status (reported).
int RunSpiceExport(SpiceCircuit& circuit, SpiceExportHost& host, int analyses, std::string_view path,
                   std::string_view title);

// "Transient Analysis", "AC Analysis", ... or "Multiple Analysis".
std::string_view SpiceAnalysisTitle(int analyses);

// Appends a sortable line of the section; returns it.
template <class... Args>
ExportLine& AddExportLine(int section, std::string_view format, const Args&... args) {
  SpiceExport().lines.push_back({FormatText(format, args...), section, true});
  return SpiceExport().lines.back();
}
ExportLine& NewExportLine(int section);

// Device and node names.
std::string PartExportName(const CircuitObject& part);
std::string SpiceDeviceName(std::string_view name, CircuitObject* part, int deviceKind, int scope);
void AssignSpiceNames(SpiceCircuit& circuit);
std::string SpiceNodeName(int node, int scope);
// The node a name stands for in the scope: a net label, else a node-table
// name; -1 when none.
int ExportNodeOfName(std::string_view name, int scope);
std::string UniqueExportNodeName(std::string_view prefix, int scope);
// The node names of an expression text replaced by their export names.
std::string ExportNodeNamesInText(std::string_view text, int scope, bool brackets);

// True for a value that must be written in braces: one with an operator,
// separator or bracket outside a leading number.
bool NeedsBraces(std::string_view text);

void WriteExportParams(int level);
void WriteExportControlLines(bool options);
void WriteExportOptions();
void SortExportLines();
int WriteExportFile(std::string_view path, SpiceExportHost& host);
// A line broken at the width into pieces joined by "\n+ " ("\n* " for a comment).
std::string WrapExportLine(std::string_view text, int width);

// The export's names for the statement and expression writers.
const SpiceNaming& ExportSpiceNaming();

// Writers of spice_export_parts.cpp and spice_export_models.cpp.
int WriteExportParts(int section);
// The "$<marker>" attributes of a part as PARAMS:, OPTIONAL: and TEXT:
// continuation lines.
std::string CallParameterLines(const CircuitObject& part, char marker);
int AdaptModelsForDialect(SpiceCircuit& circuit);
int WriteExportModels(int section);
int WriteExportSubcircuits();
void AppendModelParams(ExportLine& line, std::string_view paramText);

// Finds "NAME=value" (or "NAME value") at the start of the text or after a
// blank: copies the assignment out, removes it (with the blanks after it) or
// replaces it; a replacement of a missing name is appended.
void EditModelParamText(std::string& text, std::string_view name, std::string* value, bool remove,
                        const std::string* replacement);
// The value text given for the name, else the default ("%lg"); 11900 (as
// 15055) when the name stands without "=".
int GetModelParamValueText(const std::string& text, std::string& out, std::string_view name, double fallback);
