#pragma once
// The key tables: each maps a key with its modifiers to a command. The
// program's own chain tries 515 first; while a modal dialog is open nothing
// more; then 507 with no analysis or 506 with one; then 500. A view tries its
// own tables (514 for every view, 504 for views that edit) after the chain.
// Keys are virtual-key codes (letters and digits as their upper-case
// characters) so that the tables read as data, whatever the toolkit.

#include <span>

enum KeyModifier : int {
  kKeyShift = 0x1,
  kKeyCtrl = 0x2,
  kKeyAlt = 0x4,
};

enum VirtualKey : int {
  kVkBack = 0x08,
  kVkTab = 0x09,
  kVkReturn = 0x0D,
  kVkEscape = 0x1B,
  kVkSpace = 0x20,
  kVkPageUp = 0x21,
  kVkPageDown = 0x22,
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkInsert = 0x2D,
  kVkDelete = 0x2E,
  kVkNumPlus = 0x6B,   // the plus key of the number pad
  kVkNumMinus = 0x6D,  // the minus key of the number pad
  kVkF1 = 0x70,        // F1 ... F12 follow in order
  kVkPlus = 0xBB,      // the plus key of the main keyboard
  kVkMinus = 0xBD,
  kVkCloseBracket = 0xDD,  // ']'
};
constexpr int FunctionKey(int n) { return kVkF1 + n - 1; }

struct KeyStroke {
  int key = 0;
  int modifiers = 0;
  bool operator==(const KeyStroke&) const = default;
};

struct AcceleratorRow {
  KeyStroke stroke;
  int command;
};

enum AcceleratorTableId : int {
  kAppLastKeys = 500,
  kTextEditorKeys = 501,
  kPlotViewKeys = 503,
  kEditKeys = 504,
  kCircuitDrawingKeys = 505,
  kAnalysisKeys = 506,
  kNoAnalysisKeys = 507,
  kViewKeys = 514,
  kFirstKeys = 515,
  kCircuitTextKeys = 517,
  kComponentEditorKeys = 518,
  kAnalysisViewKeys = 519,
  kRunDialogKeys = 520,
  kAnalysisPlotKeys = 521,
  kPlot3dKeys = 513,
};

// The rows of a table; empty for a table that is not one of these.
std::span<const AcceleratorRow> AcceleratorTable(int table);
// The command of the stroke in the table, 0 when it has none.
int TranslateAccelerator(int table, KeyStroke stroke);

// What the program's chain looks at besides the key.
struct KeyChainState {
  int modalDialogDepth = 0;
  int analysisKind = -1;
};
// The command of the program's own chain, 0 when no table translates the key.
int TranslateAppAccelerators(KeyStroke stroke, const KeyChainState& state);
// The chain of a view: its own tables in order, then the program's.
int TranslateViewAccelerators(std::span<const int> viewTables, KeyStroke stroke, const KeyChainState& state);
