/*
 * Section keys are written and parsed from tables whose rows pair a key name with a type code and
 * a pointer to the value. The code selects a write and read pair in kForms, and apart from comment
 * rows the pair works only if the row's variant holds the kind it expects. WriteTypedKeys runs
 * through a table in row order; ReadTypedKey takes one key and value and stores into the rows of
 * that name. Parsed values go straight to the memory the row refers to, which must outlive the
 * table's use.
 */
#include "core/typed_keys.h"

#include <array>
#include <cstring>

#include "core/format_text.h"
#include "core/key_values.h"
#include "core/section_file.h"
#include "core/text_compare.h"
#include "core/text_to_number.h"

namespace {

// Null both when the row holds another kind and when it holds a null T*, so callers need one test
// for either.
template <class T>
T* Target(const TypedKey& row) {
  T* const* target = std::get_if<T*>(&row.value);
  return target ? *target : nullptr;
}

// Line colour 3, text colour 5, width 2 and rainbow, with a pattern that has no name, give
// "Line=3,Text=5,LineWidth=2,Rainbow=Yes".
std::string CurveStyleText(const CurveStyle& style) {
  std::string text = FormatText("Line=%d,Text=%d", style.lineColor, style.textColor);
  if (style.lineWidth > 1) text += FormatText(",LineWidth=%d", style.lineWidth);
  const std::string_view pattern = LineStyleName(style.linePattern);
  if (!pattern.empty()) text += FormatText(",LinePattern=%s", pattern);
  if (style.rainbow) text += ",Rainbow=Yes";
  return text;
}

// The text of a text row (types 12 and 13), or nothing for another kind.
std::optional<std::string_view> RowText(const TypedKey& row) {
  if (const auto* field = std::get_if<std::span<char>>(&row.value)) {
    // strnlen stops at the field's size, so a field filled to its last byte without a zero is read
    // no further than its end.
    return std::string_view(field->data(), strnlen(field->data(), field->size()));
  }
  if (const std::string* text = Target<std::string>(row)) return *text;
  if (const HeapString* text = Target<HeapString>(row)) return text->View();
  return std::nullopt;
}

void StoreRowText(const TypedKey& row, std::string_view value) {
  if (const auto* field = std::get_if<std::span<char>>(&row.value)) {
    if (field->empty()) return;
    // One byte is kept for the terminating zero: a field of 8 takes "abcdefghij" as "abcdefg". The
    // empty field was turned away above, since size() - 1 would wrap around to a huge count.
    const std::size_t length = std::min(value.size(), field->size() - 1);
    std::memcpy(field->data(), value.data(), length);
    (*field)[length] = '\0';
  } else if (std::string* text = Target<std::string>(row)) {
    *text = value;
  } else if (HeapString* text = Target<HeapString>(row)) {
    AssignHeapString(*text, value);
  }
}

// How one type code is written and read. A form returns false when the row's
// value is not of its kind.
struct TypedKeyForm {
  // The result says only whether the row's kind matched; a failure to write is learned from the
  // file's Error().
  bool (*write)(SectionFile& file, const TypedKey& row);
  bool (*read)(const TypedKey& row, std::string_view value);
};

template <class T, class Write>
bool WriteAs(const TypedKey& row, Write write) {
  T* target = Target<T>(row);
  if (target) write(*target);
  return target != nullptr;
}

// Hands the callback a reference to the caller's variable, so assigning to it is what stores the
// parsed value.
template <class T, class Read>
bool ReadAs(const TypedKey& row, Read read) {
  T* target = Target<T>(row);
  if (target) read(*target);
  return target != nullptr;
}

bool WriteIntNumber(SectionFile& f, const TypedKey& r) {
  return WriteAs<int>(r, [&](int v) { f.WriteKeyInt(r.name, v); });
}
bool WriteByteNumber(SectionFile& f, const TypedKey& r) {
  return WriteAs<std::uint8_t>(r, [&](std::uint8_t v) { f.WriteKeyByte(r.name, v); });
}
// Codes 12 and 13 share this because RowText goes by the kind held, not by the code: a std::string
// row works under either.
bool WriteText(SectionFile& f, const TypedKey& r) {
  const auto text = RowText(r);
  if (text) f.WriteKeyText(r.name, *text);
  return text.has_value();
}

// The index is the type code, so entries must stay in the order of TypedKeyType, with the empty
// entry holding place 0. An entry missing at the end would be null, which FormOf treats as no
// form.
const std::array<TypedKeyForm, 18> kForms = {{
    {nullptr, nullptr},
    // 1 int colour
    {WriteIntNumber, [](const TypedKey& r, std::string_view v) {
       return ReadAs<int>(r, [&](int& t) { t = ParseColorIndex(v); });
     }},
    // 2 byte colour
    {WriteByteNumber, [](const TypedKey& r, std::string_view v) {
       return ReadAs<std::uint8_t>(r, [&](std::uint8_t& t) { t = static_cast<std::uint8_t>(ParseColorIndex(v)); });
     }},
    // 3 On/Off
    {[](SectionFile& f, const TypedKey& r) { return WriteAs<int>(r, [&](int v) { f.WriteKeyOnOff(r.name, v); }); },
     [](const TypedKey& r, std::string_view v) { return ReadAs<int>(r, [&](int& t) { t = ParseOn(v); }); }},
    // 4 window placement
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<WindowPlacement>(r, [&](const WindowPlacement& p) { f.WriteKeyPlacement(r.name, p); });
     },
     [](const TypedKey& r, std::string_view v) {
       return ReadAs<WindowPlacement>(r, [&](WindowPlacement& t) { ParsePlacementValue(v, t); });
     }},
    // 5 Yes/No
    {[](SectionFile& f, const TypedKey& r) { return WriteAs<int>(r, [&](int v) { f.WriteKeyYesNo(r.name, v); }); },
     [](const TypedKey& r, std::string_view v) { return ReadAs<int>(r, [&](int& t) { t = ParseYes(v); }); }},
    // 6 number format
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<NumberFormat>(r, [&](const NumberFormat& n) { f.WriteKeyTextRef(r.name, n); });
     },
     [](const TypedKey& r, std::string_view v) { return ReadAs<NumberFormat>(r, [&](NumberFormat& t) { t.Set(v); }); }},
    // 7 double
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<double>(r, [&](double v) { f.WriteKeyDouble(r.name, v); });
     },
     [](const TypedKey& r, std::string_view v) { return ReadAs<double>(r, [&](double& t) { t = TextToDouble(v); }); }},
    // 8 int
    {WriteIntNumber,
     [](const TypedKey& r, std::string_view v) { return ReadAs<int>(r, [&](int& t) { t = TextToInt(v); }); }},
    // 9 comment
    {[](SectionFile& f, const TypedKey& r) {
       // No value is looked at, so this writes whatever the row holds; the matching read refuses,
       // so a comment row never takes a key.
       f.Printf(";%s\n", r.name);
       return true;
     },
     [](const TypedKey&, std::string_view) { return false; }},
    // 10 font
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<FontSpec>(r, [&](const FontSpec& s) { f.WriteKeyFont(r.name, s); });
     },
     [](const TypedKey& r, std::string_view v) { return ReadAs<FontSpec>(r, [&](FontSpec& t) { ParseFontValue(v, t); }); }},
    // 11 curve style
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<CurveStyle>(r, [&](const CurveStyle& s) { f.WriteKeyText(r.name, CurveStyleText(s)); });
     },
     [](const TypedKey& r, std::string_view v) {
       return ReadAs<CurveStyle>(r, [&](CurveStyle& t) { ParseLineStyleValue(v, t); });
     }},
    // 12 character field, 13 heap text
    {WriteText, [](const TypedKey& r, std::string_view v) { return RowText(r) ? (StoreRowText(r, v), true) : false; }},
    {WriteText, [](const TypedKey& r, std::string_view v) { return RowText(r) ? (StoreRowText(r, v), true) : false; }},
    // 14 True/False
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<int>(r, [&](int v) { f.WriteKeyTrueFalse(r.name, v); });
     },
     [](const TypedKey& r, std::string_view v) { return ReadAs<int>(r, [&](int& t) { t = ParseTrue(v); }); }},
    // 15 slope
    {[](SectionFile& f, const TypedKey& r) { return WriteAs<int>(r, [&](int v) { f.WriteKeySlope(r.name, v); }); },
     [](const TypedKey& r, std::string_view v) { return ReadAs<int>(r, [&](int& t) { t = ParseSlopeName(v); }); }},
    // 16 small count
    {WriteByteNumber, [](const TypedKey& r, std::string_view v) {
       return ReadAs<std::uint8_t>(r, [&](std::uint8_t& t) { t = static_cast<std::uint8_t>(ParseSmallCount(v)); });
     }},
    // 17 line pattern
    {[](SectionFile& f, const TypedKey& r) {
       return WriteAs<std::uint8_t>(r, [&](std::uint8_t v) { f.WriteKeyPattern(r.name, v); });
     },
     [](const TypedKey& r, std::string_view v) {
       return ReadAs<std::uint8_t>(r, [&](std::uint8_t& t) { t = static_cast<std::uint8_t>(ParsePatternName(v)); });
     }},
}};

const TypedKeyForm* FormOf(int type) {
  // With 18 entries this admits codes 1 to 17. The range is tested before kForms[type] is read.
  if (type < 1 || type >= static_cast<int>(kForms.size()) || !kForms[type].write) return nullptr;
  return &kForms[type];
}

}  // namespace

int SectionFile::WriteTypedKeys(std::span<const TypedKey> table) {
  for (const TypedKey& row : table) {
    // The form's result is ignored: a row with another kind of value is passed over and the rest
    // are still written.
    if (const TypedKeyForm* form = FormOf(row.type)) form->write(*this, row);
  }
  return Error();
}

bool ReadTypedKey(std::span<const TypedKey> table, std::string_view key, std::string_view value) {
  bool matched = false;
  for (const TypedKey& row : table) {
    const TypedKeyForm* form = FormOf(row.type);
    // read must come last, as it stores the value once form and name are settled. The loop goes on
    // after a match, so two rows of the same name both receive the value.
    if (form && SameTextNoCase(row.name, key) && form->read(row, value)) matched = true;
  }
  return matched;
}
