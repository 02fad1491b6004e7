/*
 * Finds the help text for one attribute by trying sources in a fixed order: macro parameter, part
 * name, macro file, the device kind's slot, then a small table by attribute kind. The first source
 * that applies decides. The two id lookups answer 0 for "no text", which lets the search go on,
 * and an attribute that nothing matches ends as an empty string.
 */
#include "schematic/attribute_help.h"

#include <array>

#include "circuit/attribute_kind.h"
#include "circuit/attribute_kind_names.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_table.h"

namespace {

constexpr int kMacroKind = 22;
constexpr int kTieKind = 23;
constexpr int kBlankKind = 47;
constexpr int kTieNameHelp = 19069;
constexpr int kMacroParamHint = 19071;
constexpr int kMacroFileHelp = 19013;

struct KindHelp {
  int kind;
  int textId;
};

constexpr std::array<KindHelp, 7> kKindHelp = {{
    {kAttrPackage, 19053},
    {kAttrGate, 19054},
    {kAttrCompName, 19055},
    {kAttrSliderMin, 19057},
    {kAttrSliderMax, 19058},
    {kAttrPower, 19060},
    {kAttrCost, 19061},
}};

std::string PartNameHelp(int deviceKind, const DeviceKind* row) {
  if (deviceKind == kTieKind) return LoadTextRaw(kTieNameHelp);
  if (deviceKind == kBlankKind) return "Text";
  // The null test has to come first, since the row's letter is read right after it. A blank letter
  // leaves nothing to suggest, so the bare caption is given.
  if (!row || row->letter == ' ') return "Part name:";
  const char letter = static_cast<char>(row->letter);
  return FormatText(
      "Description: This is the part name. For SPICE compatibility start name with '%c'\nSyntax: <name>\nExample: %c1",
      letter, letter);
}

// Help ids lie parallel to the slots, so the index of the matching slot picks the id. kAttrNone is
// turned away first and so can't match a slot holding that value.
int SlotHelpId(const DeviceKind* row, int attributeKind) {
  if (!row || attributeKind == kAttrNone) return 0;
  for (int slot = 0; slot < kDeviceKindAttributeSlots; ++slot)
    if (row->attributeSlots[slot] == attributeKind) return row->attributeHelpIds[slot];
  return 0;
}

int KindHelpId(int attributeKind) {
  for (const KindHelp& help : kKindHelp)
    if (help.kind == attributeKind) return help.textId;
  return 0;
}

}  // namespace

std::string AttributeDescription(const CircuitObject& part, const Attribute& attribute,
                                 const HelpStatementTable& macroHelp) {
  const int deviceKind = part.DeviceKindNumber();
  const DeviceKind* row = FindDeviceKind(deviceKind);
  if (deviceKind == kMacroKind && IsParamAttribute(attribute)) {
    // substr throws when the name is shorter than the prefix, so this line depends on the
    // IsParamAttribute test above.
    const std::string name(AttributeKindName(attribute).substr(kParamPrefix.size()));
    const std::string help = macroHelp.FindHelpFile(name);
    return help.empty() ? FormatText(LoadText(kMacroParamHint), name) : help;
  }
  if (attribute.kind == kAttrPart) return PartNameHelp(deviceKind, row);
  if (deviceKind == kMacroKind && attribute.kind == kAttrFile)
    return FormatText(LoadText(kMacroFileHelp), attribute.value.View());
  // A slot's own text goes before the general one; a slot whose id is 0 still falls through to
  // kKindHelp.
  const int slotHelp = SlotHelpId(row, attribute.kind);
  if (slotHelp) return LoadTextRaw(slotHelp);
  const int kindHelp = KindHelpId(attribute.kind);
  return kindHelp ? LoadTextRaw(kindHelp) : std::string();
}
