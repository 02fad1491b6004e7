/*
 * Moves the property sheet's colours and patch scheme to and from a view, or the defaults of new
 * windows when the view pointer is null, and applies the sheet's small rules. Colours travel as an
 * array in which a position means the same item in kViewColours and kPlot3dColourItems, so the
 * read and store loops work by index alone.
 */
#include "plots/plot3d_pages.h"

#include <cctype>

#include "analysis/analysis_view.h"
#include "plots/plot3d_view.h"
#include "shell/preference_values.h"

namespace {

// Where the view keeps each colour item: a colour slot, or the colour byte
// of a font.
struct ViewColourMember {
  // Exactly one of the two pointers is set in each entry, and a non-null font decides.
  int Plot3dView::*slot;
  FontSpec Plot3dView::*font;
};
// The order has to match kPlot3dColourItems: only the index ties the two tables together, so an
// item added or moved in one must follow in the other.
constexpr ViewColourMember kViewColours[kPlot3dColourCount] = {
    {nullptr, &Plot3dView::font},           {&Plot3dView::gridColor, nullptr},
    {&Plot3dView::isolineColor, nullptr},   {&Plot3dView::xPlaneColor, nullptr},
    {&Plot3dView::yPlaneColor, nullptr},    {&Plot3dView::zPlaneColor, nullptr},
    {&Plot3dView::backgroundColor, nullptr}, {&Plot3dView::selectColor, nullptr},
    {&Plot3dView::selectBoxColor, nullptr}, {nullptr, &Plot3dView::objectFont},
};

}  // namespace

// The third field is the key under which the default is looked up, so changing its spelling
// changes which preference is read and stored.
const std::array<Plot3dColourItem, kPlot3dColourCount> kPlot3dColourItems = {{
    {"Text Color", 19158, "3D Font"},
    {"Grid Color", 19159, "3D Grid"},
    {"Isolines Color", 19160, "3D Wire Grid Color"},
    {"X Axis Plane Color", 19161, "3D X Axis Plain Color"},
    {"Y Axis Plane Color", 19162, "3D Y Axis Plain Color"},
    {"Z Axis Plane Color", 19163, "3D Z Axis Plain Color"},
    {"Window Background Color", 19156, "3D Window Background"},
    {"Select Color", 19113, "G3D Select"},
    {"Select Box Color", 19122, "G3D Select Box"},
    {"Default Object", 19146, "G3D Default Object"},
}};

Plot3dColours ReadPlot3dColours(const Plot3dView* view) {
  Plot3dColours colours{};
  for (std::size_t i = 0; i < kPlot3dColourCount; ++i) {
    if (view == nullptr) {
      colours[i] = DefaultAttributeFont(kPlot3dColourItems[i].preference).colour;
      continue;
    }
    const ViewColourMember& member = kViewColours[i];
    colours[i] = member.font != nullptr ? (view->*member.font).colour : view->*member.slot;
  }
  return colours;
}

void StorePlot3dColours(Plot3dView* view, const Plot3dColours& colours) {
  for (std::size_t i = 0; i < kPlot3dColourCount; ++i) {
    // Fonts and defaults take one byte, so a value of 300 would be kept as 44; the plain slots of
    // a view take the full number.
    const auto byte = static_cast<std::uint8_t>(colours[i]);
    if (view == nullptr) DefaultAttribute(kPlot3dColourItems[i].preference).colour = byte;
    else if (kViewColours[i].font != nullptr) (view->*kViewColours[i].font).colour = byte;
    else view->*kViewColours[i].slot = colours[i];
  }
}

int ReadPlot3dScheme(const Plot3dView* view) {
  return view != nullptr ? view->colorScheme : Prefs().patchColorScheme;
}

void StorePlot3dScheme(Plot3dView* view, int scheme) {
  if (view != nullptr) view->colorScheme = static_cast<short>(scheme);
  else Prefs().patchColorScheme = scheme;
}

int CountSteppedQuantities(const AnalysisView& analysis) {
  const AnalysisKindState& kind = analysis.KindState();
  int count = (kind.limits.temperatureList ? 1 : 0) + ((kind.monteCarlo & kMonteCarloOn) ? 1 : 0);
  int slots = 0;
  for (int s = 0; s < kStepSlotCount; ++s)
    if (analysis.SlotEnabled(s)) ++slots;
  // A temperature list and three slots stepped together therefore count 2.
  if (analysis.Simultaneous() && slots > 1) slots = 1;
  return count + slots;
}

int ParsePatchText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long n = 0;
  // Reading stops once n passes kMaxPatches, since the result is clamped anyway; this keeps a long
  // row of digits from overflowing. Text after the digits is ignored.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n <= kMaxPatches; ++i)
    n = n * 10 + (text[i] - '0');
  return ClampPatchCount(negative ? -n : n);
}

void ApplyPlot3dSheet(Plot3dView& view) {
  // DrawPatches fills nothing without a scheme, so with the lines off as well the surface would be
  // invisible.
  if (view.colorScheme == kSchemeNone) view.showLines = 1;
}
