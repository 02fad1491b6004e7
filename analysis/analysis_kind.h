#pragma once
// The analysis kinds (core/analysis_kinds.h): their output letters, titles and
// the kind in analysis mode.

#include <string>
#include <string_view>

#include "core/analysis_kinds.h"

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
