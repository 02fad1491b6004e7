#pragma once
// Find in a schematic: part names, node names, attribute values, component
// types and grid texts, each match shown in turn. The search state is one for
// the whole program, so Repeat Find (F3) continues after the last match in any
// circuit window; its positions are identity numbers and node numbers checked
// against the window at every step, never addresses of records.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/recent_list.h"

class CCirDraw;

// Commands: Find, and Repeat Find with its second id.
inline constexpr int kCmdSchematicFind = 17213;
inline constexpr int kCmdRepeatFind = 17216;
inline constexpr int kCmdRepeatFindNext = 17217;

// The categories, the radio buttons of the dialog.
enum SchematicFindCategory : int {
  kFindPartNames = 5700,
  kFindNodeNames = 5701,
  kFindAttributes = 5702,
  kFindComponents = 5703,
  kFindGridTexts = 5704,
  kFindAll = 5705,
};

// "%WNo items found."
inline constexpr int kNoItemsFound = 15049;

struct SchematicSearchState {
  std::string searchText;
  bool exact = false;
  int dialogCategory = 0;  // 0 until the dialog or a search chose one
  int currentCategory = kFindGridTexts;
  // Where the next pass starts: the identity of a part or grid text, 0 for
  // the first of the list, all bits set past its end; the node number, 1 for
  // the first node.
  std::uint64_t nextPart = 0;
  std::uint64_t nextText = 0;
  int nextNode = 1;
  RecentList recent{10, "SEARCH_", "TYPE_"};
};
SchematicSearchState& SchematicSearch();

// The preferences section of the recent searches.
void RegisterSchematicSearchPreferences();

// The letter kept with a recent search, and the category of a letter (All for
// any letter that is not one of them).
char CategoryLetter(int category);
int CategoryOfLetter(char letter);

// Exact: equal without regard to case; otherwise the search text occurs in the
// candidate, without regard to case.
bool SchematicTextMatches(std::string_view candidate, std::string_view search, bool exact);

// The dialog, shown by the window layer; it searches while it is open.
class SchematicFindDialogRunner {
 public:
  virtual ~SchematicFindDialogRunner() = default;
  virtual void Run(CCirDraw& view) = 0;
};
void SetSchematicFindDialog(SchematicFindDialogRunner* runner);

// Find (show dialog) and Repeat Find: Repeat Find searches at once with the
// last text and category; without a text, or for Find, the dialog runs.
void FindInSchematic(CCirDraw& view, bool showDialog);
// One search step: the next match is shown and true returned; without one
// everything is deselected and, unless silent, 15049 is reported.
bool FindNextInSchematic(CCirDraw& view, std::string_view text, int category, bool restart, bool silent,
                         bool exact);
