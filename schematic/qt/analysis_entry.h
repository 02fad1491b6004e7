#pragma once
// Analysis > Transient, AC and DC (17600-17602) on the active text or
// circuit window: the circuit enters analysis mode, every other document
// window hides and the text turns read-only, and the analysis window opens.
// Closing it leaves analysis mode and brings every window back as it was.

void RegisterAnalysisEntry();
