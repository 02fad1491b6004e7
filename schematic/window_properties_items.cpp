/*
 * Builds the rows of the Window Properties sheet from constant tables. A circuit row names its
 * value by a member pointer, so one table serves both a live circuit, through CircuitItem, and the
 * program's defaults, through DefaultItem and the row's default name. The digital state rows are
 * not in that table; both circuit lists append them in a loop after it. The text rows follow the
 * same split with a smaller table whose fields are bound by position.
 */
#include "schematic/window_properties_items.h"

#include <string_view>

#include "schematic/cir_draw.h"
#include "shell/document_view.h"
#include "shell/preference_values.h"

namespace {

constexpr int kColourFont = kItemColour | kItemFont;
constexpr int kTextAreaFont = kItemColour | kItemFont | kItemTextAreaFont;

// Where a circuit row's value lives in the circuit: a font record or a slot.
struct CircuitRow {
  // Exactly one of the four member pointers is set in each row. CircuitItem tests three of them
  // and uses documentSlot untested, so a new row must set one.
  std::string_view name;
  int promptId;
  int kind;  // 0 for a slot row
  // The key given to DefaultAttribute, kept apart from the caption because the two often differ:
  // "Current" on the sheet is "CIR Current" among the defaults.
  std::string_view defaultName;
  FontSpec CircuitAppearance::*lookFont;
  int CircuitAppearance::*lookSlot;
  FontSpec CircuitDocument::*documentFont;
  int CircuitDocument::*documentSlot;
};

// The order here is the order of the rows returned. Prompt ids do not identify a row: the text
// area and window backgrounds share 19156.
constexpr CircuitRow kCircuitRows[] = {
    {"Text Area", 19157, kTextAreaFont, "Circuit Text Area", nullptr, nullptr, &CircuitDocument::textAreaFont, nullptr},
    {"Text Area Comment", 19155, 0, "Circuit Text Area Comment", nullptr, nullptr, nullptr,
     &CircuitDocument::textAreaCommentColour},
    {"Text Area Background", 19156, 0, "Circuit Text Area Background", nullptr, nullptr, nullptr,
     &CircuitDocument::textAreaBackground},
    {"Window Background", 19156, 0, "Circuit Background", nullptr, &CircuitAppearance::windowBackground, nullptr,
     nullptr},
    {"Default Grid Text", 19103, kColourFont, "Grid Text", nullptr, nullptr, &CircuitDocument::gridTextFont, nullptr},
    {"Default Graphical Object", 19146, kColourFont, "Circuit Object", nullptr, nullptr,
     &CircuitDocument::objectDefaultFont, nullptr},
    {"Title Block", 19171, kColourFont, "Title Block", &CircuitAppearance::titleBlockFont, nullptr, nullptr, nullptr},
    {"Component", 19108, kItemColour, "Component", &CircuitAppearance::componentFont, nullptr, nullptr, nullptr},
    {"Default Attribute Text", 19109, kColourFont, "Attribute Text", nullptr, nullptr, &CircuitDocument::attributeFont,
     nullptr},
    {"Wire", 19111, kItemColour, "Wire", &CircuitAppearance::wireFont, nullptr, nullptr, nullptr},
    {"Digital Path", 19123, 0, "Digital Path", nullptr, &CircuitAppearance::digitalPathColour, nullptr, nullptr},
    {"Select", 19113, 0, "Select", nullptr, &CircuitAppearance::selectColour, nullptr, nullptr},
    {"Block Select", 19114, 0, "Block Select", nullptr, &CircuitAppearance::blockSelectColour, nullptr, nullptr},
    {"Select Box", 19122, 0, "Select Box", nullptr, &CircuitAppearance::selectBoxColour, nullptr, nullptr},
    {"Node Number", 19115, kColourFont, "Node Number", &CircuitAppearance::nodeNumberFont, nullptr, nullptr, nullptr},
    {"Node Voltage", 19117, kItemColour, "Node Voltage", &CircuitAppearance::nodeVoltageFont, nullptr, nullptr,
     nullptr},
    {"Current", 19183, kColourFont, "CIR Current", &CircuitAppearance::currentFont, nullptr, nullptr, nullptr},
    {"Power/Condition", 19184, kColourFont, "CIR Power", &CircuitAppearance::powerConditionFont, nullptr, nullptr,
     nullptr},
    {"Pin Connection", 19120, kColourFont, "Pin", &CircuitAppearance::pinConnectionFont, nullptr, nullptr, nullptr},
};
// The position is the index into digitalStateColours and the offset from the first prompt id, so
// "Digital X" at 4 has prompt 19152. The order must stay that of the levels used by
// DigitalWireSlot. The names double as default names.
constexpr std::string_view kDigitalNames[] = {"Digital 0", "Digital R", "Digital F",
                                              "Digital 1", "Digital X", "Digital Z"};
constexpr int kFirstDigitalPrompt = 19148;

struct TextRow {
  std::string_view name;
  int promptId;
  std::string_view defaultName;
};
constexpr TextRow kTextRows[] = {
    {"Text", 19157, "Text Text"}, {"Text Comment", 19155, "Text Comment"}, {"Text Background", 19156, "Text Background"}};

// Picks the row's storage by its non-null pointer, fonts before slots. The row's kind matters just
// for fonts; a slot row goes through SlotItem without it.
ColorFontItem CircuitItem(const CircuitRow& row, CircuitDocument& circuit) {
  const std::string name(row.name);
  if (row.lookFont) return FontItem(name, row.promptId, row.kind, circuit.appearance.*row.lookFont);
  if (row.documentFont) return FontItem(name, row.promptId, row.kind, circuit.*row.documentFont);
  if (row.lookSlot) return SlotItem(name, row.promptId, circuit.appearance.*row.lookSlot);
  return SlotItem(name, row.promptId, circuit.*row.documentSlot);
}

// A default row is always a font record; a slot row takes only its colour.
ColorFontItem DefaultItem(std::string_view name, int promptId, int kind, std::string_view defaultName) {
  // Kind 0 marks a slot in the tables, but the default is a font record, so it is turned into
  // kItemColour to offer the colour alone.
  return FontItem(std::string(name), promptId, kind == 0 ? kItemColour : kind, DefaultAttribute(defaultName));
}

}  // namespace

std::vector<ColorFontItem> CircuitColorItems(CCirDraw& view) {
  std::vector<ColorFontItem> items;
  CircuitDocument& circuit = view.Circuit();
  for (const CircuitRow& row : kCircuitRows) items.push_back(CircuitItem(row, circuit));
  // These rows bind to array elements rather than named members, which is why they are outside
  // kCircuitRows.
  for (std::size_t i = 0; i < std::size(kDigitalNames); ++i) {
    items.push_back(SlotItem(std::string(kDigitalNames[i]), kFirstDigitalPrompt + static_cast<int>(i),
                             circuit.appearance.digitalStateColours[i]));
  }
  return items;
}

std::vector<ColorFontItem> TextColorItems(CCTDraw& view) {
  // The table is indexed by position here: 0 text, 1 comment, 2 background. Reordering kTextRows
  // would put captions on the wrong fields.
  return {FontItem(std::string(kTextRows[0].name), kTextRows[0].promptId, kTextAreaFont, view.textAreaFont),
          SlotItem(std::string(kTextRows[1].name), kTextRows[1].promptId, view.commentColour),
          SlotItem(std::string(kTextRows[2].name), kTextRows[2].promptId, view.textBackground)};
}

std::vector<ColorFontItem> DefaultColorItems(int windowType) {
  std::vector<ColorFontItem> items;
  // Every type other than kTextView falls through to the circuit rows.
  if (windowType == kTextView) {
    // "Text" is the one row given a font kind, matched by its caption; the comment and background
    // rows pass 0 and come out with a colour only.
    for (const TextRow& row : kTextRows)
      items.push_back(DefaultItem(row.name, row.promptId, row.name == "Text" ? kTextAreaFont : 0, row.defaultName));
    return items;
  }
  for (const CircuitRow& row : kCircuitRows) items.push_back(DefaultItem(row.name, row.promptId, row.kind, row.defaultName));
  for (std::size_t i = 0; i < std::size(kDigitalNames); ++i)
    items.push_back(DefaultItem(kDigitalNames[i], kFirstDigitalPrompt + static_cast<int>(i), 0, kDigitalNames[i]));
  return items;
}
