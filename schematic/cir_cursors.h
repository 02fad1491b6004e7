#pragma once
// The cursor of each editing mode of a drawing window (the window layer shows
// its own picture for each id) and the system shapes the circuit view uses.

// Ids of the mode cursors.
enum ModeCursor : int {
  kCursorSelect = 805,
  kCursorComponent = 803,
  kCursorText = 802,
  kCursorWire = 808,
  kCursorDiagonalWire = 146,
  kCursorHelp = 30977,
  kCursorLine = 176,
  kCursorEllipse = 174,
  kCursorRectangle = 177,
  kCursorDiamond = 172,
  kCursorArc = 175,
  kCursorPie = 178,
  kCursorFlag = 171,
  kCursorInfo = 811,
  kCursorMeasure = 812,
  kCursorTextColour = 806,
  kCursorPan = 810,
  kCursorCross = 813,
};

// The cursor of a mode; the arrow for modes without one of their own.
int ModeCursorId(int mode);
