// The circuit-file section "SENS": the sensitivity outputs, the mode and the
// parameter type. The rows of parameters are not saved.

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "core/text_search.h"

namespace {

constexpr std::size_t kSensitivityLineMax = 200;

struct ParamTypeName {
  int type;
  std::string_view name;
};
constexpr ParamTypeName kParamTypeNames[] = {
    {kStepModel, "Model"}, {kStepComponent, "Component"}, {kStepSymbolic, "Symbolic"}};

// The rows are tested in table order by bit, so a type with several bits set gets the text of its
// first match, and a type with none of them gives an empty text.
std::string_view ParamTypeText(int type) {
  for (const ParamTypeName& row : kParamTypeNames)
    if (type & row.type) return row.name;
  return {};
}

// An unknown name gives 0, which ParamTypeText turns back into an empty text.
int ParamTypeOf(std::string_view text) {
  for (const ParamTypeName& row : kParamTypeNames)
    if (EqualsNoCase(text, row.name)) return row.type;
  return 0;
}

int ReadSens(CircuitFileStream& stream) {
  SensitivitySettings& sens = stream.document->analysis.sensitivity;
  std::size_t next = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (value.size() > kSensitivityLineMax) value.resize(kSensitivityLineMax);
    if (key == "OUTPUT") {
      // Outputs fill the slots in file order and any beyond the last slot are dropped. Since the
      // writer leaves out empty outputs, gaps close up: "A", "", "B" is read back into slots 0 and
      // 1.
      if (next < sens.outputs.size()) sens.outputs[next++] = value;
    } else if (key == "MULTIPLE") {
      sens.multiple = EqualsNoCase(value, "True") ? 1 : 0;
    } else if (key == "PARAMETER TYPE") {
      sens.paramType = ParamTypeOf(value);
    }
  }
  return stream.Error();
}

}  // namespace

int SensSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadSens(stream);
  // Versions below kVersion600 get no section at all, not even its header.
  if (stream.Version() < kVersion600) return stream.Error();
  const SensitivitySettings& sens = stream.document->analysis.sensitivity;
  stream.WriteSectionHeader("SENS");
  for (const std::string& output : sens.outputs)
    if (!output.empty()) stream.WriteKeyText("Output", output);
  stream.WriteKeyText("Multiple", sens.multiple ? "True" : "False");
  stream.WriteKeyText("Parameter Type", ParamTypeText(sens.paramType));
  return stream.Error();
}
