#pragma once
// Table sources (NTIofV, NTIofI, NTVofV, NTVofI): an output that is a
// piecewise linear function of one controlling voltage or current, given as
// points in ascending input; the end segments extend beyond the table.

#include "engine/behavioural_devices.h"

int SetupTableSources();
int LoadTableSources();
// The transient loop saves the segments and inputs after an accepted point.
void SaveTableSourceStates();

// The segment of the input: the first given point at or above it, at least
// the second given point and at most the last one (a single given point:
// that point).
int TableSegment(const TableSourceRecord& source, double input);
// The slope of the segment, raised to at least GMIN in magnitude (a flat
// segment gives +GMIN).
double TableSlope(const TableSourceRecord& source, int segment);

// The AC rows: the slope the operating point left as a linear gain; mode 1
// keeps the output current of the current-output types.
int LoadTableSourcesAc(int mode);
