#pragma once
// The analysis kinds. Arrays kept per kind are indexed 0..2; -1 means that no
// circuit is in analysis mode.

#include <string>
#include <string_view>

#include "circuit/schematic_page.h"  // kAnalysisKindCount, which the circuit file also sizes by

inline constexpr int kNoAnalysis = -1;
inline constexpr int kTransientAnalysis = 0;
inline constexpr int kAcAnalysis = 1;
inline constexpr int kDcAnalysis = 2;

// The letter that output file names carry, indexed by the kind. The fourth
// letter belongs to no kind in use.
inline constexpr std::string_view AnalysisLetters = "TADF";

inline constexpr bool IsAnalysisKind(int kind) { return kind >= 0 && kind < kAnalysisKindCount; }

// The kind of the circuit in analysis mode; kNoAnalysis while none is.
inline int CurrentAnalysisKind = kNoAnalysis;

// The name of the kind in page headers: "Transient Analysis", "AC Analysis",
// "DC Analysis"; "Monte Carlo %s" with it for Monte Carlo output; empty for
// no kind.
std::string AnalysisTitle(int kind, bool monteCarlo);
