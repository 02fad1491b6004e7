/*
 * Keeps running totals of how the program is used and carries them from one session to the next in
 * a text file of key=value lines. ReadUsageFile clears the totals, notes the file's path and loads
 * the saved figures; CountCommandUse and CountBuiltCircuit then add to them in memory, and
 * WriteUsageFile replaces the file with the sums. The read must come first: until then the path is
 * empty and writing does nothing, and counts made earlier are wiped by it. Nothing is counted
 * while a demo plays or in batch mode.
 */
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
#include "shell/command_ids.h"
#include "shell/main_menu.h"
#include "shell/shell_flags.h"
#include "shell/title_macros.h"
#include "shell/tool_button_table.h"
#include "shell/tool_bar_sets.h"

namespace {

// Must agree with the 32000 from which the component commands are numbered, or placed components
// would no longer be counted together.
constexpr int kFirstDynamicCommand = 32000;

// Row order is the order of the lines written. A command without a row is not counted, so a new
// one needs a row here and a larger array size. The file stores the keys: changing one, even a
// spelling such as LableWaveform, loses the count saved under it.
std::array<UsageRow, 215> usageRows = {{
    {kUseProgramStart, "QVRL"},
    {cmd::kNew, "New"},
    {cmd::kOpen, "Openfile"},
    {cmd::kSave, "Savefile"},
    {cmd::kSaveAs, "Saveas"},
    {cmd::kFolders, "PathDlg"},
    {cmd::kConvertToSpiceLibrary, "Lbr2Lib"},
    {cmd::kConvertToQv6Library, "Lib2Lbr"},
    {cmd::kSaveQv5Version1, "SaveVersion1"},
    {cmd::kSaveQv5Version2, "SaveVersion2"},
    {cmd::kSaveQv6, "SaveAsQV60"},
    {cmd::kCreateSpiceNetlist, "Cir2Ckt"},
    {cmd::kPcbNetlist, "PCB"},
    {cmd::kRevert, "Revert"},
    {cmd::kPrintPreview, "PrintPreview"},
    {cmd::kPrint, "Print"},
    {cmd::kPrinterSetup, "PrintSetup"},
    {cmd::kWindowCapture, "PrintActiveWindow"},
    {kFirstRecentFileCommand, "LastLoaded"},
    {cmd::kUndo, "Undo"},
    {cmd::kRedo, "Redo"},
    {cmd::kCut, "Cut"},
    {cmd::kCopy, "Copy"},
    {cmd::kPaste, "Paste"},
    {cmd::kClear, "Clear"},
    {cmd::kSelectAll, "SelectAll"},
    {cmd::kCopyWindow, "CopyMDI"},
    {cmd::kMatchBracket, "CopyMDISelect"},
    {cmd::kCopyWindowToPictureFile, "CopyMDItoPictureFile"},
    {cmd::kCopyWmf, "CopyWMFtoClipBoard"},
    {cmd::kCopyEmf, "CopyEMFtoClipBoard"},
    {cmd::kAddPage, "AddPage"},
    {cmd::kDeletePage, "DeletePage"},
    {cmd::kRefreshModels, "Model"},
    {cmd::kStepBox, "Step"},
    {cmd::kMirror, "Mirror"},
    {cmd::kRotate, "Rotate"},
    {cmd::kFlipX, "FlipX"},
    {cmd::kFlipY, "FlipY"},
    {cmd::kAttributeDisplay, "AttDisplay"},
    {cmd::kProperties, "Details"},
    {cmd::kMakeMacro, "MakeMacro"},
    {cmd::kColor, "Color"},
    {cmd::kFont, "Font"},
    {cmd::kBringToFront, "Tofront"},
    {cmd::kSendToBack, "Toback"},
    {cmd::kFind, "Find"},
    {cmd::kRepeatNext, "Repeat"},
    {cmd::kRepeat, "F3"},
    {cmd::kReplace, "Replace"},
    {kFirstDynamicCommand, "Components"},
    {cmd::kFirstUserButton, "ToolComps"},
    {cmd::kFindComponent, "FindComponent"},
    {cmd::kFirstRecentComponent, "LastComp"},
    {cmd::kCascade, "Cascade"},
    {cmd::kTileVertical, "TileV"},
    {cmd::kTileHorizontal, "TileH"},
    {cmd::kArrangeIcons, "ArrangeIcon"},
    {cmd::kMaximize, "MakeMax"},
    {cmd::kOverlap, "MakeQuarter"},
    {cmd::kToolBars, "ViewToolBars"},
    {cmd::kDefaultToolBars, "DefaultMainToolBar"},
    {cmd::kZoomIn, "ZoomIn"},
    {cmd::kZoomOut, "ZoomOut"},
    {cmd::kToggleTextArea, "Toggletext"},
    {cmd::kSplitHorizontally, "SplitCirTextH"},
    {cmd::kSplitVertically, "SplitCirTextV"},
    {cmd::kRemoveSplit, "NormalCir"},
    {cmd::kComponentEditor, "ComponentEditor"},
    {cmd::kPackageEditor, "PackageEditor"},
    {cmd::kModelProgram, "Model"},
    {cmd::kShapeEditor, "ShapeEditor"},
    {cmd::kModelLimitsEditor, "Sanity"},
    {cmd::kCheckModelLibrary, "SanityNom"},
    {cmd::kGoToFlag, "GotoFlag"},
    {cmd::kCalculator, "Calculator"},
    {cmd::kStatusBar, "Stbar"},
    {cmd::kSelectMode, "Select"},
    {cmd::kComponentMode, "Component"},
    {cmd::kTextMode, "Text"},
    {cmd::kWireMode, "Wire"},
    {cmd::kDiagonalWireMode, "WireD"},
    {cmd::kLineMode, "Line"},
    {cmd::kRectangleMode, "Rectangle"},
    {cmd::kDiamondMode, "Diam"},
    {cmd::kEllipseMode, "Ellipse"},
    {cmd::kArcMode, "Arc"},
    {cmd::kPieMode, "Pie"},
    {cmd::kFlagMode, "Flag"},
    {cmd::kScaleMode, "Scale"},
    {cmd::kCursorMode, "Cursor"},
    {cmd::kTagMode, "Tag"},
    {cmd::kHorizontalTagMode, "MeasureH"},
    {cmd::kVerticalTagMode, "MeasureV"},
    {cmd::kHelpMode, "Help"},
    {cmd::kInfoMode, "Info"},
    {cmd::kPointToEndPathsMode, "Digtrace"},
    {cmd::kPointToPointPathsMode, "Digtrace2"},
    {cmd::kGraphics, "Graphic"},
    {cmd::kPictureMode, "Picture"},
    {cmd::kClosedPolygon, "PolyClosed"},
    {cmd::kOpenPolygon, "PolyOpen"},
    {cmd::kShowAttributeText, "Comptext"},
    {cmd::kShowGridText, "Text"},
    {cmd::kShowNodeNumbers, "Node"},
    {cmd::kShowNodeVoltages, "Nodev"},
    {cmd::kShowPinConnections, "Pin"},
    {cmd::kShowGrid, "Grid"},
    {cmd::kShowCrossCursor, "Cross"},
    {cmd::kShowBorder, "Border"},
    {cmd::kShowTitleBox, "Title"},
    {cmd::kAllPaths, "Digalllist"},
    {cmd::kRenameComponents, "RenameComponents"},
    {cmd::kRenameDefines, "RenameDefines"},
    {cmd::kPreferences, "Preferences"},
    {cmd::kNewCircuitDefaults, "Default"},
    {cmd::kGlobalSettings, "GlobalSettings"},
    {cmd::kUserSettingsFile, "USERDEF"},
    {cmd::kFirstUserPalette, "Tools1"},
    {cmd::kFirstUserPalette + 1, "Tools2"},
    {cmd::kFirstUserPalette + 2, "Tools3"},
    {cmd::kFirstUserPalette + 3, "Tools4"},
    {cmd::kFirstUserPalette + 4, "Tools5"},
    {cmd::kFirstUserPalette + 5, "Tools6"},
    {cmd::kFirstUserPalette + 6, "Tools7"},
    {cmd::kFirstUserPalette + 7, "Tools8"},
    {cmd::kTransient, "Transient"},
    {cmd::kAc, "AC"},
    {cmd::kDc, "DC"},
    {cmd::kProbeTransient, "TransientProbe"},
    {cmd::kProbeAc, "ACProbe"},
    {cmd::kProbeDc, "DCProbe"},
    {cmd::kActiveFilters, "ActiveFilters"},
    {cmd::kPassiveFilters, "PassiveFilters"},
    {cmd::kDynamicDc, "DynamicDC"},
    {cmd::kTransferFunction, "TransferFunction"},
    {cmd::kSensitivity, "SensitivityAnalysis"},
    {cmd::kHelpContents, "HelpContents"},
    {cmd::kSearchHelp, "HelpSearch"},
    {cmd::kProductSupport, "HelpSupport"},
    {cmd::kTipOfTheDay, "Tip"},
    {cmd::kAbout, "About"},
    {cmd::kAllDemos, "Demo"},
    {cmd::kRun, "Run"},
    {cmd::kPause, "Pause"},
    {cmd::kStop, "Stop"},
    {cmd::kLimits, "Limits"},
    {cmd::kOptimize, "Optimize"},
    {cmd::kStepping, "Stepping"},
    {cmd::kAnalysisWindow, "Analysisgraph"},
    {cmd::kFirst3DWindow, "Graph3D"},
    {cmd::kAdd3D, "Graph3DAdd"},
    {cmd::kDelete3D, "Graph3DDel"},
    {cmd::kFirstPerformanceWindow, "Performance"},
    {cmd::kAddPerformance, "PerformanceAdd"},
    {cmd::kDeletePerformance, "PerformanceDel"},
    {cmd::kNumericOutput, "Analysisoutput"},
    {cmd::kStateVariables, "StateVar"},
    {cmd::kDspParameters, "DSP"},
    {cmd::kDataPoints, "ReduceDataPoints"},
    {cmd::kLabelWaveform, "LableWaveform"},
    {cmd::kExitAnalysis, "ExitAnalysis"},
    {cmd::kMonteCarloOptions, "MCOptions"},
    {cmd::kFirstMonteCarloWindow, "MC"},
    {cmd::kAddMonteCarlo, "MCAdd"},
    {cmd::kDeleteMonteCarlo, "MCDel"},
    {cmd::kMonteCarloStatistics, "MCOutput"},
    {cmd::kRemoveAllText, "RemoveAllText"},
    {cmd::kAutoScale, "AutoScale"},
    {cmd::kScrollHome, "Home"},
    {cmd::kShowDataPoints, "DataPoints"},
    {cmd::kShowRuler, "Ruler"},
    {cmd::kShowTokens, "Tokens"},
    {cmd::kShowHorizontalAxis, "XAxis"},
    {cmd::kShowVerticalAxis, "YAxis"},
    {cmd::kShowMinorLogGrids, "MinorLog"},
    {cmd::kShowBaseline, "BaseLine"},
    {cmd::kHorizontalCursor, "HorizontalCursor"},
    {cmd::kTrackerCursor, "TrackerCursor"},
    {cmd::kTrackerIntercept, "TrackerIntercept"},
    {cmd::kTrackerMouse, "TrackerMouse"},
    {cmd::kNextSimulationDataPoint, "Next"},
    {cmd::kPeak, "Peak"},
    {cmd::kValley, "Valley"},
    {cmd::kHigh, "High"},
    {cmd::kLow, "Low"},
    {cmd::kInflection, "Inflection"},
    {cmd::kGlobalHigh, "GlobalHigh"},
    {cmd::kGlobalLow, "GlobalLow"},
    {cmd::kWatch, "ShowWatch"},
    {cmd::kAnimate, "SingleStep"},
    {cmd::kBreakpoints, "BreakPoint"},
    {cmd::kThumbnailPlot, "ThumbNail"},
    {cmd::kGoToX, "GotoX"},
    {cmd::kGoToY, "GotoY"},
    {cmd::kTagLeft, "AddLeft"},
    {cmd::kTagRight, "AddRight"},
    {cmd::kTagHorizontal, "AddDeltah"},
    {cmd::kTagVertical, "AddDeltav"},
    {cmd::kAlignCursors, "AlignCursors"},
    {cmd::kSameYScales, "SameYScales"},
    {cmd::kProbeNewRun, "ProbeNewRun"},
    {cmd::kProbeRemove, "ProbeRemove"},
    {cmd::kProbeRemoveAll, "ProbeRemoveAll"},
    {cmd::kProbeSeparateAnalogDigital, "ProbeSeparateAD"},
    {cmd::kProbeOneCurve, "ProbeOneTrace"},
    {cmd::kProbeManyCurves, "ProbeManyTraces"},
    {cmd::kProbeSaveAll, "ProbeSaveAll"},
    {cmd::kProbeSaveVoltagesAndCurrents, "ProbeSaveVI"},
    {cmd::kGoToPerformance, "GotoPerformance"},
    {cmd::kStatistics, "Statistics"},
    {kUseMessageHelp, "More"},
    {kUseStepping, "DoStepping"},
    {kUseMonteCarlo, "DoMonteCarlo"},
    {kUseStatusBarStart, "HasSTBAR"},
}};

RunStatistics runStatistics;
// Indexed by device kind, in step with DeviceKinds and with the partsByKind of a build.
std::array<int, kDeviceKindCount> kindCounts{};
// Empty until ReadUsageFile runs; WriteUsageFile then leaves the disk alone, so saved totals are
// not replaced by ones that were never loaded.
std::string usageFilePath;
// Holds the whole line, key included, so that the first date survives every rewrite of the file.
std::string creationDateLine;

constexpr std::size_t kMaxLineLength = 135;

// Id ranges that count under their first id.
struct FoldedRange {
  int first;
  int last;
};
// Both ends belong to a range. Its first id must have a row in usageRows, since the count lands
// there: kFirst3DWindow + 4 is counted as Graph3D.
constexpr FoldedRange kFoldedRanges[] = {
    {cmd::kFirstRecentComponent, cmd::kFirstRecentComponent + 9},
    {kFirstRecentFileCommand, kFirstRecentFileCommand + 14},
    {cmd::kFirstPerformanceWindow, cmd::kFirstPerformanceWindow + 9},
    {cmd::kFirst3DWindow, cmd::kFirst3DWindow + 9},
    {cmd::kFirstMonteCarloWindow, cmd::kFirstMonteCarloWindow + 9},
};
constexpr FoldedRange kPaletteButtons = {cmd::kFirstUserButton, cmd::kFirstUserButton + kUserButtonCount - 1};

// Summed anew on each call, because the number of component commands follows the libraries held in
// ComponentFiles at that moment.
int LibraryComponentCount() {
  int count = 0;
  for (const ComponentFile& file : ComponentFiles) count += file.entries.Count();
  return count;
}

// Turns a command into the id its row is listed under. With 300 library components, 32000 to 32299
// give 32000 and a user button gives the first user button; a command outside the ranges comes
// back unchanged.
int FoldCommand(int command) {
  for (const FoldedRange& range : kFoldedRanges)
    if (command >= range.first && command <= range.last) return range.first;
  if (command >= kFirstDynamicCommand && command < kFirstDynamicCommand + LibraryComponentCount())
    return kFirstDynamicCommand;
  if (command >= kPaletteButtons.first && command <= kPaletteButtons.last) return kPaletteButtons.first;
  return command;
}

std::string Today() { return FormatLocalTime("%m/%d/%y"); }

// Updates a mean without keeping the single values. The runs argument is the number already
// averaged, so pass it before incrementing it: a mean of 10 over 3 runs and a count of 18 give (3
// * 10 + 18) / 4 = 12. With runs 0 the mean becomes the count itself.
void Average(double& average, int& maximum, int runs, int count) {
  average = (runs * average + count) / (runs + 1);
  if (maximum < count) maximum = count;
}

// Ties a file key to the variable behind it. One of the two pointers is set and the other is null;
// which one decides how the value is parsed and printed.
struct StatisticKey {
  std::string_view name;
  int* integer;
  double* real;
};

// Built afresh on each call, but the pointers lead to the one runStatistics, so writing through a
// row changes the totals. Reading and writing share this list, so a figure added here is both
// saved and loaded.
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

// True means that the key was recognised, whatever its value, and keeps ReadUsageLine from trying
// it as a count.
bool ReadStatistic(std::string_view key, std::string_view value) {
  for (const StatisticKey& row : StatisticKeys()) {
    if (!EqualsNoCase(row.name, key)) continue;
    if (row.integer) *row.integer = ReadCount(value);
    if (row.real) *row.real = TextToDouble(value);
    return true;
  }
  return false;
}

// Loads a part count, stored under COMP_ and the kind's name, or the count of a command row. The
// value replaces the one held instead of adding to it. Unknown keys are dropped and so vanish from
// the file at the next write.
void ReadCountKey(std::string_view key, std::string_view value) {
  if (key.size() > 5 && EqualsNoCase(key.substr(0, 5), "COMP_")) {
    for (int kind = 0; kind < kDeviceKindCount; ++kind)
      if (*DeviceKinds[kind].name && EqualsNoCase(DeviceKinds[kind].name, key.substr(5)))
        kindCounts[static_cast<std::size_t>(kind)] = ReadCount(value);
    // A COMP_ key ends here even when no kind has that name, so it is never compared with the
    // usage rows.
    return;
  }
  // A count saved under QV5 goes to the QVRL row and is written under QVRL from then on.
  if (EqualsNoCase(key, "QV5")) key = "QVRL";
  for (UsageRow& row : usageRows) {
    if (EqualsNoCase(row.key, key)) {
      row.count = ReadCount(value);
      return;
    }
  }
}

// Works on its own copy, which it may cut. "Undo = 7" splits at the first equals sign into the
// trimmed key Undo and the value " 7"; a line without the sign is skipped.
void ReadUsageLine(std::string line) {
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  std::string key = line.substr(0, equals);
  TrimSpaces(key);
  const std::string value = line.substr(equals + 1);
  // The order matters: the creation date is kept as a whole line, description keys are dropped,
  // and what remains is tried as a statistic and then as a count. ExeDate, RAM and Uses Palette
  // are not on the description list, but they match no row and are dropped as well.
  if (EqualsNoCase(key, "CreationDate")) creationDateLine = line;
  else if (IsDescriptionKey(key)) return;
  else if (!ReadStatistic(key, value)) ReadCountKey(key, value);
}

// The machine lines: the system's version, screen, processor and memory.
void WriteMachineDescription(TextStream& file) {
  utsname system{};
  int major = 0, minor = 0;
  if (uname(&system) == 0) std::sscanf(system.release, "%d.%d", &major, &minor);
  // The last number packs both parts, with minor in the second byte: major 5 and minor 15 give 5 |
  // 3840 = 3845, printed as f05. Both are 0 if uname fails.
  file.Printf("WindowsVersion=%s %d.%d %x\n", "???", major, minor, major | minor << 8);
  file.Printf("Screen=%d %d\n", ScreenWidth, ScreenHeight);
  file.Printf("Uses Palette=%s\n", "False");
  file.Printf("Processor=%d\n", static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
  const long long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // The product needs long long, since a byte count soon passes the int range: 4194304 pages of
  // 4096 bytes are 17179869184 bytes, or 16777216 KB. The minimum keeps the result within int
  // before the cast.
  file.Printf("RAM=%dKB\n", static_cast<int>(std::min<long long>(pages * pageSize / 1024, INT_MAX)));
  const char* locale = std::getenv("LANG");
  // LANG may be unset, and a std::string must not be built from a null pointer.
  const std::string name = locale ? locale : "C";
  const std::size_t underscore = name.find('_');
  // A locale of de_DE.UTF-8 gives de here and DE for the country. Without an underscore find
  // returns npos and substr takes the whole text, so C stays C.
  file.Printf("Language=%s\n", name.substr(0, underscore));
  // The npos test is needed because npos + 1 wraps to 0, and the country would become the first
  // two letters of the language.
  file.Printf("Country=%s\n", underscore == std::string::npos ? std::string() : name.substr(underscore + 1, 2));
}

}  // namespace

// This and the next two functions hand out the live totals, not copies: what a caller changes
// through them is saved with the rest.
std::span<UsageRow> UsageTable() { return usageRows; }
RunStatistics& UsageRunStatistics() { return runStatistics; }
std::span<int> ComponentKindCounts() { return kindCounts; }

// Adds one to the first row listed for the folded command and stops there; a command without a row
// is ignored.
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

// The node figures share runs as their divisor, while the level figure has its own, compRuns. Both
// counters go up after the averages, which need the old value.
void RecordRunStatistics(int analogNodes, int digitalNodes, int level) {
  if (DemoPlaying || BatchMode != 0) return;
  RunStatistics& s = runStatistics;
  // At INT_MAX the figures stay as they are, because runs + 1 inside Average would overflow.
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

// Adds the parts of a circuit to the totals per kind, then passes the node counts on, with the
// number of analog parts as the level. The demo and batch test is repeated here because the kind
// counts change before RecordRunStatistics makes its own.
void CountBuiltCircuit(const BuildStatistics& build) {
  if (DemoPlaying || BatchMode != 0) return;
  for (std::size_t kind = 0; kind < kindCounts.size(); ++kind) kindCounts[kind] += build.partsByKind[kind];
  RecordRunStatistics(build.analogNodes, build.digitalNodes, build.analogParts);
}

void ReadUsageFile() {
  for (UsageRow& row : usageRows) row.count = 0;
  runStatistics = {};
  kindCounts.fill(0);
  // Set before the file is opened, so that when there is none yet the totals stay 0 and the next
  // write can create it.
  usageFilePath = RootFolderPath(kUsageFileName);
  // Today's date stands unless the file brings its own CreationDate line, which then replaces it
  // in ReadUsageLine.
  creationDateLine = "CreationDate=" + Today();
  SectionFile file;
  if (file.OpenRead(usageFilePath) != 0) return;
  std::string line;
  while (file.ReadLongLine(line) == 0) ReadUsageLine(line);
  file.Close();
}

// Writes full totals, so calling it twice counts nothing double. If the file cannot be opened the
// call returns without a report, and the totals stay in memory.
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
  // Rows at 0 are left out; ReadUsageFile clears the counts before loading, so a missing line
  // reads as 0 again.
  for (const UsageRow& row : usageRows)
    if (row.count) file.Printf("%s=%d\n", row.key, row.count);
  // The COMP_ prefix must stay the same as in ReadCountKey, which cuts off those five characters
  // to find the kind.
  for (int kind = 0; kind < kDeviceKindCount; ++kind)
    if (kindCounts[static_cast<std::size_t>(kind)])
      file.Printf("COMP_%s=%d\n", DeviceKinds[kind].name, kindCounts[static_cast<std::size_t>(kind)]);
  file.Close();
}
