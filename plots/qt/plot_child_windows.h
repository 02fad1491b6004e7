#pragma once
// The performance windows and Monte Carlo histograms of the circuit in
// analysis, of the analysis window's kind: each list holds at most ten,
// open or closed, in the order the circuit file keeps their records. A
// window the user closes drops its record; leaving the analysis closes the
// windows and keeps their records and placements, and the next analysis of
// the kind lists them again, closed. Their commands live in the main
// window's table: Add (14570, 17144), Delete (14572, 17181), the toggles of
// the n-th window (14573 + n, 17371 + n) and Monte Carlo > Statistics
// (17160).

#include <functional>
#include <string>
#include <vector>

class AnalysisView;
class HistogramWindow;
class PerformanceWindow;
struct PerformanceWindowLists;

inline constexpr int kMaxPlotChildWindows = 10;

// The lists of the kind made from the records; modified marks the circuit
// changed.
void OpenPlotChildWindows(AnalysisView& analysis, PerformanceWindowLists* records, std::function<void()> modified);
// Every window closed, its record kept with its placement; the lists go.
void ClosePlotChildWindows();
// A run has ended: every open window measures again.
void PreparePlotChildWindows();

// The titles the window-list menus show, in list order.
std::vector<std::string> PerformanceWindowTitles();
std::vector<std::string> HistogramWindowTitles();
// A title over 40 characters as its first 35 and "...".
std::string ShortMenuTitle(const std::string& title);

// The open windows, in list order (for tests and the demo).
std::vector<PerformanceWindow*> OpenPerformanceWindows();
std::vector<HistogramWindow*> OpenHistogramWindows();

void RegisterPlotChildWindowCommands();
