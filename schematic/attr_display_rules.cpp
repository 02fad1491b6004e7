/*
 * Applies the choices of the attribute display dialog to the objects of a circuit. OnOK goes
 * through the objects and the table rows and passes each row that is not left unchanged to
 * ApplyRow, which sets a flag of an attribute, a style bit or a display byte. Rows are addressed
 * by their index in kAttrDisplayRows, so the row constants and the table order have to agree.
 */
#include "schematic/attr_display_rules.h"

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "core/window_text.h"
#include "schematic/cir_draw.h"

// The ids stand in the order unchanged, on, off. In the five attribute rows the on id is the
// higher of the last two, in the others the lower, so the ids can't be derived by counting.
const std::array<AttrDisplayRow, kAttrDisplayRowCount> kAttrDisplayRows = {{
    {QT_TRANSLATE_NOOP("Quarvel", "PART"), 11501, 11503, 11502, kAttrPart},
    {QT_TRANSLATE_NOOP("Quarvel", "VALUE"), 11504, 11506, 11505, kAttrValue},
    {QT_TRANSLATE_NOOP("Quarvel", "MODEL"), 11507, 11509, 11508, kAttrModel},
    {QT_TRANSLATE_NOOP("Quarvel", "TIMING MODEL"), 11510, 11512, 11511, kAttrTimingModel},
    {QT_TRANSLATE_NOOP("Quarvel", "I/O MODEL"), 11513, 11515, 11514, kAttrIoModel},
    {QT_TRANSLATE_NOOP("Quarvel", "Pin Markers"), 11531, 11532, 11533, 0},
    {QT_TRANSLATE_NOOP("Quarvel", "Pin Names"), 11516, 11517, 11518, 0},
    {QT_TRANSLATE_NOOP("Quarvel", "Pin Numbers"), 11519, 11520, 11521, 0},
    {QT_TRANSLATE_NOOP("Quarvel", "Currents"), 11522, 11523, 11524, 0},
    {QT_TRANSLATE_NOOP("Quarvel", "Conditions"), 11525, 11526, 11527, 0},
    {QT_TRANSLATE_NOOP("Quarvel", "Powers"), 11528, 11529, 11530, 0},
}};

namespace {

// The display rows after the attribute rows, in table order.
constexpr int kPinMarkersRow = 5;
constexpr int kPinNamesRow = 6;
constexpr int kPinNumbersRow = 7;
constexpr int kCurrentRow = 8;
constexpr int kConditionRow = 9;
constexpr int kPowerRow = 10;

void SetAttributeShown(CircuitObject& object, std::int32_t kind, bool on) {
  Attribute* attribute = FindPartAttribute(&object, kind);
  // Objects without this attribute are left as they are.
  if (!attribute) return;
  attribute->flags = static_cast<std::uint16_t>(on ? attribute->flags | kAttrShowValue
                                                   : attribute->flags & ~kAttrShowValue);
  object.textLayoutPending = 1;
}

// Null for the pin names row, which is a bit of styleWord, and for attribute rows; ApplyRow
// handles both before it dereferences the result.
std::uint8_t* DisplayByte(CircuitObject& object, int row) {
  switch (row) {
    case kPinMarkersRow: return &object.showPinMarkers;
    case kPinNumbersRow: return &object.showPackagePins;
    case kCurrentRow: return &object.showCurrent;
    case kConditionRow: return &object.showCondition;
    case kPowerRow: return &object.showPower;
    default: return nullptr;
  }
}

void ApplyRow(CircuitObject& object, int row, bool on) {
  const AttrDisplayRow& entry = kAttrDisplayRows[static_cast<std::size_t>(row)];
  if (entry.attributeKind != 0) return SetAttributeShown(object, entry.attributeKind, on);
  if (row == kPinNamesRow) {
    object.styleWord = static_cast<std::uint16_t>(on ? object.styleWord | kStyleShowPinText
                                                     : object.styleWord & ~kStyleShowPinText);
    return;
  }
  *DisplayByte(object, row) = on ? 1 : 0;
}

}  // namespace

int CAttrDisplayDialog::OnOK() {
  view_.SaveUndo("");
  bool any = false;
  for (CircuitObject& object : view_.Circuit().objects) {
    for (int row = 0; row < kAttrDisplayRowCount; ++row) {
      // OnInitDialog has to run first: rows is zero-filled at construction, and 0 is kRowOff.
      const int value = rows[static_cast<std::size_t>(row)];
      if (value == kRowUnchanged) continue;
      ApplyRow(object, row, value == kRowOn);
      // Set even if the object already had the chosen state; the old and new states are not
      // compared.
      any = true;
    }
  }
  if (any) view_.Interaction().MarkChanged();
  if (view_.Host()) view_.Host()->InvalidateAll(true);
  return 1;
}
