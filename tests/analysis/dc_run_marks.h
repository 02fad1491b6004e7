#pragma once
// Marks on a view's DC run record for tests that need the state a DC run
// leaves without running one. The record's own header cannot meet the
// circuit headers in one translation unit, so the marks live in their own.

class DcRunHolder;

// The record says that one of its swept variables is the temperature.
void MarkDcRunSweepingTemperature(DcRunHolder& holder);
