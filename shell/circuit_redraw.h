#pragma once
// The bits of a circuit view's redraw request (`Redraw(flags)`), applied in
// the order listed; a request names what it wants redrawn by combining them.
// The shell's window walk asks for a circuit redraw too, so they live here.

enum CircuitRedraw : int {
  // Paints every visible drawing pane over the present picture.
  kRedrawPaint = 0x08,
  // The painter walks the whole document (not a list set for one object).
  kRedrawWholeDocument = 0x10,
  // Fills every visible drawing pane with the background before painting.
  kRedrawErase = 0x20,
  // No effect on the circuit drawing; kept where a request names both
  // object layers of a drawing.
  kRedrawBothLayers = 0x200,
  // Renumbers stale nodes (taking their old marks away) and refits the
  // printed sheets to changed page extents; either makes the paint whole.
  kRedrawLayout = 0x400,
  // The painter walks no objects.
  kRedrawNoObjects = 0x800,
  // After the paint the painter walks the whole document again.
  kRedrawWholeDocumentAfter = 0x1000,
  kRedrawSelectedOnly = 0x2000,
  kRedrawUnselectedOnly = 0x4000,
  // Parts paint only their attribute texts and wires are left out.
  kRedrawAttributeTextOnly = 0x8000,
  // Runs the dynamic DC operating point again first.
  kRedrawDynamicDc = 0x10000,
  // Marks the wires for normalisation.
  kRedrawNormaliseWires = 0x20000,
  // Leaves the cross-hair where it is.
  kRedrawKeepCrossHair = 0x40000,

  // The whole document erased and painted again in every pane.
  kRedrawAll = kRedrawErase | kRedrawWholeDocument | kRedrawPaint,
};
