/*
 * Builds the tree of items offered for an expression cell and turns a chosen id into an edit of
 * the cell's text. Most ids come from running counters, so an id has to be resolved against the
 * very menu that issued it, with the range boundaries that menu records. A group too large for a
 * popup becomes one item that opens a list, and the list's entries and caption are produced on
 * request. The functions at the end collect the parts, symbols and curve files that the builder
 * takes as its sources.
 */
#include "analysis/expression_menu.h"

#include <algorithm>
#include <filesystem>

#include "analysis/analysis_kind.h"
#include "circuit/device_kind.h"
#include "core/format_text.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "circuit/circuit_object.h"
#include "engine/device_lists.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "expr/name_lookups.h"

namespace {

constexpr std::size_t kMostMenuNodes = 20;
constexpr int kCurveFilesFirstColumn = 9;  // the 10th, 19th, 28th ... file starts a column
constexpr int kCurveFilesPerColumn = 9;
constexpr int kNodesPerColumn = 10;
// Longer node names are cut in the popup text, and so in the text inserted from it;
// VariableListEntries does not cut them.
constexpr int kNodeNameLength = 90;

// NamePopup numbers these tables in array order, so adding a name shifts the ids that follow from
// the same counter.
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
constexpr const char* kRunFunctions[] = {"SUM", "DEL", "DDT", "DD", "SDT", "SD", "RMS", "AVG", "DER"};
// InsertFunctionTemplate recognises CS, CC and COH by these spellings and gives them a fixed
// second argument.
constexpr const char* kDspFunctions[] = {"FFT", "HARM", "IFT", "CONJ", "PSD", "AS", "AC",
                                         "CMUL", "CS", "CC", "COH", "THD", "IHD"};
constexpr const char* kChoiceFunctions[] = {"MIN", "MAX", "IF", "LIMIT", "TABLE", "STP", "IMPULSE"};
constexpr const char* kSpecialFunctions[] = {"J0", "J1", "Y0", "Y1", "JN", "YN", "FACT", "SERIES"};
constexpr const char* kDigitalFunctions[] = {"D", "DIFA", "DIFD", "BIN", "OCT", "DEC", "HEX"};

// Id 0 marks a popup, which can never be chosen as a command.
ExpressionMenuItem Popup(std::string title) { return {std::move(title), 0, false, {}}; }

// One bit per analysis kind, at the position of the kind's number.
constexpr unsigned kTransientOnly = 1u << kTransientAnalysis;
constexpr unsigned kTransientAndDc = kTransientOnly | 1u << kDcAnalysis;
constexpr unsigned kEveryKind = kTransientAndDc | 1u << kAcAnalysis;

// The device variable popups of the Variables menu, in order, with the
// kinds that show them.
struct DeviceVariableRow {
  // Passed to FillExpressionNameMenu to select the quantity; 0 is kept free to mean no row.
  int nameKind;
  const char* title;
  int listId;
  unsigned kinds;
};
// The rows set the order of the popups. The list ids do not follow that order, so NameKindOfList
// searches for them instead of computing an index.
constexpr DeviceVariableRow kDeviceVariables[] = {
    {11, "Device Voltages", 205, kEveryKind},     {12, "Device Currents", 206, kEveryKind},
    {21, "Device Energy", 208, kTransientOnly},   {20, "Device Power", 209, kTransientAndDc},
    {19, "Resistances", 207, kTransientOnly},     {15, "Charges", 210, kTransientOnly},
    {16, "Capacitances", 211, kTransientOnly},    {17, "Fluxes", 212, kTransientOnly},
    {18, "Inductances", 213, kTransientOnly},     {13, "B Fields", 214, kTransientOnly},
    {14, "H Fields", 215, kTransientOnly},
};

// The name kind a list id opens, or 0.
int NameKindOfList(int listId) {
  for (const DeviceVariableRow& row : kDeviceVariables)
    if (row.listId == listId) return row.nameKind;
  // ExpressionListEntries turns this 0 into an empty list.
  return 0;
}

// A symbol the user declared: not made from a macro's, a subcircuit's or an
// export's parameters.
bool IsUserSymbol(const DefineEntry& entry) {
  return !entry.macroParameter && !entry.subcircuitParameter && entry.bracedKind != define_braced::kExportParameter;
}

template <std::size_t N>
ExpressionMenuItem NamePopup(std::string title, const char* const (&names)[N], int& nextId) {
  ExpressionMenuItem popup = Popup(std::move(title));
  // The counter is shared with the caller, so ids continue from popup to popup: starting at 3500,
  // the 12 analysis variables take 3500 to 3511 and the constants follow from 3512.
  for (const char* name : names) popup.items.push_back({name, nextId++, false, {}});
  return popup;
}

// The item's text, searched through the popups.
const ExpressionMenuItem* FindItem(const std::vector<ExpressionMenuItem>& items, int id) {
  // Searches depth first. The pointer returned leads into the caller's items and is valid only
  // while they stay unchanged.
  for (const ExpressionMenuItem& item : items) {
    if (item.id == id && item.id != 0) return &item;
    if (const ExpressionMenuItem* found = FindItem(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

ExpressionMenuItem UserWaveformCurveMenu(const std::vector<CurveFileMenu>& files, int& nextId) {
  ExpressionMenuItem curves = Popup("&Curve");
  ExpressionMenuItem x = Popup("CurveX"), y = Popup("CurveY");
  for (const CurveFileMenu& file : files) {
    if (file.waveforms.curveX.empty()) continue;
    // Counts the files already shown, so a file skipped for having no curves does not disturb the
    // column breaks.
    const int index = static_cast<int>(x.items.size());
    const bool column = index >= kCurveFilesFirstColumn && (index - kCurveFilesFirstColumn) % kCurveFilesPerColumn == 0;
    ExpressionMenuItem fileX = Popup(file.fileName), fileY = Popup(file.fileName);
    fileX.startsColumn = fileY.startsColumn = column;
    // Both popups are filled in one loop, so curveY needs at least as many entries as curveX. The
    // ids alternate: from 4000, two waveforms get 4000 and 4002 for X, 4001 and 4003 for Y.
    for (std::size_t i = 0; i < file.waveforms.curveX.size(); ++i) {
      fileX.items.push_back({file.waveforms.curveX[i], nextId++, false, {}});
      fileY.items.push_back({file.waveforms.curveY[i], nextId++, false, {}});
    }
    x.items.push_back(std::move(fileX));
    y.items.push_back(std::move(fileY));
  }
  if (!x.items.empty()) curves.items = {std::move(x), std::move(y)};
  return curves;
}

void AddNodeNameMenu(std::vector<ExpressionMenuItem>& menu, char letter, std::string_view title,
                     const std::vector<std::string>& names, int listId, int& nextId) {
  if (names.empty()) return;
  if (names.size() > kMostMenuNodes) {
    // This item carries the fixed list id and takes nothing from nextId.
    menu.push_back({std::string(title) + "...", listId, false, {}});
    return;
  }
  ExpressionMenuItem popup = Popup(std::string(title));
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    // The position within the popup, not within names, decides the break: index 10, the eleventh
    // item, begins the second column.
    const int index = static_cast<int>(popup.items.size());
    popup.items.push_back({FormatText("%c(%.*s)", letter, kNodeNameLength, name->c_str()), nextId++,
                           index > 0 && index % kNodesPerColumn == 0, {}});
  }
  menu.push_back(std::move(popup));
}

void AddDeviceVariableMenu(std::vector<ExpressionMenuItem>& menu, int nameKind, std::string_view title, int listId,
                           const ExpressionMenuSources& sources, int& nextId) {
  // The counting call advances a copy, so the ids it uses up are not lost to the real menu.
  int counted = nextId;
  const std::size_t count = FillExpressionNameMenu(nameKind, name_menu::kCount, sources.kind, sources.parts, counted).size();
  if (count == 0) return;
  if (count > kMostMenuNodes) {
    menu.push_back({std::string(title) + "...", listId, false, {}});
    return;
  }
  ExpressionMenuItem popup = Popup(std::string(title));
  // The second call takes the real counter, and its rows bring their own ids and column breaks.
  for (const NameMenuRow& row : FillExpressionNameMenu(nameKind, name_menu::kPopup, sources.kind, sources.parts, nextId))
    popup.items.push_back({row.text, row.commandId, row.startsColumn, {}});
  menu.push_back(std::move(popup));
}

ExpressionMenu BuildExpressionMenu(const ExpressionMenuSources& sources) {
  ExpressionMenu menu;
  // Names, operators and curves draw on this one counter in that order. ExpressionMenuCommand
  // tells them apart by range, so the three groups must not be interleaved.
  int nextId = kFirstNameItem;
  if (sources.withExpand) menu.items.push_back({"&Expand...", kExpandItem, false, {}});
  ExpressionMenuItem variables = Popup("Variables");
  AddNodeNameMenu(variables.items, 'V', "Node Voltages", sources.analogNodes, kNodeVoltageList, nextId);
  AddNodeNameMenu(variables.items, 'D', "Digital States", sources.digitalNodes, kDigitalStateList, nextId);
  // The kind is checked before it is used as a shift count, because a shift by a negative or too
  // large number is undefined.
  for (const DeviceVariableRow& row : kDeviceVariables)
    if (IsAnalysisKind(sources.kind) && (row.kinds & (1u << sources.kind)))
      AddDeviceVariableMenu(variables.items, row.nameKind, row.title, row.listId, sources, nextId);
  if (sources.kind == kAcAnalysis) variables.items.push_back(NamePopup("NOISE", kNoiseOutputs, nextId));
  // With no nodes, no device quantities and no noise outputs the popup would be empty, so it is
  // left out.
  if (!variables.items.empty()) menu.items.push_back(std::move(variables));
  menu.items.push_back(NamePopup("&Analysis Variables", kAnalysisVariables, nextId));
  menu.items.push_back(NamePopup("&Constants", kConstants, nextId));
  if (!sources.symbolics.empty()) {
    ExpressionMenuItem symbolics = Popup("Symbolics");
    for (const std::string& name : sources.symbolics) symbolics.items.push_back({name, nextId++, false, {}});
    menu.items.push_back(std::move(symbolics));
  }
  // Functions have their own counter. The 85 names take 3400 to 3484, and the range ends at 3499,
  // just below kFirstNameItem, which leaves room for 15 more.
  int functionId = kFirstFunctionItem;
  ExpressionMenuItem functions = Popup("&Functions");
  // A braced list is evaluated from left to right, so the ids follow the order written here: RE
  // gets 3400 and LOG 3406.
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
  // The boundaries are read from the counter just before each group is added, so every range
  // includes its start and excludes its end. A group without items gives an empty range.
  menu.firstOperatorId = nextId;
  ExpressionMenuItem operators = Popup("&Operators");
  for (const NameMenuRow& row : FillExpressionNameMenu(0, name_menu::kOperators, sources.kind, {}, nextId))
    operators.items.push_back({row.text, row.commandId, row.startsColumn, {}});
  menu.items.push_back(std::move(operators));
  menu.firstCurveId = nextId;
  ExpressionMenuItem curves = UserWaveformCurveMenu(sources.curveFiles, nextId);
  if (!curves.items.empty()) menu.items.push_back(std::move(curves));
  menu.endId = nextId;
  return menu;
}

ExpressionMenuEdit ExpressionMenuCommand(const ExpressionMenu& menu, int id, std::string_view cellText,
                                         std::string_view xText) {
  // The two node lists directly follow the device lists, so a single range from 205 to 219 covers
  // every list item. These ids need no search in the tree.
  if (id >= kFirstDeviceVariableList && id <= kDigitalStateList) return {ExpressionMenuEdit::kOpenList, {}, id};
  const ExpressionMenuItem* item = FindItem(menu.items, id);
  if (item == nullptr) return {};
  // A function wraps the whole cell text, so the edit replaces the cell rather than inserting at
  // the caret.
  if (id >= kFirstFunctionItem && id < kFirstNameItem)
    return {ExpressionMenuEdit::kReplaceAll, InsertFunctionTemplate(cellText, xText, item->text), 0};
  // The Expand item is found in the tree but inserts nothing; it drops out here as long as the
  // running ids stay below 17114.
  if (id < kFirstNameItem || id >= menu.endId) return {};
  // Operators are shown with "&&" for "&".
  std::string text = item->text;
  if (id >= menu.firstOperatorId && id < menu.firstCurveId) {
    // The search resumes behind the "&" that was kept, so each pair is halved once: "&&&&" becomes
    // "&&". Resuming at the same place would reduce it to a single "&".
    for (std::size_t at = text.find("&&"); at != std::string::npos; at = text.find("&&", at + 1)) text.erase(at, 1);
    // The blanks keep the operator from running into the text beside the caret.
    text = " " + text + " ";
  }
  return {ExpressionMenuEdit::kInsert, std::move(text), 0};
}

std::string InsertFunctionTemplate(std::string_view text, std::string_view xText, std::string_view name) {
  std::string argument(text);
  TrimSpaces(argument);
  if (argument.empty()) argument = "?";
  const std::string function(name);
  // With the cell text V(1) and the X expression T this gives SUM(V(1),T). The X expression is
  // used as passed, without trimming.
  if (function == "SUM") return function + "(" + argument + "," + std::string(xText) + ")";
  if (function == "CS" || function == "COH") return function + "(" + argument + ",f)";
  if (function == "CC") return function + "(" + argument + ",t)";
  std::string more;
  // The lookup's result serves as the argument count, and the cell's text is the first argument. A
  // result of 3 adds ",?,?"; 1 or less adds nothing.
  for (int i = 1; i < FindFunctionEntry(function); ++i) more += ",?";
  return function + "(" + argument + more + ")";
}

std::vector<std::string> VariableListEntries(char letter, const std::vector<std::string>& names) {
  std::vector<std::string> entries;
  for (const std::string& name : names) entries.push_back(FormatText("%c(%s)", letter, name.c_str()));
  return entries;
}

std::vector<std::string> ExpressionListEntries(const ExpressionMenuSources& sources, int listId) {
  if (listId == kNodeVoltageList) return VariableListEntries('V', sources.analogNodes);
  if (listId == kDigitalStateList) return VariableListEntries('D', sources.digitalNodes);
  std::vector<std::string> entries;
  // List entries need only their text, so the ids counted here are thrown away.
  int unused = 0;
  if (const int nameKind = NameKindOfList(listId))
    for (const NameMenuRow& row : FillExpressionNameMenu(nameKind, name_menu::kList, sources.kind, sources.parts, unused))
      entries.push_back(row.text);
  return entries;
}

std::string ExpressionListCaption(const ExpressionMenu& menu, int listId) {
  const ExpressionMenuItem* item = FindItem(menu.items, listId);
  // The list item exists only if the menu was built with more than 20 names in that group;
  // otherwise the caption is empty.
  if (item == nullptr) return {};
  // Without "..." the search gives npos and the whole text is returned.
  return item->text.substr(0, item->text.find("..."));
}

std::vector<NameMenuPart> ExpressionMenuParts() {
  std::vector<NameMenuPart> parts;
  for (DeviceList DeviceLists::* const list : kDeviceListTable) {
    for (const DeviceRecord& record : (Devices.*list).As<DeviceRecord>()) {
      // A record without a part, or with an unknown kind, ends up with an empty name and is
      // skipped below.
      const DeviceKind* kind = record.Part ? FindDeviceKind(record.Kind) : nullptr;
      std::string name = kind ? record.Part->scopedName : std::string();
      // Names are compared without regard to case, and the first record with a name decides its
      // variable mask.
      const bool present = std::any_of(parts.begin(), parts.end(),
                                       [&](const NameMenuPart& part) { return EqualsNoCase(part.name, name); });
      // A non-empty name implies that kind was found, which makes reading its mask valid here.
      if (!name.empty() && !present) parts.push_back({std::move(name), static_cast<std::uint32_t>(kind->variableMask)});
    }
  }
  return parts;
}

std::vector<std::string> SymbolicNames(const DefineTable& defines) {
  std::vector<std::string> names;
  // Levels are walked from 0 upwards, and a name declared at two levels is listed twice.
  for (int level = 0; level < defines.LevelCount(); ++level) {
    for (const DefineEntry& entry : defines.Level(level)) {
      if (!IsUserSymbol(entry)) continue;
      std::string name = entry.name;
      if (!entry.argNames.empty()) {
        name += "(";
        // The comma goes before each name but the first, so F with A and B becomes F(A,B).
        for (std::size_t i = 0; i < entry.argNames.size(); ++i) name += (i ? "," : "") + entry.argNames[i];
        name += ")";
      }
      names.push_back(std::move(name));
    }
  }
  return names;
}

std::vector<CurveFileMenu> ExpressionMenuCurveFiles() {
  std::vector<CurveFileMenu> files;
  for (const std::string& name : ListUserWaveformFiles()) {
    UserWaveformMenu waveforms =
        BuildUserWaveformMenu(std::filesystem::path(GetFirstFolder(kDataFolders)).append(name).string());
    // Files without curves are dropped, so the menu gets only files with something to choose. The
    // bare file name is kept as the popup's title, while the full path serves just for reading.
    if (!waveforms.curveX.empty()) files.push_back({name, std::move(waveforms)});
  }
  return files;
}
