#include "schematic/graphic_object_dialog_rules.h"

#include <algorithm>

#include "circuit/object_kinds.h"
#include "core/window_text.h"
#include "schematic/cir_draw.h"
#include "schematic/object_style_defaults.h"
#include "schematic/part_picture.h"
#include "schematic/picture_dialog_rules.h"

namespace {

constexpr std::uint16_t kLineEndBits = 0x03;

struct KindRow {
  std::uint16_t kind;
  int templateId;
  const char* caption;  // a window text
};
constexpr KindRow kKinds[] = {
    {kObjectLine, 18806, QT_TRANSLATE_NOOP("Quarvel", "Line")},
    {kObjectEllipse, 18807, QT_TRANSLATE_NOOP("Quarvel", "Ellipse")},
    {kObjectRectangle, 18803, QT_TRANSLATE_NOOP("Quarvel", "Rectangle")},
    {kObjectDiamond, 18807, QT_TRANSLATE_NOOP("Quarvel", "Diamond")},
    {kObjectArc, 18808, QT_TRANSLATE_NOOP("Quarvel", "Arc")},
    {kObjectPie, 18807, QT_TRANSLATE_NOOP("Quarvel", "Pie")},
    {kObjectMeasureV, 18805, QT_TRANSLATE_NOOP("Quarvel", "Measure")},
    {kObjectMeasureH, 18805, QT_TRANSLATE_NOOP("Quarvel", "Measure")},
    {kObjectTag, 18815, QT_TRANSLATE_NOOP("Quarvel", "Tag")},
    {kObjectPoly, 17510, QT_TRANSLATE_NOOP("Quarvel", "Polygon")},
};

const KindRow* RowOf(std::uint16_t kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

bool IsMeasureOrTag(std::uint16_t kind) {
  return kind == kObjectMeasureV || kind == kObjectMeasureH || kind == kObjectTag;
}

}  // namespace

CGraphicObjectDialog::CGraphicObjectDialog(CCirDraw& /*view*/, CircuitObject& object)
    : object_(object), styleWord_(object.styleWord) {
  lineEnds = object.styleWord & kLineEndBits;
  rounded = (object.styleWord & kStyleRounded) != 0;
  fixed = (object.styleWord & kStyleLocked) != 0;
  width = object.style.weight >= 1 && object.style.weight <= kMaxWidth ? object.style.weight : 1;
  linePattern = object.style.linePattern;
  colour = object.style.colour;
  fillColour = object.style.fillColour;
  fillPattern = object.style.fillPattern;
  if (!object.attributes.Empty()) font = object.attributes.begin()->font;
}

std::uint16_t CGraphicObjectDialog::Kind() const { return object_.styleWord & kObjectKindMask; }

int CGraphicObjectDialog::TemplateId() const {
  const KindRow* row = RowOf(Kind());
  return row ? row->templateId : 0;
}

std::string CGraphicObjectDialog::Caption() const {
  const KindRow* row = RowOf(Kind());
  return row ? row->caption : "";
}

bool CGraphicObjectDialog::ShowsFill() const {
  const std::uint16_t kind = Kind();
  return kind == kObjectEllipse || kind == kObjectRectangle || kind == kObjectDiamond || kind == kObjectPie ||
         kind == kObjectPoly;
}

bool CGraphicObjectDialog::ShowsLinePattern() const {
  return ShowsFill() || Kind() == kObjectLine || Kind() == kObjectArc;
}

bool CGraphicObjectDialog::ShowsLineEnds() const { return Kind() == kObjectLine || IsMeasureOrTag(Kind()); }

bool CGraphicObjectDialog::ShowsFixed() const { return IsMeasureOrTag(Kind()) || Kind() == kObjectPoly; }

bool CGraphicObjectDialog::ShowsRounded() const { return Kind() == kObjectRectangle; }

bool CGraphicObjectDialog::ShowsFont() const { return IsMeasureOrTag(Kind()); }

bool CGraphicObjectDialog::ShowsVertexRows() const { return Kind() == kObjectPoly; }

void CGraphicObjectDialog::SetFont(const FontSpec& chosen) {
  if (FontSpecsDiffer(chosen, font)) changed_ = true;
  font = chosen;
}

int CGraphicObjectDialog::OnOK() {
  const std::uint16_t kind = Kind();
  std::uint16_t style = kind;
  if (ShowsLineEnds()) style |= static_cast<std::uint16_t>(lineEnds & kLineEndBits);
  if (ShowsFixed() && fixed) style |= kStyleLocked;
  if (ShowsRounded() && rounded) style |= kStyleRounded;
  const ObjectStyle& was = object_.style;
  changed_ = changed_ || vertexRows.Changed() || style != object_.styleWord || linePattern != was.linePattern ||
             fillPattern != was.fillPattern || width != was.weight || colour != was.colour ||
             fillColour != was.fillColour;
  styleWord_ = style;
  ObjectStyleDefault& defaults = ObjectStyleDefaultOf(kind);
  defaults.width = width;
  defaults.colour = colour;
  defaults.flags = style;
  if (!ShowsLineEnds()) defaults.fill = fillColour;
  return 1;
}

int EditGraphicObject(CCirDraw& view, CircuitObject& object, GraphicObjectDialogRunner& runner) {
  if (IsPictureObject(object)) return EditPictureObject(view, object, runner);
  CGraphicObjectDialog dialog(view, object);
  if (dialog.TemplateId() == 0) return 0;
  if (runner.Run(dialog) != 1 || !dialog.Changed()) return 0;
  view.SaveObjectUndo(object, "Change Object");
  object.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  object.styleWord = dialog.StyleWord();
  object.style.weight = static_cast<std::uint8_t>(std::clamp(dialog.width, 1, CGraphicObjectDialog::kMaxWidth));
  object.style.linePattern = static_cast<std::uint8_t>(dialog.linePattern);
  object.style.colour = static_cast<std::uint8_t>(dialog.colour);
  object.style.fillColour = static_cast<std::uint8_t>(dialog.fillColour);
  object.style.fillPattern = static_cast<std::uint8_t>(dialog.fillPattern);
  if (dialog.ShowsFont() && !object.attributes.Empty()) object.attributes.begin()->font = dialog.font;
  object.boundsPending = 1;
  view.Redraw(kRedrawWholeDocument | kRedrawPaint);
  view.MarkChanged();
  return 1;
}
