/*
 * Splits a graphic object's style into plain fields for a dialog and puts the edited fields back.
 * EditGraphicObject drives it: it builds the dialog, lets the runner show it and writes to the
 * object only after an accepted run that changed something. The kind bits of the original style
 * word decide the template, the caption, the controls shown and the flag bits OnOK keeps. OnOK has
 * to run before Changed and StyleWord are read, because it settles both.
 */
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
  int plotTemplateId;   // of an object on a plot
  const char* caption;  // a window text
};
// Ellipse, diamond and pie share templates and differ only in caption. A kind without a row gets
// template 0, which makes EditGraphicObject return without a dialog. The macro only marks the
// captions for translation; Caption returns them as written here.
constexpr KindRow kKinds[] = {
    {kObjectLine, 18806, 18818, QT_TRANSLATE_NOOP("Quarvel", "Line")},
    {kObjectEllipse, 18807, 18817, QT_TRANSLATE_NOOP("Quarvel", "Ellipse")},
    {kObjectRectangle, 18803, 18819, QT_TRANSLATE_NOOP("Quarvel", "Rectangle")},
    {kObjectDiamond, 18807, 18817, QT_TRANSLATE_NOOP("Quarvel", "Diamond")},
    {kObjectArc, 18808, 18816, QT_TRANSLATE_NOOP("Quarvel", "Arc")},
    {kObjectPie, 18807, 18817, QT_TRANSLATE_NOOP("Quarvel", "Pie")},
    {kObjectMeasureV, 18805, 18805, QT_TRANSLATE_NOOP("Quarvel", "Measure")},
    {kObjectMeasureH, 18805, 18805, QT_TRANSLATE_NOOP("Quarvel", "Measure")},
    {kObjectTag, 18815, 18815, QT_TRANSLATE_NOOP("Quarvel", "Tag")},
    {kObjectPoly, 17510, 17510, QT_TRANSLATE_NOOP("Quarvel", "Polygon")},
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

// The font shown is that of the object's first attribute; an object without attributes starts from
// a default FontSpec.
CGraphicObjectDialog::CGraphicObjectDialog(CCirDraw& /*view*/, CircuitObject& object)
    : CGraphicObjectDialog(object.styleWord, object.style,
                           object.attributes.Empty() ? FontSpec{} : object.attributes.begin()->font) {}

CGraphicObjectDialog::CGraphicObjectDialog(std::uint16_t styleWord, const ObjectStyle& style, const FontSpec& font)
    : font(font), originalWord_(styleWord), was_(style), styleWord_(styleWord) {
  lineEnds = styleWord & kLineEndBits;
  rounded = (styleWord & kStyleRounded) != 0;
  fixed = (styleWord & kStyleLocked) != 0;
  // A weight outside 1 to 10 is shown as 1. OnOK compares with the stored weight, so accepting a
  // weight of 0 unedited already counts as a change.
  width = style.weight >= 1 && style.weight <= kMaxWidth ? style.weight : 1;
  linePattern = style.linePattern;
  colour = style.colour;
  fillColour = style.fillColour;
  fillPattern = style.fillPattern;
}

std::uint16_t CGraphicObjectDialog::Kind() const { return originalWord_ & kObjectKindMask; }

int CGraphicObjectDialog::TemplateId() const {
  const KindRow* row = RowOf(Kind());
  if (row == nullptr) return 0;
  return plotObject ? row->plotTemplateId : row->templateId;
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

bool CGraphicObjectDialog::ShowsAnchor() const {
  return plotAnchor.has_value() && !IsMeasureOrTag(Kind()) && Kind() != kObjectPoly;
}

void CGraphicObjectDialog::SetFont(const FontSpec& chosen) {
  // The flag is never taken back: choosing another font and then the first one again still leaves
  // the dialog changed.
  if (FontSpecsDiffer(chosen, font)) changed_ = true;
  font = chosen;
}

int CGraphicObjectDialog::OnOK() {
  const std::uint16_t kind = Kind();
  // Built up from the bare kind, so a bit whose control is not shown for this kind drops out. If
  // the original word carried such a bit, the comparison below reports a change.
  std::uint16_t style = kind;
  if (ShowsLineEnds()) style |= static_cast<std::uint16_t>(lineEnds & kLineEndBits);
  if (ShowsFixed() && fixed) style |= kStyleLocked;
  if (ShowsRounded() && rounded) style |= kStyleRounded;
  const ObjectStyle& was = was_;
  changed_ = changed_ || anchorChanged || background != wasBackground_ || vertexRows.Changed() ||
             style != originalWord_ || linePattern != was.linePattern ||
             fillPattern != was.fillPattern || width != was.weight || colour != was.colour ||
             fillColour != was.fillColour;
  styleWord_ = style;
  // The defaults are written on every OK, even when nothing differs from the object.
  ObjectStyleDefault& defaults = ObjectStyleDefaultOf(kind);
  defaults.width = width;
  defaults.colour = colour;
  defaults.flags = style;
  // Lines, measures and tags leave their kind's default fill alone.
  if (!ShowsLineEnds()) defaults.fill = fillColour;
  return 1;
}

void ApplyGraphicObjectDialog(const CGraphicObjectDialog& dialog, std::uint16_t& styleWord, ObjectStyle& style) {
  // The object comes out of the edit unselected.
  style.state &= static_cast<std::uint8_t>(~kStateSelected);
  styleWord = dialog.StyleWord();
  // Clamped to the nearest limit here: a width of 12 is stored as 10, and 0 as 1.
  style.weight = static_cast<std::uint8_t>(std::clamp(dialog.width, 1, CGraphicObjectDialog::kMaxWidth));
  style.linePattern = static_cast<std::uint8_t>(dialog.linePattern);
  style.colour = static_cast<std::uint8_t>(dialog.colour);
  style.fillColour = static_cast<std::uint8_t>(dialog.fillColour);
  style.fillPattern = static_cast<std::uint8_t>(dialog.fillPattern);
}

int EditGraphicObject(CCirDraw& view, CircuitObject& object, GraphicObjectDialogRunner& runner) {
  // Pictures are sent off first, since kKinds has no row for them.
  if (IsPictureObject(object)) return EditPictureObject(view, object, runner);
  CGraphicObjectDialog dialog(view, object);
  if (dialog.TemplateId() == 0) return 0;
  // Only a result of 1 counts as OK; OnCancel gives 2.
  if (runner.Run(dialog) != 1 || !dialog.Changed()) return 0;
  // Saved before the first write, so that the undo step holds the old style and font.
  view.SaveObjectUndo(object, "Change Object");
  ApplyGraphicObjectDialog(dialog, object.styleWord, object.style);
  // Written back to the attribute the constructor read it from; other kinds keep their texts'
  // fonts.
  if (dialog.ShowsFont() && !object.attributes.Empty()) object.attributes.begin()->font = dialog.font;
  object.boundsPending = 1;
  view.Redraw(kRedrawWholeDocument | kRedrawPaint);
  view.MarkChanged();
  return 1;
}
