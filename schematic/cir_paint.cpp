// Painting one pane of the circuit view: the grid of dots, graphic objects,
// wires, parts with their shapes, pin texts and attribute texts, grid texts,
// the region box and the node labels with junction dots, in the colours of
// the circuit.

#include <algorithm>
#include <string>

#include "analysis/analysis_kind.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/orientation.h"
#include "circuit/node_labels.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "circuit/shape_drawing.h"
#include "core/format_text.h"
#include "schematic/cir_draw.h"
#include "schematic/result_values.h"
#include "schematic/graphic_object_painter.h"
#include "shell/paint_primitives.h"
#include "schematic/run_node_values.h"
#include "schematic/shape_context_adapter.h"
#include "schematic/wire_colours.h"
#include "shell/draw_context.h"
#include "shell/preference_values.h"

namespace {

// Paints one pane in one pass: kPassNormal in full colour, kPassErase in the background colour,
// kPassGhost by exclusive-or. PaintCircuit makes a PaintColours, which settles the background,
// selection and region slots, then calls the drawing methods from back to front; these skip what
// the page, the selection filter or the clip rules out. SetPaintLists and SetPaintFilter set state
// that later paints read. A pen and brush in the background colour are the default, and methods
// select their own where a pass needs ink. Several colours corrected against the background are
// stored back in the circuit.
constexpr int kAttributeFormat = 0x920;
constexpr int kGridTextFormat = 0x810;
constexpr int kMaxGridZoom = 2;

bool AnalysisActive() { return CurrentAnalysisKind != kNoAnalysis; }
bool BlockSelect() { return Prefs().blockSelect != 0; }

// Wires may run in either direction, so their corners are put in order before the clip test: {80,
// 40, 16, 40} becomes {16, 40, 80, 40}.
Rect Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The selection state of an object for painting: on paper nothing, and during
// an analysis parts and graphic objects count as unselected.
bool PaintSelected(const CCirDraw& view, const CircuitObject& object) {
  if (view.paintingForPaper || (AnalysisActive() && !object.IsWire())) return false;
  return object.Selected();
}

bool PaintSelected(const CCirDraw& view, const GridText& text) { return !view.paintingForPaper && text.Selected(); }

bool FilterPasses(int filter, bool selected) {
  return filter == kFilterOff || (filter == kFilterSelected) == selected;
}

void SelectTextColour(PaneContext& pc, int slot) {
  if (pc.pass == kPassNormal) pc.context->SetTextColor(pc.Ink(slot));
}

}  // namespace

// Only the pointers are kept, so both lists must outlive the paints that use them.
void CCirDraw::SetPaintLists(const LinkedList<CircuitObject>* objects, const LinkedList<GridText>* texts) {
  paintObjects_ = objects;
  paintTexts_ = texts;
}

// The codes 128 and 32 each flip one switch and end there; 128 returns the new state, 32 the old
// one. Other codes are read as bits: 16 hides the region box, 1 and 2 choose selected or
// unselected objects, and both together turn the filter off. So 17 paints the selected objects
// without the box and returns 17, 19 paints all without the box and returns 0, and 0 brings the
// box back and leaves the filter as it was.
int CCirDraw::SetPaintFilter(int code) {
  if (code == 128) return partsOnly = !partsOnly;
  if (code == 32) {
    const bool old = valueRefresh;
    valueRefresh = !valueRefresh;
    return old;
  }
  regionBoxShown = (code & 16) == 0;
  if ((code & 3) == 3) {
    selectionFilter = kFilterOff;
    return 0;
  }
  if ((code & 1) != 0) selectionFilter = kFilterSelected;
  if ((code & 2) != 0) selectionFilter = kFilterUnselected;
  return code;
}

namespace {

// The pen, brush and colours of a paint, put back at its end.
class PaintColours {
 public:
  // The state is copied before the first change, for the destructor to put back. The background
  // slot must be settled before the colours that are adjusted against it. view.regionSlot outlasts
  // this object; the region box and the page cells are drawn with it.
  PaintColours(CCirDraw& view, PaneContext& pc) : pc_(pc), state_(pc.context->State()) {
    CircuitAppearance& look = view.Circuit().appearance;
    DrawContext& dc = *pc.context;
    const bool screen = dc.GetDeviceKind() == kDrawScreen;
    pc.backgroundSlot = pc.pass == kPassGhost ? 15 : screen ? look.windowBackground : 15;
    if (!screen && dc.IsMonochrome()) {
      pc.monochromeSlot = ColorTable::Slot(look.windowBackground).rgb == ColorTable::Slot(0).rgb ? 15 : 0;
    }
    AdjustColorAgainstBackground(pc.backgroundSlot, look.digitalPathColour);
    pc.selectionSlot = BlockSelect() ? look.blockSelectColour : look.selectColour;
    AdjustColorAgainstBackground(pc.backgroundSlot, pc.selectionSlot);
    view.regionSlot = look.selectBoxColour;
    AdjustColorAgainstBackground(pc.backgroundSlot, view.regionSlot);
    dc.SetTransparentText(true);
    // With exclusive-or, drawing the same ghost a second time takes it off the screen again.
    if (pc.pass == kPassGhost) dc.SetRasterOp(RasterOp::kXor);
    dc.SetBkColor(pc.backgroundSlot);
    dc.SelectBrush(pc.backgroundSlot);
    // DrawParts and DrawBlockHighlight rely on this pen and brush in the erase pass, where they
    // select none of their own.
    dc.SelectPen(pc.backgroundSlot);
  }
  ~PaintColours() {
    DrawContext& dc = *pc_.context;
    dc.SetRasterOp(state_.rasterOp);
    dc.SelectPen(state_.pen);
    dc.SelectBrush(state_.brush);
    dc.SetTransparentText(state_.transparentText);
    dc.SetTextColor(state_.textSlot);
    dc.SelectFont(state_.font);
  }
  PaintColours(const PaintColours&) = delete;
  PaintColours& operator=(const PaintColours&) = delete;

 private:
  PaneContext& pc_;
  DrawState state_;
};

// The grid of dots: black on light backgrounds, white on dark, one pixel at
// every grid point of the visible rectangle.
void DrawGridDots(CCirDraw& view, PaneContext& pc) {
  // Dots are drawn only along with the circuit's own object list, and not when just the selected
  // objects are painted.
  if (view.selectionFilter == kFilterSelected || pc.objects != &view.Circuit().objects) return;
  if (!view.Shows(kShowGrid) || pc.pass != kPassNormal || UsableZoom(pc.zoom) > kMaxGridZoom) return;
  const ColorRef background = ColorTable::Slot(pc.backgroundSlot).rgb;
  // Each colour channel goes to its far end by itself: 200 gives 0 and 60 gives 255, so a pure
  // blue background gets yellow dots. Away from the screen the dots are black.
  auto channel = [&](int shift) { return ((background >> shift) & 0xff) < 128 ? 255 : 0; };
  const ColorRef dot = pc.deviceKind == kDrawScreen ? MakeColorRef(channel(0), channel(8), channel(16)) : 0;
  const Point first = view.ClientToGrid({0, 0}, pc.pane);
  const double zoom = UsableZoom(pc.zoom);
  DrawContext& dc = *pc.context;
  // Dots are single device pixels, so they are set outside the mapping; on
  // the screen from the pane's corner (the viewport origin) alone.
  const ViewMapping mapping = dc.State().mapping;
  dc.SetMapMode(MapMode::kText);
  if (pc.paneRelative) dc.SetWindowOrigin({0, 0});
  const DrawBrush brush = RgbBrush(dot);
  for (int y = first.y * kLogicalPerGrid; y < pc.visible.bottom; y += kLogicalPerGrid) {
    // A larger zoom value makes a smaller picture: y 160 with scrollY 32 and zoom 2 lands on pixel
    // row 64.
    const int dy = static_cast<int>((y - pc.scrollY) / zoom);
    for (int x = first.x * kLogicalPerGrid; x < pc.visible.right; x += kLogicalPerGrid) {
      const int dx = static_cast<int>((x - pc.scrollX) / zoom);
      dc.FillRect({dx, dy, dx + 1, dy + 1}, brush);
    }
  }
  dc.SetWindowOrigin(mapping.windowOrigin);
  dc.SetMapMode(mapping.mode);
}

}  // namespace

// Both Apply calls must run, so an empty paint rectangle skips the drawing but not the second
// call. PaintColours lives in the inner block, so its destructor has restored the context before
// kApplyAfter.
void CCirDraw::PaintCircuit(PaneContext& pc) {
  pc.pass = paintPass;
  const bool relative = pc.Apply(kApplyBefore);
  if (relative && pc.deviceKind == kDrawScreen) {
    // Moves the rectangle from window to pane coordinates: left 350 in a pane that begins at 300
    // becomes 50.
    pc.paintRect = {pc.paintRect.left - pc.paneRect.left, pc.paintRect.top - pc.paneRect.top,
                    pc.paintRect.right - pc.paneRect.left, pc.paintRect.bottom - pc.paneRect.top};
  } else if (pc.deviceKind == kDrawMetafile) {
    const Rect& extent = PanePage(pc.pane).contentsBounds;
    // A metafile takes the whole contents with 1200 units added at the right and bottom: an extent
    // of 100 grid steps gives 2000.
    pc.paintRect = {0, 0, extent.right * 8 + 1200, extent.bottom * 8 + 1200};
  }
  if (pc.paintRect.right > pc.paintRect.left) {
    pc.SetVisibleFromPaint();
    PaintColours colours(*this, pc);
    if (partsOnly) {
      DrawParts(pc, false);
    } else {
      DrawGridDots(*this, pc);
      if (pc.objects) {
        // With block selection the highlight blocks go down first, so that the objects drawn
        // afterwards stay visible on them. In the erase pass the blocks alone cover wires, parts
        // and their texts in the background colour, so the second round is left out.
        const bool highlight = BlockSelect() && (pc.pass == kPassNormal || pc.pass == kPassErase);
        if (highlight) {
          DrawWires(pc, true);
          DrawParts(pc, true);
          DrawGraphicObjects(pc);
          if (pc.pass == kPassNormal) {
            DrawWires(pc, false);
            DrawParts(pc, false);
          }
        } else {
          DrawGraphicObjects(pc);
          DrawWires(pc, false);
          DrawParts(pc, false);
        }
      }
      DrawGridTexts(pc);
      // A negative region.left means that there is no region. The box goes with the selection, so
      // it is left out when only unselected objects are painted.
      if ((!AnalysisActive()) && regionBoxShown && region.left >= 0 && selectionFilter != kFilterUnselected) {
        DrawRegionBox(pc);
      }
      // While a drag moves objects the marks are only taken away.
      const bool marks = nodeMarksInEraseOnly ? pc.pass == kPassErase : pc.pass == kPassNormal;
      if (marks) {
        // Comes after the wires and parts, because label boxes are filled and must cover them.
        DrawNodeMarks(pc);
        if (valuePainter_) valuePainter_->PaintValues(*this, pc);
      }
      // The screen shows the printed sheets at the size PreparePaint measured.
      if (pc.deviceKind == kDrawScreen && printPagesAcross > 0 && printPagesDown > 0) {
        // Despite their names these two hold the width and height of one sheet, not counts of
        // sheets.
        DrawPageCells(pc, PageSize{printPagesAcross, printPagesDown});
      }
    }
  }
  pc.Apply(kApplyAfter);
}

// Must run before PaintCircuit, which draws the sheets only when both sizes are positive. The
// local results are dropped; the call is made for the sizes it leaves in the view. Once these are
// known, nothing is measured again.
void CCirDraw::PreparePaint() {
  const bool sheets = circuit_.titleBlock.border != 0 || circuit_.titleBlock.shown != 0;
  if (!sheets || (printPagesAcross > 0 && printPagesDown > 0)) return;
  int width = 0, height = 0;
  GetPrintPages(width, height);
}

void CCirDraw::DrawRegionBox(PaneContext& pc) {
  if (region.left == region.right && region.top == region.bottom) return;
  const Rect box{region.left * 8, region.top * 8, region.right * 8, region.bottom * 8};
  DrawShapeInRect(*pc.context, box, 3, regionSlot, 0xF0FF, pc.pass, pc.backgroundSlot);
}

// The order decides: selection first, then the path mark, the monochrome ink and last the
// component colour. With normal false the selection is passed over, for a part that stands on a
// block already in the selection colour and would vanish in it.
int CCirDraw::PartColour(const PaneContext& pc, const CircuitObject& part, bool selected, bool normal) const {
  const CircuitAppearance& look = circuit_.appearance;
  if (selected && normal) return pc.Ink(pc.selectionSlot);
  if (part.style.state & kStatePathMarked) return look.digitalPathColour;
  if (pc.monochromeSlot >= 0) return pc.monochromeSlot;
  return look.componentFont.colour;
}

// With highlight set only the blocks behind parts and attribute texts are drawn, otherwise the
// parts themselves. The adjusted colours are written back first, since PartColour and
// DrawPinLabels read them from the appearance.
void CCirDraw::DrawParts(PaneContext& pc, bool highlight) {
  CircuitAppearance& look = circuit_.appearance;
  int componentSlot = look.componentFont.colour;
  AdjustColorAgainstBackground(pc.backgroundSlot, componentSlot);
  look.componentFont.colour = static_cast<std::uint8_t>(componentSlot);
  int pinSlot = look.pinConnectionFont.colour;
  AdjustColorAgainstBackground(pc.backgroundSlot, pinSlot);
  look.pinConnectionFont.colour = static_cast<std::uint8_t>(pinSlot);
  DrawContext& dc = *pc.context;
  const DrawPen keptPen = dc.State().pen;
  const DrawBrush keptBrush = dc.State().brush;
  for (CircuitObject& part : *pc.objects) {
    if (!part.IsPart() || part.page != pc.page || part.scope != 1) continue;
    const bool selected = PaintSelected(*this, part);
    if (!FilterPasses(selectionFilter, selected)) continue;
    const Rect bounds = GetObjectRect(part);
    if (pc.IntersectsClip(bounds) && part.component) {
      int slot = PartColour(pc, part, selected, true);
      if (highlight) {
        // A part without a shape gets no block; DrawPartBody writes a placeholder text for a shape
        // it can't draw.
        if (part.component->shape) DrawBlockHighlight(pc, bounds, selected);
      } else if (!attributeTextOnly) {
        if (pc.pass == kPassNormal && BlockSelect() && selected) slot = PartColour(pc, part, selected, false);
        if (pc.pass == kPassNormal) {
          dc.SetTextColor(slot);
          dc.SelectPen(slot);
          dc.SelectBrush(slot);
        }
        DrawPartBody(pc, part, slot, selected);
      }
    }
    // Outside the part's own clip test, because labels and attribute texts can lie beyond its
    // bounds; DrawAttributeTexts tests each text itself.
    if (!highlight && !attributeTextOnly && part.component) DrawPinLabels(pc, part, selected);
    if (Shows(kShowAttributeText)) DrawAttributeTexts(pc, part, highlight);
  }
  dc.SelectPen(keptPen);
  dc.SelectBrush(keptBrush);
}

void CCirDraw::DrawPartBody(PaneContext& pc, const CircuitObject& part, int slot, bool selected) {
  const CircuitAppearance& look = circuit_.appearance;
  ShapeInks inks;
  inks.normal = slot;
  inks.selected = pc.selectionSlot;
  inks.currentArrow = look.currentFont.colour;
  inks.pass = pc.pass;
  inks.backgroundSlot = pc.backgroundSlot;
  inks.digitalLevels = look.digitalStateColours.data();
  DrawContextShapes shapes(*pc.context, inks);
  ShapeDrawer drawer;
  InitShapeDrawContext(drawer, pc.pass == kPassGhost ? kDrawTracking : pc.pass, shapes);
  // After a run the shapes show its digital levels and current directions.
  if (resultsShown || digitalNodeState) drawer.view = &shapeValues_;
  if (DrawPartShape(drawer, part) != 0) return;
  // The placeholder of a missing shape: a flagged text in the part's font.
  GridText placeholder;
  placeholder.text = FormatText("Shape '%.50s' not Found", part.component->shapeName.View());
  placeholder.font = look.componentFont;
  placeholder.x = part.x1;
  placeholder.y = part.y1;
  placeholder.page = part.page;
  placeholder.style.weight = 1;
  placeholder.style.colour = look.componentFont.colour;
  placeholder.style.fillColour = kNoColour;
  placeholder.textFlags = kGridTextFlag;
  // DrawGridText asks the text itself whether it is selected when it takes off the margin, so the
  // flag must match the argument.
  if (selected) placeholder.style.state |= kStateSelected;
  DrawGridText(pc, placeholder, selected);
}

// In the normal pass only selected objects get a block, in the selection colour. The erase pass
// blanks every rectangle it is given, selected or not, with the background pen and brush already
// in the context. A rectangle from 10 to 20 is drawn from 9 to 22.
void CCirDraw::DrawBlockHighlight(PaneContext& pc, const Rect& rect, bool selected) {
  if (!BlockSelect() || pc.pass == kPassGhost || !(selected || pc.pass == kPassErase)) return;
  DrawContext& dc = *pc.context;
  if (pc.pass == kPassNormal) {
    const DrawPen pen = dc.SelectPen(pc.selectionSlot);
    const DrawBrush brush = dc.SelectBrush(pc.selectionSlot);
    dc.Rectangle({rect.left - 1, rect.top - 1, rect.right + 2, rect.bottom + 2});
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
    return;
  }
  dc.Rectangle({rect.left - 1, rect.top - 1, rect.right + 2, rect.bottom + 2});
}

void CCirDraw::DrawPinLabels(PaneContext& pc, const CircuitObject& part, bool selected) {
  const bool names = (part.styleWord & kStyleShowPinText) != 0;
  const bool marks = part.showPinMarkers != 0;
  if (!names && !marks) return;
  const CircuitAppearance& look = circuit_.appearance;
  DrawContext& dc = *pc.context;
  FontSpec font = look.pinConnectionFont;
  constexpr std::uint8_t kTurn[] = {0, 0x20, 0, 0x10, 0, 0x10, 0, 0x20};
  // Orientations 1 and 7 add the bit 0x20 to the style, 3 and 5 add 0x10, and even ones add
  // nothing; DrawTextBlock gets the result.
  font.style = static_cast<std::uint8_t>(font.style | kTurn[part.orientation & 7]);
  const FontSpec keptFont = dc.SelectFont(font);
  const int textSlot = selected && !BlockSelect() ? pc.selectionSlot : look.pinConnectionFont.colour;
  SelectTextColour(pc, textSlot);
  const DrawPen keptPen = dc.State().pen;
  const DrawBrush keptBrush = dc.State().brush;
  if (pc.pass != kPassErase) {
    dc.SelectPen(pc.Ink(look.pinConnectionFont.colour));
    dc.SelectBrush(pc.Ink(look.pinConnectionFont.colour));
  }
  const int pins = static_cast<int>(part.component->pins.size());
  for (int pin = 0; pin < pins; ++pin) {
    // Hidden pins are left out when there is a window; without one they are drawn, their marks
    // hollow because of the null brush below.
    if (IsHiddenPin(part, pin) && HasWindow()) continue;
    const ShapePoint at = GetPinPosition(&part, pin);
    const int px = at.x * kLogicalPerGrid, py = at.y * kLogicalPerGrid;
    if (names) {
      const ComponentPin& entry = part.component->pins[static_cast<std::size_t>(pin)];
      const std::string name = GetPinName(*part.component, pin);
      Rect size{0, 0, 0, 0};
      MultiLineTextRect(dc, name, size, 0);
      const int w = size.right + 1, h = size.bottom;
      // The label's box is built for the unturned part and then turned, relative to the pin. With
      // offsets 4 and 10 and a text of 20 by 12, w is 21 and the corners before turning are (4,
      // -2) and (27, 10).
      const ShapePoint a = RotatePoint(part.orientation, entry.labelDx, entry.labelDy - h);
      const ShapePoint b = RotatePoint(part.orientation, entry.labelDx + w + 2, entry.labelDy);
      Rect rect{px + a.x, py + a.y, px + b.x, py + b.y};
      const int o = part.orientation & 7;
      // Turning can leave the two corners in reverse order; these swaps put left before right and
      // top before bottom again for DrawTextBlock.
      if (o == 2 || o == 4) std::swap(rect.top, rect.bottom);
      if (o == 2 || o == 5 || o == 6 || o == 7) std::swap(rect.left, rect.right);
      DrawTextBlock(dc, rect, name, pc.pass, kAttributeFormat, font.style, 1);
    }
    if (marks && pc.ClipContains(px, py)) {
      const DrawBrush brush = IsHiddenPin(part, pin) ? dc.SelectBrush(NullBrush()) : dc.State().brush;
      DrawJunctionDot(dc, px, py, pc.pass);
      dc.SelectBrush(brush);
    }
  }
  dc.SelectPen(keptPen);
  dc.SelectBrush(keptBrush);
  dc.SelectFont(keptFont);
}

void CCirDraw::DrawAttributeTexts(PaneContext& pc, CircuitObject& object, bool highlight) {
  if (!object.component && !object.IsGraphic()) return;
  DrawContext& dc = *pc.context;
  const FontSpec keptFont = dc.State().font;
  for (Attribute& attribute : object.attributes) {
    const std::uint16_t show = attribute.flags & (kAttrShowName | kAttrShowValue);
    if (show == 0) continue;
    if (valueAttributesOnly && attribute.kind != 2) continue;
    // The stored rectangle serves unless it is empty or a new layout is pending.
    const Rect rect = object.textLayoutPending != 0 || IsEmptyRect(attribute.textRect) ? GetAttributeRect(object, attribute)
                                                                                      : attribute.textRect;
    // The current attribute has a selection of its own, apart from its object's, except on paper.
    const bool own = &attribute == currentAttribute && !paintingForPaper;
    const bool selected = own ? AttributeTextSelected() : PaintSelected(*this, object);
    if (!FilterPasses(selectionFilter, selected) || !pc.IntersectsClip(rect)) continue;
    const std::string text = FormatAttributeText(attribute, show);
    if (text.empty()) continue;
    if (highlight) {
      DrawBlockHighlight(pc, rect, selected);
      continue;
    }
    int slot = attribute.font.colour;
    AdjustColorAgainstBackground(pc.backgroundSlot, slot);
    attribute.font.colour = static_cast<std::uint8_t>(slot);
    dc.SelectFont(attribute.font);
    SelectTextColour(pc, selected && !AnalysisActive() && !BlockSelect() ? pc.selectionSlot : slot);
    DrawTextBlock(dc, rect, text, pc.pass, kAttributeFormat, 0, 1);
  }
  // Cleared only after the loop, since the attributes still to come test it too.
  object.textLayoutPending = 0;
  dc.SelectFont(keptFont);
}

void CCirDraw::DrawWires(PaneContext& pc, bool highlight) {
  CircuitAppearance& look = circuit_.appearance;
  int wireSlot = look.wireFont.colour;
  AdjustColorAgainstBackground(pc.backgroundSlot, wireSlot);
  look.wireFont.colour = static_cast<std::uint8_t>(wireSlot);
  if (attributeTextOnly) return;
  const bool digital = static_cast<bool>(digitalNodeState);
  const int normal = pc.Ink(wireSlot);
  DrawContext& dc = *pc.context;
  const DrawPen kept = dc.State().pen;
  for (const CircuitObject& wire : *pc.objects) {
    if (!wire.IsWire() || wire.page != pc.page || wire.scope != 1) continue;
    const bool selected = PaintSelected(*this, wire);
    if (!FilterPasses(selectionFilter, selected)) continue;
    const int w = wire.style.weight;
    const Rect ends = Normalized({wire.x1 * 8, wire.y1 * 8, wire.x2 * 8, wire.y2 * 8});
    // A level or upright wire has a box without height or width, so the box is widened by half the
    // weight plus 2: weight 3 gives 3 units on each side.
    const int grow = w / 2 + 2;
    if (!pc.IntersectsClip({ends.left - grow, ends.top - grow, ends.right + grow, ends.bottom + grow})) continue;
    const bool byState = digital && (wire.styleWord & kWireDigital) != 0 && wire.wireNode != -1;
    const bool marked = (wire.style.state & kStatePathMarked) != 0;
    int slot = normal;
    int width = w;
    if (pc.pass == kPassNormal) {
      if (highlight) {
        if (!selected || byState || marked) continue;
        slot = pc.selectionSlot;
        width = w + 2;
      } else if (byState) {
        slot = DigitalWireSlot(look, digitalNodeState(wire.wireNode));
      } else if (marked) {
        slot = look.digitalPathColour;
      } else if (selected && !BlockSelect()) {
        slot = pc.Ink(pc.selectionSlot);
      }
    } else {
      slot = pc.backgroundSlot;
      // The wider line takes the highlight's rim away too.
      if (pc.pass == kPassErase && BlockSelect()) width = w + 2;
    }
    dc.SelectPen(SlotPen(slot, std::max(width, 1), PenStyle::kSolid));
    dc.MoveTo(wire.x1 * 8, wire.y1 * 8);
    dc.LineTo(wire.x2 * 8, wire.y2 * 8);
  }
  dc.SelectPen(kept);
}

void CCirDraw::DrawGraphicObjects(PaneContext& pc) {
  for (CircuitObject& object : *pc.objects) {
    if (!object.IsGraphic() || object.page != pc.page || object.scope != 1) continue;
    const bool selected = PaintSelected(*this, object);
    if (!FilterPasses(selectionFilter, selected)) continue;
    if (!pc.IntersectsClip(GetObjectRect(object))) continue;
    GraphicPaint paint;
    paint.pass = pc.pass;
    paint.selectionSlot = pc.selectionSlot;
    paint.backgroundSlot = pc.backgroundSlot;
    paint.monochromeSlot = pc.monochromeSlot;
    paint.selected = selected;
    DrawGraphicObject(*pc.context, object, paint);
    if (Shows(kShowAttributeText)) DrawAttributeTexts(pc, object, false);
  }
}

void CCirDraw::DrawGridTexts(PaneContext& pc) {
  if (!Shows(kShowGridText) || !pc.gridTexts) return;
  for (const GridText& text : *pc.gridTexts) {
    if (text.text.empty() || text.page != pc.page || text.scope != 1) continue;
    const bool selected = PaintSelected(*this, text);
    if (!FilterPasses(selectionFilter, selected)) continue;
    // The list is read-only here, but the colour adjusted for the background is kept in the text,
    // as DrawGridText reads it from there.
    GridText& changeable = const_cast<GridText&>(text);
    int slot = text.font.colour;
    AdjustColorAgainstBackground(pc.backgroundSlot, slot);
    changeable.font.colour = static_cast<std::uint8_t>(slot);
    DrawGridText(pc, changeable, selected);
  }
}

void CCirDraw::DrawGridText(PaneContext& pc, GridText& text, bool selected) {
  DrawContext& dc = *pc.context;
  const bool plainSelected = selected && !BlockSelect() && !AnalysisActive();
  if (!valueRefresh) SelectTextColour(pc, plainSelected ? pc.selectionSlot : text.font.colour);
  const FontSpec keptFont = dc.SelectFont(text.font);
  const Rect rect = Normalized(GetGridTextRect(text));
  // The rectangle of a selected text holds the selection's margin, painted
  // selected or not.
  const Rect inner = text.Selected() ? Rect{rect.left + 6, rect.top + 6, rect.right - 7, rect.bottom - 7} : rect;
  if (pc.pass == kPassNormal) {
    const bool block = selected && BlockSelect();
    DrawBox(dc, inner, block ? pc.selectionSlot : text.style.colour, block ? pc.selectionSlot : text.style.fillColour,
            text.style.weight);
  }
  // With a value the text loses its first character: abc with the value 5 shows as bc=5. The text
  // must not be empty then, since substr(1) throws on an empty string; DrawGridTexts skips empty
  // texts.
  const std::string shown = text.shownValue.empty() ? text.text : text.text.substr(1) + "=" + text.shownValue;
  if (erasingFormulaTexts && !text.shownValue.empty()) {
    dc.Rectangle(inner);
  } else if (!valueRefresh) {
    DrawTextBlock(dc, inner, shown, pc.pass, kGridTextFormat, text.font.style, text.style.weight);
  }
  if (text.IsFlag()) {
    const DrawBrush keptBrush = dc.SelectBrush(NullBrush());
    const int border = text.style.colour == kNoColour ? text.font.colour : text.style.colour;
    const DrawPen keptPen = pc.pass == kPassGhost
                                ? dc.State().pen
                                : dc.SelectPen(SlotPen(pc.pass == kPassErase ? pc.backgroundSlot : pc.Ink(border), 3,
                                                       PenStyle::kDot));
    dc.Rectangle({inner.left - 4, inner.top - 3, inner.right + 4, inner.bottom + 3});
    dc.SelectPen(keptPen);
    dc.SelectBrush(keptBrush);
  }
  dc.SelectFont(keptFont);
}

void CCirDraw::DrawNodeMarks(PaneContext& pc) {
  DrawContext& dc = *pc.context;
  CircuitAppearance& look = circuit_.appearance;
  const auto paneIndex = static_cast<std::size_t>(std::clamp(pc.pane, 0, kPaneCount - 1));
  // The erase pass goes by what earlier paints recorded, the drawn flag of a point for this pane
  // and the drawn rectangle of a label, not by what would be shown now.
  if (pc.pass == kPassErase && !valueRefresh) {
    const DrawBrush background = SlotBrush(pc.backgroundSlot);
    for (ConnectionPoint& point : circuit_.connectionPoints) {
      if (point.drawn[paneIndex] == 0) continue;
      // Covers nine units each way around the point: grid 10 lies at 80 and is filled from 76 up
      // to but not including 85.
      dc.FillRect({point.x * 8 - 4, point.y * 8 - 4, point.x * 8 + 5, point.y * 8 + 5}, background);
    }
    for (const NodeLabel& label : circuit_.nodeLabels) {
      if (label.page != pc.page || IsEmptyRect(label.drawn)) continue;
      const Rect r{label.drawn.left - 2, label.drawn.top - 2, label.drawn.right + 2, label.drawn.bottom + 2};
      if (pc.ClipContains(r.left, r.top) || pc.ClipContains(r.right, r.bottom)) dc.FillRect(r, background);
    }
    return;
  }
  const DrawPen keptPen = dc.State().pen;
  const DrawBrush keptBrush = dc.State().brush;
  int pinSlot = look.pinConnectionFont.colour;
  AdjustColorAgainstBackground(pc.backgroundSlot, pinSlot);
  if (pc.pass == kPassNormal) {
    dc.SelectPen(pc.Ink(pinSlot));
    dc.SelectBrush(pc.Ink(pinSlot));
  }
  const bool labels = Shows(kShowNodeNumbers | kShowNodeValues);
  if (!valueRefresh) {
    for (ConnectionPoint& point : circuit_.connectionPoints) {
      const bool kindShown = point.kind == kPointJunction || (point.kind == kPointNodeLabel && Shows(kShowGridText)) ||
                             (point.kind == kPointPlain && Shows(kShowPinConnections));
      // A point that carries a label gets no dot while labels are shown.
      const bool shown = point.page == pc.page && kindShown && !(labels && point.labelHere != 0);
      if (shown && pc.ClipContains(point.x * 8, point.y * 8)) DrawJunctionDot(dc, point.x * 8, point.y * 8, pc.pass);
      // Recorded even when the point lies outside the clip. Points on other pages or of kinds not
      // shown are set to 0, so the next erase passes over them.
      point.drawn[paneIndex] = shown ? 1 : 0;
    }
  }
  if (labels) DrawNodeLabels(pc);
  dc.SelectPen(keptPen);
  dc.SelectBrush(keptBrush);
}

// Also hands back the label's text, measured in the font now selected. The width is made odd so
// that the box is even about its anchor: text widths 20 and 19 give 25 and 24, and with the anchor
// at 100 both boxes run from 88 to 113. Labels with a converter stand above the anchor, others are
// centred on it in height.
Rect CCirDraw::NodeLabelRect(DrawContext& dc, const NodeLabel& label, int lineHeight, std::string& text) const {
  const int flags = (Shows(kShowNodeNumbers) ? kLabelNumber : 0) | (Shows(kShowNodeValues) ? kLabelValue : 0);
  text = FormatNodeLabel(label, flags, RunNodeValuesDuringAnalysis());
  const int ax = label.anchorX * 8 + label.offsetX;
  const int ay = label.anchorY * 8 + label.offsetY;
  const int top = label.converter != kNoConverter ? ay - lineHeight : ay - lineHeight / 2;
  const int width = dc.TextWidth(text) + 5;
  const int left = ax - width / 2;
  const int right = left + width + (width % 2 == 0 ? 1 : 0);
  return {left, top, right, top + lineHeight + 1};
}

void CCirDraw::DrawNodeLabels(PaneContext& pc) {
  DrawContext& dc = *pc.context;
  CircuitAppearance& look = circuit_.appearance;
  int numberSlot = look.nodeNumberFont.colour;
  int voltageSlot = look.nodeVoltageFont.colour;
  AdjustColorAgainstBackground(pc.backgroundSlot, numberSlot);
  AdjustColorAgainstBackground(pc.backgroundSlot, voltageSlot);
  const FontSpec keptFont = dc.SelectFont(look.nodeNumberFont);
  if (pc.pass != kPassErase) {
    dc.SelectBrush(pc.backgroundSlot);
    dc.SelectPen(pc.Ink(numberSlot));
  }
  const int lineHeight = LineHeight(dc);
  const int textSlot = pc.Ink(Shows(kShowNodeValues) && !Shows(kShowNodeNumbers) ? voltageSlot : numberSlot);
  // Slot 0 is passed over, so an empty list gives a count of at most -1 and the loop does not run.
  const int count = std::min(circuit_.labelCount, static_cast<int>(circuit_.nodeLabels.size()) - 1);
  for (int index = 1; index <= count; ++index) {
    NodeLabel& label = circuit_.nodeLabels[static_cast<std::size_t>(index)];
    if (label.page != pc.page || label.labelClass == kFreeLabelSlot) continue;
    std::string text;
    Rect r = NodeLabelRect(dc, label, lineHeight, text);
    if (!valueRefresh) {
      const Rect box{r.left - 1, r.top, r.right, r.bottom - 1};
      if (pc.pass == kPassNormal && label.selected != 0 && !paintingForPaper) {
        const DrawBrush brush = dc.SelectBrush(pc.selectionSlot);
        DrawNodeBox(dc, box, label.labelClass == kDigitalLabel || label.converter != kNoConverter);
        dc.SelectBrush(brush);
      } else {
        DrawNodeBox(dc, box, label.labelClass == kDigitalLabel || label.converter != kNoConverter);
      }
      const std::size_t colon = text.find(':');
      // Number and value share one text, parted by a colon: 12:3.5 becomes 12 and 3.5. Without a
      // colon the whole text is drawn as the number.
      const std::string number = text.substr(0, colon);
      const std::string value = colon == std::string::npos ? std::string() : text.substr(colon + 1);
      const int e = dc.TextWidth(number), v = dc.TextWidth(value);
      const int start = r.left + (r.right - e - v - r.left) / 2;
      dc.SetTextColor(textSlot);
      dc.DrawText(number, {start, r.top, start + e, r.bottom}, 0);
      if (!value.empty()) {
        dc.SetTextColor(pc.Ink(voltageSlot));
        dc.DrawText(":" + value, {start + e, r.top, start + e + v + dc.TextWidth(":"), r.bottom}, 0);
      }
    }
    r = {r.left - 1, r.top, r.right + 1, r.bottom - 1};
    if (!valueRefresh) {
      label.drawn = r;
    } else if (pc.pass == kPassErase) {
      // In a value refresh the box and text are not drawn here; the erase pass fills only the gaps
      // that RefreshValueBackground returns for the new and the last drawn rectangle.
      for (const Rect& gap : RefreshValueBackground(r, label.drawn, pc.clip, text.empty()))
        dc.FillRect(gap, SlotBrush(pc.backgroundSlot));
    }
  }
  dc.SelectFont(keptFont);
}

// Uses the pen and brush the caller has selected; DrawNodeLabels asks for square corners for
// digital labels and those with a converter.
void CCirDraw::DrawNodeBox(DrawContext& dc, const Rect& box, bool square) const {
  if (square) {
    dc.Rectangle(box);
  } else {
    dc.RoundRect(box, 8, 8);
  }
}
