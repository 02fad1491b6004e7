#include "shell/font_selector.h"

namespace {

bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.height == b.height && a.face == b.face && a.style == b.style;
}

}  // namespace

void FontSelector::Select(DrawContext& context, const FontSpec& spec) {
  if (previous_ && SameFont(selected_, spec)) return;
  Restore(context);
  previous_ = context.SelectFont(spec);
  selected_ = spec;
}

void FontSelector::Restore(DrawContext& context) {
  if (!previous_) return;
  context.SelectFont(*previous_);
  previous_.reset();
}
