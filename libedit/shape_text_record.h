#pragma once
// The TEXT record the shape editor builds: rectangle, font, face name and the
// text with its terminating zero, allocated text length + 57 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/shape_geometry.h"
#include "core/font_record.h"

std::vector<uint8_t> MakeTextRecord(const ShapeRect& rect, const FontSpec& font, std::string_view text);
std::string TextOfRecord(const std::vector<uint8_t>& record);
FontSpec FontOfRecord(const std::vector<uint8_t>& record);
// The rectangle a text keeps after its text or font changed: its anchor.
ShapeRect TextAnchor(const ShapeRect& rect);
