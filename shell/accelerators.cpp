#include "shell/accelerators.h"

#include <array>

namespace {

constexpr int kCtrl = kKeyCtrl;
constexpr int kAlt = kKeyAlt;
constexpr int kShift = kKeyShift;

constexpr AcceleratorRow kTable515[] = {
    {{'W', kCtrl | kShift}, 1022},
};

constexpr AcceleratorRow kTable507[] = {
    {{'1', kAlt}, 17600},         {{'2', kAlt}, 17601},         {{'3', kAlt}, 17602},
    {{'4', kAlt}, 17607},         {{'5', kAlt}, 17230},         {{'6', kAlt}, 17250},
    {{'1', kCtrl | kAlt}, 17603}, {{'2', kCtrl | kAlt}, 17604}, {{'3', kCtrl | kAlt}, 17605},
    {{'1', kCtrl}, 17541},        {{'2', kCtrl}, 17542},        {{'3', kCtrl}, 17543},
    {{'4', kCtrl}, 17544},        {{'5', kCtrl}, 17545},        {{'6', kCtrl}, 17546},
    {{'7', kCtrl}, 17547},        {{'8', kCtrl}, 17548},        {{'9', kCtrl}, 17549},
    {{'N', kCtrl}, 11400},
};

constexpr AcceleratorRow kTable506[] = {
    {{FunctionKey(4), 0}, 17141},     {{FunctionKey(5), 0}, 17140},     {{kVkSpace, kCtrl}, 16069},
    {{FunctionKey(9), 0}, 16070},     {{FunctionKey(9), kCtrl}, 16002}, {{FunctionKey(9), kAlt}, 17179},
    {{'W', kCtrl}, 17176},            {{FunctionKey(11), 0}, 18100},    {{FunctionKey(12), 0}, 5400},
    {{FunctionKey(11), kCtrl}, 18899},
};

constexpr AcceleratorRow kTable500[] = {
    {{FunctionKey(1), 0}, 17800},       {{FunctionKey(1), kAlt}, 17805},   {{FunctionKey(2), 0}, 16067},
    {{FunctionKey(3), 0}, 17216},       {{FunctionKey(4), kShift}, 57652}, {{FunctionKey(5), kShift}, 57650},
    {{'F', kCtrl | kShift}, 17308},     {{'Z', kAlt}, 1021},               {{'P', kCtrl | kShift}, 18410},
    {{'G', kCtrl | kShift}, 18408},     {{'O', kCtrl}, 57601},             {{'F', kCtrl}, 17213},
    {{'0', kCtrl}, 59392},
};

constexpr AcceleratorRow kTable504[] = {
    {{'C', kCtrl}, 57634},         {{kVkInsert, kCtrl}, 57634}, {{'V', kCtrl}, 57637},
    {{kVkInsert, kShift}, 57637},  {{'X', kCtrl}, 57635},       {{kVkDelete, kShift}, 57635},
    {{kVkDelete, 0}, 57632},       {{'Z', kCtrl}, 57643},       {{kVkBack, kAlt}, 57643},
    {{'Y', kCtrl}, 57644},
};

// The text editor's own commands.
constexpr AcceleratorRow kTable501[] = {
    {{kVkCloseBracket, kCtrl}, 17219}, {{'A', kCtrl}, 57642}, {{'D', kCtrl}, 3804},
    {{'L', kCtrl}, 3802},              {{'U', kCtrl}, 3801},
};

constexpr AcceleratorRow kTable514[] = {
    {{'P', kCtrl}, 57607},          {{'S', kCtrl}, 57603},          {{kVkNumPlus, kCtrl}, 17504},
    {{kVkNumMinus, kCtrl}, 17505},  {{FunctionKey(10), 0}, 15678},
};

// The drawing keys of circuit windows.
constexpr AcceleratorRow kTable505[] = {
    {{kVkHome, kCtrl}, 17632},      {{kVkEnd, kCtrl}, 17633},       {{kVkLeft, kCtrl}, 17634},
    {{kVkRight, kCtrl}, 17635},     {{kVkUp, kCtrl}, 17636},        {{kVkDown, kCtrl}, 17637},
    {{kVkPageUp, kCtrl}, 17638},    {{kVkPageDown, kCtrl}, 17639},  {{kVkPageUp, 0}, 17640},
    {{kVkPageDown, 0}, 17641},      {{kVkPageUp, kAlt}, 17642},     {{kVkPageDown, kAlt}, 17643},
    {{kVkUp, 0}, 762},              {{kVkDown, 0}, 763},            {{kVkDelete, kCtrl}, 17215},
    {{'A', kCtrl}, 57642},          {{'B', kCtrl}, 17670},          {{'D', kCtrl}, 17562},
    {{'E', kCtrl}, 17561},          {{'G', kCtrl}, 17669},          {{'H', kCtrl}, 17567},
    {{'I', kCtrl}, 17578},          {{'M', kCtrl}, 17224},          {{'R', kCtrl}, 17209},
    {{'R', kCtrl | kShift}, 19710}, {{'T', kCtrl}, 17563},          {{'W', kCtrl}, 17564},
    {{kVkSpace, 0}, 17672},
};

// The keys of a circuit window while its text area has the keyboard.
constexpr AcceleratorRow kTable517[] = {
    {{kVkPageUp, kCtrl}, 17638}, {{kVkPageDown, kCtrl}, 17639}, {{'B', kCtrl}, 17670},
    {{'G', kCtrl}, 17669},       {{'H', kCtrl}, 17567},
};

constexpr AcceleratorRow kTable520[] = {
    {{FunctionKey(2), 0}, 16067},
};

// The keys of the analysis plots.
constexpr AcceleratorRow kTable521[] = {
    {{FunctionKey(6), 0}, 17167},
};

struct TableEntry {
  int id;
  std::span<const AcceleratorRow> rows;
};
constexpr std::array<TableEntry, 11> kTables = {{
    {kAppLastKeys, kTable500},
    {kTextEditorKeys, kTable501},
    {kEditKeys, kTable504},
    {kCircuitDrawingKeys, kTable505},
    {kCircuitTextKeys, kTable517},
    {kAnalysisKeys, kTable506},
    {kNoAnalysisKeys, kTable507},
    {kViewKeys, kTable514},
    {kFirstKeys, kTable515},
    {kRunDialogKeys, kTable520},
    {kAnalysisPlotKeys, kTable521},
}};

}  // namespace

std::span<const AcceleratorRow> AcceleratorTable(int table) {
  for (const TableEntry& entry : kTables) {
    if (entry.id == table) return entry.rows;
  }
  return {};
}

int TranslateAccelerator(int table, KeyStroke stroke) {
  for (const AcceleratorRow& row : AcceleratorTable(table)) {
    if (row.stroke == stroke) return row.command;
  }
  return 0;
}

int TranslateAppAccelerators(KeyStroke stroke, const KeyChainState& state) {
  if (const int command = TranslateAccelerator(kFirstKeys, stroke)) return command;
  if (state.modalDialogDepth != 0) return 0;
  const int middle = state.analysisKind == -1 ? kNoAnalysisKeys : kAnalysisKeys;
  if (const int command = TranslateAccelerator(middle, stroke)) return command;
  return TranslateAccelerator(kAppLastKeys, stroke);
}

int TranslateViewAccelerators(std::span<const int> viewTables, KeyStroke stroke, const KeyChainState& state) {
  if (const int command = TranslateAppAccelerators(stroke, state)) return command;
  if (state.modalDialogDepth != 0) return 0;
  for (const int table : viewTables) {
    if (const int command = TranslateAccelerator(table, stroke)) return command;
  }
  return 0;
}
