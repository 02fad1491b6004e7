#pragma once
// F3 (Repeat, 17216 and 17217) in a circuit or text window while an analysis
// is active ends the analysis instead of repeating a search.

// True when an analysis is active and the key was taken: dynamic DC mode
// ends at once; otherwise the analysis window is asked to close once the key's handling is over
// (a run in progress stops first, as closing that window always does).
bool RepeatKeyEndsAnalysis();
