#pragma once
// Normalize (17268): a curve's Y values divided by the Y value at the last
// moved cursor, or, for a curve in decibels, that value subtracted, so that
// the cursor's point reads 1 (0 dB). Normalizing a normalized curve undoes
// it. The curve's Y data extents follow the new values; moving the cursors
// onto their points again and scaling the plot are the caller's.

#include "analysis/plot_group.h"
#include "analysis/run_data_store.h"

// The Y expression takes decibels (the DB function is among its tokens).
bool ExpressionUsesDecibel(const CompiledExpression& expression);

// cursorY: the last moved cursor's Y value. False when nothing changed (a
// digital curve, or a cursor value of 0).
bool NormalizeCurve(PlotGroup& group, RunDataStore& store, double cursorY);
