#pragma once
// ModelPlotView: the characteristic curves of a part's model (diode current
// against voltage, transistor output curves and gain, an op-amp's or a
// transfer function's Bode plot, a source's waveform, digital states, a
// core's B-H loop),
// drawn by a real analysis of a small test circuit built around a copy of
// the part in a hidden circuit document: a DC sweep, an AC sweep or a
// transient run. Each graph keeps its own limits between builds; the first
// build of a graph writes its defaults.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "circuit/circuit_document.h"
#include "core/curve_style.h"
#include "shell/document_circuit.h"

class CircuitObject;
class DefineTable;
class AnalysisState;
struct ModelPlotBuilder;

// What the attribute dialog hands the plot: the part as edited, its model's
// name and statement (empty without a model) and the edited circuit's
// definitions, through which copied attributes are expanded, and its
// analysis state, whose transient limits function sources and digital parts
// plot over.
struct ModelPlotSubject {
  const CircuitObject* part = nullptr;
  int deviceKind = 0;
  std::string modelName;
  std::string modelText;
  DefineTable* defines = nullptr;
  const AnalysisState* circuitAnalysis = nullptr;
};

// The characteristic graphs of a device kind, in the combo box's order;
// empty for kinds without any.
const std::vector<std::string>& CharacteristicGraphs(int deviceKind);

// The model parameter written as 0 in the model text of a device kind's
// test circuit, -1 for none: an op-amp's input offset would drive its
// open-loop test circuit into saturation, so its gain is plotted without it.
int PlotZeroedParam(int deviceKind);

// The plot view of the characteristic plot (window type 11).
class ModelAnalysisView : public AnalysisView {
 public:
  explicit ModelAnalysisView(AnalysisState& document) : AnalysisView(document, kModelPlotWindow, "") {}
};

// Status of a build refused because one is already running.
inline constexpr int kModelPlotBusy = 1;

class ModelPlotView {
 public:
  static constexpr int kGraphSlots = 4;
  static constexpr int kSavedStyles = 8;

  ModelPlotView();
  ~ModelPlotView();
  ModelPlotView(const ModelPlotView&) = delete;
  ModelPlotView& operator=(const ModelPlotView&) = delete;

  // Builds the test circuit of the graph around the subject and runs it; the
  // run's status (0 also when the kind has no such graph: nothing is
  // plotted). A second build while one runs is refused (kModelPlotBusy).
  int PrepareData(const ModelPlotSubject& subject, int graph);
  // The graph chosen in the combo box: the limits it ran with last come back.
  void SelectGraph(int graph);
  // "&Default": the graph's defaults are written again at its next build.
  void ResetGraphLimits(int graph);
  // Leaves analysis mode of the test circuit and empties it.
  void LeaveAnalysis();

  AnalysisView& View() { return view_; }
  CircuitDocument& TestCircuit() { return document_; }
  bool Building() const { return building_; }
  // The graph of the last build.
  int CurrentGraph() const { return currentGraph_; }
  // The analysis kind of the graph's last run; -1 before its first.
  int GraphKind(int graph) const;
  // The limit text the limits dialog shows in field 17131 + field of the
  // kind (empty for a field the kind does not show), and its edit.
  std::string LimitField(int kind, int field);
  void SetLimitField(int kind, int field, const std::string& text);

  // The plot window's width in pixels: a source plot's maximum step is its
  // time range divided by it.
  int plotWidth = 400;
  // Called before and after a build (the windows disable and enable their
  // controls, show a wait cursor and repaint the plot).
  std::function<void(bool building)> buildState;

 private:
  struct GraphSlot {
    bool firstRun = true;
    int kind = -1;
    AnalysisLimits limits;
  };

  void ResetCurveRows();
  void SaveCurveStyles();
  int Build(const ModelPlotBuilder& builder, const ModelPlotSubject& subject, int graph);
  void WriteDefaultLimits(const ModelPlotBuilder& builder, const ModelPlotSubject& subject);
  void SetCurveRows(const ModelPlotBuilder& builder, const ModelPlotSubject& subject, const std::string& partName);
  int RunTest(int kind);
  void RefreshModelPlot();
  // The first time range of a transient graph, from the test circuit's
  // netlist; 1 ms where the source gives no positive, finite time.
  double SourceEndTime(int from) const;

  CircuitDocument document_;
  DocumentCircuit circuit_;
  ModelAnalysisView view_;
  CircuitAnalysis analysis_;
  std::array<GraphSlot, kGraphSlots> graphs_{};
  std::array<CurveStyle, kSavedStyles> styles_{};
  bool building_ = false;
  bool entered_ = false;
  int currentGraph_ = 0;  // the test circuit is in analysis mode
};
