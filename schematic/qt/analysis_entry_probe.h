#pragma once
// Probe mode of an analysis entered from a circuit or text window (Analysis >
// Probe Transient, AC, DC): the analysis window and the circuit's window
// stand side by side, a schematic shows its pin connections, the probe run
// goes, and every click on a node, a pin or a part of the circuit (or on a
// name of a text circuit) plots its curve in the analysis window. Leaving
// gives the circuit's window back its place and its display.

#include <QPointer>
#include <QRect>
#include <memory>

#include "analysis/probe_mode.h"

class AnalysisView;
class CCTDraw;
class CMDIFrame;
class SpiceCircuit;

// The probe commands of the Probe, Vertical and Horizontal menus, each
// enabled and checked as the probe mode of the open session says; disabled
// without one.
void RegisterProbeCommands();
// The probe mode of the open session; null outside probe mode.
ProbeMode* CurrentProbeMode();

class ProbeSession {
 public:
  // Before the analysis window opens. The circuit's view and frame stay the
  // caller's; the session lives shorter than the analysis view.
  ProbeSession(AnalysisView& view, SpiceCircuit& circuit, CCTDraw& document, CMDIFrame* documentFrame);
  ~ProbeSession();
  ProbeSession(const ProbeSession&) = delete;
  ProbeSession& operator=(const ProbeSession&) = delete;

  ProbeMode& Probe() { return probe_; }
  // With the analysis window open: lays the windows out, lets clicks reach
  // the probe, and makes the probe run.
  void Start(CMDIFrame* analysisFrame);

 private:
  class Windows : public ProbeWindows {
   public:
    explicit Windows(ProbeSession& session) : session_(session) {}
    void ShowPrompt(std::string_view text) override;
    void Repaint() override;
    void CloseAnalysisWindow() override;
    std::optional<std::string> EditExpression(std::string_view text) override;
    // The power and energy list opens at the click, inside the circuit's
    // window; the others where they were last.
    std::vector<int> ChooseLines(int dialog, std::string_view caption, const std::vector<std::string>& lines) override;

   private:
    ProbeSession& session_;
  };
  void PlaceSideBySide(CMDIFrame* analysisFrame);

  Windows windows_{*this};
  AnalysisView& view_;
  ProbeMode probe_;
  SpiceCircuit& circuit_;
  CCTDraw& document_;
  QPointer<CMDIFrame> documentFrame_;
  std::unique_ptr<ProbeTextCircuit> textParts_;
  // What the entry changed in the circuit's window.
  QRect documentGeometry_;
  bool documentMaximized_ = false;
  bool pinsWereShown_ = false;
};
