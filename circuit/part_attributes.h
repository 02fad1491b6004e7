#pragma once
// The attributes of a part (or of any record with an attribute list): finding,
// reading and setting them by kind id or by name, their display texts, copying,
// temporary attributes and the layout of their texts around the part.
//
// A name is first mapped through the attribute-kind table; only a name that is
// not in the table is a user attribute. Names compare case-blind.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "circuit/circuit_object.h"

class CircuitDocument;

// The kind name of an attribute: its table name or its own user name.
std::string_view AttributeKindName(const Attribute& attribute);

Attribute* FindPartAttribute(const CircuitObject* part, std::int32_t kindId);
Attribute* FindPartAttribute(const CircuitObject* part, std::string_view name);
// The value text; empty when there is no such attribute.
std::string_view GetPartAttribute(const CircuitObject* part, std::int32_t kindId);
std::string_view GetPartAttribute(const CircuitObject* part, std::string_view name);
std::string GetPartAttributeUpper(const CircuitObject* part, std::int32_t kindId);

// Replaces the value of the attribute of that kind, or appends a new one.
Attribute& SetPartAttribute(const CircuitDocument* circuit, CircuitObject& part, std::int32_t kindId,
                            std::string_view value);
Attribute& SetPartAttribute(const CircuitDocument* circuit, CircuitObject& part, std::string_view name,
                            std::string_view value);

// A new attribute at the end of the list: offset x 0; offset y 0 for the first,
// else the last one's y plus the attribute line spacing; the circuit's attribute
// font for a circuit window, else the program-wide default.
Attribute& NewPartAttribute(const CircuitDocument* circuit, CircuitObject& part);
Attribute& NewPartAttributeDefault(CircuitObject& part);

void SetAttributeKind(Attribute& attribute, std::int32_t kindId);
void SetAttributeKind(Attribute& attribute, std::string_view name);
void SetAttributeValue(Attribute& attribute, std::string_view text);

// Show bits 0x1000 the kind's name, 0x2000 the value; both give name=value.
std::string FormatAttributeText(const Attribute& attribute, std::uint16_t showBits);
// The kind name begins with "Param:" (case-blind).
bool IsParamAttribute(const Attribute& attribute);

// Empties the target's list, takes the source's component and copies every
// attribute (font, flags, offsets, kind and value).
void CopyPartAttributes(CircuitObject& target, const CircuitObject& source);

// Removes the attributes with flag 0x8000 of a part (other records are left).
void DeleteTemporaryAttributes(CircuitObject& part);
void DeleteAllTemporaryAttributes(CircuitDocument& circuit);

// Width and line height (height plus external leading) of a text in a font.
struct MeasuredText {
  int width = 0;
  int height = 0;
};
using AttributeTextMeasure = std::function<MeasuredText(const FontSpec& font, std::string_view text)>;

// Recomputes the offset of every attribute text from the component's label
// anchors and the part's orientation.
void LayoutPartAttributes(CircuitObject& part, const AttributeTextMeasure& measure);
