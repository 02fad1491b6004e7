#pragma once
// An integer rectangle in device or grid units. right and bottom may lie left of
// or above left and top (a rotated text's rectangle does).

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
