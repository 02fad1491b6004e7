#pragma once
// The expression menus of the analysis windows: the variables, device
// quantities of the circuit's parts, functions and operators that are valid
// in the current analysis, as rows of a menu or a list.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Modes of FillExpressionNameMenu.
namespace name_menu {
inline constexpr int kCount = 0;      // the rows only count
inline constexpr int kPopup = 1;      // a popup menu: command ids and column breaks
inline constexpr int kList = 2;       // the texts of a list box
inline constexpr int kOperators = 3;  // a popup menu of the operators
}  // namespace name_menu

// A named part of the current circuit and the variable classes of its kind.
struct NameMenuPart {
  std::string name;
  std::uint32_t variableMask = 0;
};

struct NameMenuRow {
  int commandId = 0;  // popup menus only
  std::string text;
  bool startsColumn = false;
};

// The rows of the names with the opcode (0 the variables and constants, 11
// the V family, ...) that are valid in the analysis kind (-1 outside a run):
// a name with arguments once per part whose kind it applies to, "NAME(PART)";
// one without arguments once. In a popup every tenth part entry after the
// first ten starts a column and the rows take consecutive ids from nextId,
// which steps on. The operators menu ignores the opcode, shows "&" as "&&"
// and starts a column at every ninth operator after the first nine.
std::vector<NameMenuRow> FillExpressionNameMenu(int opcode, int mode, int analysisKind,
                                                std::span<const NameMenuPart> parts, int& nextId);
