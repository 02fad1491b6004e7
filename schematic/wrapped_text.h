#pragma once
// A text broken into lines at spaces so that each fits the rectangle's width
// (a word wider than it stands alone), every line centred, the block centred
// from top to bottom, drawn in the context's font.

#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "core/text_metrics.h"

class DrawContext;

std::vector<std::string> WrapWords(const TextMeasurer& measurer, std::string_view text, int width);
void DrawWrappedText(DrawContext& context, const Rect& rect, std::string_view text);
