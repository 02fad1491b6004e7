/*
 * Ties delimiters to radio buttons through their place in one table, and edits the view's settings
 * directly. A delimiter takes effect at once, the headers only on OK, and the values copied at
 * construction let OnCancel restore both.
 */
#include "plots/numeric_header_page.h"

#include "circuit/analysis_state.h"
#include "shell/title_macros.h"

namespace {

// The order must follow the button ids: ';' at index 1 is 15695, and the four entries fill the ids
// below kDelimiterOtherId.
constexpr std::array<int, 4> kDelimiters = {'\t', ';', ',', ' '};

PageHeaderTexts HeaderOf(const AnalysisWindowSettings& look) { return {look.numOutHeaders}; }

}  // namespace

int DelimiterButton(int delimiter) {
  for (std::size_t i = 0; i < kDelimiters.size(); ++i)
    if (kDelimiters[i] == delimiter) return kDelimiterTabId + static_cast<int>(i);
  return kDelimiterOtherId;
}

int DelimiterOfButton(int button, std::string_view otherField) {
  if (button >= kDelimiterTabId && button < kDelimiterOtherId)
    return kDelimiters[static_cast<std::size_t>(button - kDelimiterTabId)];
  // The cast keeps a character above 127 from becoming a negative delimiter.
  return otherField.empty() ? ' ' : static_cast<unsigned char>(otherField.front());
}

// The settings are held by reference and must outlive this object.
NumericHeaderEdits::NumericHeaderEdits(AnalysisWindowSettings& look)
    : look_(look), openingHeaders_(look.numOutHeaders), openingDelimiter_(look.numOutDelimiter) {}

std::array<std::string, 3> NumericHeaderEdits::Texts() const { return HeaderOf(look_).ToControls(); }

bool NumericHeaderEdits::ChooseDelimiter(int button, std::string_view otherField) {
  const int delimiter = DelimiterOfButton(button, otherField);
  const bool changed = delimiter != look_.numOutDelimiter;
  look_.numOutDelimiter = delimiter;
  return changed;
}

void NumericHeaderEdits::OnOK(const std::array<std::string, 3>& edits) {
  PageHeaderTexts header;
  header.FromControls(edits);
  look_.numOutHeaders = header.texts;
}

void NumericHeaderEdits::OnCancel() {
  look_.numOutHeaders = openingHeaders_;
  look_.numOutDelimiter = openingDelimiter_;
}
