#pragma once
// The width in characters of numeric output pages. The page-header writer sets
// it (from the WIDTH option) before output lines are centred in it.

inline int ReportWidth = 80;
