#pragma once
// The numeric output header page of a 2D plot's sheet, headless: the radio
// buttons of the column delimiter (tab, semicolon, comma, space, other) and
// the view's delimiter they set at once; an empty other-delimiter field
// stands for a space. OK takes the three header texts; Cancel (when the sheet
// did not end with OK) gives back the header and delimiter of the opening.

#include <array>
#include <string>
#include <string_view>

struct AnalysisWindowSettings;

inline constexpr int kDelimiterTabId = 15694;
inline constexpr int kDelimiterOtherId = 15698;

// The radio button of a delimiter.
int DelimiterButton(int delimiter);
// The delimiter a radio button stands for; the other button takes the
// field's first character.
int DelimiterOfButton(int button, std::string_view otherField);

class NumericHeaderEdits {
 public:
  explicit NumericHeaderEdits(AnalysisWindowSettings& look);
  // The three edit texts (real line breaks).
  std::array<std::string, 3> Texts() const;
  int OpeningDelimiter() const { return openingDelimiter_; }
  // A radio button or the other field: the view's delimiter; true when it changed.
  bool ChooseDelimiter(int button, std::string_view otherField);
  void OnOK(const std::array<std::string, 3>& edits);
  void OnCancel();

 private:
  AnalysisWindowSettings& look_;
  std::array<std::string, 3> openingHeaders_;
  int openingDelimiter_;
};
