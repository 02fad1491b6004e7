#include "shell/usage_statistics.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "circuit/component_file.h"
#include "circuit/demo_playing.h"
#include "circuit/device_kind.h"
#include "core/date_time.h"
#include "core/format_text.h"
#include "core/program_folders.h"
#include "core/program_version.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/section_file.h"
#include "core/text_to_number.h"
#include "shell/shell_flags.h"
#include "shell/title_macros.h"
#include "shell/tool_bar_sets.h"

namespace {

std::array<UsageRow, 215> usageRows = {{
    {13400, "QVRL"},
    {11400, "New"},
    {57601, "Openfile"},
    {57603, "Savefile"},
    {57604, "Saveas"},
    {11100, "PathDlg"},
    {18500, "Lbr2Lib"},
    {18502, "Lib2Lbr"},
    {18503, "SaveVersion1"},
    {18504, "SaveVersion2"},
    {18505, "SaveAsQV60"},
    {19600, "Cir2Ckt"},
    {18511, "PCB"},
    {12506, "Revert"},
    {57609, "PrintPreview"},
    {57607, "Print"},
    {57606, "PrintSetup"},
    {1022, "PrintActiveWindow"},
    {57616, "LastLoaded"},
    {57643, "Undo"},
    {57644, "Redo"},
    {57635, "Cut"},
    {57634, "Copy"},
    {57637, "Paste"},
    {57632, "Clear"},
    {57642, "SelectAll"},
    {17206, "CopyMDI"},
    {17219, "CopyMDISelect"},
    {17222, "CopyMDItoPictureFile"},
    {17221, "CopyWMFtoClipBoard"},
    {17223, "CopyEMFtoClipBoard"},
    {12200, "AddPage"},
    {12201, "DeletePage"},
    {12913, "Model"},
    {17207, "Step"},
    {17208, "Mirror"},
    {17209, "Rotate"},
    {17210, "FlipX"},
    {17211, "FlipY"},
    {11500, "AttDisplay"},
    {15678, "Details"},
    {17224, "MakeMacro"},
    {17450, "Color"},
    {17452, "Font"},
    {17597, "Tofront"},
    {17598, "Toback"},
    {17213, "Find"},
    {17217, "Repeat"},
    {17216, "F3"},
    {17218, "Replace"},
    {32000, "Components"},
    {14200, "ToolComps"},
    {17308, "FindComponent"},
    {17350, "LastComp"},
    {57650, "Cascade"},
    {57652, "TileV"},
    {57651, "TileH"},
    {57649, "ArrangeIcon"},
    {17305, "MakeMax"},
    {17304, "MakeQuarter"},
    {59392, "ViewToolBars"},
    {17302, "DefaultMainToolBar"},
    {17504, "ZoomIn"},
    {17505, "ZoomOut"},
    {17669, "Toggletext"},
    {17507, "SplitCirTextH"},
    {17503, "SplitCirTextV"},
    {17501, "NormalCir"},
    {17306, "ComponentEditor"},
    {20498, "PackageEditor"},
    {17502, "Model"},
    {17309, "ShapeEditor"},
    {20600, "Sanity"},
    {17313, "SanityNom"},
    {17317, "GotoFlag"},
    {17330, "Calculator"},
    {59393, "Stbar"},
    {17561, "Select"},
    {17562, "Component"},
    {17563, "Text"},
    {17564, "Wire"},
    {17565, "WireD"},
    {17568, "Line"},
    {17570, "Rectangle"},
    {17571, "Diam"},
    {17569, "Ellipse"},
    {17572, "Arc"},
    {17575, "Pie"},
    {17576, "Flag"},
    {17573, "Scale"},
    {17574, "Cursor"},
    {17581, "Tag"},
    {17579, "MeasureH"},
    {17580, "MeasureV"},
    {17567, "Help"},
    {17578, "Info"},
    {17582, "Digtrace"},
    {17583, "Digtrace2"},
    {17584, "Graphic"},
    {17585, "Picture"},
    {17586, "PolyClosed"},
    {17588, "PolyOpen"},
    {17400, "Comptext"},
    {17402, "Text"},
    {17403, "Node"},
    {17404, "Nodev"},
    {17405, "Pin"},
    {17409, "Grid"},
    {17408, "Cross"},
    {17406, "Border"},
    {17407, "Title"},
    {17453, "Digalllist"},
    {17454, "RenameComponents"},
    {17455, "RenameDefines"},
    {18410, "Preferences"},
    {18419, "Default"},
    {18408, "GlobalSettings"},
    {18411, "USERDEF"},
    {17541, "Tools1"},
    {17542, "Tools2"},
    {17543, "Tools3"},
    {17544, "Tools4"},
    {17545, "Tools5"},
    {17546, "Tools6"},
    {17547, "Tools7"},
    {17548, "Tools8"},
    {17600, "Transient"},
    {17601, "AC"},
    {17602, "DC"},
    {17603, "TransientProbe"},
    {17604, "ACProbe"},
    {17605, "DCProbe"},
    {16100, "ActiveFilters"},
    {16470, "PassiveFilters"},
    {17607, "DynamicDC"},
    {17230, "TransferFunction"},
    {17250, "SensitivityAnalysis"},
    {17800, "HelpContents"},
    {17801, "HelpSearch"},
    {17802, "HelpSupport"},
    {17803, "Tip"},
    {17804, "About"},
    {17820, "Demo"},
    {16067, "Run"},
    {16066, "Pause"},
    {16068, "Stop"},
    {16070, "Limits"},
    {18899, "Optimize"},
    {18100, "Stepping"},
    {17141, "Analysisgraph"},
    {14603, "Graph3D"},
    {14600, "Graph3DAdd"},
    {14602, "Graph3DDel"},
    {14573, "Performance"},
    {14570, "PerformanceAdd"},
    {14572, "PerformanceDel"},
    {17140, "Analysisoutput"},
    {5400, "StateVar"},
    {17142, "DSP"},
    {18700, "ReduceDataPoints"},
    {18687, "LableWaveform"},
    {17143, "ExitAnalysis"},
    {17145, "MCOptions"},
    {17371, "MC"},
    {17144, "MCAdd"},
    {17181, "MCDel"},
    {17160, "MCOutput"},
    {17166, "RemoveAllText"},
    {17167, "AutoScale"},
    {17632, "Home"},
    {18400, "DataPoints"},
    {18401, "Ruler"},
    {18402, "Tokens"},
    {18403, "XAxis"},
    {18404, "YAxis"},
    {18405, "MinorLog"},
    {18406, "BaseLine"},
    {18047, "HorizontalCursor"},
    {16500, "TrackerCursor"},
    {16501, "TrackerIntercept"},
    {16502, "TrackerMouse"},
    {18670, "Next"},
    {18672, "Peak"},
    {18673, "Valley"},
    {18674, "High"},
    {18675, "Low"},
    {18676, "Inflection"},
    {18677, "GlobalHigh"},
    {18678, "GlobalLow"},
    {17176, "ShowWatch"},
    {17177, "SingleStep"},
    {17179, "BreakPoint"},
    {24101, "ThumbNail"},
    {17182, "GotoX"},
    {17183, "GotoY"},
    {17184, "AddLeft"},
    {17185, "AddRight"},
    {17186, "AddDeltah"},
    {17187, "AddDeltav"},
    {17188, "AlignCursors"},
    {17189, "SameYScales"},
    {16000, "ProbeNewRun"},
    {16087, "ProbeRemove"},
    {16002, "ProbeRemoveAll"},
    {16003, "ProbeSeparateAD"},
    {16004, "ProbeOneTrace"},
    {16005, "ProbeManyTraces"},
    {16006, "ProbeSaveAll"},
    {16007, "ProbeSaveVI"},
    {17190, "GotoPerformance"},
    {1021, "Statistics"},
    {13401, "More"},
    {13402, "DoStepping"},
    {13403, "DoMonteCarlo"},
    {13404, "HasSTBAR"},
}};

RunStatistics runStatistics;
std::array<int, kDeviceKindCount> kindCounts{};
std::string usageFilePath;
std::string creationDateLine;

constexpr std::size_t kMaxLineLength = 135;
constexpr int kFirstDynamicCommand = 32000;

// Id ranges that count under their first id.
struct FoldedRange {
  int first;
  int last;
};
constexpr FoldedRange kFoldedRanges[] = {
    {17350, 17359}, {57616, 57630}, {14573, 14582}, {14603, 14612}, {17371, 17380},
};
constexpr FoldedRange kPaletteButtons = {14200, 14219};

int LibraryComponentCount() {
  int count = 0;
  for (const ComponentFile& file : ComponentFiles) count += file.entries.Count();
  return count;
}

int FoldCommand(int command) {
  for (const FoldedRange& range : kFoldedRanges)
    if (command >= range.first && command <= range.last) return range.first;
  if (command >= kFirstDynamicCommand && command < kFirstDynamicCommand + LibraryComponentCount())
    return kFirstDynamicCommand;
  if (command >= kPaletteButtons.first && command <= kPaletteButtons.last) return kPaletteButtons.first;
  return command;
}

std::string Today() { return FormatLocalTime("%m/%d/%y"); }

void Average(double& average, int& maximum, int runs, int count) {
  average = (runs * average + count) / (runs + 1);
  if (maximum < count) maximum = count;
}

struct StatisticKey {
  std::string_view name;
  int* integer;
  double* real;
};

std::array<StatisticKey, 8> StatisticKeys() {
  RunStatistics& s = runStatistics;
  return {{{"Runs", &s.runs, nullptr},
           {"MaxAnalogNode", &s.maxAnalogNode, nullptr},
           {"AvgAnalogNode", nullptr, &s.avgAnalogNode},
           {"MaxDigitalNode", &s.maxDigitalNode, nullptr},
           {"AvgDigitalNode", nullptr, &s.avgDigitalNode},
           {"CompRuns", &s.compRuns, nullptr},
           {"MaxComponentLevel0", &s.maxComponentLevel0, nullptr},
           {"AvgComponentLevel0", nullptr, &s.avgComponentLevel0}}};
}

// The keys of the machine description that are written and never read back.
constexpr std::array<std::string_view, 10> kDescriptionKeys = {
    "UserName", "CompanyName", "LastDate", "WindowsVersion", "Screen",
    "Processor", "Devices", "Version", "Language", "Country"};

bool IsDescriptionKey(std::string_view key) {
  for (std::string_view name : kDescriptionKeys)
    if (EqualsNoCase(name, key)) return true;
  return false;
}

// A count read from the file leaves room for what the session adds to it.
constexpr int kMaxReadCount = INT_MAX / 2;

int ReadCount(std::string_view value) { return TextToIntInRange(value, 0, kMaxReadCount, 0); }

bool ReadStatistic(std::string_view key, std::string_view value) {
  for (const StatisticKey& row : StatisticKeys()) {
    if (!EqualsNoCase(row.name, key)) continue;
    if (row.integer) *row.integer = ReadCount(value);
    if (row.real) *row.real = TextToDouble(value);
    return true;
  }
  return false;
}

void ReadCountKey(std::string_view key, std::string_view value) {
  if (key.size() > 5 && EqualsNoCase(key.substr(0, 5), "COMP_")) {
    for (int kind = 0; kind < kDeviceKindCount; ++kind)
      if (*DeviceKinds[kind].name && EqualsNoCase(DeviceKinds[kind].name, key.substr(5)))
        kindCounts[static_cast<std::size_t>(kind)] = ReadCount(value);
    return;
  }
  if (EqualsNoCase(key, "QV5")) key = "QVRL";
  for (UsageRow& row : usageRows) {
    if (EqualsNoCase(row.key, key)) {
      row.count = ReadCount(value);
      return;
    }
  }
}

void ReadUsageLine(std::string line) {
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  std::string key = line.substr(0, equals);
  TrimSpaces(key);
  const std::string value = line.substr(equals + 1);
  if (EqualsNoCase(key, "CreationDate")) creationDateLine = line;
  else if (IsDescriptionKey(key)) return;
  else if (!ReadStatistic(key, value)) ReadCountKey(key, value);
}

// The machine lines: the system's version, screen, processor and memory.
void WriteMachineDescription(TextStream& file) {
  utsname system{};
  int major = 0, minor = 0;
  if (uname(&system) == 0) std::sscanf(system.release, "%d.%d", &major, &minor);
  file.Printf("WindowsVersion=%s %d.%d %x\n", "???", major, minor, major | minor << 8);
  file.Printf("Screen=%d %d\n", ScreenWidth, ScreenHeight);
  file.Printf("Uses Palette=%s\n", "False");
  file.Printf("Processor=%d\n", static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
  const long long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  file.Printf("RAM=%dKB\n", static_cast<int>(std::min<long long>(pages * pageSize / 1024, INT_MAX)));
  const char* locale = std::getenv("LANG");
  const std::string name = locale ? locale : "C";
  const std::size_t underscore = name.find('_');
  file.Printf("Language=%s\n", name.substr(0, underscore));
  file.Printf("Country=%s\n", underscore == std::string::npos ? std::string() : name.substr(underscore + 1, 2));
}

}  // namespace

std::span<UsageRow> UsageTable() { return usageRows; }
RunStatistics& UsageRunStatistics() { return runStatistics; }
std::span<int> ComponentKindCounts() { return kindCounts; }

void CountCommandUse(int command) {
  if (DemoPlaying || BatchMode != 0) return;
  const int folded = FoldCommand(command);
  for (UsageRow& row : usageRows) {
    if (row.command == folded) {
      ++row.count;
      return;
    }
  }
}

void RecordRunStatistics(int analogNodes, int digitalNodes, int level) {
  if (DemoPlaying || BatchMode != 0) return;
  RunStatistics& s = runStatistics;
  if (s.runs < INT_MAX) {
    Average(s.avgAnalogNode, s.maxAnalogNode, s.runs, analogNodes);
    Average(s.avgDigitalNode, s.maxDigitalNode, s.runs, digitalNodes);
    ++s.runs;
  }
  if (s.compRuns < INT_MAX) {
    Average(s.avgComponentLevel0, s.maxComponentLevel0, s.compRuns, level);
    ++s.compRuns;
  }
}

void CountBuiltCircuit(const BuildStatistics& build) {
  if (DemoPlaying || BatchMode != 0) return;
  for (std::size_t kind = 0; kind < kindCounts.size(); ++kind) kindCounts[kind] += build.partsByKind[kind];
  RecordRunStatistics(build.analogNodes, build.digitalNodes, build.analogParts);
}

void ReadUsageFile() {
  for (UsageRow& row : usageRows) row.count = 0;
  runStatistics = {};
  kindCounts.fill(0);
  usageFilePath = RootFolderPath(kUsageFileName);
  creationDateLine = "CreationDate=" + Today();
  SectionFile file;
  if (file.OpenRead(usageFilePath) != 0) return;
  std::string line;
  while (file.ReadLongLine(line) == 0) ReadUsageLine(line);
  file.Close();
}

void WriteUsageFile() {
  if (usageFilePath.empty()) return;
  TextStream file;
  if (file.OpenReplace(usageFilePath) != 0) return;
  file.Printf("Version=Quarvel %s\n", kProgramVersion);
  file.Printf("UserName=%s\n", CurrentUser().user);
  file.Printf("CompanyName=%s\n", CurrentUser().company);
  file.Printf("%s\n", creationDateLine);
  file.Printf("LastDate=%s\n", Today());
  file.Printf("ExeDate=%s\n", "Sep 10 2001");
  WriteMachineDescription(file);
  for (const StatisticKey& row : StatisticKeys()) {
    if (row.integer) file.Printf("%s=%d\n", row.name, *row.integer);
    if (row.real) file.Printf("%s=%g\n", row.name, *row.real);
  }
  for (const UsageRow& row : usageRows)
    if (row.count) file.Printf("%s=%d\n", row.key, row.count);
  for (int kind = 0; kind < kDeviceKindCount; ++kind)
    if (kindCounts[static_cast<std::size_t>(kind)])
      file.Printf("COMP_%s=%d\n", DeviceKinds[kind].name, kindCounts[static_cast<std::size_t>(kind)]);
  file.Close();
}
