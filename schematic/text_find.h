#pragma once
// Find, Find Next and Replace in the text of a text window or a circuit
// window's text area, with the program-wide search and replace texts and
// their recent lists, kept in the preferences file.

#include <optional>
#include <string>
#include <string_view>

#include "core/recent_list.h"

class CCTDraw;

// Results of FindNext.
inline constexpr int kTextFound = 6;
inline constexpr int kTextNotFound = 2;

// Dialog templates.
inline constexpr int kFindDialog = 17214;
inline constexpr int kReplaceDialog = 17218;

struct TextSearchState {
  static constexpr std::size_t kMaxText = 255;
  std::string searchText;
  std::string replaceText;
  bool wholeWord = false;
  RecentList recentSearch{10, "SEARCHTEXT_"};
  RecentList recentReplace{10, "REPLACETEXT_"};
};
TextSearchState& TextSearch();

// The two preferences sections of the recent lists.
void RegisterTextSearchPreferences();

// The dialogs, shown by the window layer. RunFind returns true after OK.
class TextFindDialogs {
 public:
  virtual ~TextFindDialogs() = default;
  virtual bool RunFind(CCTDraw& view) = 0;
  virtual void RunReplace(CCTDraw& view) = 0;
};
void SetTextFindDialogs(TextFindDialogs* dialogs);

// The first match at or after from, compared without regard to case; with
// whole word on, only a match with no identifier character on either side.
// None for an empty search text.
std::optional<int> FindTextMatch(std::string_view text, std::string_view search, int from, bool wholeWord);

// Stores the dialog's texts and whole-word flag and puts the texts at the
// front of their recent lists (the replace text when given).
void StoreSearchTexts(std::string_view search, const std::string* replace, bool wholeWord);

// Selects the next match after the selection, wrapping once to the start;
// with a replace text, a match already selected is replaced first and the
// match after it selected. kTextFound or kTextNotFound (15049 when asked).
int FindNext(CCTDraw& view, std::string_view search, const std::string* replace, bool report);
// Replaces every match in one undo step "Replace All"; the number replaced.
int ReplaceAll(CCTDraw& view, std::string_view search, std::string_view replace);
// The result line of Replace All.
std::string ReplaceAllResultText(int count);

// Find (17213, show dialog) and Repeat Find (F3) on the view's text area.
void FindText(CCTDraw& view, bool showDialog);
// Replace (17218).
void ReplaceText(CCTDraw& view);
