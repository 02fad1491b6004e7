#pragma once
// FontSelector puts a text's font into a drawing context and takes the one
// before it back afterwards; selecting the font already selected (the same
// height, face and style) does nothing, so painters may select per text.

#include <optional>

#include "shell/draw_context.h"

class FontSelector {
 public:
  void Select(DrawContext& context, const FontSpec& spec);
  // Puts back the font that was selected before the first Select.
  void Restore(DrawContext& context);

 private:
  FontSpec selected_;
  std::optional<FontSpec> previous_;
};
