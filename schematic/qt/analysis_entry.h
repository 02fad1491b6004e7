#pragma once
// Analysis > Transient, AC and DC (17600-17602) on the active text or
// circuit window: the circuit enters analysis mode, every other document
// window hides and the text turns read-only, and the analysis window opens.
// Closing it leaves analysis mode, closes the windows of its output and
// brings every window back as it was.

#include <functional>
#include <optional>

class AnalysisView;
class CircuitAnalysis;
class SpiceCircuit;

void RegisterAnalysisEntry();

// The analysis view of the circuit in analysis mode; null outside one.
AnalysisView* CurrentAnalysisView();

// A circuit as an analysis reads it, for the analysis tools: the one in
// analysis mode (optimizer), or the active window's for the tools that
// borrow analysis mode quietly (transfer function, sensitivity).
struct AnalysisToolSession {
  SpiceCircuit& circuit;
  CircuitAnalysis& analysis;
  AnalysisView& view;
  // The window shows what the tool changed in the circuit.
  std::function<void()> showChanges;
};
// Runs the tool on the active circuit or text window while no analysis is
// open; the window shows what the tool changed. False when there is none.
bool RunOnActiveCircuit(const std::function<void(AnalysisToolSession&)>& tool);
// The circuit in analysis mode; none outside one.
std::optional<AnalysisToolSession> CurrentToolSession();
