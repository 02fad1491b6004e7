/*
 * Holds an editable copy of plot colours, fonts and line styles, and writes either the edited or
 * the opening state back. The copy is one list: the fixed elements, a Plot All entry outside
 * preferences mode, then the waveforms; names and styles share its indexes. Depending on the mode
 * it loads from and stores to the default preferences, or the owner's window settings, grid and
 * group records. The setters change only the copy until WriteWorking is called, and WriteOpening
 * puts back the state taken at construction. Curve rows receive their styles in a separate step,
 * from the group records.
 */
#include "plots/plot_color_elements.h"

#include <array>

#include "analysis/plot_group.h"
#include "circuit/analysis_state.h"
#include "core/format_text.h"
#include "plots/plot_page_rules.h"
#include "shell/preference_values.h"

namespace {

using Look = AnalysisWindowSettings;

// One fixed element: where a view keeps it and which default attributes
// hold it for the analysis (G2D) and the performance (PFM) plots.
struct FixedSlot {
  const char* name;
  FontSpec Look::* font;  // null: a colour alone
  int Look::* colour;     // the colour of an element without a font
  int Look::* line;       // the line (background) colour, or null
  const char* g2d;
  const char* g2dLine;
  const char* pfm;
  const char* pfmLine;
};

// The position is the element's index in the table and in kPromptIds, so both must keep this
// order. The last three have no PFM names; kinds other than 5 use only the first eight.
constexpr std::array<FixedSlot, 11> kFixedSlots = {{
    {"General Text", &Look::textFont, nullptr, nullptr, "Analysis Text", nullptr, "PFM Text", nullptr},
    {"Grid", nullptr, &Look::gridColour, nullptr, "Analysis Grid", nullptr, "PFM Grid", nullptr},
    {"Graph Background", nullptr, &Look::graphBackground, nullptr, "Analysis Graph Background", nullptr,
     "PFM Graph Background", nullptr},
    {"Window Background", nullptr, &Look::windowBackground, nullptr, "Analysis Window Background", nullptr,
     "PFM Window Background", nullptr},
    {"Select", nullptr, &Look::selectColour, nullptr, "G2D Select", nullptr, "PFM Select", nullptr},
    {"Select Box", nullptr, &Look::selectBoxColour, nullptr, "G2D Select Box", nullptr, "PFM Select Box", nullptr},
    {"Initial Object", &Look::objectDefaultFont, nullptr, nullptr, "Analysis Object", nullptr, "PFM Default Object",
     nullptr},
    {"Tracker", &Look::trackerForeground, nullptr, &Look::trackerBackground, "G2D Track Color Fore",
     "G2D Track Color Back", "PFM Track Color Fore", "PFM Track Color Back"},
    {"Select Color Primary", nullptr, &Look::cursorPrimary, nullptr, "Cursor Select Color Primary", nullptr, nullptr,
     nullptr},
    {"Select Color Secondary", nullptr, &Look::cursorSecondary, nullptr, "Cursor Select Color Secondary", nullptr,
     nullptr, nullptr},
    {"Data Point Labels", &Look::dataPointLabels, nullptr, &Look::dataPointLabelsBackground,
     "G2D Data Point Labels Color Fore", "G2D Data Point Labels Color Back", nullptr, nullptr},
}};

constexpr std::array<int, 12> kPromptIds = {19128, 19125, 19127, 19156, 19113, 19122,
                                            19146, 19188, 19186, 19187, 19189, 19190};
constexpr int kWaveformPrompt = 19132;

int FixedElementCount(int kind) { return kind == 5 ? 11 : 8; }

std::array<CurveStyle, kCurveStyleCount>& DefaultCurves(int kind) {
  return kind == 5 ? Prefs().g2dCurves : Prefs().pfmCurves;
}

PlotFormats& DefaultPlotFormats(int kind) { return kind == 5 ? Prefs().g2d : Prefs().pfm; }

}  // namespace

PlotColorTable::PlotColorTable(PlotColorOwner owner) : owner_(owner), fixedCount_(FixedElementCount(owner.kind)) {
  for (int i = 0; i < fixedCount_; ++i) names_.emplace_back(kFixedSlots[static_cast<std::size_t>(i)].name);
  if (!PreferencesMode()) {
    // Plot All takes the index after the fixed elements and is then counted among them: index 11
    // of 12 for kind 5, index 8 of 9 otherwise.
    plotAll_ = fixedCount_++;
    names_.emplace_back("Plot All");
  }
  // LoadFixed writes by index, so the elements must exist before it runs.
  working_.resize(static_cast<std::size_t>(fixedCount_));
  LoadFixed(working_);
  if (PreferencesMode()) {
    const PlotFormats& formats = DefaultPlotFormats(owner_.kind);
    grid_ = {formats.gridWeight, formats.gridPattern};
    for (int i = 0; i < kPreferenceWaveforms; ++i) {
      names_.push_back(FormatText("Curve %d", i + 1));
      working_.push_back({DefaultCurves(owner_.kind)[static_cast<std::size_t>(i)], {}, false});
    }
    opening_ = working_;
  } else {
    grid_ = *owner_.grid;
    // Copied while working_ holds the fixed elements alone; each list then gets its waveforms from
    // its own set of records, so the two may differ in length.
    opening_ = working_;
    for (const PlotGroup& g : *owner_.opening) opening_.push_back({g.style, {}, false});
    for (const PlotGroup& g : *owner_.working) {
      names_.push_back(g.yText);
      working_.push_back({g.style, {}, false});
    }
  }
  openingGrid_ = grid_;
}

void PlotColorTable::LoadFixed(std::vector<PlotColorElement>& table) const {
  if (PreferencesMode()) return LoadFixedFromDefaults(table);
  const Look& look = *owner_.look;
  for (int i = 0; i < FixedCount() && i < static_cast<int>(kFixedSlots.size()); ++i) {
    // For kinds other than 5, index 8 is Plot All while slot 8 is a cursor colour, so Plot All
    // must not be loaded from the slot.
    if (i == plotAll_) continue;
    const FixedSlot& slot = kFixedSlots[static_cast<std::size_t>(i)];
    PlotColorElement& e = table[static_cast<std::size_t>(i)];
    e.hasFont = slot.font != nullptr;
    if (e.hasFont) e.font = look.*slot.font;
    // style.textColor carries the colour whether or not the element has a font, and StoreFixed
    // takes the colour from there.
    e.style.textColor = e.hasFont ? e.font.colour : look.*slot.colour;
    if (slot.line) e.style.lineColor = look.*slot.line;
  }
}

void PlotColorTable::LoadFixedFromDefaults(std::vector<PlotColorElement>& table) const {
  const bool g2d = owner_.kind == 5;
  for (int i = 0; i < FixedCount() && i < static_cast<int>(kFixedSlots.size()); ++i) {
    if (i == plotAll_) continue;
    const FixedSlot& slot = kFixedSlots[static_cast<std::size_t>(i)];
    PlotColorElement& e = table[static_cast<std::size_t>(i)];
    e.hasFont = slot.font != nullptr;
    // Defaults are read as fonts even for plain colours; hasFont tells whether more than the
    // colour counts.
    e.font = DefaultAttributeFont(g2d ? slot.g2d : slot.pfm);
    e.style.textColor = e.font.colour;
    if (const char* line = g2d ? slot.g2dLine : slot.pfmLine) e.style.lineColor = DefaultAttributeFont(line).colour;
  }
}

void PlotColorTable::StoreFixed(const std::vector<PlotColorElement>& table) const {
  const bool g2d = owner_.kind == 5;
  for (int i = 0; i < FixedCount() && i < static_cast<int>(kFixedSlots.size()); ++i) {
    if (i == plotAll_) continue;
    const FixedSlot& slot = kFixedSlots[static_cast<std::size_t>(i)];
    const PlotColorElement& e = table[static_cast<std::size_t>(i)];
    if (PreferencesMode()) {
      FontSpec& font = DefaultAttribute(g2d ? slot.g2d : slot.pfm);
      if (e.hasFont) font = e.font;
      // Set after the font is copied, so that the style's colour wins. An element without a font
      // changes the colour alone and leaves the rest of the attribute.
      font.colour = static_cast<std::uint8_t>(e.style.textColor);
      if (const char* line = g2d ? slot.g2dLine : slot.pfmLine)
        DefaultAttribute(line).colour = static_cast<std::uint8_t>(e.style.lineColor);
      continue;
    }
    Look& look = *owner_.look;
    if (e.hasFont) {
      look.*slot.font = e.font;
      (look.*slot.font).colour = static_cast<std::uint8_t>(e.style.textColor);
    } else {
      look.*slot.colour = e.style.textColor;
    }
    if (slot.line) look.*slot.line = e.style.lineColor;
  }
}

void PlotColorTable::Write(const std::vector<PlotColorElement>& table, const PlotGridStyle& grid) const {
  StoreFixed(table);
  const std::size_t first = static_cast<std::size_t>(FirstWaveform());
  if (PreferencesMode()) {
    auto& curves = DefaultCurves(owner_.kind);
    for (std::size_t i = 0; i < curves.size() && first + i < table.size(); ++i) curves[i] = table[first + i].style;
    PlotFormats& formats = DefaultPlotFormats(owner_.kind);
    formats.gridWeight = static_cast<std::uint8_t>(grid.width);
    formats.gridPattern = static_cast<std::uint8_t>(grid.pattern);
    return;
  }
  std::vector<PlotGroup>& records = *owner_.view;
  // Styles go to the records by position, not by name, so the records must be in the order of the
  // table's waveforms. Records beyond the table keep their style.
  for (std::size_t i = 0; i < records.size() && first + i < table.size(); ++i) records[i].style = table[first + i].style;
  *owner_.grid = grid;
}

void PlotColorTable::WriteWorking() { Write(working_, grid_); }
void PlotColorTable::WriteOpening() { Write(opening_, openingGrid_); }

std::string PlotColorTable::ColorCaption(int entry) const {
  if (entry == kDataPointLabelsEntry || entry == kTrackerEntry) return "Foreground";
  if (IsWaveform(entry) || entry == plotAll_) return "Curve Text";
  return Name(entry);
}

std::string PlotColorTable::LineCaption(int entry) const {
  if (IsWaveform(entry) || entry == plotAll_) return "Curve Line";
  if (entry == kDataPointLabelsEntry || entry == kTrackerEntry) return "Background";
  if (entry == kGridEntry) return "Grid Options";
  return {};
}

int PlotColorTable::PromptId(int entry) const {
  // Tested before the lookup: for kinds other than 5 Plot All is entry 8, which would pick the
  // prompt of Select Color Primary.
  if (entry == plotAll_) return kPromptIds.back();
  if (IsWaveform(entry)) return kWaveformPrompt;
  return kPromptIds[static_cast<std::size_t>(entry)];
}

bool PlotColorTable::LineColorEnabled(int entry) const {
  return IsWaveform(entry) || entry == plotAll_ || entry == kDataPointLabelsEntry || entry == kTrackerEntry;
}

bool PlotColorTable::LineStyleEnabled(int entry) const {
  return IsWaveform(entry) || entry == plotAll_ || entry == kGridEntry;
}

bool PlotColorTable::RainbowEnabled(int entry) const {
  return RainbowAllowed() && (IsWaveform(entry) || entry == plotAll_);
}

CurveStyle PlotColorTable::ShownStyle(int entry) const {
  if (entry == kGridEntry) {
    CurveStyle grid;
    grid.lineWidth = grid_.width;
    grid.linePattern = static_cast<std::uint8_t>(grid_.pattern);
    return grid;
  }
  const bool plotAll = entry == plotAll_;
  // Plot All shows the first waveform as a sample; its own style serves only when there are no
  // waveforms.
  if (plotAll && Count() > FirstWaveform()) return working_[static_cast<std::size_t>(FirstWaveform())].style;
  return working_[static_cast<std::size_t>(entry)].style;
}

template <class Edit>
void PlotColorTable::EditStyles(int entry, Edit edit) {
  // Plot All spreads the edit over the waveforms and leaves its own element alone.
  if (entry != plotAll_) return edit(working_[static_cast<std::size_t>(entry)].style);
  for (int i = FirstWaveform(); i < Count(); ++i) edit(working_[static_cast<std::size_t>(i)].style);
}

void PlotColorTable::SetTextColor(int entry, int slot) {
  // EditStyles passes over the Plot All element, so it is written here; ShownStyle then has the
  // new colour even with no waveforms.
  working_[static_cast<std::size_t>(entry)].style.textColor = slot;
  // The font holds its own copy of the colour and must follow.
  working_[static_cast<std::size_t>(entry)].font.colour = static_cast<std::uint8_t>(slot);
  EditStyles(entry, [slot](CurveStyle& s) { s.textColor = slot; });
}

void PlotColorTable::SetLineColor(int entry, int slot) {
  working_[static_cast<std::size_t>(entry)].style.lineColor = slot;
  EditStyles(entry, [slot](CurveStyle& s) { s.lineColor = slot; });
}

void PlotColorTable::SetLineWidth(int entry, int width) {
  if (entry == kGridEntry) grid_.width = width;
  else EditStyles(entry, [width](CurveStyle& s) { s.lineWidth = width; });
}

void PlotColorTable::SetLinePattern(int entry, int pattern) {
  if (entry == kGridEntry) grid_.pattern = pattern;
  else EditStyles(entry, [pattern](CurveStyle& s) { s.linePattern = static_cast<std::uint8_t>(pattern); });
}

void PlotColorTable::SetRainbow(int entry, int rainbow) {
  if (!RainbowAllowed()) return;
  working_[static_cast<std::size_t>(entry)].style.rainbow = rainbow;
  EditStyles(entry, [rainbow](CurveStyle& s) { s.rainbow = rainbow; });
}

void PlotColorTable::RestoreDefaults() {
  // The reset must come before the reads below, which take their values from the preferences.
  // Outside preferences mode these are only read, and the owner's settings stay until the next
  // write.
  if (PreferencesMode()) owner_.kind == 5 ? ResetAnalysisPlotDefaults() : ResetPerformancePlotDefaults();
  LoadFixedFromDefaults(working_);
  const auto& curves = DefaultCurves(owner_.kind);
  // Styles repeat when there are more waveforms than defaults: waveform number kCurveStyleCount,
  // counted from 0, gets style 0 again.
  for (int i = FirstWaveform(); i < Count(); ++i)
    working_[static_cast<std::size_t>(i)].style = curves[static_cast<std::size_t>((i - FirstWaveform()) % kCurveStyleCount)];
}

void PlotColorTable::RenameWaveforms() {
  if (PreferencesMode()) return;
  const auto first = static_cast<std::size_t>(FirstWaveform());
  // Keeps the fixed part and refills the waveforms from the owner's records. Their styles come
  // from there too, replacing those held in working_, while opening_ keeps its own list.
  names_.resize(first);
  working_.resize(first);
  for (const PlotGroup& g : *owner_.working) {
    names_.push_back(g.yText);
    working_.push_back({g.style, {}, false});
  }
}

// Write puts waveform styles into the group records, not into the curve rows, which hold copies of
// the same five values. This step brings the rows into line, so it belongs after a write.
void GiveCurveStylesToRows(AnalysisView& view) {
  ForEachRecordRow(view, [](const PlotGroup& g, CurveRow& row) {
    row.textColour = g.style.textColor;
    row.lineColour = g.style.lineColor;
    row.lineWidth = g.style.lineWidth;
    row.linePattern = g.style.linePattern;
    row.rainbow = g.style.rainbow;
  });
}
