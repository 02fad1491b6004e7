#pragma once
// The expression menu of the limits window's Y cells: the variables (node
// voltages and digital states of the circuit, the noise outputs in AC), the
// analysis variables, the constants and the operators valid in the analysis,
// each item inserting its text into the cell; and what a chosen item does
// to the cell's text.

#include <string>
#include <string_view>
#include <vector>

struct ExpressionMenuItem {
  std::string text;
  int id = 0;                               // 0: a popup of `items`
  bool startsColumn = false;                // begins a new menu column
  std::vector<ExpressionMenuItem> items;
};

struct ExpressionMenuSources {
  int kind = 0;                            // the analysis kind
  bool withExpand = false;                 // the limits window's "&Expand..."
  std::vector<std::string> analogNodes;    // node-table names, in table order
  std::vector<std::string> digitalNodes;
};

struct ExpressionMenu {
  std::vector<ExpressionMenuItem> items;
  int firstOperatorId = 0;
  int endId = 0;
};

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
  int listId = 0;    // kOpenList: 218 node voltages, 219 digital states
};
ExpressionMenuEdit ExpressionMenuCommand(const ExpressionMenu& menu, int id, std::string_view cellText,
                                         std::string_view xText);

// A function applied to the cell's text (blanks trimmed, "?" when empty):
// SUM(text,X expression), CS and COH (text,f), CC (text,t), any other with
// a "?" for each further argument.
std::string InsertFunctionTemplate(std::string_view text, std::string_view xText, std::string_view name);

// The entries of the list a "...": one "V(name)" or "D(name)" per node.
std::vector<std::string> VariableListEntries(char letter, const std::vector<std::string>& names);
