#pragma once
// The expression menu of the limits window's Y cells: the variables (node
// voltages and digital states of the circuit, the quantities of its parts
// that the analysis knows, the noise outputs in AC), the analysis variables,
// the constants, the circuit's symbols, the functions, the operators valid
// in the analysis and the curves of the user waveform files, each item
// inserting its text into the cell; and what a chosen item does to the
// cell's text.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/user_waveform_file.h"
#include "expr/expression_name_menu.h"

class DefineTable;

struct ExpressionMenuItem {
  std::string text;
  int id = 0;                               // 0: a popup of `items`
  bool startsColumn = false;                // begins a new menu column
  std::vector<ExpressionMenuItem> items;
};

// The waveforms of one user waveform file, under its name.
struct CurveFileMenu {
  std::string fileName;  // without folder
  UserWaveformMenu waveforms;
};

struct ExpressionMenuSources {
  int kind = 0;                            // the analysis kind
  bool withExpand = false;                 // the limits window's "&Expand..."
  std::vector<std::string> analogNodes;    // node-table names, in table order
  std::vector<std::string> digitalNodes;
  std::vector<NameMenuPart> parts;         // the named parts and their variable classes
  std::vector<std::string> symbolics;      // "NAME" or "NAME(A,B)"
  std::vector<CurveFileMenu> curveFiles;
};

struct ExpressionMenu {
  std::vector<ExpressionMenuItem> items;
  int firstOperatorId = 0;
  int firstCurveId = 0;
  int endId = 0;
};

// The parts of the built netlist with the variable classes of their kinds,
// each named once.
std::vector<NameMenuPart> ExpressionMenuParts();
// The symbols a user declared in the table, at every scope level: the name,
// and the parameter names in parentheses for a function-like one.
std::vector<std::string> SymbolicNames(const DefineTable& defines);
// The user waveform files of the first data folder with their waveforms.
std::vector<CurveFileMenu> ExpressionMenuCurveFiles();
// "&Curve" with the popups "CurveX" and "CurveY", each with a popup per file
// of its waveforms (the 10th, 19th, 28th ... file starts a column); no items
// without files.
ExpressionMenuItem UserWaveformCurveMenu(const std::vector<CurveFileMenu>& files, int& nextId);

// The lists of device variables, by name kind (the expression names'
// opcode): 205 voltages (11) ... 217 (41).
inline constexpr int kFirstDeviceVariableList = 205;
inline constexpr int kLastDeviceVariableList = 217;
inline constexpr int kNodeVoltageList = 218;
inline constexpr int kDigitalStateList = 219;
inline constexpr int kExpandItem = 17114;
inline constexpr int kFirstNameItem = 3500;
inline constexpr int kFirstFunctionItem = 3400;

ExpressionMenu BuildExpressionMenu(const ExpressionMenuSources& sources);

// The node names of a domain: more than 20 make one item "title..." that
// opens the list `listId`; 1 to 20 a popup of "L(name)" from the last node
// to the first, a column starting at every tenth; none nothing. Ids come
// from nextId.
void AddNodeNameMenu(std::vector<ExpressionMenuItem>& menu, char letter, std::string_view title,
                     const std::vector<std::string>& names, int listId, int& nextId);

// What a chosen item does to the cell.
struct ExpressionMenuEdit {
  enum Action { kNone, kInsert, kReplaceAll, kOpenList } action = kNone;
  std::string text;  // inserted at the caret, or the cell's new text
  int listId = 0;    // kOpenList: 205-217 device variables, 218 node voltages, 219 digital states
};
ExpressionMenuEdit ExpressionMenuCommand(const ExpressionMenu& menu, int id, std::string_view cellText,
                                         std::string_view xText);

// A function applied to the cell's text (blanks trimmed, "?" when empty):
// SUM(text,X expression), CS and COH (text,f), CC (text,t), any other with
// a "?" for each further argument.
std::string InsertFunctionTemplate(std::string_view text, std::string_view xText, std::string_view name);

// The quantities of one name kind: more than 20 make one item "title..."
// that opens the list `listId`; 1 to 20 a popup; none nothing.
void AddDeviceVariableMenu(std::vector<ExpressionMenuItem>& menu, int nameKind, std::string_view title, int listId,
                           const ExpressionMenuSources& sources, int& nextId);

// The entries of the list a "...": one "V(name)" or "D(name)" per node.
std::vector<std::string> VariableListEntries(char letter, const std::vector<std::string>& names);
// The entries of list `listId` (nodes or device variables), and its caption:
// the item's text before "...".
std::vector<std::string> ExpressionListEntries(const ExpressionMenuSources& sources, int listId);
std::string ExpressionListCaption(const ExpressionMenu& menu, int listId);
