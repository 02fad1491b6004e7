/*
 * Decides how dialogs and property sheets behave without touching a window. The position functions
 * work on plain numbers, the Take functions parse an entry and hand back the text to show, and
 * help requests go through two process-wide viewers that stay empty until installed. SheetRules
 * passes OK, Apply and Cancel to its created pages by way of PageOk and PageCancel, which reach
 * into a hosted sheet first; that sheet does the same with its own pages, so sheets can be nested.
 */
#include "shell/dialog_rules.h"

#include <algorithm>
#include <cstdint>

#include "circuit/demo_playing.h"
#include "core/format_text.h"
#include "core/number_clamp.h"
#include "core/parse_value.h"

namespace {

// A remembered point this near the right or bottom edge would put the
// dialog's caption off the screen.
constexpr int kEdgeMargin = 20;
constexpr std::size_t kMaxFieldText = 100;
constexpr int kCloseButtonId = 8;
constexpr int kClosePromptId = 23;

// The value of a field's entry, nothing when it does not evaluate.
std::optional<double> EntryValue(std::string_view entry) {
  int error = 0;
  const double value = ParseValueOrExpression(entry.substr(0, kMaxFieldText), error);
  if (error != 0) return std::nullopt;
  return value;
}

std::function<void(int)>& HelpViewer() {
  static std::function<void(int)> viewer;
  return viewer;
}

std::function<bool(std::string_view)>& HelpKeywordViewer() {
  static std::function<bool(std::string_view)> viewer;
  return viewer;
}

// The start of a span of `size` that lies inside 0..limit as far as it can.
int KeptInside(int start, int size, int limit) { return std::max(0, std::min(start, limit - size)); }

}  // namespace

std::optional<ScreenPoint> RestoredPosition(RememberedPosition* position, int screenWidth, int screenHeight) {
  if (!position) return std::nullopt;
  if (position->x + kEdgeMargin >= screenWidth || position->y + kEdgeMargin > screenHeight) return std::nullopt;
  // This test has to come before the clamping below, which would turn a never-placed pair into
  // 0,0. A single coordinate at -1 is a real position and becomes 0.
  if (position->x == -1 && position->y == -1) return std::nullopt;
  position->x = std::max(position->x, 0);
  position->y = std::max(position->y, 0);
  return ScreenPoint{position->x, position->y};
}

void SavePosition(RememberedPosition* position, ScreenPoint closedAt) {
  if (!position || DemoPlaying) return;
  position->x = closedAt.x;
  position->y = closedAt.y;
}

ScreenPoint OffsetCentredPosition(int screenWidth, int screenHeight, int width, int height, int offsetX,
                                  int offsetY) {
  // 64 bits: a caller's offset may be any int.
  const auto shifted = [](int screen, int size, int offset) {
    // With a 1000 pixel screen, a 300 pixel dialog and offset 50 this gives 350 + 250 = 600.
    // Offset 100 gives 850, which KeptInside pulls back to 700. A dialog larger than the screen
    // starts at 0.
    const long long start = (screen - size) / 2 + static_cast<long long>(offset) * (screen / 2) / 100;
    return static_cast<int>(std::clamp<long long>(start, INT32_MIN, INT32_MAX));
  };
  return {KeptInside(shifted(screenWidth, width, offsetX), width, screenWidth),
          KeptInside(shifted(screenHeight, height, offsetY), height, screenHeight)};
}

void SetHelpViewer(std::function<void(int)> viewer) { HelpViewer() = std::move(viewer); }

void ShowHelpTopic(int context) {
  if (HelpViewer()) HelpViewer()(context);
}

void SetHelpKeywordViewer(std::function<bool(std::string_view)> viewer) { HelpKeywordViewer() = std::move(viewer); }

bool ShowHelpKeyword(std::string_view keyword) { return HelpKeywordViewer() && HelpKeywordViewer()(keyword); }

std::string TakeDoubleInRange(double& target, std::string_view entry, double min, double max) {
  const std::optional<double> value = EntryValue(entry);
  // A NaN would fail both comparisons and leave the target alone, like a value out of range.
  if (value && *value >= min && *value <= max) target = *value;
  return FormatText("%.16g", target);
}

std::string TakeIntInRange(int& target, std::string_view entry, int min, int max) {
  const std::optional<double> value = EntryValue(entry);
  if (value) {
    // An entry of 1e12 becomes the largest int here, so with a max of 100 it is refused and the
    // old value is shown.
    const int whole = ClampToInt(*value);
    if (whole >= min && whole <= max) target = whole;
  }
  return std::to_string(target);
}

int HelpControlId(const ControlFacts& window, const std::optional<ControlFacts>& childAtCursor) {
  const int id = window.parentComboId != 0 ? window.parentComboId : window.id;
  if (id == kCloseButtonId) return kClosePromptId;
  if (id != 0) return id;
  if (!childAtCursor || childAtCursor->id == 0) return 0;
  const ControlClass kind = childAtCursor->kind;
  if (kind == ControlClass::kStatic || kind == ControlClass::kStateButton || !childAtCursor->visible) return 0;
  return childAtCursor->id;
}

void PageOk(SheetPage& page) {
  if (page.hostedSheet) page.hostedSheet->OnOK();
  page.OnOK();
}

void PageCancel(SheetPage& page) {
  if (page.hostedSheet) page.hostedSheet->OnCancel();
  page.OnCancel();
}

void SheetRules::AddPage(SheetPage& page) {
  page.owner = this;
  // The sheet keeps a bare pointer and does not own the page, so the page must outlive its use
  // here. OK, Apply and Cancel follow the order of adding.
  pages_.push_back(&page);
}

SheetPage* SheetRules::ActivePage() const {
  // SetActiveIndex stores an index unchecked, and a sheet without pages has index 0, so the range
  // is tested here.
  if (active_ < 0 || active_ >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[active_];
}

SheetEnd SheetRules::OnOK() {
  for (SheetPage* page : pages_) {
    if (!page->created) continue;
    PageOk(*page);
    if (keepOpen) {
      // Cleared so that the next OK starts afresh. With three created pages and the second
      // refusing, the first two have run their OnOK and the third has not.
      keepOpen = false;
      return SheetEnd::kStayOpen;
    }
  }
  return embedded ? SheetEnd::kEmbedded : SheetEnd::kEndOk;
}

void SheetRules::OnApply() {
  applied = true;
  for (SheetPage* page : pages_) {
    if (!page->created) continue;
    PageOk(*page);
    page->applied = true;
    page->ClearModified();
  }
}

SheetEnd SheetRules::OnCancel() {
  for (SheetPage* page : pages_) {
    if (page->created) PageCancel(*page);
  }
  return embedded ? SheetEnd::kEmbedded : SheetEnd::kEndCancel;
}

int SheetRules::HelpTemplateId() const {
  const SheetPage* page = ActivePage();
  if (!page) return 0;
  if (page->hostedSheet && page->hostedSheet->ActivePage()) return page->hostedSheet->ActivePage()->templateId;
  return page->templateId;
}
