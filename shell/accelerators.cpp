/*
 * Maps keystrokes to command ids through constant tables that are searched in a fixed chain.
 * TranslateAccelerator looks in one table; TranslateAppAccelerators chains the first keys, one of
 * two tables chosen by whether an analysis is active, and the last application keys;
 * TranslateViewAccelerators tries that whole chain before the tables of the view. The first match
 * ends the search and 0 means no command, so a stroke in an earlier table hides the same stroke in
 * a later one. An open modal dialog cuts the chain after the first table.
 */
#include "shell/accelerators.h"

#include <array>

#include "shell/command_ids.h"

namespace {

// Short names for the modifier bits, combined with | in the rows: Ctrl+R and Ctrl+Shift+R are
// separate rows of the drawing keys.
constexpr int kCtrl = kKeyCtrl;
constexpr int kAlt = kKeyAlt;
constexpr int kShift = kKeyShift;

// The head of the chain, and the one table it still consults while a modal dialog is open. A
// stroke added here is taken from every later table.
constexpr AcceleratorRow kTable515[] = {
    {{'W', kCtrl | kShift}, cmd::kWindowCapture},
};

// In force while no analysis is active. Ctrl+1 to Ctrl+9 rely on the user palettes having
// consecutive ids, so Ctrl+4 is the first id plus 3. Ctrl+N means New just here; during an
// analysis it passes on to the view, where the plot keys use it for kNormalize.
constexpr AcceleratorRow kTable507[] = {
    {{'1', kAlt}, cmd::kTransient},
    {{'2', kAlt}, cmd::kAc},
    {{'3', kAlt}, cmd::kDc},
    {{'4', kAlt}, cmd::kDynamicDc},
    {{'5', kAlt}, cmd::kTransferFunction},
    {{'6', kAlt}, cmd::kSensitivity},
    {{'1', kCtrl | kAlt}, cmd::kProbeTransient},
    {{'2', kCtrl | kAlt}, cmd::kProbeAc},
    {{'3', kCtrl | kAlt}, cmd::kProbeDc},
    {{'1', kCtrl}, cmd::kFirstUserPalette},
    {{'2', kCtrl}, cmd::kFirstUserPalette + 1},
    {{'3', kCtrl}, cmd::kFirstUserPalette + 2},
    {{'4', kCtrl}, cmd::kFirstUserPalette + 3},
    {{'5', kCtrl}, cmd::kFirstUserPalette + 4},
    {{'6', kCtrl}, cmd::kFirstUserPalette + 5},
    {{'7', kCtrl}, cmd::kFirstUserPalette + 6},
    {{'8', kCtrl}, cmd::kFirstUserPalette + 7},
    {{'9', kCtrl}, cmd::kFirstUserPalette + 8},
    {{'N', kCtrl}, cmd::kNew},
};

// Takes the place of the previous table while an analysis is active. It comes ahead of the view's
// keys, so Ctrl+W is kWatch during an analysis and reaches the circuit's kWireMode otherwise.
constexpr AcceleratorRow kTable506[] = {
    {{FunctionKey(4), 0}, cmd::kAnalysisWindow},
    {{FunctionKey(5), 0}, cmd::kNumericOutput},
    {{kVkSpace, kCtrl}, cmd::kContinue},
    {{FunctionKey(9), 0}, cmd::kLimits},
    {{FunctionKey(9), kCtrl}, cmd::kProbeRemoveAll},
    {{FunctionKey(9), kAlt}, cmd::kBreakpoints},
    {{'W', kCtrl}, cmd::kWatch},
    {{FunctionKey(11), 0}, cmd::kStepping},
    {{FunctionKey(12), 0}, cmd::kStateVariables},
    {{FunctionKey(11), kCtrl}, cmd::kOptimize},
};

// The last of the application tables, yet still ahead of the view's own. Its Shift+F4 and Shift+F5
// stand beside the plain F4 and F5 of the analysis table, so the modifiers must stay in the rows.
constexpr AcceleratorRow kTable500[] = {
    {{FunctionKey(1), 0}, cmd::kHelpContents},
    {{FunctionKey(1), kAlt}, cmd::kHelpIndex},
    {{FunctionKey(2), 0}, cmd::kRun},
    {{FunctionKey(3), 0}, cmd::kRepeat},
    {{FunctionKey(4), kShift}, cmd::kTileVertical},
    {{FunctionKey(5), kShift}, cmd::kCascade},
    {{'F', kCtrl | kShift}, cmd::kFindComponent},
    {{'Z', kAlt}, cmd::kStatistics},
    {{'P', kCtrl | kShift}, cmd::kPreferences},
    {{'G', kCtrl | kShift}, cmd::kGlobalSettings},
    {{'O', kCtrl}, cmd::kOpen},
    {{'F', kCtrl}, cmd::kFind},
    {{'0', kCtrl}, cmd::kToolBars},
};

// Copy, paste, cut and undo each have two strokes, the Ctrl letter and the older Insert, Delete or
// Backspace form. Delete changes meaning with its modifier: plain clears, Shift cuts, and Ctrl is
// left to the drawing keys for kClearCutWires.
constexpr AcceleratorRow kTable504[] = {
    {{'C', kCtrl}, cmd::kCopy},         {{kVkInsert, kCtrl}, cmd::kCopy}, {{'V', kCtrl}, cmd::kPaste},
    {{kVkInsert, kShift}, cmd::kPaste}, {{'X', kCtrl}, cmd::kCut},        {{kVkDelete, kShift}, cmd::kCut},
    {{kVkDelete, 0}, cmd::kClear},      {{'Z', kCtrl}, cmd::kUndo},       {{kVkBack, kAlt}, cmd::kUndo},
    {{'Y', kCtrl}, cmd::kRedo},
};

// The text editor's own commands.
constexpr AcceleratorRow kTable501[] = {
    {{kVkCloseBracket, kCtrl}, cmd::kMatchBracket},
    {{'A', kCtrl}, cmd::kSelectAll},
    {{'D', kCtrl}, cmd::kDeleteToLineEnd},
    {{'L', kCtrl}, cmd::kLowerCase},
    {{'U', kCtrl}, cmd::kUpperCase},
};

// The two zoom strokes appear again in the component editor's table with other commands, so the
// order in which those two tables are searched decides which zoom runs.
constexpr AcceleratorRow kTable514[] = {
    {{'P', kCtrl}, cmd::kPrint},
    {{'S', kCtrl}, cmd::kSave},
    {{kVkNumPlus, kCtrl}, cmd::kZoomIn},
    {{kVkNumMinus, kCtrl}, cmd::kZoomOut},
    {{FunctionKey(10), 0}, cmd::kProperties},
};

// The drawing keys of circuit windows.
constexpr AcceleratorRow kTable505[] = {
    {{kVkHome, kCtrl}, cmd::kScrollHome},
    {{kVkEnd, kCtrl}, cmd::kScrollEnd},
    {{kVkLeft, kCtrl}, cmd::kLineLeft},
    {{kVkRight, kCtrl}, cmd::kLineRight},
    {{kVkUp, kCtrl}, cmd::kLineUp},
    {{kVkDown, kCtrl}, cmd::kLineDown},
    {{kVkPageUp, kCtrl}, cmd::kPreviousTab},
    {{kVkPageDown, kCtrl}, cmd::kNextTab},
    {{kVkPageUp, 0}, cmd::kPageUp},
    {{kVkPageDown, 0}, cmd::kPageDown},
    {{kVkPageUp, kAlt}, cmd::kPageLeft},
    {{kVkPageDown, kAlt}, cmd::kPageRight},
    {{kVkUp, 0}, cmd::kSliderUp},
    {{kVkDown, 0}, cmd::kSliderDown},
    {{kVkDelete, kCtrl}, cmd::kClearCutWires},
    {{'A', kCtrl}, cmd::kSelectAll},
    {{'B', kCtrl}, cmd::kMoveText},
    {{'D', kCtrl}, cmd::kComponentMode},
    {{'E', kCtrl}, cmd::kSelectMode},
    {{'G', kCtrl}, cmd::kToggleTextArea},
    {{'H', kCtrl}, cmd::kHelpMode},
    {{'I', kCtrl}, cmd::kInfoMode},
    {{'M', kCtrl}, cmd::kMakeMacro},
    {{'R', kCtrl}, cmd::kRotate},
    {{'R', kCtrl | kShift}, cmd::kRubberbanding},
    {{'T', kCtrl}, cmd::kTextMode},
    {{'W', kCtrl}, cmd::kWireMode},
    {{kVkSpace, 0}, cmd::kToggleSelect},
};

// The keys of a circuit window while its text area has the keyboard.
constexpr AcceleratorRow kTable517[] = {
    {{kVkPageUp, kCtrl}, cmd::kPreviousTab}, {{kVkPageDown, kCtrl}, cmd::kNextTab}, {{'B', kCtrl}, cmd::kMoveText},
    {{'G', kCtrl}, cmd::kToggleTextArea},    {{'H', kCtrl}, cmd::kHelpMode},
};

// The component editor's keys, tried before its own.
constexpr AcceleratorRow kTable518[] = {
    {{kVkNumMinus, kCtrl}, cmd::kZoomOutComponent},
    {{kVkNumPlus, kCtrl}, cmd::kZoomInComponent},
    {{'O', kCtrl}, cmd::kOpenComponentFile},
    {{'N', kCtrl}, cmd::kNewComponentFile},
};

// Repeats the F2 row of the last application table, which the chain does not reach while a modal
// dialog is open.
constexpr AcceleratorRow kTable520[] = {
    {{FunctionKey(2), 0}, cmd::kRun},
};

// The keys of the 2D plot views.
constexpr AcceleratorRow kTable503[] = {
    {{kVkLeft, 0}, cmd::kCursorLeft},
    {{kVkRight, 0}, cmd::kCursorRight},
    {{kVkUp, 0}, cmd::kCursorUp},
    {{kVkDown, 0}, cmd::kCursorDown},
    {{kVkLeft, kShift}, cmd::kOtherCursorLeft},
    {{kVkRight, kShift}, cmd::kOtherCursorRight},
    {{kVkUp, kShift}, cmd::kOtherCursorUp},
    {{kVkDown, kShift}, cmd::kOtherCursorDown},
    {{kVkLeft, kCtrl}, cmd::kLineLeft},
    {{kVkRight, kCtrl}, cmd::kLineRight},
    {{kVkUp, kCtrl}, cmd::kLineUp},
    {{kVkDown, kCtrl}, cmd::kLineDown},
    {{kVkHome, kCtrl}, cmd::kScrollHome},
    {{FunctionKey(6), 0}, cmd::kAutoScale},
    {{kVkTab, 0}, cmd::kNextCurve},
    {{kVkTab, kShift}, cmd::kPreviousCurve},
    {{'N', kCtrl}, cmd::kNormalize},
    {{'L', kCtrl}, cmd::kTagLeft},
    {{'R', kCtrl}, cmd::kTagRight},
    {{'H', kCtrl | kShift}, cmd::kTagHorizontal},
    {{'V', kCtrl | kShift}, cmd::kTagVertical},
    {{'C', kCtrl | kShift}, cmd::kTrackerCursor},
    {{'I', kCtrl}, cmd::kTrackerIntercept},
    {{'M', kCtrl}, cmd::kTrackerMouse},
    {{'X', kCtrl | kShift}, cmd::kGoToX},
    {{'Y', kCtrl | kShift}, cmd::kGoToY},
    {{kVkHome, kAlt}, cmd::kTop},
    {{kVkEnd, kAlt}, cmd::kBottom},
    {{'E', kCtrl}, cmd::kSelectMode},
    {{'T', kCtrl}, cmd::kTextMode},
    {{'A', kCtrl}, cmd::kSelectAll},
};

// The modes of the analysis views.
constexpr AcceleratorRow kTable519[] = {
    {{FunctionKey(7), 0}, cmd::kScaleMode},
    {{FunctionKey(8), 0}, cmd::kCursorMode},
};

// The plot keys that act on the plot while a cursor's Go To sheet has the
// keyboard.
constexpr AcceleratorRow kTable521[] = {
    {{'L', kCtrl}, cmd::kTagLeft},
    {{'R', kCtrl}, cmd::kTagRight},
    {{'H', kCtrl | kShift}, cmd::kTagHorizontal},
    {{'V', kCtrl | kShift}, cmd::kTagVertical},
    {{FunctionKey(6), 0}, cmd::kAutoScale},
    {{kVkHome, kCtrl}, cmd::kScrollHome},
};

// The 3D plot view's keys: plain letters turn and preset the view; the
// shared plot keys follow.
constexpr AcceleratorRow kTable513[] = {
    {{'C', 0}, 6300},
    {{'X', 0}, 6301},
    {{'Y', 0}, 6302},
    {{'Z', 0}, 6303},
    {{'Q', 0}, 6304},
    {{'W', 0}, 6305},
    {{'E', 0}, 6306},
    {{'A', 0}, 6307},
    {{'S', 0}, 6308},
    {{'D', 0}, 6309},
    {{kVkHome, kCtrl}, cmd::kScrollHome},
    {{kVkLeft, 0}, cmd::kCursorLeft},
    {{kVkRight, 0}, cmd::kCursorRight},
    {{kVkUp, 0}, cmd::kCursorUp},
    {{kVkDown, 0}, cmd::kCursorDown},
    {{kVkLeft, kShift}, cmd::kOtherCursorLeft},
    {{kVkRight, kShift}, cmd::kOtherCursorRight},
    {{kVkUp, kShift}, cmd::kOtherCursorUp},
    {{kVkDown, kShift}, cmd::kOtherCursorDown},
    {{kVkLeft, kCtrl}, cmd::kLineLeft},
    {{kVkRight, kCtrl}, cmd::kLineRight},
    {{kVkUp, kCtrl}, cmd::kLineUp},
    {{kVkDown, kCtrl}, cmd::kLineDown},
    {{kVkSpace, 0}, cmd::kToggleSelect},
    {{'X', kCtrl | kShift}, cmd::kGoToX},
    {{'Y', kCtrl | kShift}, cmd::kGoToY},
    {{'A', kCtrl}, cmd::kSelectAll},
    {{'E', kCtrl}, cmd::kSelectMode},
    {{'L', kCtrl}, cmd::kTagLeft},
    {{'R', kCtrl}, cmd::kTagRight},
    {{'T', kCtrl}, cmd::kTextMode},
};

// Ties a public table id to its rows.
struct TableEntry {
  int id;
  // A view of one of the constant arrays above, not a copy; those arrays live as long as the
  // program, so the span can be handed out freely.
  std::span<const AcceleratorRow> rows;
};
// The order has no effect on key priority, since tables are found by id; the chain functions set
// the priority. The size is spelled out: a further entry needs it raised, and a removed one needs
// it lowered, or an entry with id 0 and no rows is left at the end.
constexpr std::array<TableEntry, 15> kTables = {{
    {kAppLastKeys, kTable500},
    {kTextEditorKeys, kTable501},
    {kPlotViewKeys, kTable503},
    {kEditKeys, kTable504},
    {kCircuitDrawingKeys, kTable505},
    {kCircuitTextKeys, kTable517},
    {kAnalysisViewKeys, kTable519},
    {kAnalysisKeys, kTable506},
    {kNoAnalysisKeys, kTable507},
    {kViewKeys, kTable514},
    {kFirstKeys, kTable515},
    {kComponentEditorKeys, kTable518},
    {kRunDialogKeys, kTable520},
    {kAnalysisPlotKeys, kTable521},
    {kPlot3dKeys, kTable513},
}};

}  // namespace

std::span<const AcceleratorRow> AcceleratorTable(int table) {
  for (const TableEntry& entry : kTables) {
    if (entry.id == table) return entry.rows;
  }
  // An unknown id gives an empty span, so a lookup in it finds nothing and ends in 0 rather than
  // failing.
  return {};
}

int TranslateAccelerator(int table, KeyStroke stroke) {
  for (const AcceleratorRow& row : AcceleratorTable(table)) {
    // The first matching row wins, so a stroke repeated within one table would leave the later row
    // without effect.
    if (row.stroke == stroke) return row.command;
  }
  // 0 is the answer for no match, and the callers test for it to go on to the next table. A row
  // must therefore not use 0 as its command.
  return 0;
}

int TranslateAppAccelerators(KeyStroke stroke, const KeyChainState& state) {
  // Looked up before the dialog test, so Ctrl+Shift+W gives kWindowCapture even with a modal
  // dialog open.
  if (const int command = TranslateAccelerator(kFirstKeys, stroke)) return command;
  // With any modal dialog open, the remaining application keys are held back.
  if (state.modalDialogDepth != 0) return 0;
  // A kind of -1 stands for no analysis. Exactly one of the two tables is searched, so F9 is
  // kLimits during an analysis and has no application command otherwise.
  const int middle = state.analysisKind == -1 ? kNoAnalysisKeys : kAnalysisKeys;
  if (const int command = TranslateAccelerator(middle, stroke)) return command;
  // The final lookup's result is returned as it is, 0 included, which lets the view's tables have
  // their turn.
  return TranslateAccelerator(kAppLastKeys, stroke);
}

int TranslateViewAccelerators(std::span<const int> viewTables, KeyStroke stroke, const KeyChainState& state) {
  // The application's keys come first, so a view cannot give a stroke of theirs another meaning
  // while they are in force.
  if (const int command = TranslateAppAccelerators(stroke, state)) return command;
  // The test is repeated because a 0 from the call above does not tell an unmatched stroke from
  // one held back by a dialog; without it the view's keys would work behind the dialog.
  if (state.modalDialogDepth != 0) return 0;
  // The caller's order is the priority. Ctrl+D is kDeleteToLineEnd in the text editor's table and
  // kComponentMode in the drawing keys, so if both were passed, the one listed first would decide.
  for (const int table : viewTables) {
    if (const int command = TranslateAccelerator(table, stroke)) return command;
  }
  return 0;
}
