#pragma once
// How the stand-in circuit window draws a circuit until the schematic painter
// takes its place: every wire of page 0 in the circuit's "Wire" colour slot and
// every part as the box around its origin and pins, in the component colour,
// scaled so that the whole drawing fits the area with a margin.

#include "core/rect.h"

class CircuitDocument;
class DrawContext;

void PaintStandInCircuit(DrawContext& context, const CircuitDocument& document, const Rect& area);
