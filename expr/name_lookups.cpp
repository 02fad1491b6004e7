#include "expr/name_lookups.h"

#include <array>
#include <cctype>

#include "core/format_text.h"
#include "expr/expression_bits.h"
#include "expr/expression_names.h"

namespace {

std::array<uint8_t, 256> gFirstLetterIndex{};
std::array<bool, 256> gNameCharacters{};
bool gNameCharactersBuilt = false;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The first filled row that satisfies the test, or null.
template <typename Test>
const ExpressionName* FirstRow(Test test) {
  for (const ExpressionName& row : ExpressionNames) {
    if (row.name != nullptr && test(row)) return &row;
  }
  return nullptr;
}

const ExpressionName* FirstRowWithOpcode(int opcode) {
  return FirstRow([opcode](const ExpressionName& row) { return row.opcode == opcode; });
}

void BuildNameCharacterFilter() {
  for (const ExpressionName& row : ExpressionNames) {
    if (row.name == nullptr || row.maxArgs != 0) continue;
    for (const char* c = row.name; *c != '\0'; ++c) gNameCharacters[static_cast<unsigned char>(*c)] = true;
  }
  gNameCharactersBuilt = true;
}

}  // namespace

void BuildFirstLetterIndex() {
  gFirstLetterIndex.fill(0);
  for (int i = kExpressionNameSlots - 1; i >= 0; --i) {
    const char* name = ExpressionNames[i].name;
    if (name != nullptr) gFirstLetterIndex[static_cast<unsigned char>(name[0])] = static_cast<uint8_t>(i);
  }
  gFirstLetterIndex[0] = 1;
}

int FirstRowForLetter(unsigned char letter) {
  if (gFirstLetterIndex[0] == 0) BuildFirstLetterIndex();
  return gFirstLetterIndex[letter];
}

bool IsNameTableVariable(std::string_view name) {
  return FirstRow([name](const ExpressionName& row) {
           return (row.argFlags & context_bits::kNodeNames) != 0 && EqualsIgnoringCase(row.name, name);
         }) != nullptr;
}

std::optional<std::string_view> OpcodeName(int opcode) {
  if (opcode == 110) return "-";
  const ExpressionName* row = FirstRowWithOpcode(opcode);
  if (row == nullptr) return std::nullopt;
  return row->name;
}

std::optional<std::string_view> VariableNameOf(const double* variable) {
  const ExpressionName* row = FirstRow([variable](const ExpressionName& r) {
    return r.argFlags == context_bits::kVariableKind && r.variable == variable;
  });
  if (row == nullptr) return std::nullopt;
  return row->name;
}

int OpcodeMaxArgs(int opcode) {
  const ExpressionName* row = FirstRowWithOpcode(opcode);
  return row == nullptr ? 0 : row->maxArgs;
}

bool IsOperatorOpcode(int opcode) {
  return FirstRow([opcode](const ExpressionName& row) {
           return row.opcode == opcode && row.argFlags == context_bits::kOperatorKind;
         }) != nullptr;
}

bool OpcodeHasArgs(int opcode) {
  const ExpressionName* row = FirstRowWithOpcode(opcode);
  return row != nullptr && row->minArgs != 0;
}

uint32_t FunctionDeviceMask(std::string_view name) {
  const ExpressionName* row = FirstRow([name](const ExpressionName& r) {
    return r.minArgs != 0 && EqualsIgnoringCase(r.name, name);
  });
  return row == nullptr ? 0 : row->deviceMask;
}

bool IsFunctionName(std::string_view name) {
  return FirstRow([name](const ExpressionName& row) {
           return (row.minArgs != 0 || (row.exprFlags & expr_flags::kImport) != 0) &&
                  EqualsIgnoringCase(row.name, name);
         }) != nullptr;
}

int NameMinArgs(std::string_view name) {
  const ExpressionName* row =
      FirstRow([name](const ExpressionName& r) { return EqualsIgnoringCase(r.name, name); });
  return row == nullptr ? 0 : row->minArgs;
}

int FindFunctionEntry(std::string_view name) {
  const ExpressionName* row = FirstRow([name](const ExpressionName& r) {
    return r.minArgs != 0 && EqualsIgnoringCase(r.name, name);
  });
  return row == nullptr ? 0 : row->minArgs;
}

bool IsDeviceFunctionName(std::string_view name) {
  const uint32_t deviceArgs = context_bits::kNodeNames | context_bits::kPartName;
  return FirstRow([name, deviceArgs](const ExpressionName& row) {
           return (row.argFlags & deviceArgs) != 0 && row.minArgs != 0 &&
                  EqualsIgnoringCase(row.name, name);
         }) != nullptr;
}

bool IsFunctionNameExact(std::string_view text) {
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  return FirstRow([text](const ExpressionName& row) { return row.maxArgs != 0 && text == row.name; }) !=
         nullptr;
}

bool FindPredefinedName(std::string_view text, bool anyRow) {
  if (anyRow) {
    return FirstRow([text](const ExpressionName& row) { return text == row.name; }) != nullptr;
  }
  if (!gNameCharactersBuilt) BuildNameCharacterFilter();
  for (char c : text) {
    if (!gNameCharacters[static_cast<unsigned char>(c)]) return false;
  }
  return FirstRow([text](const ExpressionName& row) { return row.maxArgs == 0 && text == row.name; }) !=
         nullptr;
}

int ListPartVariableNames(std::string_view partName, uint32_t variableMask, char letter,
                          std::vector<std::string>* names, std::string_view wrapper, bool ac) {
  int count = 0;
  for (const ExpressionName& row : ExpressionNames) {
    if (row.name == nullptr || row.minArgs == 0 || row.name[0] != letter) continue;
    if ((row.deviceMask & variableMask) == 0) continue;
    ++count;
    if (names == nullptr) continue;
    std::string text = FormatText("%s(%s)", row.name, partName);
    if (ac && !wrapper.empty()) text = FormatText("%s(%s)", wrapper, text);
    names->push_back(std::move(text));
  }
  return count;
}
