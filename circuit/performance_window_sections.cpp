// The "Performance", "Performance WaveForm", "Graph 3D" and "Monte Carlo"
// sections of a circuit file: one section per window, the kinds transient, AC
// and DC in turn, each window followed by its "Tools" and "AObject" sections
// and a performance window by one "Performance WaveForm" per plot.

#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/performance_window_sections.h"
#include "circuit/print_preview_keys.h"
#include "core/format_text.h"
#include "core/key_values.h"
#include "core/text_to_number.h"
#include "core/typed_keys.h"

namespace {

// The index is the axis number. A performance plot uses the first two letters, the 3D plot all
// three, so "VFmt%c" at index 1 gives "VFmtY".
constexpr char kAxisLetters[] = {'X', 'Y', 'Z'};

using KeyTable = std::vector<TypedKey>;

void Append(KeyTable& table, const KeyTable& more) { table.insert(table.end(), more.begin(), more.end()); }

// ---------------------------------------------------------------- shared head

void WriteHead(CircuitFileStream& stream, std::string_view section, const AnalysisPlotWindowHead& head) {
  stream.WriteSectionHeader(section);
  stream.WriteKeyAnalysis(head.kind);
  stream.WriteKeyText("Title", head.title);
  stream.WriteKeyYesNo("AutoTitle", head.autoTitle != 0);
  stream.WriteKeyPlacement("Window Placement", head.placement);
  // The -1 stands where the analysis window passes a kind of 0 to 2. This window's key is read
  // back as plain "PrintPreview", without a kind in front.
  WritePrintPreviewKey(stream, head.printPreviewOn, head.printPreviewArea, -1);
}

// Returns true when the key was taken, so that a caller can go on to its own keys on false. Keys
// arrive in upper case, as the comparisons need. The head's fonts and colours are not matched
// here: each window type lists them in its own table, at the place where its section has them.
bool ReadHeadKey(AnalysisPlotWindowHead& head, std::string_view key, std::string_view value) {
  if (key == "TITLE") {
    head.title = value;
  } else if (key == "AUTOTITLE") {
    head.autoTitle = ParseYes(value);
  } else if (key == "PRINTPREVIEW") {
    ParsePrintPreviewValue(value, head.printPreviewOn, head.printPreviewArea);
  } else {
    return ReadTypedKey(KeyTable{{"Window Placement", kKeyPlacement, &head.placement}}, key, value);
  }
  return true;
}

// Empty for versions before 6.00, so those files are written without the two keys. The readers
// pass kVersion700 instead of the file's version and so accept them from any file.
KeyTable SelectionKeys(AnalysisPlotWindowHead& head, int version) {
  if (version < kVersion600) return {};
  return {{"Select Color", kKeyColor, &head.selectColour}, {"Select Box Color", kKeyColor, &head.selectBoxColour}};
}

// The number formats of the axes: "VFmt%c" and "SFmt%c" for each.
template <std::size_t N>
KeyTable FormatKeys(std::array<NumberFormat, N>& values, std::array<NumberFormat, N>& scales,
                    std::vector<std::string>& names) {
  // The names go into a vector owned by the caller, which must outlive the use of the table. They
  // are complete before the first entry is made, so no growth of the vector can move a string that
  // an entry refers to. Value and scale names alternate: for i = 1, names[2] is "VFmtY" and
  // names[3] is "SFmtY".
  KeyTable table;
  names.reserve(2 * N);
  for (std::size_t i = 0; i < N; ++i) {
    names.push_back(FormatText("VFmt%c", kAxisLetters[i]));
    names.push_back(FormatText("SFmt%c", kAxisLetters[i]));
  }
  for (std::size_t i = 0; i < N; ++i) {
    table.push_back({names[2 * i], kKeyNumberFormat, &values[i]});
    table.push_back({names[2 * i + 1], kKeyNumberFormat, &scales[i]});
  }
  return table;
}

// A window section's keys before the first "Analysis" belong to no window; an
// "Analysis" that names no kind ends the section's use.
template <typename Window>
Window* StartWindow(CircuitFileStream& stream, std::array<std::vector<Window>, 3>& lists, std::string_view value) {
  const int kind = ParseAnalysisName(value);
  // Tested before anything is added, so an unknown kind leaves the lists as they were. It must
  // also come before the cast, which would turn a negative kind into a huge index.
  if (kind < 0) return nullptr;
  Window& window = lists[static_cast<std::size_t>(kind)].emplace_back();
  window.head.kind = kind;
  window.head.dependents.sections.clear();
  // From here on, the sections that depend on a window go to this one. The pointer leads into an
  // element of the list and holds until that list grows; since the window is added in this same
  // function, growth and the new owner go together.
  stream.owner = &window.head.dependents;
  return &window;
}

// Reads a window section's keys into a new window of the kind it names, by
// the window type's key reader; the window, or null when none was named.
template <typename Window, typename KeyReader>
Window* ReadWindowSection(CircuitFileStream& stream, std::array<std::vector<Window>, 3>& lists, KeyReader read) {
  // Stays null until a valid "Analysis" is met. The loop still runs through to the end of the
  // section without a window, so its keys are consumed and dropped.
  Window* window = nullptr;
  bool started = false;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "ANALYSIS" && !started) {
      // Set before the kind is looked at, so one section can start at most one window. After an
      // unknown kind, a second "Analysis" does not start one either.
      started = true;
      window = StartWindow(stream, lists, value);
    } else if (window) {
      read(*window, key, value);
    }
  }
  return window;
}

// ---------------------------------------------------------------- "Performance"

KeyTable PerformanceLookKeys(PerformancePlotWindow& w, int version) {
  // One table serves both directions: the writer passes the file's version to get the keys that
  // version knows, the reader passes kVersion700 to get the full set. The entries point into w, so
  // the table must not be used after w has moved or gone.
  KeyTable table = {{"Font", kKeyFont, &w.head.font}, {"Grid Color", kKeyColor, &w.gridColour}};
  if (version == kVersion700) {
    Append(table, {{"Grid Weight", kKeyInt, &w.gridWeight}, {"Grid Pattern", kKeyLinePattern, &w.gridPattern}});
  }
  Append(table, {{"Graph Background", kKeyColor, &w.graphBackground},
                 {"Object Default Font", kKeyFont, &w.head.objectDefaultFont},
                 {"WinBackGround Color", kKeyColor, &w.head.windowBackground}});
  Append(table, SelectionKeys(w.head, version));
  if (version >= kVersion600) {
    Append(table, {{"Tracker Intercept", kKeyTrueFalse, &w.trackerIntercept},
                   {"Tracker Mouse", kKeyTrueFalse, &w.trackerMouse},
                   {"Tracker Cursor", kKeyTrueFalse, &w.trackerCursor}});
  }
  // Tested a second time instead of being joined with the 7.00 block above, because these keys
  // come after the 6.00 tracker keys in the section.
  if (version == kVersion700) {
    Append(table, {{"Tracker Foreground", kKeyFont, &w.trackerForeground},
                   {"Tracker Background", kKeyColor, &w.trackerBackground}});
  }
  return table;
}

// Kept apart from the look keys because "ScaleColor" is written between the two groups. Both keys
// are the same in every version.
KeyTable PerformanceTailKeys(PerformancePlotWindow& w) {
  return {{"Same Y Scales", kKeyYesNo, &w.sameYScales}, {"Options", kKeyInt, &w.options}};
}

void WriteWaveform(CircuitFileStream& stream, PerformanceWaveform& plot) {
  const int version = stream.Version();
  stream.WriteSectionHeader("Performance WaveForm");
  WritePerformanceExpressionKeys(stream, plot.expression, PerformanceWindowType::kPerformance, version);
  // Files before 6.00 have one "Color" for a plot. The line colour is written there and a
  // differing text colour is lost; on reading, the one value sets both.
  if (version < kVersion600) {
    if (plot.lineColour > 0) stream.WriteKeyInt("Color", plot.lineColour);
  } else {
    if (plot.lineColour > 0) stream.WriteKeyColor("Line Color", plot.lineColour);
    if (plot.textColour > 0) stream.WriteKeyColor("Text Color", plot.textColour);
  }
  // The default width of 1 is left out, as are colour 0 and plot number 0. A new
  // PerformanceWaveform starts with these values, so a missing key reads back the same.
  if (plot.lineWidth > 1) stream.WriteKeyInt("LWdth", plot.lineWidth);
  if (version >= kVersion600) stream.WriteKeyPattern("Pattern", plot.pattern);
  if (plot.plotNumber != 0) stream.WriteKeyInt("PlotNum", plot.plotNumber);
  if (version == kVersion700) stream.WriteKeyInt("AliasID", plot.aliasId);
  // Written even when 0, because the default is 1: without the key, a disabled plot would come
  // back enabled.
  stream.WriteKeyInt("Enable", plot.enable);
  // Axis 0 is X and axis 1 is Y, so the whole X group, from "Auto Scale X" on, precedes the Y
  // group.
  for (std::size_t axis = 0; axis < 2; ++axis) {
    const char c = kAxisLetters[axis];
    stream.WriteKeyYesNo(FormatText("Auto Scale %c", c), plot.autoScale[axis] != 0);
    stream.WriteKeyDouble(FormatText("Range Min %c", c), plot.rangeMin[axis]);
    stream.WriteKeyDouble(FormatText("Range Max %c", c), plot.rangeMax[axis]);
    if (version == kVersion700) {
      stream.WriteKeyDouble(FormatText("Range Grid %c", c), plot.rangeGrid[axis]);
      stream.WriteKeyDouble(FormatText("Range Bold %c", c), plot.rangeBold[axis]);
    }
    stream.WriteKeyTextRef(FormatText("VFmt%c", c), plot.valueFormat[axis]);
    stream.WriteKeyTextRef(FormatText("SFmt%c", c), plot.scaleFormat[axis]);
    // The value has three states. -1 means not set and leaves the key out, so the default of -1
    // comes back on reading; 0 is written as false and other values as true.
    if (version == kVersion700 && plot.linear[axis] != -1) {
      stream.WriteKeyTrueFalse(FormatText("Linear%c", c), plot.linear[axis] != 0);
    }
  }
}

bool ReadWaveformKey(PerformanceWaveform& plot, std::string_view key, std::string_view value) {
  // The single colour of an older file. It is an index read by ParseColorIndex, unlike the newer
  // "Line Color" and "Text Color", which go through the table as colour keys.
  if (key == "COLOR") {
    plot.lineColour = plot.textColour = ParseColorIndex(value);
    return true;
  }
  if (key == "LWDTH") {
    // Holds the width between 1 and kMaxCurveLineWidth, whatever number the file has.
    plot.lineWidth = TextToIntInRange(value, 1, kMaxCurveLineWidth, 1);
    return true;
  }
  KeyTable table = {{"Line Color", kKeyColor, &plot.lineColour}, {"Text Color", kKeyColor, &plot.textColour},
                    {"AliasID", kKeyInt, &plot.aliasId},        {"PlotNum", kKeyInt, &plot.plotNumber},
                    {"Enable", kKeyInt, &plot.enable},
                    {"Pattern", kKeyLinePattern, &plot.pattern}};
  // The order here fixes the indexes name[0] to name[7] in the table below. A form added or moved
  // here needs the same change there, or values land in the wrong field.
  constexpr const char* kAxisForms[] = {"Auto Scale %c", "Range Min %c", "Range Max %c", "Range Grid %c",
                                        "Range Bold %c", "VFmt%c",       "SFmt%c",       "Linear%c"};
  std::vector<std::string> names;
  for (std::size_t axis = 0; axis < 2; ++axis) {
    for (const char* form : kAxisForms) names.push_back(FormatText(form, kAxisLetters[axis]));
  }
  // A second loop, because the vector may move its strings while it grows; entries are made once
  // the 16 names stand. With 8 forms per axis, Y begins at names[8], so its name[1] is names[9],
  // "Range Min Y".
  for (std::size_t axis = 0; axis < 2; ++axis) {
    const std::string* name = &names[axis * std::size(kAxisForms)];
    Append(table, {{name[0], kKeyYesNo, &plot.autoScale[axis]},
                   {name[1], kKeyDouble, &plot.rangeMin[axis]},
                   {name[2], kKeyDouble, &plot.rangeMax[axis]},
                   {name[3], kKeyDouble, &plot.rangeGrid[axis]},
                   {name[4], kKeyDouble, &plot.rangeBold[axis]},
                   {name[5], kKeyNumberFormat, &plot.valueFormat[axis]},
                   {name[6], kKeyNumberFormat, &plot.scaleFormat[axis]},
                   {name[7], kKeyTrueFalse, &plot.linear[axis]}});
  }
  return ReadTypedKey(table, key, value);
}

void WritePerformanceWindow(CircuitFileStream& stream, PerformancePlotWindow& w) {
  const int version = stream.Version();
  WriteHead(stream, "Performance", w.head);
  stream.WriteTypedKeys(PerformanceLookKeys(w, version));
  // A fixed value with no field behind it. ReadPerformanceWindowKey takes the key and drops it.
  stream.WriteKeyOnOff("ScaleColor", true);
  stream.WriteTypedKeys(PerformanceTailKeys(w));
  // Written when set and left out otherwise, since a missing key leaves the default of 0.
  if (version == kVersion700 && w.plusMark) stream.WriteKeyText("PLUSMARK", "True");
  if (version >= kVersion600) stream.WriteKeyTrueFalse("Horizontal Cursor", w.horizontalCursor != 0);
  // The dependent sections come before the plots. On reading, they go to the stream's owner and
  // the plots to its performanceWindow; both are set by this window's section, so everything up to
  // the next window finds its way back here.
  WriteKeptBlock(stream, w.head.dependents);
  for (PerformanceWaveform& plot : w.waveforms) WriteWaveform(stream, plot);
}

void ReadPerformanceWindowKey(PerformancePlotWindow& window, std::string_view key, std::string_view value) {
  // The order matters for speed and not for meaning: head keys are settled before the larger table
  // is built. "ScaleColor" is swallowed here because it has no field.
  if (key == "SCALECOLOR" || ReadHeadKey(window.head, key, value)) return;
  if (key == "PLUSMARK") {
    window.plusMark = ParseTrue(value);
  } else if (key == "HORIZONTAL CURSOR") {
    window.horizontalCursor = ParseTrue(value);
  } else {
    // The 7.00 table contains the keys of the earlier versions too, so one table reads them all.
    // It is built anew for each key, with pointers into this window.
    KeyTable table = PerformanceLookKeys(window, kVersion700);
    Append(table, PerformanceTailKeys(window));
    ReadTypedKey(table, key, value);
  }
}

int ReadPerformanceWindow(CircuitFileStream& stream) {
  // The result is stored even when it is null. After a section without a valid kind, the plots
  // that follow are then dropped instead of being added to the window before it. The pointer leads
  // into the document's list and is renewed with each "Performance" section that can make the list
  // grow.
  stream.performanceWindow =
      ReadWindowSection(stream, stream.document->performanceWindows.performance, ReadPerformanceWindowKey);
  return stream.Error();
}

int ReadWaveformSection(CircuitFileStream& stream) {
  if ((stream.loadOptions & kLoadSkipAnalysis) != 0 || !stream.performanceWindow) {
    std::string key, value;
    // The empty body is intended: NextKey does the work, and the section has to be read to its end
    // although nothing is kept.
    while (stream.NextKey(key, value)) {
    }
    return stream.Error();
  }
  PerformanceWaveform& plot = stream.performanceWindow->waveforms.emplace_back();
  PerformanceExpressionReading reading;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    // The expression gets the first look at a key, and what it does not take goes to the plot's
    // own table. A key neither knows is ignored.
    if (!ReadPerformanceExpressionKey(key, value, plot.expression, reading)) ReadWaveformKey(plot, key, value);
  }
  // Has to wait for the last key, because the text of an older call is put together from parts
  // that stand on separate lines.
  FinishPerformanceExpression(plot.expression, reading, stream.Version());
  return stream.Error();
}

// ---------------------------------------------------------------- "Graph 3D"

KeyTable Graph3DKeys(Graph3DWindow& w, int version, std::vector<std::string>& names) {
  // The names of the format keys are made at run time, so the caller supplies the vector that
  // holds them and keeps it for as long as it uses the table.
  KeyTable table = {{"Font", kKeyFont, &w.head.font},
                    {"Object Default Font", kKeyFont, &w.head.objectDefaultFont},
                    {"WinBackGround Color", kKeyColor, &w.head.windowBackground},
                    {"WireGrid Color", kKeyColor, &w.wireGridColour},
                    {"Grid Color", kKeyColor, &w.gridColour},
                    {"BackGroundX", kKeyColor, &w.backgrounds[0]},
                    {"BackGroundY", kKeyColor, &w.backgrounds[1]},
                    {"BackGroundZ", kKeyColor, &w.backgrounds[2]}};
  Append(table, SelectionKeys(w.head, version));
  Append(table, {{"Color", kKeyInt, &w.colour},
                 {"Isolines", kKeyOnOff, &w.isolines},
                 {"Axis Background", kKeyOnOff, &w.axisBackground},
                 {"Grid", kKeyOnOff, &w.grid},
                 {"Axes", kKeyOnOff, &w.axes},
                 {"Scales", kKeyOnOff, &w.scales},
                 {"Contour", kKeyOnOff, &w.contour},
                 {"Flash Cursor", kKeyOnOff, &w.flashCursor},
                 {"Patches X", kKeyInt, &w.patchesX},
                 {"Patches Z", kKeyInt, &w.patchesZ},
                 {"XRot", kKeyDouble, &w.rotation[0]},
                 {"YRot", kKeyDouble, &w.rotation[1]},
                 {"ZRot", kKeyDouble, &w.rotation[2]},
                 {"Performance", kKeyYesNo, &w.performance}});
  Append(table, FormatKeys(w.valueFormat, w.scaleFormat, names));
  return table;
}

void WriteGraph3DWindow(CircuitFileStream& stream, Graph3DWindow& w) {
  const int version = stream.Version();
  WriteHead(stream, "Graph 3D", w.head);
  std::vector<std::string> names;
  stream.WriteTypedKeys(Graph3DKeys(w, version, names));
  // A slope of 0 is the default and is left out, and files before 6.00 get no such key.
  if (version >= kVersion600 && w.slope != 0) stream.WriteKeySlope("Slope Calculation", w.slope);
  // In files before 7.00, "Expression" is the name of one part of the call, so the window's own
  // text takes that name in 7.00 alone.
  if (version == kVersion700 && !w.expressionText.empty()) stream.WriteKeyText("Expression", w.expressionText);
  WritePerformanceExpressionKeys(stream, w.expression, PerformanceWindowType::kGraph3D, version);
  WriteKeptBlock(stream, w.head.dependents);
}

void ReadGraph3DKey(Graph3DWindow& window, std::string_view key, std::string_view value,
                    PerformanceExpressionReading& reading) {
  if (ReadHeadKey(window.head, key, value)) return;
  // Caught before ReadPerformanceExpressionKey can see it, so the call's parts lack their curve
  // until ReadGraph3DWindow puts it in.
  if (key == "EXPRESSION") {
    window.expressionText = value;
  } else if (key == "SLOPE CALCULATION") {
    window.slope = ParseSlopeName(value);
  } else {
    std::vector<std::string> names;
    // The window's own table comes before the expression here. The names vector lives just long
    // enough for this one lookup.
    if (!ReadTypedKey(Graph3DKeys(window, kVersion700, names), key, value)) {
      ReadPerformanceExpressionKey(key, value, window.expression, reading);
    }
  }
}

int ReadGraph3DWindow(CircuitFileStream& stream) {
  PerformanceExpressionReading reading;
  // The key reader that ReadWindowSection calls has no argument for the reading state, so the
  // lambda captures it by reference. It therefore collects parts over all keys of this one section
  // and starts empty for the next.
  Graph3DWindow* window = ReadWindowSection(
      stream, stream.document->performanceWindows.graph3d,
      [&reading](Graph3DWindow& w, std::string_view key, std::string_view value) { ReadGraph3DKey(w, key, value, reading); });
  // An older file's 3D "Expression" is the curve of its call.
  if (window) {
    // Done for every version. It does no harm in a 7.00 file that gave the text, since
    // FinishPerformanceExpression then leaves the text alone.
    reading.spec.curveText = window->expressionText;
    FinishPerformanceExpression(window->expression, reading, stream.Version());
  }
  return stream.Error();
}

// ---------------------------------------------------------------- "Monte Carlo"

KeyTable MonteCarloKeys(MonteCarloWindow& w, int version) {
  // Two backgrounds with similar names: "BackGroundColor" is the histogram's own, "WinBackGround
  // Color" the one from the shared head.
  KeyTable table = {{"Font", kKeyFont, &w.head.font},
                    {"Object Default Font", kKeyFont, &w.head.objectDefaultFont},
                    {"BackGroundColor", kKeyColor, &w.background},
                    {"Grid Color", kKeyColor, &w.gridColour},
                    {"Fore Color", kKeyColor, &w.foreColour},
                    {"Shadow Color", kKeyColor, &w.shadowColour},
                    {"WinBackGround Color", kKeyColor, &w.head.windowBackground}};
  Append(table, SelectionKeys(w.head, version));
  Append(table, {{"Intervals", kKeyInt, &w.intervals}, {"Format", kKeyNumberFormat, &w.format}});
  return table;
}

void WriteMonteCarloWindow(CircuitFileStream& stream, MonteCarloWindow& w) {
  const int version = stream.Version();
  WriteHead(stream, "Monte Carlo", w.head);
  stream.WriteTypedKeys(MonteCarloKeys(w, version));
  WritePerformanceExpressionKeys(stream, w.expression, PerformanceWindowType::kMonteCarlo, version);
  WriteKeptBlock(stream, w.head.dependents);
}

int ReadMonteCarloWindow(CircuitFileStream& stream) {
  PerformanceExpressionReading reading;
  MonteCarloWindow* window = ReadWindowSection(
      stream, stream.document->performanceWindows.monteCarlo,
      [&reading](MonteCarloWindow& w, std::string_view key, std::string_view value) {
        // The tests stop at the first reader that takes the key: head, then the histogram's table,
        // then the expression.
        if (!ReadHeadKey(w.head, key, value) && !ReadTypedKey(MonteCarloKeys(w, kVersion700), key, value)) {
          ReadPerformanceExpressionKey(key, value, w.expression, reading);
        }
      });
  if (window) FinishPerformanceExpression(window->expression, reading, stream.Version());
  return stream.Error();
}

template <typename Window>
void WriteWindows(CircuitFileStream& stream, std::array<std::vector<Window>, 3>& lists,
                  void (*write)(CircuitFileStream&, Window&)) {
  // Goes through the kinds in the order 0, 1, 2 and keeps the order within each list. Every window
  // writes its kind in its head, which is how reading finds the right list again.
  for (std::vector<Window>& list : lists) {
    for (Window& window : list) write(stream, window);
  }
}

}  // namespace

// The two directions are not symmetric: one call reads a single section, but one call writes the
// sections of all windows.
int TransferPerformanceSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadPerformanceWindow(stream);
  WriteWindows(stream, stream.document->performanceWindows.performance, WritePerformanceWindow);
  return stream.Error();
}

int TransferPerformanceWaveFormSection(CircuitFileStream& stream) {
  // Nothing is written here, because WritePerformanceWindow has already put the plots behind their
  // window. Writing them again would double them.
  return stream.Reading() ? ReadWaveformSection(stream) : stream.Error();
}

int TransferGraph3DSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadGraph3DWindow(stream);
  WriteWindows(stream, stream.document->performanceWindows.graph3d, WriteGraph3DWindow);
  return stream.Error();
}

int TransferMonteCarloSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadMonteCarloWindow(stream);
  WriteWindows(stream, stream.document->performanceWindows.monteCarlo, WriteMonteCarloWindow);
  return stream.Error();
}
