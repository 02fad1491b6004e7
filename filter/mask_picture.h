#pragma once
// The Design page's picture of the requirement mask: for the current filter
// type in Mode 1, the region the response must lie in, with the arrows and
// labels of the ripple R, the attenuation A, the edge frequencies and the
// band widths. Delay and Mode 2 show the plain background.

#include "shell/draw_context.h"

namespace filter {

// The colour slots of the picture.
inline constexpr int kMaskPlainSlot = 65;       // the dialog face
inline constexpr int kMaskFrameSlot = 68;       // the window frame
inline constexpr int kMaskBackgroundSlot = 64;  // the window
inline constexpr int kMaskFillSlot = 14;
inline constexpr int kMaskLineSlot = 0;

// Paints the picture of a control of width by height pixels at (0, 0).
void PaintMaskPicture(DrawContext& dc, int width, int height, int type, int mode);

}  // namespace filter
