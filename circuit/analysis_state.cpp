/*
 * Holds the table of limit keys for each analysis kind, and the reset and search that rest on it.
 * Clear gives each kind as many limit texts as it has keys, so a key and its text share one
 * position; LimitText and the section code depend on that. The constructor runs Clear, so a new
 * state already has these lengths and its default fonts.
 */
#include "circuit/analysis_state.h"

#include "core/face_names.h"
#include "core/text_search.h"

const std::vector<std::string_view>& LimitKeys(int kind) {
  static const std::vector<std::string_view> kKeys[3] = {
      {"TRange", "TStep", "NPts", "Temp"},
      {"FRange", "NPts", "Temp", "MaxChng", "NInput", "NOutput"},
      {"I2Range", "I2", "I1Range", "I1", "NPts", "Temp", "MaxChng"},
  };
  static const std::vector<std::string_view> kNone;
  return kind >= 0 && kind < 3 ? kKeys[kind] : kNone;
}

AnalysisState::AnalysisState() { Clear(); }

void AnalysisState::Clear() {
  for (int kind = 0; kind < 3; ++kind) {
    kinds[static_cast<std::size_t>(kind)] = AnalysisKindState{};
    kinds[static_cast<std::size_t>(kind)].limits.texts.resize(LimitKeys(kind).size());
  }
  dsp = {};
  transferFunction = {};
  sensitivity = {};
  optimizer = {};
  optimizerFormat = NumberFormat{};
  plots = {};
  window = AnalysisWindowSettings{};
  watch = {};
  watchFormat = NumberFormat{};
  breakpoints = {};
  for (FontSpec* font : {&window.textFont, &window.objectDefaultFont, &window.numOutFont, &window.trackerForeground,
                         &window.dataPointLabels}) {
    SetDefaultFontSpec(*font);
  }
  // The numeric output is laid out in columns of blanks: a fixed-pitch face.
  window.numOutFont.face = static_cast<std::uint16_t>(FindOrAddFaceName("Courier New"));
}

std::string& AnalysisState::LimitText(int kind, std::string_view key) {
  static std::string none;
  // Callers get a writable reference even for an unknown key, so text an earlier caller left there
  // must be wiped first.
  none.clear();
  if (kind < 0 || kind >= 3) return none;
  const std::vector<std::string_view>& keys = LimitKeys(kind);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (EqualsNoCase(keys[i], key)) return kinds[static_cast<std::size_t>(kind)].limits.texts[i];
  }
  return none;
}
