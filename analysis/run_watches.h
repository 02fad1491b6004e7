#pragma once
// What the user watches while a run goes on: the value texts of the watch
// window's expressions (and of WATCH comments), and the breakpoints, which
// pause the run at the first data point where one of them is true (the
// compile, free and check are AnalysisView's, in run_watches.cpp).

#include <optional>
#include <string>
#include <string_view>

class AnalysisView;

// The value of an expression at the view's present point in the watch
// format: the circuit's .define macros expanded, signs folded, compiled for
// the view's analysis kind and evaluated; "error" when it does not compile or
// evaluate (nothing is reported). Nothing when the expansion failed.
std::optional<std::string> WatchValueText(AnalysisView& view, std::string_view expression);
