/*
 * Answers the engine's calls to its host from public fields, so that a test steers a run without a
 * user interface. A callback left empty falls back to a neutral result such as status 0, and what
 * the engine reports is appended to vectors in the order of the calls. AcceptPoint copies the
 * shared engine state at the moment of the call; DropCasePoints takes the newest points back, so
 * the list can end shorter than the number of accepted points.
 */
#pragma once
// The run host of the engine's tests: limit texts set by the caller, sources
// through settable functions, and a record of the run (every accepted point,
// question, relaxed-options note and progress step).

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_kinds.h"
#include "engine/ac_analysis.h"
#include "engine/engine_state.h"
#include "engine/noise_sources.h"
#include "engine/run_host.h"

class RecordingRunHost : public RunHost {
 public:
  struct Point {
    int analysisKind = 0;
    double x = 0;
    std::vector<double> solution;    // Engine.Solution at the point
    // Stays empty for points of other analyses, so a test can tell from its size whether AC values
    // were stored.
    std::vector<double> acSolution;  // Engine.AcSolution (AC points)
    // Noise runs: the output and input noise densities (V/sqrt(Hz)).
    double outputNoise = 0, inputNoise = 0;
  };
  struct Question {
    int message = 0;
    std::string text;
  };

  std::vector<std::string> limits;
  int optionWord = 0;
  bool digitalParts = false;
  bool loadsOperatingPoint = false;
  std::function<int()> readStateVariables;
  // One answer serves every question of the run; the questions themselves are kept in order in the
  // list below.
  int answer = kAnswerYes;
  std::function<int()> updateSources;
  std::function<int()> prepareSources;
  std::function<double()> maxStep;
  std::function<int()> scheduleBreakpoints;
  std::function<int()> loadAc;
  std::function<int()> acCurrents;
  std::function<int()> addDeviceNoise;
  std::function<int(std::string_view)> noiseNode;
  bool multipleRuns = false;
  std::vector<unsigned> curveClasses;
  std::function<bool(std::string_view, NoiseInputSource&)> findNoiseInput;
  std::function<double*(std::string_view)> findSource;
  std::function<double()> groupY;  // the first group's Y from the engine's solution
  double groupYSpan = 1;

  std::vector<Point> points;
  std::vector<Question> questions;
  std::vector<std::string> notes;
  std::vector<double> progress;

  // An index outside the list gives an empty text, so a test fills in just the leading limits it
  // needs. With limits {"1m", "0"}, index 2 reads as empty.
  std::string LimitText(int index) const override {
    if (index < 0 || index >= static_cast<int>(limits.size())) return {};
    return limits[index];
  }
  int OptionWord() const override { return optionWord; }
  bool HasDigitalParts() const override { return digitalParts; }
  bool LoadsOperatingPoint() const override { return loadsOperatingPoint; }
  // The test for a set callback is needed here and below because calling an empty std::function
  // throws.
  int ReadStateVariables() override { return readStateVariables ? readStateVariables() : 0; }
  int UpdateSourceValues() override { return updateSources ? updateSources() : 0; }
  int PrepareSources() override { return prepareSources ? prepareSources() : 0; }
  // Without a callback the bound is 1e30, in effect no limit on the step.
  double MaxStepFromSources() override { return maxStep ? maxStep() : 1e30; }
  int ScheduleSourceBreakpoints() override { return scheduleBreakpoints ? scheduleBreakpoints() : 0; }
  int LoadAllDevicesAc() override { return loadAc ? loadAc() : 0; }
  int ComputeAcDeviceCurrents() override { return acCurrents ? acCurrents() : 0; }
  int AddDeviceNoiseSources() override { return addDeviceNoise ? addDeviceNoise() : 0; }
  int NoiseNodeNumber(std::string_view name) const override {
    // The qualified name calls the base version directly; an unqualified call would come back here
    // and recurse without end.
    return noiseNode ? noiseNode(name) : RunHost::NoiseNodeNumber(name);
  }
  bool MultipleRuns() const override { return multipleRuns; }
  std::vector<unsigned> CurveVariableClasses() const override { return curveClasses; }
  bool FindNoiseInputSource(std::string_view name, NoiseInputSource& source) override {
    // Without a callback the search fails and the source argument is left untouched.
    return findNoiseInput && findNoiseInput(name, source);
  }
  double* FindSweepSource(std::string_view name) override { return findSource ? findSource(name) : nullptr; }
  int AcceptPoint(int analysisKind, double x) override {
    Point point;
    point.analysisKind = analysisKind;
    point.x = x;
    // A copy is needed, since the engine's vector is shared and later solves write new values into
    // it.
    point.solution = Engine.Solution;
    if (analysisKind == kAcAnalysis) point.acSolution = Engine.AcSolution;
    if (analysisKind == kAcAnalysis && Engine.NoiseRequested) {
      point.outputNoise = OutputNoise();
      const double gain = NoiseInputGain();
      // The output density is referred to the input by dividing by the gain. An output of 2e-9
      // with a gain of 4 gives 5e-10; a gain of exactly zero is replaced by 1e-30, which avoids a
      // division by zero.
      point.inputNoise = point.outputNoise / (gain != 0 ? gain : 1e-30);
    }
    points.push_back(std::move(point));
    return 0;
  }
  void DropCasePoints(int count) override {
    // Both ends are clamped, because the unsigned subtraction would otherwise wrap to a huge size.
    // With five points a count of 2 leaves the first three, 9 leaves none and -1 leaves all five.
    points.resize(points.size() - std::min(points.size(), static_cast<std::size_t>(std::max(count, 0))));
  }
  double FirstGroupY() const override { return groupY ? groupY() : 0; }
  double FirstGroupYSpan() const override { return groupYSpan; }
  int Ask(int message, std::string_view text) override {
    // The text is copied into a string, as the viewed characters need not outlive the call.
    questions.push_back({message, std::string(text)});
    return answer;
  }
  void NoteRelaxedOptions(const RelaxedOptions& relaxed) override { notes.push_back(RelaxedOptionsText(relaxed)); }
  void ShowProgress(double fraction) override { progress.push_back(fraction); }
};
