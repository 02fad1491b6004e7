/*
 * Draws the view's title above the group of plot number 1, using the line height and line count
 * that the layout has fixed. A title too wide is first shortened at its temperature value and
 * then, if the layout reserved two lines, split. The band height is computed with the same line
 * pitch and offset as the layout's first row, so the two must change together.
 */
#include "plots/plot_header.h"

#include <algorithm>


namespace {

constexpr std::string_view kTemperatureKey = "Temperature=";
constexpr std::size_t kTemperatureChars = 7;

// A title too wide keeps only 7 characters of its temperature value.
void ShortenTemperature(std::string& title) {
  const std::size_t at = title.find(kTemperatureKey);
  if (at == std::string::npos) return;
  const std::size_t value = at + kTemperatureKey.size();
  const std::size_t end = title.find(' ', value);
  // The value runs to the next blank or the title's end: "Temperature=27.123456" becomes
  // "Temperature=27.1234".
  const std::size_t length = (end == std::string::npos ? title.size() : end) - value;
  if (length > kTemperatureChars) title.erase(value + kTemperatureChars, length - kTemperatureChars);
}

}  // namespace

std::pair<std::string, std::string> SplitPlotTitle(const std::string& title) {
  // In "V(1) Run=3 Temp=27 Vin=5" the search starts at position 12, finds the "=" of Temp and
  // splits at the blank after 27, which is dropped.
  const std::size_t equals = title.find('=', title.size() / 2);
  const std::size_t blank = equals == std::string::npos ? std::string::npos : title.find(' ', equals);
  if (blank == std::string::npos) return {title, {}};
  return {title.substr(0, blank), title.substr(blank + 1)};
}

int PlotHeaderHeight(DrawContext& dc, const FontSpec& font, int titleLines) {
  const FontSpec previous = dc.SelectFont(font);
  const TextMetrics metrics = dc.GetMetrics();
  dc.SelectFont(previous);
  // The line pitch of the layout; the first line starts 1/14 of it down.
  const int line = std::max(1, metrics.height + metrics.externalLeading);
  // A pitch of 28 and two lines give 2 + 56 = 58 pixels.
  return line / 14 + line * std::max(1, titleLines);
}

void DrawPlotHeader(DrawContext& dc, std::span<const PlotGroup> groups, const PlotLayout& layout, const Rect& area,
                    const PlotStyle& style, std::string title) {
  if (groups.empty() || title.empty() || layout.groups.size() != groups.size()) return;
  const auto first = std::find_if(groups.begin(), groups.end(), [](const PlotGroup& g) { return g.PlotNumber == 1; });
  if (first == groups.end()) return;
  const Rect& plot = layout.groups[static_cast<std::size_t>(first - groups.begin())].plot;
  const FontSpec previous = dc.SelectFont(layout.labelFont);
  const int line = layout.lineHeight;
  if (dc.GetDeviceKind() == kDrawScreen)
    dc.FillRect({plot.left, area.top, area.right, area.top + line * layout.titleLines}, SlotBrush(style.backgroundSlot));
  const bool chart = first->ChartType != 0;
  // A chart may be narrower than the view, so its title uses the width of the whole area.
  Rect rect{chart ? area.left : plot.left, area.top + line / 14, chart ? area.right : plot.right, plot.top};
  if (dc.TextWidth(title) > rect.right - rect.left) ShortenTemperature(title);
  // The line count was settled by the layout, so a title that fits after shortening is still split
  // when two lines are reserved.
  const auto [top, second] = layout.titleLines > 1 ? SplitPlotTitle(title) : std::pair{title, std::string()};
  dc.SetTextColor(style.textSlot);
  const bool transparent = dc.SetTransparentText(true);
  for (const std::string& text : {top, second}) {
    if (!text.empty()) {
      // A line that is still too wide is not centred, which would cut it at both ends.
      const int flags = dc.TextWidth(text) <= rect.right - rect.left ? kTextCentre : 0;
      dc.DrawText(text, {rect.left, rect.top, rect.right, rect.top + line}, flags);
    }
    rect.top += line;
  }
  dc.SetTransparentText(transparent);
  dc.SelectFont(previous);
}
