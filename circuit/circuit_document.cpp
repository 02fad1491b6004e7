/*
 * Sets up an empty circuit and adds new records to it. The constructor gives the fonts their
 * defaults and makes one page, and the two New methods then stamp each record with the current
 * page and a default look.
 */
#include "circuit/circuit_document.h"

#include <algorithm>

std::int32_t HighestNodeNumber = 0;

CircuitDocument::CircuitDocument() {
  SetDefaultFontSpec(attributeFont);
  SetDefaultFontSpec(gridTextFont);
  SetDefaultFontSpec(objectDefaultFont);
  for (FontSpec* font : {&appearance.componentFont, &appearance.wireFont, &appearance.pinConnectionFont,
                         &appearance.nodeNumberFont, &appearance.nodeVoltageFont, &appearance.currentFont,
                         &appearance.powerConditionFont, &appearance.titleBlockFont, &textAreaFont}) {
    SetDefaultFontSpec(*font);
  }
  // Page 0 has to exist because editPage starts at 0.
  pages.resize(1);
}

CircuitObject* CircuitDocument::NewCircuitObject() {
  CircuitObject* object = objects.AddNew(kObjectListId);
  object->page = static_cast<std::int16_t>(CurrentPage());
  object->style.colour = DefaultObjectColour();
  return object;
}

GridText* CircuitDocument::NewTextObject() {
  GridText* text = gridTexts.AddNew(kGridTextListId);
  text->font = gridTextFont;
  text->page = static_cast<std::int16_t>(CurrentPage());
  return text;
}

void CircuitDocument::SetPageCount(int count) {
  // A negative count is taken as 0, as the cast to an unsigned size would otherwise ask for an
  // enormous array.
  pages.resize(static_cast<std::size_t>(std::max(count, 0)));
}
