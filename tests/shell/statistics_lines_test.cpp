/*
 * Checks the text lines of the circuit statistics and the counting of components behind them.
 * CountCircuitComponents fills the component part of a CircuitStatistics, and
 * CircuitStatisticsLines turns the structure into lines. The flags analysis and counted decide
 * which blocks appear, so figures may be present and still not be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "shell/statistics_lines.h"

namespace {

using Lines = std::vector<std::string>;

// counted stays unset here, so the tests can choose whether the components and counters are
// listed.
CircuitStatistics RunFigures() {
  CircuitStatistics s;
  s.analysis = true;
  s.setupSeconds = 0.25;
  s.runSeconds = 1.5;
  s.analogNodes = 4;
  s.digitalNodes = 2;
  s.pointsPerWaveform = 57;
  s.curvePoints = {{"v(OUT)", 57}, {"a very long curve name that is cut", 100}};
  s.kindCounts = {{"Battery", 1}, {"Resistor", 2}};
  s.components = 3;
  s.totalIterations = 812;
  s.rejectedSolutions = 3;
  s.totalSolutions = 60;
  return s;
}

// The long curve name is cut to 25 characters, and the total is the sum over the curves: 57 + 100
// = 157.
const Lines kRunLines = {"Setup Time = 0.25",
                         "Run Time = 1.5",
                         "Analog Nodes = 4",
                         "Digital Nodes = 2",
                         "Analog Data Points Per Waveform = 57",
                         "v(OUT) = 57 Data Pts",
                         "a very long curve name th = 100 Data Pts",
                         "Total Data Points = 157"};

}  // namespace

TEST(CircuitStatisticsLines, TheRunTheComponentsAndTheCountersInOrder) {
  CircuitStatistics s = RunFigures();
  s.counted = true;
  Lines expected = kRunLines;
  for (const char* line : {"Components = 3", "Battery = 1", "Resistor = 2", "Total Iterations=812",
                           "Rejected Solutions=3", "Total Solutions=60"})
    expected.push_back(line);
  EXPECT_EQ(CircuitStatisticsLines(s), expected);
}

TEST(CircuitStatisticsLines, WhatACircuitLacksIsLeftOut) {
  // No document window active: the list ends after the run's figures.
  EXPECT_EQ(CircuitStatisticsLines(RunFigures()), kRunLines);
  // A circuit window without an analysis: its components only.
  CircuitStatistics s;
  s.counted = true;
  s.components = 5;
  EXPECT_EQ(CircuitStatisticsLines(s), Lines{"Components = 5"});
  // A run without a run set has no points per waveform.
  s = RunFigures();
  // A value of -1 drops the line, whereas an empty curve list still gives a total of 0.
  s.pointsPerWaveform = -1;
  s.curvePoints.clear();
  EXPECT_EQ(CircuitStatisticsLines(s),
            (Lines{"Setup Time = 0.25", "Run Time = 1.5", "Analog Nodes = 4", "Digital Nodes = 2", "Total Data Points = 0"}));
  EXPECT_EQ(CircuitStatisticsLines(CircuitStatistics{}), Lines{});
}

TEST(CircuitStatisticsLines, GroundsShortsAndJumpersAreNoComponents) {
  CircuitDocument circuit;
  // The vector has its full size from the start, because the objects keep pointers to its elements
  // and growing it could move them.
  std::vector<ComponentEntry> entries(6);
  const int kinds[] = {2, 2, 1, 18, 14, 20};  // two resistors, a battery, a ground, a short, a jumper
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].kind = kinds[i];
    circuit.objects.AddNew(kObjectListId)->component = &entries[i];
  }
  // A wire is in the same object list but must not be counted.
  CircuitObject& wire = *circuit.objects.AddNew(kObjectListId);
  wire.kind = kWire;
  CircuitStatistics s;
  CountCircuitComponents(circuit, s);
  EXPECT_TRUE(s.counted);
  EXPECT_EQ(s.components, 3);
  // The battery comes first although the resistors were added before it, so the list does not
  // follow the order of placing.
  EXPECT_EQ(s.kindCounts, (std::vector<std::pair<std::string, int>>{{"Battery", 1}, {"Resistor", 2}}));
}
