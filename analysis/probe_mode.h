#pragma once
// Probe mode: an analysis that runs once, saves its results to the
// simulation save file, and afterwards plots from that file whatever the
// user clicks on the schematic, without simulating again. ProbeMode keeps
// the probe state of the 2D analysis view moving (1 the probe run is due, 3
// plot from the saved run, 4 the limits changed, 5 ready), runs the probe
// commands, and turns clicks into probe curves. The schematic and the
// dialogs are the windows' side, reached through ProbeWindows and
// ProbeSchematic.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/probe_pin_pair.h"

class AnalysisView;
struct ProbeSettings;

// Dialog templates of probe mode.
inline constexpr int kSelectVariablesDialog = 16086;
inline constexpr int kSelectDeviceVariableDialog = 16089;
inline constexpr int kPowerEnergyDialog = 15800;
inline constexpr int kDeleteProbePlotDialog = 12201;

// Mouse-key flags of a click.
inline constexpr int kProbeShift = 4;
inline constexpr int kProbeCtrl = 8;

// What probe mode asks of the windows. The defaults answer as a user who
// cancels every dialog.
class ProbeWindows {
 public:
  virtual ~ProbeWindows() = default;
  // The idle prompt of the status bar.
  virtual void ShowPrompt(std::string_view /*text*/) {}
  virtual void Repaint() {}
  // Closing the analysis window leaves analysis mode.
  virtual void CloseAnalysisWindow() {}
  // The add-expression dialog starting with the text; none when cancelled.
  virtual std::optional<std::string> EditExpression(std::string_view /*text*/) { return std::nullopt; }
  // A list dialog (its template and caption) of which the user chooses
  // lines; the chosen indexes, none when cancelled.
  virtual std::vector<int> ChooseLines(int /*dialog*/, std::string_view /*caption*/,
                                       const std::vector<std::string>& /*lines*/) {
    return {};
  }
};

// A node at a pin, a wire or a text, and whether it is digital.
struct ProbePin {
  int node = -1;
  int digital = 0;
};

// What lies under a click on the schematic, as the circuit window sees it.
struct ProbeHit {
  enum Kind { kNothing, kNamedWire, kPart, kNodeText };
  Kind kind = kNothing;
  int node = -1;     // wires and node texts: the node
  int digital = 0;   // wires and node texts: a digital net
  // Parts.
  std::string partName;
  int digitalClass = 0;      // 0 analog, 1 digital primitive, 2 macro, subcircuit or mixed
  bool realDevice = true;    // not a short, ground, jumper or tie
  bool macroOrSubckt = false;
  std::string modelType;     // the model type name of its kind ("NPN", "NMOS", ...), empty none
  std::uint32_t variableMask = 0;  // the device-variable classes of its kind
  std::vector<ProbePin> pinNodes;
  std::vector<std::string> pinNames;
  std::vector<ProbePoint> pins;  // grid positions in pin order
  std::vector<bool> pinsByName;  // macro and subcircuit pins joined by name
  // The power figures the device kind has: stored, dissipated, generated.
  bool storesPower = false;
  bool dissipatesPower = false;
  bool generatesPower = false;
  // Macro and subcircuit instances: their inner nodes, and their inner
  // devices that have the selected quantity.
  std::vector<ProbePin> innerNodes;
  std::vector<std::string> innerDevices;
};

class ProbeSchematic {
 public:
  virtual ~ProbeSchematic() = default;
  virtual std::optional<ProbePin> FindPinNodeAtPoint(ProbePoint point) = 0;
  virtual ProbeHit HitTestObject(ProbePoint point) = 0;
};

// The parts of a text circuit, found by name.
class ProbeTextCircuit {
 public:
  virtual ~ProbeTextCircuit() = default;
  virtual std::optional<ProbeHit> FindPart(std::string_view name) = 0;
};

// A menu item's state.
struct ProbeCommandState {
  bool enabled = true;
  bool checked = false;
};

class ProbeMode {
 public:
  ProbeMode(AnalysisView& view, ProbeWindows& windows);
  ~ProbeMode();
  ProbeMode(const ProbeMode&) = delete;
  ProbeMode& operator=(const ProbeMode&) = delete;

  // After a successful entry into analysis mode with probe requested.
  void StartProbeMode();
  // The probe run of the present state: the first run simulates and saves
  // (unless a fresh save file serves as it is), a re-plot plots from the
  // file. The run's status.
  int RunProbeAnalysis();
  // Simulates and saves again and empties the curve list.
  void RebuildProbeRun();
  // The limits window was closed in probe mode after a change.
  void OnLimitsWindowClosed();
  // 0 when handled.
  int OnProbeCommand(int id);
  ProbeCommandState CommandState(int id) const;

  // A click in a circuit window (point in grid units, key flags).
  void ProbeClickToPlot(ProbeSchematic& schematic, ProbePoint point, int flags);
  // A click on a word of a text circuit's line that names the part: the
  // word is the part's name (isPart) or one of its nodes.
  void ProbeTextToPlot(ProbeTextCircuit& text, std::string_view partName, std::string_view word, bool isPart,
                       int flags);
  // Command 16088 for a new curve (-1) or to edit curve index.
  void AddProbeExpression(int index);
  // Command 16087: removes the chosen curves.
  void DeleteProbeCurvesCommand();
  // A power or energy curve of a part (none: the circuit totals) for the
  // vertical or horizontal axis. 0, or 15055 when nothing was added.
  int AddProbePowerCurve(bool vertical, const ProbeHit* part, bool power);
  // Plots the curves added since oldCount; a failure takes them back.
  void RunProbeForNewCurves(bool& failed, int oldCount);
  // Re-plots, or repaints when no curve is left.
  void ReplotProbe();

  // The saved run no longer matches the circuit for the view's kind.
  bool IsSavedRunStale() const;

  // What the circuit holds; the window tells when it enters probe mode.
  bool circuitHasAnalogParts = true;
  bool circuitHasDigitalParts = false;
  // The first node of a differential voltage in progress, -1 none.
  int pendingFirstNode = -1;

 private:
  int Kind() const;
  ProbeSettings& Settings() const;
  bool ServeExistingFile();
  void AddPlaceholderCurve();
  void ClearPlotData();
  int ClickOnObject(ProbeSchematic& schematic, ProbePoint point, int flags, bool pinLookup);
  int RememberFirstNode(int node);
  bool TakePart(const ProbeHit& hit, ProbePoint point, int& node);
  int PlotClickedCurve(int node, bool pinNode);
  void SelectProbePartVariables(const ProbeHit& part);
  void SelectProbeDeviceVariable(const ProbeHit& part);
  bool AddClickedCurve(int flags);
  int TextOnPart(const ProbeHit& part, std::string_view word, bool isPart, int flags);
  bool IsPowerOrEnergyVariable(bool& vertical, bool& power) const;
  void AddChosenCurves(const std::vector<std::string>& lines, const std::vector<ProbePin>& nodes,
                       const std::vector<std::string>& texts, int dialog, std::string_view caption);
  int AddProbeCurveForText(const std::string& text, int axis);
  void DropNewCurve();

  AnalysisView& view_;
  ProbeWindows& windows_;
  bool retrieveFailed_ = false;
};
