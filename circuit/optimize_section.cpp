// The circuit-file sections "Optimize": one with the optimizer's number
// format, then one per analysis kind with its parameters, constraints,
// criteria and method. Keys of a list carry their index ("Find[0]").

#include <array>
#include <string_view>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/text_edits.h"
#include "core/text_search.h"

namespace {

constexpr char kSectionName[] = "Optimize";
// Criterion indexes beyond this are refused, so that a damaged file cannot
// make the list grow without bound.
constexpr int kMaxCriterionIndex = 999;

using TextArray = std::array<std::string, kOptimizerParameterCount>;
struct IndexedTexts {
  std::string_view key;
  TextArray OptimizerSettings::*texts;
};
constexpr IndexedTexts kParameterKeys[] = {{"Find", &OptimizerSettings::findText},
                                           {"Low", &OptimizerSettings::lowText},
                                           {"High", &OptimizerSettings::highText},
                                           {"Step", &OptimizerSettings::stepText}};
constexpr IndexedTexts kConstraintKeys = {"Constraint", &OptimizerSettings::constraintText};

// "That" values by criterion kind; None is not written.
constexpr std::array<std::string_view, 4> kKindNames = {"Minimizes", "Maximizes", "Equates", "None"};

constexpr std::string_view MethodName(int method) {
  return method == kSteppingPowell ? "Stepping_Powell" : "Standard_Powell";
}

void WriteIndexedIfSet(CircuitFileStream& stream, std::string_view key, int index, const std::string& text) {
  if (!text.empty()) stream.WriteIndexedKeyText(key, index, text);
}

void WriteKindSection(CircuitFileStream& stream, int kind, const OptimizerSettings& settings) {
  stream.WriteSectionHeader(kSectionName);
  stream.WriteKeyAnalysis(kind);
  for (int k = 0; k < kOptimizerParameterCount; ++k)
    for (const IndexedTexts& row : kParameterKeys)
      WriteIndexedIfSet(stream, row.key, k, (settings.*row.texts)[static_cast<std::size_t>(k)]);
  for (int k = 0; k < kOptimizerConstraintCount; ++k)
    WriteIndexedIfSet(stream, kConstraintKeys.key, k, settings.constraintText[static_cast<std::size_t>(k)]);
  for (int j = 0; j < static_cast<int>(settings.criteria.size()); ++j) {
    const OptimizerCriterion& criterion = settings.criteria[static_cast<std::size_t>(j)];
    if (criterion.kind >= 0 && criterion.kind < kCriterionNone)
      stream.WriteIndexedKeyText("That", j, kKindNames[static_cast<std::size_t>(criterion.kind)]);
    WriteIndexedIfSet(stream, "Function", j, criterion.functionText);
    WriteIndexedIfSet(stream, "To", j, criterion.toText);
  }
  stream.WriteKeyText("Method", MethodName(settings.method));
}

int CriterionKindOf(std::string_view word, int present) {
  for (std::size_t k = 0; k < kKindNames.size(); ++k)
    if (EqualsNoCase(word, kKindNames[k])) return static_cast<int>(k);
  return present;
}

// The criterion a "That", "Function" or "To" key names, the list grown to
// hold it; null for another key or an index out of range.
OptimizerCriterion* CriterionOf(OptimizerSettings& settings, const std::string& key, std::string_view name) {
  int index = 0;
  if (ParseIndexedKey(key, name, index) != 0 || index < 0 || index > kMaxCriterionIndex) return nullptr;
  settings.GrowCriteria(index);
  return &settings.criteria[static_cast<std::size_t>(index)];
}

// Stores the value when the key is NAME[i] of a text list with i in 0..3.
bool StoreIndexedText(OptimizerSettings& settings, const std::string& key, const IndexedTexts& row,
                      const std::string& value) {
  int index = 0;
  if (ParseIndexedKey(key, CopyUpperCase(row.key), index) != 0) return false;
  if (index >= 0 && index < kOptimizerParameterCount) (settings.*row.texts)[static_cast<std::size_t>(index)] = value;
  return true;
}

void ReadSettingsKey(OptimizerSettings& settings, const std::string& key, const std::string& value) {
  if (OptimizerCriterion* c = CriterionOf(settings, key, "THAT")) {
    c->kind = CriterionKindOf(value, c->kind);
  } else if (OptimizerCriterion* c = CriterionOf(settings, key, "FUNCTION")) {
    c->functionText = value;
  } else if (OptimizerCriterion* c = CriterionOf(settings, key, "TO")) {
    c->toText = value;
  } else if (key == "METHOD") {
    if (EqualsNoCase(value, "Stepping_Powell") || EqualsNoCase(value, "Stepping_Powel")) settings.method = kSteppingPowell;
    if (EqualsNoCase(value, "Standard_Powell")) settings.method = kStandardPowell;
  } else {
    for (const IndexedTexts& row : kParameterKeys)
      if (StoreIndexedText(settings, key, row, value)) return;
    StoreIndexedText(settings, key, kConstraintKeys, value);
  }
}

// An unknown analysis ends the section: its other keys are passed over.
int SkipRestOfSection(CircuitFileStream& stream) {
  while (stream.NextKeyLine()) {
  }
  return stream.Error();
}

int ReadOptimize(CircuitFileStream& stream) {
  AnalysisState& state = stream.document->analysis;
  OptimizerSettings* settings = nullptr;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "FORMAT") {
      state.optimizerFormat.Set(value);
    } else if (key == "ANALYSIS") {
      const int kind = ParseAnalysisName(value);
      if (kind < 0) return SkipRestOfSection(stream);
      settings = &state.optimizer[static_cast<std::size_t>(kind)];
    } else if (settings) {
      ReadSettingsKey(*settings, key, value);
    }
  }
  return stream.Error();
}

}  // namespace

int TransferOptimizeSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadOptimize(stream);
  if (stream.Version() < kVersion700) return stream.Error();
  const AnalysisState& state = stream.document->analysis;
  stream.WriteSectionHeader(kSectionName);
  stream.WriteKeyTextRef("Format", state.optimizerFormat);
  for (int kind = 0; kind < 3; ++kind) WriteKindSection(stream, kind, state.optimizer[static_cast<std::size_t>(kind)]);
  return stream.Error();
}
