/*
 * Lays an edit box over an attribute's text, widens it while the user types and writes the result
 * back into the part. Start keeps the view, part and attribute as plain pointers, and the later
 * steps work from them, so it has to come first. Key presses and Edit commands lead to Remeasure,
 * while Finish, focus loss, Enter and Escape lead to Commit. Commit looks the attribute up in the
 * drawing again before it follows the part pointer.
 */
#include "schematic/in_place_edit.h"

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/text_metrics.h"
#include "schematic/attribute_text_rules.h"
#include "schematic/cir_draw.h"

namespace {

// One commit at a time: destroying the edit moves the focus, which commits.
bool committing = false;

constexpr int kFirstNavigationKey = 35;
constexpr int kLastNavigationKey = 40;
constexpr int kDynamicDcRefresh = 1;

// The edited attribute is still on a part of the drawing (an undo or a
// deletion from the menus may have taken it while the box was open).
bool StillInDrawing(CCirDraw& view, const CircuitObject* part, const Attribute* attribute) {
  // Only addresses are compared; part itself is not followed, because it may already be deleted.
  for (const CircuitObject& object : view.Circuit().objects) {
    if (&object != part) continue;
    for (const Attribute& each : object.attributes) {
      if (&each == attribute) return true;
    }
  }
  return false;
}

bool IsNavigationKey(int key) { return key >= kFirstNavigationKey && key <= kLastNavigationKey; }

// The point size of the font at the zoom, rounded up.
FontSpec ScaledFont(const FontSpec& font, double zoom) {
  FontSpec scaled = font;
  const int height = font.height == 0 ? DefaultFontHeight() : font.height;
  const double points = FontHeightToPoints(height);
  // Adding 0.99 before the cut to int rounds up: 10 points at zoom 3 give 4.32 and so 4. A height
  // of 0 means the default font and was replaced above, since 0 cannot be scaled.
  scaled.height = static_cast<std::int16_t>(PointsToFontHeight(static_cast<int>(points / zoom + 0.99)));
  return scaled;
}

}  // namespace

std::string StoredAttributeValue(const Attribute& attribute, std::string_view typed) {
  if (IsModelAttributeKind(attribute.kind)) return CleanModelName(typed);
  if (attribute.kind == kAttrGate) return CleanGateValue(typed);
  return std::string(typed);
}

void CInPlaceEdit::Start(CCirDraw& view, CircuitObject& part, Attribute& attribute) {
  view_ = &view;
  part_ = &part;
  attribute_ = &attribute;
  active_ = true;
  textSlot_ = attribute.font.colour;
  backgroundSlot_ = view.backgroundSlot;
  // GetEditRect measures with font_, so it must be set before the box is created.
  font_ = ScaledFont(attribute.font, view.GetActivePaneScale());
  const std::string value(attribute.value.View());
  window_.Create(GetEditRect(value), font_, textSlot_, backgroundSlot_, value);
}

Rect CInPlaceEdit::GetEditRect(std::string_view text) const {
  CCirDraw& view = *view_;
  DrawContext& measure = view.MeasureContext();
  Rect logical{part_->x1 * kLogicalPerGrid + attribute_->offsetX, part_->y1 * kLogicalPerGrid + attribute_->offsetY,
               0, 0};
  logical.right = logical.left;
  logical.bottom = logical.top;
  // The text's extent comes from the attribute's own font; the edit font is selected only for the
  // margins below. The font found in the view's context is put back afterwards.
  FontSpec kept = measure.SelectFont(attribute_->font);
  MultiLineTextRect(measure, text, logical, 0);
  measure.SelectFont(font_);
  const TextMetrics metrics = measure.GetMetrics();
  measure.SelectFont(kept);
  logical.bottom += 1;

  const int pane = view.GetActivePane();
  const double zoom = view.GetActivePaneScale();
  const Point origin = view.PaneOrigin(pane);
  const Rect paneRect = view.GetPaneRect(pane);
  // With an origin of 100, a zoom of 2 and a pane that starts at 50, logical 300 becomes (300 -
  // 100) / 2 + 50 = 150.
  const auto toClient = [&](int value, int from, int shift) { return static_cast<int>((value - from) / zoom) + shift; };
  Rect client{toClient(logical.left, origin.x, paneRect.left), toClient(logical.top, origin.y, paneRect.top),
              toClient(logical.right, origin.x, paneRect.left), toClient(logical.bottom, origin.y, paneRect.top)};
  // An edit font 12 high adds 4 pixels on the left and 12 on the right.
  client.left -= metrics.height / 3;
  client.right += metrics.height;
  client.top -= 3;
  client.bottom += 2;
  if (view.Host() && client.right > view.Host()->ClientWidth()) client.right = view.Host()->ClientWidth();
  return client;
}

void CInPlaceEdit::Finish() {
  if (window_.Exists()) Commit();
}

void CInPlaceEdit::Commit() {
  if (committing) return;
  committing = true;
  // The text has to be read before Destroy takes the box away.
  const std::string text = window_.Text();
  window_.Destroy();
  // active_ is tested first because view_ is null until Start has run. The comparison uses the
  // text as typed, before StoredAttributeValue cleans it.
  if (active_ && StillInDrawing(*view_, part_, attribute_) && text != attribute_->value.View()) {
    CCirDraw& view = *view_;
    // Saved before the part is touched, so that the undo step holds the old value.
    view.SaveObjectUndo(*part_, "Text change");
    part_->style.state &= static_cast<std::uint8_t>(~kStateSelected);
    view.Interaction().MarkModified();
    SetAttributeValue(*attribute_, StoredAttributeValue(*attribute_, text));
    part_->textLayoutPending = 1;
    part_->style.state |= kStateSelected;
    if (view.Host()) view.Host()->InvalidateAll(true);
    view.Hooks().RunDynamicDc(view, kDynamicDcRefresh);
  }
  active_ = false;
  committing = false;
}

void CInPlaceEdit::OnKeyDown(int key) {
  if (key == kEditKeyEnter || key == kEditKeyEscape) return Commit();
  Remeasure(key);
}

void CInPlaceEdit::OnKeyUp(int key) { Remeasure(key); }

void CInPlaceEdit::EditCommand(int command) {
  if (!active_ || !window_.Exists()) return;
  window_.EditCommand(command);
  Remeasure(0);
}

void CInPlaceEdit::Remeasure(int key) {
  // EditCommand passes key 0, which lies outside 35 to 40 and so is measured. The box only grows:
  // a shorter or empty text leaves it as it is.
  if (!active_ || IsNavigationKey(key) || !window_.Exists()) return;
  const std::string text = window_.Text();
  if (text.empty()) return;
  const Rect rect = GetEditRect(text);
  if (rect.right - rect.left > window_.ClientWidth()) window_.Move(rect);
}
