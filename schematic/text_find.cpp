#include "schematic/text_find.h"

#include <new>

#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "schematic/cct_draw.h"
#include "shell/preferences_file.h"

namespace {

constexpr int kNoItemsFound = 15049;

TextFindDialogs* findDialogs = nullptr;

bool IsIdentifierAt(std::string_view text, int at) {
  return at >= 0 && at < static_cast<int>(text.size()) && HasCharClass(text[static_cast<std::size_t>(at)], CC_IDENT);
}

bool MatchesAt(std::string_view text, std::string_view search, std::size_t at) {
  for (std::size_t i = 0; i < search.size(); ++i) {
    if (ToUpperChar(text[at + i]) != ToUpperChar(search[i])) return false;
  }
  return true;
}

std::string Clipped(std::string_view text) { return std::string(text.substr(0, TextSearchState::kMaxText)); }

}  // namespace

TextSearchState& TextSearch() {
  static TextSearchState state;
  return state;
}

void RegisterTextSearchPreferences() {
  SetPreferencesSectionHandler("Last Used Text Area Search Text",
                               [](SectionFile& file) { return TextSearch().recentSearch.Serialize(file); });
  SetPreferencesSectionHandler("Last Used Text Area Replace Text",
                               [](SectionFile& file) { return TextSearch().recentReplace.Serialize(file); });
}

void SetTextFindDialogs(TextFindDialogs* dialogs) { findDialogs = dialogs; }

std::optional<int> FindTextMatch(std::string_view text, std::string_view search, int from, bool wholeWord) {
  if (search.empty() || search.size() > text.size()) return std::nullopt;
  const std::size_t last = text.size() - search.size();
  for (auto at = static_cast<std::size_t>(std::max(from, 0)); at <= last; ++at) {
    if (!MatchesAt(text, search, at)) continue;
    const int start = static_cast<int>(at);
    if (wholeWord && (IsIdentifierAt(text, start - 1) || IsIdentifierAt(text, start + static_cast<int>(search.size()))))
      continue;
    return start;
  }
  return std::nullopt;
}

void StoreSearchTexts(std::string_view search, const std::string* replace, bool wholeWord) {
  TextSearchState& state = TextSearch();
  state.searchText = Clipped(search);
  state.wholeWord = wholeWord;
  state.recentSearch.Add(state.searchText);
  if (!replace) return;
  state.replaceText = Clipped(*replace);
  state.recentReplace.Add(state.replaceText);
}

int FindNext(CCTDraw& view, std::string_view search, const std::string* replace, bool report) {
  CTxtEdit& edit = view.TextArea();
  const std::string text = edit.CopyText();
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  const int from = replace ? start : end;
  const bool wholeWord = TextSearch().wholeWord;
  std::optional<int> found = FindTextMatch(text, search, from, wholeWord);
  if (!found && from != 0) found = FindTextMatch(text, search, 0, wholeWord);
  if (!found) {
    if (report) ReportMessage("E", kNoItemsFound);
    return kTextNotFound;
  }
  edit.ScrollOffsetIntoView(*found);
  edit.SetSel(*found, *found + static_cast<int>(search.size()));
  if (replace && *found == start) {
    edit.ReplaceSel(*replace);
    FindNext(view, search, nullptr, false);
  }
  return kTextFound;
}

int ReplaceAll(CCTDraw& view, std::string_view search, std::string_view replace) {
  const std::string_view text = view.TextArea().Text();
  const bool wholeWord = TextSearch().wholeWord;
  int count = 0;
  std::string replaced;
  try {
    std::size_t copied = 0;
    for (std::optional<int> at = FindTextMatch(text, search, 0, wholeWord); at;
         at = FindTextMatch(text, search, *at + static_cast<int>(search.size()), wholeWord)) {
      replaced.append(text.substr(copied, static_cast<std::size_t>(*at) - copied));
      replaced.append(replace);
      copied = static_cast<std::size_t>(*at) + search.size();
      ++count;
    }
    replaced.append(text.substr(copied));
  } catch (const std::bad_alloc&) {
    ReportMessage("E", status::kInsufficientMemory);
    return 0;
  }
  if (count == 0) return 0;
  view.SaveUndo("Replace All");
  if (view.TextArea().SetText(replaced) != status::kOk) return 0;
  view.MarkChanged();
  return count;
}

std::string ReplaceAllResultText(int count) { return FormatText("%d occurrences changed.", count); }

void FindText(CCTDraw& view, bool showDialog) {
  TextSearchState& state = TextSearch();
  if (showDialog || state.searchText.empty()) {
    const std::string selected = view.GetTextAreaSelection();
    if (!selected.empty()) state.searchText = Clipped(selected);
  }
  if (!showDialog && !state.searchText.empty()) {
    FindNext(view, state.searchText, nullptr, true);
  } else if (findDialogs && findDialogs->RunFind(view)) {
    FindNext(view, state.searchText, nullptr, true);
  }
  view.TextArea().TakeFocus();
}

void ReplaceText(CCTDraw& view) {
  const std::string selected = view.GetTextAreaSelection();
  if (!selected.empty()) TextSearch().searchText = Clipped(selected);
  if (findDialogs) findDialogs->RunReplace(view);
  view.TextArea().TakeFocus();
}
