#include "schematic/part_definition.h"

#include <algorithm>
#include <array>
#include <string>

#include "analysis/analysis_kind.h"
#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "schematic/cir_draw.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"

namespace {

// The kinds whose FILE attribute names the file that defines them.
constexpr std::array<int, 3> kFileKinds = {device_kind::kUserSource, 124, 136};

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

// The macro's circuit file: its NAME up to the first '('.
void OpenMacroFile(const CircuitObject& part) {
  std::string name(GetPartAttribute(&part, kAttrName));
  name = name.substr(0, name.find('('));
  if (name.empty()) return;
  std::string path;
  if (MakeCircuitPath(path, name) == 0) OpenFileOfType(path, kFileTypeCircuit);
}

}  // namespace

void OpenPartDefinition(CCirDraw& view, CircuitObject& part) {
  if (CurrentAnalysisKind != kNoAnalysis) return;
  const int kind = part.DeviceKindNumber();
  if (std::find(kFileKinds.begin(), kFileKinds.end(), kind) != kFileKinds.end()) {
    OpenNamedFile(part, kind);
  } else if (kind == device_kind::kMacro) {
    OpenMacroFile(part);
  } else if (GetPartAttribute(&part, kAttrModel).empty()) {
    view.EditPartInDialog(part);
  }
}
