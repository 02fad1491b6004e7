#pragma once
// The analysis kinds. Arrays kept per kind (the engine's, the analysis
// settings', the circuit file's) are indexed by these numbers.

inline constexpr int kNoAnalysis = -1;  // no circuit is in analysis mode
inline constexpr int kTransientAnalysis = 0;
inline constexpr int kAcAnalysis = 1;
inline constexpr int kDcAnalysis = 2;
inline constexpr int kAnalysisKindCount = 3;
