/*
 * Spreads the single value line of a QV4 part over the attributes of its device kind, turns Short
 * parts into wires and cuts initial conditions off source values. ConvertQv4Component works on one
 * part that already has its component: it rewrites "^" first, then sets the part name, the
 * defaults, the kind's first slot, the model and, for a subcircuit, name and file. Later steps
 * reuse the same rewritten value.
 */
#include "circuit/qv4_component.h"

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "circuit/qv4_expressions.h"
#include "core/char_classes.h"
#include "core/file_names.h"

namespace {

// A kind whose value is split into a name and a model.
bool TakesModel(const DeviceKind& kind) {
  return kind.modelType != -1 && (kind.digitalFlags & kDigOptionalModel) == 0;
}

void SetShown(CircuitDocument& document, CircuitObject& part, int attributeKind, std::string_view value) {
  // The assignment replaces whatever flags the attribute had, leaving just the show-value flag.
  SetPartAttribute(&document, part, attributeKind, value).flags = kAttrShowValue;
}

void SetSubcircuitAttributes(CircuitDocument& document, CircuitObject& part, std::string_view value) {
  // "a.ckt,AMP" gives file "a.ckt" and name "AMP". Without a comma the whole value is the file and
  // the name comes from its title.
  const std::size_t comma = value.find(',');
  const std::string_view file = value.substr(0, comma);
  const std::string name =
      comma == std::string_view::npos ? GetFileTitle(file) : std::string(value.substr(comma + 1));
  SetPartAttribute(&document, part, kAttrName, name);
  SetPartAttribute(&document, part, kAttrFile, file);
}

}  // namespace

void ConvertQv4Component(CircuitDocument& document, CircuitObject& part, std::string_view valueLine) {
  if (part.component == nullptr) return;
  const int deviceKind = part.DeviceKindNumber();
  const DeviceKind* kind = FindDeviceKind(deviceKind);
  if (kind == nullptr || deviceKind == kKindShort || deviceKind == kKindGround || deviceKind == kKindJumper) return;
  std::string value(valueLine);
  CaretToDoubleStar(value);
  const std::size_t blank = value.find(' ');
  if (deviceKind != kKindBlank) SetShown(document, part, kAttrPart, value.substr(0, blank));
  SetDefaultPartAttributes(document, part, PartDefaults{}, *part.component);
  // For "10k IC=1" the part name is "10k". A kind that takes a model gets "IC=1" here, the text
  // after the first blank, and other kinds get the full "10k IC=1". With no blank the rest is
  // empty.
  if (deviceKind != kKindTie && kind->attributeSlots[0] != kAttrNone) {
    const std::string rest = blank == std::string::npos ? std::string() : value.substr(blank + 1);
    SetShown(document, part, kind->attributeSlots[0], TakesModel(*kind) ? rest : value);
  }
  if (TakesModel(*kind)) {
    if (kind->digitalClass == kDigitalPrimitive) {
      SetPartAttribute(&document, part, kAttrTimingModel, "D0_GATE");
    } else {
      SetPartAttribute(&document, part, kAttrModel, value);
    }
  }
  if (deviceKind == kKindSubckt) SetSubcircuitAttributes(document, part, value);
}

void ShortToWire(CircuitObject& part) {
  // Both pin positions are fetched before the part is touched, since the lines below overwrite its
  // placement and drop its component.
  const ShapePoint first = GetPinPosition(&part, 0);
  const ShapePoint second = GetPinPosition(&part, 1);
  part.x1 = first.x;
  part.y1 = first.y;
  part.x2 = second.x;
  part.y2 = second.y;
  part.kind = kWire;
  part.component = nullptr;
  part.orientation = 0;
  part.attributes.Clear();
  part.nodes.clear();
}

std::string CutQv4InitialCondition(std::string_view value) {
  // The bound keeps both letters in range and skips values shorter than two characters. "0 1 IC=5"
  // returns "0 1 " with its trailing blank, while "1 ICE" is not cut because "E" follows the word.
  for (std::size_t position = 0; position + 2 <= value.size(); ++position) {
    if (position > 0 && value[position - 1] != ' ') continue;
    if (ToUpperChar(value[position]) != 'I' || ToUpperChar(value[position + 1]) != 'C') continue;
    const std::size_t after = position + 2;
    if (after == value.size() || value[after] == ' ' || value[after] == '=') {
      return std::string(value.substr(0, position));
    }
  }
  return std::string(value);
}
