/*
 * Applies one set of text fields either to an existing grid text or to a block of new ones. For an
 * existing text OnOK, OnApply and OnCancel all write through ApplyToText, which saves a single
 * undo step before the first write. For new texts only OnOK acts: CreateTexts places them row by
 * row, numbering the text onwards as it goes.
 */
#include "schematic/grid_text_sheet_rules.h"

#include <algorithm>

#include "circuit/circuit_document.h"
#include "circuit/circuit_settings.h"
#include "circuit/grid_points.h"
#include "circuit/grid_text_ops.h"
#include "circuit/wire_normalise.h"
#include "core/linked_list.h"
#include "core/message_reporter.h"
#include "schematic/cir_draw.h"
#include "schematic/drag_selection.h"

namespace {

constexpr std::uint64_t kMaxInstances = 1024;
// Bit of the global editing options: back to Select mode after placing.
constexpr std::uint32_t kSettingSelectAfterPlacing = 0x80;

// Leaves out the text string, which both callers set themselves.
void ApplyFieldsTo(GridText& text, const TextSheetFields& fields) {
  text.style.weight = static_cast<std::uint8_t>(fields.borderWidth);
  text.style.colour = static_cast<std::uint8_t>(fields.borderColor);
  text.style.fillColour = static_cast<std::uint8_t>(fields.fillColor);
  text.font = fields.font;
}

// The running position moves by the step, never below 1 nor past the
// drawing's last grid point.
std::int32_t Advance(std::int32_t at, std::int32_t step) {
  // Added in 64 bits, so a large step cannot overflow before the clamp. From 3, a step of -5 gives
  // 1.
  const std::int64_t next = static_cast<std::int64_t>(at) + step;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 1, kMaxGridCoordinate));
}

}  // namespace

namespace {

struct OrientationRow {
  int button;
  std::uint8_t bits;
};
constexpr OrientationRow kOrientations[] = {
    {kOrientationNormal, 0},
    {kOrientationUp, kFontRotate90},
    {kOrientationDown, kFontRotate270},
    {kOrientationTopDown, kFontRotate180},
};
constexpr std::uint8_t kRotationBits = kFontRotate90 | kFontRotate270 | kFontRotate180;

}  // namespace

int OrientationButton(std::uint8_t style) {
  for (const OrientationRow& row : kOrientations) {
    // If several rotation bits are set, the first matching row wins.
    if (row.bits != 0 && (style & row.bits) != 0) return row.button;
  }
  return kOrientationNormal;
}

std::uint8_t WithOrientation(std::uint8_t style, int button) {
  // All rotation bits go first, so that two can't be combined; the other style bits are kept. A
  // button without a row gives unrotated text.
  std::uint8_t result = style & static_cast<std::uint8_t>(~kRotationBits);
  for (const OrientationRow& row : kOrientations) {
    if (row.button == button) result |= row.bits;
  }
  return result;
}

// Counts in the digits themselves, so a long number cannot overflow. R9 becomes R10, R199 becomes
// R200, R007 becomes R8, and a text with no number gets a 1.
std::string NextNumberedText(std::string_view text) {
  std::size_t digits = text.size();
  while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
  std::string number(text.substr(digits));
  // For all zeros the search finds nothing, and min turns that into the whole length: R0 is left
  // with no digits and becomes R1.
  number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
  std::size_t at = number.size();
  while (at > 0 && number[at - 1] == '9') number[--at] = '0';
  // Reached when every digit was a nine, now a zero, or when there was no digit.
  if (at == 0) {
    number.insert(number.begin(), '1');
  } else {
    ++number[at - 1];
  }
  return std::string(text.substr(0, digits)) + number;
}

CGridTextSheet::CGridTextSheet(CCirDraw& view, GridText* text, Point position, bool isFlag)
    : view_(view), text_(text), position_(position), isFlag_(isFlag) {
  // A null text means new texts, which start with the circuit's grid-text font.
  if (text) {
    saved_ = FieldsOf(*text);
    fields = {text->font, text->style.weight, text->text, text->style.colour, text->style.fillColour};
  } else {
    fields.font = view.Circuit().gridTextFont;
  }
}

bool CGridTextSheet::AcceptStep(const StepFields& values) {
  // Widened before multiplying, so that two large 32-bit counts can't wrap to a small product. 32
  // by 32 is accepted, 33 by 32 refused.
  const std::uint64_t product = static_cast<std::uint64_t>(values.countX) * values.countY;
  if (values.countX > 0 && values.countY > 0 && product <= kMaxInstances) return true;
  ReportMessage("PE", nullptr, kStepCountsRefused);
  return false;
}

void CGridTextSheet::OnOK() {
  if (IsNew()) return CreateTexts();
  ApplyToText();
}

void CGridTextSheet::OnApply() {
  if (!IsNew()) ApplyToText();
}

void CGridTextSheet::OnCancel() {
  // undoPending_ still set means nothing has been applied, so there is nothing to put back.
  if (IsNew() || undoPending_) return;
  fields = {saved_.font, saved_.style.weight, saved_.text, saved_.style.colour, saved_.style.fillColour};
  ApplyToText();
}

void CGridTextSheet::ApplyToText() {
  GridText& text = *text_;
  // However often Apply is pressed, the one undo step holds the text as it was before the first.
  if (undoPending_) {
    view_.SaveObjectUndo(text, "change text");
    undoPending_ = false;
  }
  view_.MarkChanged();
  text.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  // Compared before the new string is assigned below, which would make the two equal.
  const bool textChanged = fields.text != text.text;
  ApplyFieldsTo(text, fields);
  text.text = fields.text;
  view_.UpdateFormulaTexts();
  const std::uint8_t flagsBefore = text.textFlags;
  UpdateGridTextNodeFlag(text);
  // Wires are marked only when the update altered the text's flags.
  if (text.textFlags != flagsBefore) MarkWiresDirty(view_.Circuit());
  if (textChanged) view_.Circuit().MarkModified();
  view_.Redraw(kRedrawLayout | kRedrawWholeDocument | kRedrawPaint);
}

void CGridTextSheet::CreateTexts() {
  if (fields.text.empty()) return;
  CircuitDocument& circuit = view_.Circuit();
  view_.SaveUndo("Add Text");
  const bool snap = !isFlag_ && (GlobalCircuitSettings().globalSettings & kSettingNodeSnap) != 0;
  // Paired with the reset after the loops; a return in between would leave the mode switched on.
  SetListInsertMode(1);
  ShapePoint at{position_.x, position_.y};
  for (std::uint32_t row = 0; row < step.countY; ++row) {
    for (std::uint32_t column = 0; column < step.countX; ++column) {
      GridText& text = *circuit.NewTextObject();
      ApplyFieldsTo(text, fields);
      text.text = fields.text;
      // Stepped after use, so the first text keeps what was typed: A1 in two columns and two rows
      // gives A1, A2 and below them A3, A4.
      fields.text = NextNumberedText(fields.text);
      if (isFlag_) text.textFlags |= kGridTextFlag;
      if (snap) {
        ShapePoint snapped = at;
        // The snapped point becomes the running position, so the next column steps on from it. The
        // row's end restores x, but a shift in y carries over to the following rows.
        if (SnapToObjectPoint(circuit, snapped) != kNoGridPoint) at = snapped;
      }
      text.x = at.x;
      text.y = at.y;
      text.style.state = kStateSelected;
      UpdateGridTextNodeFlag(text);
      at.x = Advance(at.x, step.stepX);
    }
    at.x = position_.x;
    at.y = Advance(at.y, step.stepY);
  }
  SetListInsertMode(0);
  view_.Interaction().MarkModified();
  MarkWiresDirty(circuit);
  view_.rerunDynamicDc = true;
  view_.Redraw(kRedrawLayout | kRedrawWholeDocument | kRedrawPaint);
  // With the text empty, a second OnOK places nothing.
  fields.text.clear();
  if ((GlobalCircuitSettings().globalSettings & kSettingSelectAfterPlacing) != 0) view_.SetMode(kModeSelect);
}
