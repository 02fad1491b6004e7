#include "circuit/object_kinds.h"

#include <array>

#include "core/text_search.h"

const ObjectKindRow ObjectKindTable[12] = {
    {kObjectLine, "Line", false},       {kObjectEllipse, "Ellipse", true}, {kObjectRectangle, "Rectangle", true},
    {kObjectDiamond, "Diamond", true},  {kObjectArc, "Arc", false},        {kObjectPie, "Pie", true},
    {kObjectMeasureV, "MeasureV", false}, {kObjectTag, "Tag", false},      {kObjectMeasureH, "MeasureH", false},
    {kObjectPicture, "Picture", true},  {kObjectPoly, "Poly", true},       {kObjectText, "Text", false},
};

namespace {

struct StyleWord {
  std::string_view word;
  std::uint16_t bit;
};

// Searched in this order, the first match winning.
constexpr StyleWord kStyleWordTable[] = {
    {"ArrowF", kStyleArrowF}, {"Arrow", kStyleArrow},   {"Fill", kStyleFill},
    {"Rounded", kStyleRounded}, {"Border", kStyleBorder}, {"ShowPinText", kStyleShowPinText},
};

constexpr StyleWord kWaveformWords[] = {
    {"OUTPUT", kWaveOutput}, {"LINEARX", kWaveLinearX}, {"LINEARY", kWaveLinearY}};

constexpr std::array<std::string_view, 5> kLinePatternNames = {"", "Dash", "Dot", "DashDot", "DashDotDot"};
constexpr std::array<std::string_view, 6> kFillPatternNames = {"Horizontal", "Vertical", "F Diagonal",
                                                               "B Diagonal", "Cross",    "Diagonal Cross"};

const ObjectKindRow* FindKindRow(std::uint16_t styleWord) {
  const std::uint16_t code = styleWord & kObjectKindMask;
  for (const ObjectKindRow& row : ObjectKindTable) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

template <class Each>
void ForEachCommaField(std::string_view list, Each each) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    each(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string_view ObjectKindName(std::uint16_t styleWord) {
  const ObjectKindRow* row = FindKindRow(styleWord);
  return row ? row->name : std::string_view();
}

std::uint16_t ObjectKindByName(std::string_view name) {
  for (const ObjectKindRow& row : ObjectKindTable) {
    if (EqualsNoCase(row.name, name)) return row.code;
  }
  return 0;
}

bool IsClosedObjectKind(std::uint16_t styleWord) {
  const ObjectKindRow* row = FindKindRow(styleWord);
  return row && row->closed;
}

bool HasEndPointStyle(std::uint16_t styleWord) {
  switch (styleWord & kObjectKindMask) {
    case kObjectLine:
    case kObjectMeasureV:
    case kObjectTag:
    case kObjectMeasureH:
      return true;
    default:
      return false;
  }
}

std::uint16_t ParseStyleWords(std::string_view list, ObjectStyle& style) {
  std::uint16_t bits = 0;
  ForEachCommaField(list, [&](std::string_view word) {
    if (EqualsNoCase(word, "Weight2")) {
      style.weight = 2;
    } else if (EqualsNoCase(word, "Weight3")) {
      style.weight = 3;
    } else if (const int pattern = LinePatternByName(word); pattern > 0) {
      style.linePattern = static_cast<std::uint8_t>(pattern);
    } else {
      for (const StyleWord& row : kStyleWordTable) {
        if (EqualsNoCase(row.word, word)) {
          bits |= row.bit;
          break;
        }
      }
    }
  });
  return bits;
}

std::uint16_t ParseWaveformOptions(std::string_view list) {
  std::uint16_t bits = 0;
  ForEachCommaField(list, [&](std::string_view word) {
    for (const StyleWord& row : kWaveformWords) {
      if (EqualsNoCase(row.word, word)) bits |= row.bit;
    }
  });
  return bits;
}

std::string_view LinePatternName(int pattern) {
  if (pattern < 1 || pattern > 4) return {};
  return kLinePatternNames[static_cast<std::size_t>(pattern)];
}

int LinePatternByName(std::string_view name) {
  for (int pattern = 1; pattern <= 4; ++pattern) {
    if (EqualsNoCase(kLinePatternNames[static_cast<std::size_t>(pattern)], name)) return pattern;
  }
  return -1;
}

std::string_view FillPatternName(int pattern) {
  if (pattern < 0 || pattern > 5) return {};
  return kFillPatternNames[static_cast<std::size_t>(pattern)];
}

int FillPatternByName(std::string_view name) {
  for (int pattern = 0; pattern <= 5; ++pattern) {
    if (EqualsNoCase(kFillPatternNames[static_cast<std::size_t>(pattern)], name)) return pattern;
  }
  return -1;
}
