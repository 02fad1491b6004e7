/*
 * Applies a colour or font picked by the user to the current attribute, the selected objects and
 * the selected grid texts. Both commands hand over to the text area when it has the keyboard, and
 * leave if nothing on the drawing can take the change. Otherwise the chooser opens with a value
 * offered by the current attribute or, failing that, by the selection. An accepted choice is
 * written to the targets, the document is marked modified and the window is repainted.
 */
#include "schematic/selection_style.h"

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"
#include "shell/font_colour_choosers.h"

namespace {

constexpr std::uint8_t kRotationBits = kFontRotate90 | kFontRotate270 | kFontRotate180;

// Without a host the answer is no, so the commands then act on the drawing.
bool TextAreaHasKeyboard(const CCirDraw& view) { return view.Host() && view.Host()->TextAreaHasFocus(); }

// Walks the whole list, so with several texts selected the one latest in list order wins; null
// when none is selected.
GridText* LastSelectedText(CircuitDocument& circuit) {
  GridText* last = nullptr;
  for (GridText& text : circuit.gridTexts) last = text.Selected() ? &text : last;
  return last;
}

CircuitObject* LastSelectedObject(CircuitDocument& circuit) {
  CircuitObject* last = nullptr;
  for (CircuitObject& object : circuit.objects) last = object.Selected() ? &object : last;
  return last;
}

template <class Record, class Test>
bool AnyRecord(const LinkedList<Record>& list, Test test) {
  for (const Record& record : list) {
    if (test(record)) return true;
  }
  return false;
}

bool AnyTextSelected(const CircuitDocument& circuit) {
  return AnyRecord(circuit.gridTexts, [](const GridText& t) { return t.Selected(); });
}

bool AnySelectedBesidesWires(const CircuitDocument& circuit) {
  return AnyRecord(circuit.objects, [](const CircuitObject& o) { return o.Selected() && !o.IsWire(); });
}

// Wires count here, unlike in AnySelectedBesidesWires, so a selected wire is enough for the change
// to go ahead.
bool AnyObjectSelected(const CircuitDocument& circuit) {
  return AnyRecord(circuit.objects, [](const CircuitObject& o) { return o.Selected(); });
}

std::uint8_t OfferedColour(CCirDraw& view) {
  if (view.currentAttribute) return view.currentAttribute->font.colour;
  if (const GridText* text = LastSelectedText(view.Circuit())) return text->font.colour;
  const CircuitObject* object = LastSelectedObject(view.Circuit());
  return object ? object->style.colour : 0;
}

// Order of preference: the current attribute, the last selected grid text, the first attribute of
// the last selected part, then the circuit's attribute font. A selected part without attributes
// falls through to that default.
FontSpec OfferedFont(CCirDraw& view) {
  if (view.currentAttribute) return view.currentAttribute->font;
  if (const GridText* text = LastSelectedText(view.Circuit())) return text->font;
  CircuitObject* last = nullptr;
  for (CircuitObject& object : view.Circuit().objects) last = object.Selected() && object.IsPart() ? &object : last;
  if (last && !last->attributes.Empty()) return last->attributes.begin()->font;
  return view.Circuit().attributeFont;
}

void Finish(CCirDraw& view) {
  if (view.Host()) view.Host()->InvalidateAll(true);
}

}  // namespace

bool CanChangeSelectionStyle(CCirDraw& view) {
  const CircuitDocument& circuit = view.Circuit();
  if (view.dragState != kDragIdle) return false;
  return TextAreaHasKeyboard(view) || AnyTextSelected(circuit) || AnySelectedBesidesWires(circuit) ||
         view.currentAttribute != nullptr;
}

void ChangeSelectionColor(CCirDraw& view) {
  if (TextAreaHasKeyboard(view)) return view.ChangeTextAreaColor();
  CircuitDocument& circuit = view.Circuit();
  if (!AnyObjectSelected(circuit) && !AnyTextSelected(circuit) && !view.currentAttribute) return;
  view.SaveUndo("Color Change");
  std::uint8_t colour = OfferedColour(view);
  if (!ChooseColour(colour)) return;
  if (view.currentAttribute) view.currentAttribute->font.colour = colour;
  for (CircuitObject& object : circuit.objects) {
    if (!object.Selected()) continue;
    object.style.colour = colour;
    for (Attribute& attribute : object.attributes) attribute.font.colour = colour;
    // An unfilled object stays unfilled; only an existing fill takes the new colour.
    if (object.style.fillColour != kNoColour) object.style.fillColour = colour;
  }
  for (GridText& text : circuit.gridTexts) {
    if (text.Selected()) text.font.colour = colour;
  }
  view.Interaction().MarkModified();
  Finish(view);
}

void ChangeSelectionFont(CCirDraw& view) {
  if (TextAreaHasKeyboard(view)) {
    const FontSpec before = view.textAreaFont;
    view.ChangeTextAreaFont();
    if (FontSpecsDiffer(before, view.textAreaFont)) view.MarkChanged();
    return;
  }
  CircuitDocument& circuit = view.Circuit();
  if (!AnyObjectSelected(circuit) && !AnyTextSelected(circuit) && !view.currentAttribute) return;
  FontSpec font = OfferedFont(view);
  // Rotation belongs to the single text and not to the font being chosen, so it is stripped before
  // the chooser opens.
  font.style &= static_cast<std::uint8_t>(~kRotationBits);
  if (!ChooseFont(font)) return;
  // Saved after the chooser is accepted, so cancelling leaves no undo step, yet before the first
  // write, so the step holds the old fonts.
  view.SaveUndo("Font Change");
  view.Interaction().MarkModified();
  if (view.currentAttribute) view.currentAttribute->font = font;
  // This part need not be selected, so the loop below may not reach it.
  if (view.currentPart) view.currentPart->textLayoutPending = 1;
  for (CircuitObject& object : circuit.objects) {
    if (!object.Selected()) continue;
    for (Attribute& attribute : object.attributes) attribute.font = font;
    object.textLayoutPending = 1;
  }
  for (GridText& text : circuit.gridTexts) {
    if (!text.Selected()) continue;
    const std::uint8_t rotation = text.font.style & kRotationBits;
    text.font = font;
    // The text's own rotation goes back in: one with kFontRotate90 keeps that bit while the rest
    // of its font is replaced.
    text.font.style = static_cast<std::uint8_t>((font.style & ~kRotationBits) | rotation);
  }
  Finish(view);
}
