#pragma once
// The names of the files an analysis writes beside its circuit: the
// numeric output ("NO"), the saved runs ("SA"), the Monte Carlo statistics
// ("MC").

#include <string>
#include <string_view>

// How the circuit's own extension is treated: replaced, or kept in the name
// with its dot made '_' (text circuits' saved runs: amp.ckt gives amp_ckt.TSA,
// so that circuits of one name and different extensions keep their runs apart).
enum class CircuitExtension { kReplaced, kKeptInName };

// The circuit's file name with the extension the analysis letter and the
// suffix, in the first data folder when that list is not empty (only the
// file name of the circuit is kept, so the file never lands outside that
// folder). An existing file whose name differs only in case is reused.
std::string AnalysisFileName(std::string_view circuitPath, int kind, std::string_view suffix,
                             CircuitExtension extension = CircuitExtension::kReplaced);
