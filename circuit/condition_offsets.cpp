/*
 * Writes and reads the label offsets of a circuit document through one function, with the stream's
 * direction choosing the branch. Both directions look up the part by name, so an offset without a
 * part is neither written nor taken in. The circuit's parts must therefore be in the document
 * before the section is read.
 */
#include "circuit/condition_offsets.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/part_attributes.h"
#include "core/key_line_split.h"
#include "core/format_text.h"
#include "core/text_search.h"

namespace {

// A field of blanks around an optional sign and digits; false for anything
// else or a number outside int.
bool IntegerField(std::string_view field, int& value) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so the plus is removed here.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be used up: "12x" and "1 2" fail although their first digits parse.
  return !field.empty() && error == std::errc() && end == field.data() + field.size();
}

// value is a local view that NextCommaField shortens, so the fields have to be taken in the order
// they are written. Anything after the sixth field is ignored.
bool ReadOffset(const CircuitDocument& circuit, std::string_view value, ConditionOffset& offset) {
  offset.part = std::string(NextCommaField(value));
  std::array<int*, 5> fields = {&offset.flags, &offset.anchorX, &offset.anchorY, &offset.offsetX, &offset.offsetY};
  for (int* field : fields) {
    if (value.empty() || !IntegerField(NextCommaField(value), *field)) return false;
  }
  return FindPartNamed(circuit, offset.part) != nullptr;
}

}  // namespace

const CircuitObject* FindPartNamed(const CircuitDocument& circuit, std::string_view name) {
  for (const CircuitObject& object : circuit.objects) {
    // Scope 1 limits the search to the top level; among equal names the first in the object list
    // wins.
    if (object.IsPart() && object.scope == 1 && EqualsNoCase(GetPartAttribute(&object, kAttrPart), name)) return &object;
  }
  return nullptr;
}

int TransferConditionOffsetsSection(CircuitFileStream& stream) {
  CircuitDocument& circuit = *stream.document;
  if (!stream.Reading()) {
    // Only labels moved off their place and still beside a part are kept;
    // without any the section is left out, as a reading gives none back.
    const auto kept = [&circuit](const ConditionOffset& o) {
      return (o.offsetX != 0 || o.offsetY != 0) && FindPartNamed(circuit, o.part) != nullptr;
    };
    if (std::none_of(circuit.conditionOffsets.begin(), circuit.conditionOffsets.end(), kept)) return stream.Error();
    stream.WriteSectionHeader("Condition Offsets");
    for (const ConditionOffset& o : circuit.conditionOffsets) {
      if (!kept(o)) continue;
      stream.WriteKeyText("Offset", FormatText("%s,%d,%d,%d,%d,%d", o.part.c_str(), o.flags, o.anchorX, o.anchorY,
                                               o.offsetX, o.offsetY));
    }
    return stream.Error();
  }
  std::string key, value;
  while (stream.NextKey(key, value)) {
    // A fresh record per line keeps the fields of a rejected line from reaching the next. Accepted
    // offsets are appended to those the document already holds.
    ConditionOffset offset;
    if (key == "OFFSET" && ReadOffset(circuit, value, offset)) circuit.conditionOffsets.push_back(std::move(offset));
  }
  return stream.Error();
}
