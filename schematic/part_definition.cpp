#include "schematic/part_definition.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "analysis/analysis_kind.h"
#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/text_search.h"
#include "engine/engine_state.h"
#include "expr/define_table.h"
#include "netlist/definition_sources.h"
#include "netlist/lbr_find.h"
#include "netlist/model_statement.h"
#include "netlist/netlist_build.h"
#include "schematic/cir_draw.h"
#include "schematic/definition_open.h"
#include "schematic/definition_panes.h"
#include "schematic/editor_text_area.h"
#include "schematic/jump_target.h"
#include "shell/document_circuit.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"

namespace {

// The kinds whose FILE attribute names the file that defines them.
constexpr std::array<int, 3> kFileKinds = {device_kind::kUserSource, 124, 136};
// Programmable logic arrays: their FILE attribute names their JEDEC file.
constexpr int kFirstLogicArray = 101;
constexpr int kLastLogicArray = 112;
constexpr int kNoSuchFile = 16002;
// Parts without a model whose Info click opens nothing.
constexpr int kNoDialogKinds[] = {18, 20};

// The kinds whose own attribute names a ".define" of the circuit's text.
struct DefinedKind {
  int kind;
  AttributeKindId attribute;
};
constexpr std::array<DefinedKind, 4> kDefinedKinds = {{
    {117, kAttrCommand},  // STIM
    {120, kAttrLogic},    // LOGICEXP
    {121, kAttrPinDelay}, // PINDLY
    {122, kAttrConstraint},
}};

std::string WithoutQuotes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '"') out.push_back(c);
  }
  return out;
}

void OpenNamedFile(const CircuitObject& part, int kind) {
  std::string path = WithoutQuotes(GetPartAttribute(&part, kAttrFile));
  if (path.empty()) return;
  if (kind == device_kind::kUserSource && GetExtension(path).empty()) path += ".USR";
  CompleteFilePath(path, kDataFolders);
  OpenFileOfType(path, kFileTypeText);
}

// A grid text of the circuit that is the ".MACRO" statement of the name.
GridText* MacroStatementText(CircuitDocument& circuit, std::string_view name) {
  constexpr std::string_view kKeyword = ".MACRO";
  for (GridText& text : circuit.gridTexts) {
    const std::string_view line = text.text;
    if (line.size() <= kKeyword.size() || !EqualsNoCase(line.substr(0, kKeyword.size()), kKeyword)) continue;
    std::string_view rest = line.substr(kKeyword.size());
    const std::size_t first = rest.find_first_not_of(" \t");
    if (first == 0 || first == std::string_view::npos) continue;
    rest = rest.substr(first);
    if (EqualsNoCase(rest.substr(0, rest.find_first_of(" \t(")), name)) return &text;
  }
  return nullptr;
}

// The macro's circuit file (its NAME up to the first '('); without one the
// ".MACRO" text of the circuit that defines it, else the library that
// defines it; else the missing file is reported.
void OpenMacroFile(CCirDraw& view, const CircuitObject& part) {
  std::string name(GetPartAttribute(&part, kAttrName));
  name = name.substr(0, name.find('('));
  if (name.empty()) return;
  std::string path;
  const int found = MakeCircuitPath(path, name);
  if (found == 0 && CheckFileExists(path) == 0) {
    OpenFileOfType(path, kFileTypeCircuit);
    return;
  }
  if (GridText* text = MacroStatementText(view.Circuit(), name)) {
    JumpTarget& target = JumpTarget::Get();
    target = JumpTarget{};
    target.kind = JumpTarget::kGridText;
    target.gridText = text;
    target.window = &view;
    target.Go();
    return;
  }
  if (ShowMacroDefinitionInLibraries(view, name)) return;
  SetMessageFileName(path.empty() ? name : path);
  ReportMessage("PE", nullptr, kNoSuchFile);
}

// The ".define" the attribute names, shown in the circuit's text area.
void ShowDefinedStatement(CCirDraw& view, const CircuitObject& part, const DefinedKind& row) {
  const std::string_view value = GetPartAttribute(&part, row.attribute);
  const std::string name = row.kind == 117 ? StimulusName(value) : WithoutQuotes(value);
  if (name.empty()) return;
  EditorTextArea area(view, false);
  const int line = FindDefinitionLine(area, ".define", name);
  if (line < 0) return;
  JumpTarget& target = JumpTarget::Get();
  target = JumpTarget{};
  target.kind = JumpTarget::kTextOffset;
  target.window = &view;
  target.textOffset = view.TextArea().LineIndex(line);
  target.Go();
}

// The .MODEL statement the part's MODEL names: the circuit's definitions
// and models are read as a build reads them, and the circuit leaves that
// state again. None when the circuit cannot be read or no statement has the
// name.
std::optional<ModelStatement> PartModelStatement(CCirDraw& view, const CircuitObject& part) {
  // The reading takes the text area from the document.
  view.Circuit().textArea = std::string(view.TextArea().Text());
  DocumentCircuit circuit(view.Circuit());
  circuit.title = view.Document() != nullptr ? view.Document()->Title() : std::string();
  std::optional<ModelStatement> statement;
  if (GatherCircuitModels(circuit, nullptr, 0) == 0) {
    int error = 0;
    const std::optional<std::string> name = ExpandPartAttribute(circuit, &part, kAttrModel, error);
    const int index = name ? FindModelStatementAnywhere(circuit, circuit.PartModelType(&part), circuit.PartLevel(&part), *name)
                           : -1;
    if (index >= 0) statement = circuit.modelStatements[static_cast<std::size_t>(index)];
  }
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kAll);
  return statement;
}

// The statement shown: a text on the schematic selected, a line of the
// circuit's text or of a text file shown, an entry of a binary library
// selected in its window.
void ShowModelStatement(CCirDraw& view, const ModelStatement& statement) {
  const ModelStatementSource& source = statement.source;
  if (source.kind == model_source::kBinaryLibrary) {
    ShowLbrModel(source.fileName, statement.actualType, statement.name);
    return;
  }
  JumpTarget& target = JumpTarget::Get();
  target = JumpTarget{};
  switch (source.kind) {
    case model_source::kSchematicText:
    case model_source::kSchematicText5:
      target.kind = JumpTarget::kGridText;
      target.gridText = const_cast<GridText*>(source.object);
      target.window = &view;
      break;
    case model_source::kCircuitText:
      target.kind = JumpTarget::kTextOffset;
      target.window = &view;
      target.textOffset = view.TextArea().LineIndex(source.line);
      break;
    case model_source::kTextFile:
      target.kind = JumpTarget::kTextOffset;
      target.filePath = source.fileName;
      target.textLine = source.line;
      break;
    default:
      return;
  }
  target.Go();
}

// What the attribute dialog can change: the circuit's text and every part's
// attributes and display switches (its "Change" reaches other parts too).
std::string EditableState(CCirDraw& view) {
  std::string state(view.TextArea().Text());
  for (const CircuitObject& object : view.Circuit().objects) {
    state += FormatText("\n%u %d %d %d %d %d:", object.styleWord, object.showCurrent, object.showPower,
                        object.showCondition, object.showPackagePins, object.showPinMarkers);
    for (const Attribute& attribute : object.attributes) {
      state += FormatText("%d %u %s=%s;", attribute.kind, attribute.flags, attribute.userName, attribute.value.View());
    }
  }
  return state;
}

// Info shows a part that has no definition of its own in its attribute
// dialog. Looking leaves no trace: unless the user changed something there,
// no undo step stays and the circuit is as modified as it was.
void ShowPartAttributes(CCirDraw& view, CircuitObject& part) {
  const std::string before = EditableState(view);
  const bool circuitModified = view.Circuit().modified;
  const bool documentModified = view.IsModified();
  const UndoStep* lastStep = view.CurrentUndoStep();
  view.EditPartInDialog(part);
  if (EditableState(view) != before) return;
  if (view.CurrentUndoStep() != lastStep) view.PopUndoStep(false);
  view.Circuit().modified = circuitModified;
  view.SetModified(documentModified);
}

// The part's model statement; else, when it may, its attribute dialog.
void ShowPartModel(CCirDraw& view, CircuitObject& part, bool dialog) {
  if (!GetPartAttribute(&part, kAttrModel).empty()) {
    if (const std::optional<ModelStatement> statement = PartModelStatement(view, part)) {
      ShowModelStatement(view, *statement);
      return;
    }
  }
  if (dialog) ShowPartAttributes(view, part);
}

const DefinedKind* DefinedKindOf(int kind) {
  for (const DefinedKind& row : kDefinedKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

}  // namespace

void OpenPartDefinition(CCirDraw& view, CircuitObject& part) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  const int kind = part.DeviceKindNumber();
  const bool logicArray = kind >= kFirstLogicArray && kind <= kLastLogicArray;
  if (std::find(kFileKinds.begin(), kFileKinds.end(), kind) != kFileKinds.end() ||
      (logicArray && !GetPartAttribute(&part, kAttrFile).empty())) {
    OpenNamedFile(part, kind);
  } else if (kind == device_kind::kMacro) {
    OpenMacroFile(view, part);
  } else if (kind == device_kind::kSubckt) {
    ShowSubcircuitDefinition(view, WithoutQuotes(GetPartAttribute(&part, kAttrName)),
                             WithoutQuotes(GetPartAttribute(&part, kAttrFile)));
  } else if (const DefinedKind* defined = DefinedKindOf(kind)) {
    ShowDefinedStatement(view, part, *defined);
  } else {
    const bool noDialog = std::find(std::begin(kNoDialogKinds), std::end(kNoDialogKinds), kind) != std::end(kNoDialogKinds);
    ShowPartModel(view, part, !logicArray && !noDialog);
  }
}
