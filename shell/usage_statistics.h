#pragma once
// The local record of how the program is used, "use.qv7" in the root folder:
// how often each command was given, how many analyses ran and how large the
// circuits were, which kinds of components were placed, and a description of
// the machine. Read at start-up, rewritten when the program ends; lines of
// "key=value" without sections.

#include <span>
#include <string>
#include <string_view>

#include "netlist/netlist_build.h"

inline constexpr std::string_view kUsageFileName = "use.qv7";

// Ids that count no command: program starts, uses of the message box's help
// button, stepping and Monte Carlo runs, starts with the status bar shown.
constexpr int kUseProgramStart = 13400;
constexpr int kUseMessageHelp = 13401;
constexpr int kUseStepping = 13402;
constexpr int kUseMonteCarlo = 13403;
constexpr int kUseStatusBarStart = 13404;

struct UsageRow {
  int command;
  std::string_view key;
  int count = 0;
};
std::span<UsageRow> UsageTable();

struct RunStatistics {
  int runs = 0;
  int maxAnalogNode = 0;
  int maxDigitalNode = 0;
  double avgAnalogNode = 0;
  double avgDigitalNode = 0;
  int compRuns = 0;
  int maxComponentLevel0 = 0;
  double avgComponentLevel0 = 0;
};
RunStatistics& UsageRunStatistics();
// The per-device-kind counts of placed components.
std::span<int> ComponentKindCounts();

// Counts one use of the command (ranges folded onto their first id); nothing
// during a batch run or a demo, nothing for ids without a row.
void CountCommandUse(int command);
// After a successful netlist build: the node counts and the component nesting
// level enter the averages and maxima.
void RecordRunStatistics(int analogNodes, int digitalNodes, int level);
// The hook of every good netlist build: its parts by kind and its sizes
// (the analog part count as the level); nothing during a batch run or a demo.
void CountBuiltCircuit(const BuildStatistics& build);

// Every count 0 and the file path formed in the root folder; then the file's
// values. A missing file leaves everything 0.
void ReadUsageFile();
// Replaces the file; nothing when it cannot be opened.
void WriteUsageFile();
