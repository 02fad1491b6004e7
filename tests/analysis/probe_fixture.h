#pragma once
// Probe mode on a text circuit without windows: the windows answer what the
// test queued and record what probe mode asked of them. The circuit's
// document lies on disk, older than any save file of it, so a save file
// written in the test is fresh.

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/probe_curve.h"
#include "analysis/probe_mode.h"
#include "analysis/probe_settings.h"
#include "text_circuit_fixture.h"

class TestProbeWindows : public ProbeWindows {
 public:
  void ShowPrompt(std::string_view text) override { prompts.emplace_back(text); }
  void Repaint() override { ++repaints; }
  void CloseAnalysisWindow() override { ++closes; }
  std::optional<std::string> EditExpression(std::string_view text) override {
    edited.emplace_back(text);
    if (expressions.empty()) return std::nullopt;
    std::string next = expressions.front();
    expressions.pop_front();
    return next;
  }
  std::vector<int> ChooseLines(int dialog, std::string_view caption, const std::vector<std::string>& lines) override {
    dialogs.push_back(dialog);
    captions.emplace_back(caption);
    listed = lines;
    return chosen;
  }

  std::deque<std::string> expressions;
  std::vector<std::string> edited, prompts, captions, listed;
  std::vector<int> dialogs, chosen;
  int repaints = 0, closes = 0;
};

class ProbeFixture : public TextCircuitAnalysis {
 protected:
  ProbeFixture() {
    Reset();
    std::ofstream(view.documentPath) << "deck";
    std::filesystem::last_write_time(view.documentPath,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    mode.probeMode = &probe;
  }
  ~ProbeFixture() override { Reset(); }
  static void Reset() {
    ResetProbeDefaults();
    ProbeCurves().clear();
  }
  // The plot groups' Y texts.
  std::vector<std::string> PlottedY() const {
    std::vector<std::string> texts;
    for (const PlotGroup& g : view.plotGroups) texts.push_back(g.yText);
    return texts;
  }
  double LastY(std::size_t group) {
    const PlotGroup& g = view.plotGroups.at(group);
    return view.GetDataValue(g.Column[1], g.LastPoint);
  }

  TestProbeWindows windows;
  ProbeMode probe{view, windows};
};
