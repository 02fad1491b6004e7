#pragma once
// Analysis > Transient, AC and DC (17600-17602) on the active text or
// circuit window: the circuit enters analysis mode, every other document
// window hides and the text turns read-only, and the analysis window opens.
// Closing it leaves analysis mode, closes the windows of its output and
// brings every window back as it was.

class AnalysisView;

void RegisterAnalysisEntry();

// The analysis view of the circuit in analysis mode; null outside one.
AnalysisView* CurrentAnalysisView();
