#pragma once
// The probe pop-ups of the analysis window in probe mode: the Probe menu
// (runs, curves, trace and save choices, plot groups), and the Vertical and
// Horizontal menus of the analysis kind, whose items are the kind's probe
// variables (in AC also the functions) and the axis scales. The items come
// from the probe settings' id ranges; their states from the router, which
// asks probe mode.

#include <vector>

#include "plots/qt/analysis_menus.h"

class QMenu;

QMenu* BuildProbeMenu();
// kind 0 transient, 1 AC, 2 DC.
QMenu* BuildProbeAxisMenu(int kind, bool vertical);

// The items of the probe pop-ups of the kind, in order (separators left out).
std::vector<AnalysisMenuItem> ProbeMenuItems(int kind);
