#pragma once
// The mapping between axis values and pixels of one plot axis. The X origin
// is the plot's right edge and the Y origin its top: on both axes the maximum
// maps to the origin, so a reversed axis (maximum below minimum) puts its
// maximum at the right or top edge all the same.

struct AxisMapping {
  double offset = 0;
  double scale = 1;
  bool linear = true;
};

enum PlotAxis : int { kAxisX = 0, kAxisY = 1 };

// Sets the mapping for an axis of length pixels ending at origin. The range is
// made drawable first: a linear range with equal ends becomes 0 ... 1; a log
// range gets positive, distinct ends (a maximum <= 0 becomes 0.0001, a minimum
// <= 0 the maximum x 0.00001, equal ends a maximum 0.1 larger).
AxisMapping SetAxisMapping(int axis, bool linear, double& minimum, double& maximum, int length, int origin);

// The pixel of a value as a double; 0 on a log axis maps to the offset.
double AxisValueToPixels(const AxisMapping& mapping, double value);
// Rounded and clamped to the int range.
int MapAxisValue(const AxisMapping& mapping, double value);
// Clamped 1000 inside the int range, for grid lines and tick labels.
int MapAxisValueClamped(const AxisMapping& mapping, double value);
double PixelToAxisValue(const AxisMapping& mapping, int pixel);
