#pragma once
// Typed-key tables: the keys of one section as rows of {key name, type code,
// the value in memory}, written row by row in each type's form and read back
// by key name. Rows whose code is outside 1-17, or whose value is not of the
// kind the code needs, are skipped.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/curve_style.h"
#include "core/font_record.h"
#include "core/heap_string.h"
#include "core/number_format.h"
#include "core/window_placement.h"

enum TypedKeyType : int {
  kKeyColor = 1,           // int colour slot: "%d", read by ParseColorIndex
  kKeyByteColor = 2,       // byte colour slot: the same
  kKeyOnOff = 3,           // int flag: "On" / "Off"
  kKeyPlacement = 4,       // WindowPlacement
  kKeyYesNo = 5,           // int flag: "Yes" / "No"
  kKeyNumberFormat = 6,    // NumberFormat: its spec text
  kKeyDouble = 7,          // "%.16g"
  kKeyInt = 8,             // "%d"
  kKeyComment = 9,         // no value: a comment line ";name"
  kKeyFont = 10,           // FontSpec
  kKeyCurveStyle = 11,     // CurveStyle: "Line=%d,Text=%d" and the parts that are set
  kKeyCharArray = 12,      // a fixed character field: the text
  kKeyHeapText = 13,       // HeapString: the text
  kKeyTrueFalse = 14,      // int flag: "True" / "False"
  kKeySlope = 15,          // int slope index: its name
  kKeySmallCount = 16,     // byte count: "%d", read by ParseSmallCount
  kKeyLinePattern = 17,    // byte line pattern: its name, nothing for solid
};

using TypedKeyValue = std::variant<std::monostate, int*, std::uint8_t*, double*, WindowPlacement*, NumberFormat*,
                                   CurveStyle*, FontSpec*, std::span<char>, std::string*, HeapString*>;

struct TypedKey {
  std::string_view name;
  int type;
  TypedKeyValue value;
};

// Stores the value into every row whose name equals the key (without regard to
// case), converted by the row's type; true when a row took it.
bool ReadTypedKey(std::span<const TypedKey> table, std::string_view key, std::string_view value);
