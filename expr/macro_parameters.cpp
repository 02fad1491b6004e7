#include "expr/macro_parameters.h"

#include <algorithm>

#include "core/message_codes.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_names.h"
#include "expr/statement_keyword.h"

namespace {

MacroParameter ParameterOfPiece(std::string piece) {
  MacroParameter parameter;
  if (std::optional<std::string> value = CutAtChar(piece, '=')) {
    TrimSpaces(*value);
    parameter.defaultValue = std::move(*value);
  }
  parameter.name = TrimSpaces(piece);
  return parameter;
}

}  // namespace

int SplitMacroFileText(std::string_view fileText, MacroCall& call) {
  call = MacroCall{};
  const std::size_t open = fileText.find('(');
  call.fileName = fileText.substr(0, open);
  TrimSpaces(call.fileName);
  if (open == std::string_view::npos) return status::kOk;
  call.positional = true;
  call.listText = fileText.substr(open);
  if (SplitArgumentList(call.arguments, fileText.substr(open + 1)) < 0) return kBadParameters;
  return status::kOk;
}

int ReadParametersStatement(std::string_view line, MacroParameterDeclaration& declaration) {
  const std::size_t keyword = MatchStatementKeyword(line, kKeywordParameters);
  if (keyword == 0) return status::kOk;
  std::string_view rest = line.substr(keyword);
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
  if (rest.empty() || rest[0] != '(') return declaration.seen ? status::kOk : kBadStatement;
  std::vector<std::string> pieces;
  if (SplitArgumentList(pieces, rest.substr(1)) < 0) return kBadStatement;
  for (std::string& piece : pieces) declaration.parameters.push_back(ParameterOfPiece(std::move(piece)));
  if (!declaration.text.empty()) declaration.text += ' ';
  declaration.text += rest;
  declaration.seen = true;
  return status::kOk;
}

int BindMacroParameters(const MacroParameterDeclaration& declaration, const MacroCall& call,
                        const NamedParameterLookup& named, MacroParameterBinding& binding) {
  binding = MacroParameterBinding{};
  for (std::size_t i = 0; i < declaration.parameters.size(); ++i) {
    const MacroParameter& parameter = declaration.parameters[i];
    std::optional<std::string> value;
    if (call.positional && i < call.arguments.size() && !call.arguments[i].empty()) {
      value = call.arguments[i];
    } else if (!call.positional && named) {
      value = named(parameter.name);
      if (value && value->empty()) value.reset();
    }
    if (!value && parameter.defaultValue) {
      value = parameter.defaultValue;
      if (call.positional && i >= call.arguments.size()) ++binding.countedDefaults;
    }
    if (!value) {
      binding.missing = parameter.name;
      return kMissingValue;
    }
    binding.values.push_back({parameter.name, std::move(*value)});
  }
  return status::kOk;
}

bool ParameterCountMismatch(const MacroParameterDeclaration& declaration, const MacroCall& call,
                            const MacroParameterBinding& binding) {
  if (!call.positional) return false;
  const std::size_t accounted = call.arguments.size() + static_cast<std::size_t>(binding.countedDefaults);
  return accounted != declaration.parameters.size();
}
