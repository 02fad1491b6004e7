#pragma once
// How the stand-in circuit view draws a page: every wire of page 0 in the
// circuit's "Wire" colour slot and every part as the box around its origin and
// pins, in the component colour, scaled so that the whole drawing fits the
// area with a margin. One function, so that the drawing can move to the
// drawing context unchanged in what it shows.

#include <QImage>

class CircuitDocument;

void PaintStandInCircuit(QImage& buffer, const CircuitDocument& document);
