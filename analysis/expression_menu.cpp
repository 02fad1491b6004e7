#include "analysis/expression_menu.h"

#include <algorithm>

#include "analysis/analysis_kind.h"
#include "core/format_text.h"
#include "core/text_edits.h"
#include "expr/expression_name_menu.h"
#include "expr/name_lookups.h"

namespace {

constexpr std::size_t kMostMenuNodes = 20;
constexpr int kNodesPerColumn = 10;
constexpr int kNodeNameLength = 90;

constexpr const char* kAnalysisVariables[] = {"T", "TIME", "TMIN", "TMAX", "F", "FMIN",
                                              "FMAX", "GMIN", "VT", "TEMP", "S", "RND"};
constexpr const char* kConstants[] = {"E", "J", "PI", "TRUE", "FALSE"};
constexpr const char* kNoiseOutputs[] = {"INOISE", "ONOISE"};

// The built-in functions by family; every item applies the function to the
// cell's text.
constexpr const char* kComplexFunctions[] = {"RE", "IM", "MAG", "PH", "GD", "DB"};
constexpr const char* kPowerFunctions[] = {"LOG", "LOG10", "LN", "EXP", "SQRT", "PWR", "PWRS", "POW", "ABS", "SGN"};
constexpr const char* kTrigonometricFunctions[] = {"SIN", "COS", "TAN", "COT", "SEC", "CSC", "ASIN",
                                                   "ACOS", "ATN", "ACOT", "ASEC", "ACSC", "ATAN2"};
constexpr const char* kHyperbolicFunctions[] = {"SINH", "COSH", "TANH", "COTH", "SECH", "CSCH",
                                                "ASINH", "ACOSH", "ATANH", "ACOTH", "ASECH", "ACSCH"};
constexpr const char* kRunFunctions[] = {"SUM", "DEL", "DDT", "DD", "SDT", "SD", "RMS", "AVG"};
constexpr const char* kDspFunctions[] = {"FFT", "HARM", "IFT", "CONJ", "PSD", "AS", "AC",
                                         "CMUL", "CS", "CC", "COH", "THD", "IHD"};
constexpr const char* kChoiceFunctions[] = {"MIN", "MAX", "IF", "LIMIT", "TABLE", "STP", "IMPULSE"};
constexpr const char* kSpecialFunctions[] = {"J0", "J1", "Y0", "Y1", "JN", "YN", "FACT", "SERIES"};
constexpr const char* kDigitalFunctions[] = {"D", "DIFA", "DIFD", "BIN", "OCT", "DEC", "HEX"};

ExpressionMenuItem Popup(std::string title) { return {std::move(title), 0, false, {}}; }

template <std::size_t N>
ExpressionMenuItem NamePopup(std::string title, const char* const (&names)[N], int& nextId) {
  ExpressionMenuItem popup = Popup(std::move(title));
  for (const char* name : names) popup.items.push_back({name, nextId++, false, {}});
  return popup;
}

// The item's text, searched through the popups.
const ExpressionMenuItem* FindItem(const std::vector<ExpressionMenuItem>& items, int id) {
  for (const ExpressionMenuItem& item : items) {
    if (item.id == id && item.id != 0) return &item;
    if (const ExpressionMenuItem* found = FindItem(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

void AddNodeNameMenu(std::vector<ExpressionMenuItem>& menu, char letter, std::string_view title,
                     const std::vector<std::string>& names, int listId, int& nextId) {
  if (names.empty()) return;
  if (names.size() > kMostMenuNodes) {
    menu.push_back({std::string(title) + "...", listId, false, {}});
    return;
  }
  ExpressionMenuItem popup = Popup(std::string(title));
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const int index = static_cast<int>(popup.items.size());
    popup.items.push_back({FormatText("%c(%.*s)", letter, kNodeNameLength, name->c_str()), nextId++,
                           index > 0 && index % kNodesPerColumn == 0, {}});
  }
  menu.push_back(std::move(popup));
}

ExpressionMenu BuildExpressionMenu(const ExpressionMenuSources& sources) {
  ExpressionMenu menu;
  int nextId = kFirstNameItem;
  if (sources.withExpand) menu.items.push_back({"&Expand...", kExpandItem, false, {}});
  ExpressionMenuItem variables = Popup("Variables");
  AddNodeNameMenu(variables.items, 'V', "Node Voltages", sources.analogNodes, kNodeVoltageList, nextId);
  AddNodeNameMenu(variables.items, 'D', "Digital States", sources.digitalNodes, kDigitalStateList, nextId);
  if (sources.kind == kAcAnalysis) variables.items.push_back(NamePopup("NOISE", kNoiseOutputs, nextId));
  if (!variables.items.empty()) menu.items.push_back(std::move(variables));
  menu.items.push_back(NamePopup("&Analysis Variables", kAnalysisVariables, nextId));
  menu.items.push_back(NamePopup("&Constants", kConstants, nextId));
  int functionId = kFirstFunctionItem;
  ExpressionMenuItem functions = Popup("&Functions");
  functions.items = {NamePopup("Complex", kComplexFunctions, functionId),
                     NamePopup("Powers and Logarithms", kPowerFunctions, functionId),
                     NamePopup("Trigonometric", kTrigonometricFunctions, functionId),
                     NamePopup("Hyperbolic", kHyperbolicFunctions, functionId),
                     NamePopup("Run Functions", kRunFunctions, functionId),
                     NamePopup("DSP", kDspFunctions, functionId),
                     NamePopup("Choices", kChoiceFunctions, functionId),
                     NamePopup("Special", kSpecialFunctions, functionId),
                     NamePopup("Digital", kDigitalFunctions, functionId)};
  menu.items.push_back(std::move(functions));
  menu.firstOperatorId = nextId;
  ExpressionMenuItem operators = Popup("&Operators");
  for (const NameMenuRow& row : FillExpressionNameMenu(0, name_menu::kOperators, sources.kind, {}, nextId))
    operators.items.push_back({row.text, row.commandId, row.startsColumn, {}});
  menu.items.push_back(std::move(operators));
  menu.endId = nextId;
  return menu;
}

ExpressionMenuEdit ExpressionMenuCommand(const ExpressionMenu& menu, int id, std::string_view cellText,
                                         std::string_view xText) {
  if (id == kNodeVoltageList || id == kDigitalStateList) return {ExpressionMenuEdit::kOpenList, {}, id};
  const ExpressionMenuItem* item = FindItem(menu.items, id);
  if (item == nullptr) return {};
  if (id >= kFirstFunctionItem && id < kFirstNameItem)
    return {ExpressionMenuEdit::kReplaceAll, InsertFunctionTemplate(cellText, xText, item->text), 0};
  if (id < kFirstNameItem || id >= menu.endId) return {};
  // Operators are shown with "&&" for "&".
  std::string text = item->text;
  if (id >= menu.firstOperatorId) {
    for (std::size_t at = text.find("&&"); at != std::string::npos; at = text.find("&&", at + 1)) text.erase(at, 1);
    text = " " + text + " ";
  }
  return {ExpressionMenuEdit::kInsert, std::move(text), 0};
}

std::string InsertFunctionTemplate(std::string_view text, std::string_view xText, std::string_view name) {
  std::string argument(text);
  TrimSpaces(argument);
  if (argument.empty()) argument = "?";
  const std::string function(name);
  if (function == "SUM") return function + "(" + argument + "," + std::string(xText) + ")";
  if (function == "CS" || function == "COH") return function + "(" + argument + ",f)";
  if (function == "CC") return function + "(" + argument + ",t)";
  std::string more;
  for (int i = 1; i < FindFunctionEntry(function); ++i) more += ",?";
  return function + "(" + argument + more + ")";
}

std::vector<std::string> VariableListEntries(char letter, const std::vector<std::string>& names) {
  std::vector<std::string> entries;
  for (const std::string& name : names) entries.push_back(FormatText("%c(%s)", letter, name.c_str()));
  return entries;
}
