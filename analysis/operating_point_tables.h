#pragma once
// The DC operating point report of the numeric output: node voltages,
// inductor currents, and one table per device family with the quantities the
// device loads left behind, in the order and with the row labels the report
// has always had.

#include <string>

#include "core/number_format.h"

class AnalysisView;

// How the report's values are formatted (the "OperatingPointFormat"
// preference, which the shell copies here).
NumberFormat& OperatingPointFormat();

// The text of an operating-region code 1..7 ("SAT", "ON", "OFF", "HOT",
// "ZENER", "LIN", "WEAK"); empty for any other.
std::string ConditionName(int condition);

// The whole report into the numeric output stream; nothing when it is not
// open.
void WriteOperatingPointTables(AnalysisView& view);
