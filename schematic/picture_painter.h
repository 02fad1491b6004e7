#pragma once
// Painting a picture object: its file stretched into its rectangle over the
// fill colour and under the frame, a placeholder rectangle in the ghost and
// erase passes, "Missing Picture:for file %s." when the file gives no
// picture, and the resize handles when it is selected.

#include "schematic/graphic_object_painter.h"

void DrawPicture(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint);
