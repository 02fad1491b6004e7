// The analysis window's sections of a circuit file: the plot of each analysis
// kind ("TRANSIENT", "AC", "DC") and the window itself ("Analysis"). The
// "Tools" and "AObject" sections that follow each are kept for their owners.

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/print_preview_keys.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "core/typed_keys.h"

namespace {

// Indexed by analysis kind, so the order must match the plots and plotDependents arrays.
constexpr const char* kPlotSectionNames[] = {"TRANSIENT", "AC", "DC"};

// Directs the dependent sections that follow to this block. It is emptied first, so reading
// replaces what the block held instead of adding to it.
void TakeOwnership(CircuitFileStream& stream, KeptBlock& block) {
  block.sections.clear();
  stream.owner = &block;
}

// ---------------------------------------------------------------- plots

void WritePlotSection(CircuitFileStream& stream, int kind) {
  const PlotSettings& plot = stream.document->analysis.plots[static_cast<std::size_t>(kind)];
  stream.WriteSectionHeader(kPlotSectionNames[kind]);
  // An automatic title is not stored; "AutoTitle" alone records that there is one.
  if (!plot.autoTitle) stream.WriteKeyText("Title", plot.title);
  stream.WriteKeyYesNo("AutoTitle", plot.autoTitle != 0);
  stream.WriteKeyInt("Grid Weight", plot.gridWeight);
  stream.WriteKeyPattern("Grid Pattern", plot.gridPattern);
  // Has to follow the plot's own keys directly, because on reading the dependent sections belong
  // to the section that last took ownership.
  WriteKeptBlock(stream, stream.document->plotDependents[static_cast<std::size_t>(kind)]);
}

// A key missing from the section leaves the setting as it was before the read. Unknown keys are
// passed over.
int ReadPlotSection(CircuitFileStream& stream, int kind) {
  PlotSettings& plot = stream.document->analysis.plots[static_cast<std::size_t>(kind)];
  TakeOwnership(stream, stream.document->plotDependents[static_cast<std::size_t>(kind)]);
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "TITLE") {
      plot.title = value;
    } else if (key == "AUTOTITLE") {
      plot.autoTitle = ParseYes(value);
    } else if (key == "GRID WEIGHT") {
      plot.gridWeight = TextToInt(value);
    } else if (key == "GRID PATTERN") {
      plot.gridPattern = ParsePatternName(value);
    }
  }
  return stream.Error();
}

// ---------------------------------------------------------------- "Analysis"

std::vector<TypedKey> WindowKeys(AnalysisWindowSettings& w, int version) {
  // Stays empty before 6.00, so older files get none of these keys. The entries point into w,
  // through which the same table both writes and reads.
  std::vector<TypedKey> keys;
  if (version >= kVersion600) {
    keys = {
        {"Window Placement", kKeyPlacement, &w.placement},
        {"Window Placement in Probe", kKeyPlacement, &w.probePlacement},
        {"Num Out Header Left", kKeyHeapText, &w.numOutHeaders[0]},
        {"Num Out Header Center", kKeyHeapText, &w.numOutHeaders[1]},
        {"Num Out Header Right", kKeyHeapText, &w.numOutHeaders[2]},
        {"Num Out Delimiter", kKeyInt, &w.numOutDelimiter},
    };
  }
  return keys;
}

std::vector<TypedKey> LookKeys(AnalysisWindowSettings& w, int version) {
  if (version < kVersion600) return {};
  std::vector<TypedKey> keys = {
      {"Analysis Text", kKeyFont, &w.textFont},
      {"Analysis Grid Color", kKeyColor, &w.gridColour},
      {"Analysis Graph Background", kKeyColor, &w.graphBackground},
      {"Object Default", kKeyFont, &w.objectDefaultFont},
      {"Analysis Window Background", kKeyColor, &w.windowBackground},
      {"NumOut", kKeyFont, &w.numOutFont},
  };
  // "Select Color" must stay the first entry of this group: WriteAnalysis looks for that name to
  // find the place where "ScaleColor" goes.
  const std::vector<TypedKey> selection = {
      {"Select Color", kKeyColor, &w.selectColour},
      {"Select Box Color", kKeyColor, &w.selectBoxColour},
      {"Cursor Select Color Primary", kKeyColor, &w.cursorPrimary},
      {"Cursor Select Color Secondary", kKeyColor, &w.cursorSecondary},
      {"Tracker Intercept", kKeyTrueFalse, &w.trackerIntercept},
      {"Tracker Mouse", kKeyTrueFalse, &w.trackerMouse},
      {"Tracker Cursor", kKeyTrueFalse, &w.trackerCursor},
  };
  keys.insert(keys.end(), selection.begin(), selection.end());
  // Exactly 7.00, while the entries above are for 6.00 as well.
  if (version == kVersion700) {
    const std::vector<TypedKey> tracker = {
        {"Tracker Foreground", kKeyFont, &w.trackerForeground},
        {"Tracker Background", kKeyColor, &w.trackerBackground},
        {"Data Point Labels Color Fore", kKeyFont, &w.dataPointLabels},
        {"Data Point Labels Color Back", kKeyColor, &w.dataPointLabelsBackground},
    };
    keys.insert(keys.end(), tracker.begin(), tracker.end());
  }
  return keys;
}

// Takes no version, since these three keys are written to files of every version.
std::vector<TypedKey> AnimateKeys(AnalysisWindowSettings& w) {
  return {
      {"AnimateWait", kKeyInt, &w.animateWait},
      {"AnimateWaitTime", kKeyInt, &w.animateWaitTime},
      {"Same Y Scales", kKeyYesNo, &w.sameYScales},
  };
}

// Files of version 5.20 know no polygons on plots: their "AObject" sections
// are left out there.
bool IsPlotPolygon(const KeptSection& section) {
  // The kept header still has its brackets, so they are part of the comparison. One line that
  // names the object "Poly" is enough to mark the whole section.
  if (!EqualsNoCase(section.header, "[AObject]")) return false;
  return std::any_of(section.lines.begin(), section.lines.end(), [](const std::string& line) {
    std::string key, value;
    SplitKeyValue(line, key, value);
    return key == "OBJECT" && EqualsNoCase(value, "Poly");
  });
}

void WriteAnalysisDependents(CircuitFileStream& stream) {
  const KeptBlock& block = stream.document->analysisDependents;
  if (stream.Version() > kVersion520) return WriteKeptBlock(stream, block);
  // Works on a copy, so the document keeps its polygons and a later save in a newer version still
  // has them.
  KeptBlock kept = block;
  std::erase_if(kept.sections, IsPlotPolygon);
  WriteKeptBlock(stream, kept);
}

// Empty means that all four sides are 0. A rectangle without area elsewhere, such as 5, 5, 5, 5,
// does not count as empty and would be written.
bool RectIsEmpty(const Rect& rect) { return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0; }

void WriteAnalysis(CircuitFileStream& stream) {
  AnalysisState& analysis = stream.document->analysis;
  AnalysisWindowSettings& w = analysis.window;
  const int version = stream.Version();
  stream.WriteSectionHeader("Analysis");
  stream.WriteTypedKeys(WindowKeys(w, version));
  // A 6.00 file has no section per plot, so one title has to do for the three kinds. The first
  // plot's is taken and differing titles of the other two are lost; ReadAnalysis gives the one
  // title to all plots.
  if (version == kVersion600) {
    if (!analysis.plots[0].autoTitle) stream.WriteKeyText("Title", analysis.plots[0].title);
    stream.WriteKeyYesNo("AutoTitle", analysis.plots[0].autoTitle != 0);
  }
  const std::vector<TypedKey> look = LookKeys(w, version);
  // Splits the look keys so that "ScaleColor" can stand in front of "Select Color". In 7.00, 6
  // keys go before it and 11 after; in 6.00, 6 and 7. Before 6.00 the table is empty, both halves
  // are empty too, and "ScaleColor" is left out by its own test.
  const auto scaleColor = std::find_if(look.begin(), look.end(), [](const TypedKey& k) { return k.name == "Select Color"; });
  stream.WriteTypedKeys({look.begin(), scaleColor});
  if (version >= kVersion600) stream.WriteKeyOnOff("ScaleColor", true);
  stream.WriteTypedKeys({scaleColor, look.end()});
  stream.WriteTypedKeys(AnimateKeys(w));
  if (version == kVersion700 && !RectIsEmpty(w.thumbNail)) stream.WriteKeyRect("ThumbNail", w.thumbNail);
  // The keys are grouped by setting and not by kind: "Save_For_Future" for the three kinds, then
  // the two reduce values, then the previews.
  for (int kind = 0; kind < 3; ++kind) {
    stream.WriteKeyYesNo(FormatText("%c.Save_For_Future", AnalysisLetter(kind)), w.saveForFuture[static_cast<std::size_t>(kind)] != 0);
  }
  for (int kind = 0; kind < 3; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    stream.WriteKeyInt(FormatText("%c.Reduce_Display", AnalysisLetter(kind)), w.reduceDisplay[k]);
    stream.WriteKeyInt(FormatText("%c.Reduce_Save", AnalysisLetter(kind)), w.reduceSave[k]);
  }
  for (int kind = 0; kind < 3; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    // Here the kind is passed on, unlike in the performance windows, because this one section
    // holds a preview for each of the three kinds.
    WritePrintPreviewKey(stream, w.printPreviewOn[k], w.printPreviewArea[k], kind);
  }
  WriteAnalysisDependents(stream);
}

// AnalysisKindOfKey gives the kind that a key is for, or a negative number when the key is not of
// that name, so the chain goes on to the next name. False at the end lets ReadAnalysis try its
// table.
bool ReadKindKey(AnalysisWindowSettings& w, std::string_view key, std::string_view value) {
  if (const int kind = AnalysisKindOfKey(key, "Save_For_Future"); kind >= 0) {
    w.saveForFuture[static_cast<std::size_t>(kind)] = ParseYes(value);
  } else if (const int display = AnalysisKindOfKey(key, "Reduce_Display"); display >= 0) {
    w.reduceDisplay[static_cast<std::size_t>(display)] = TextToInt(value);
  } else if (const int save = AnalysisKindOfKey(key, "Reduce_Save"); save >= 0) {
    w.reduceSave[static_cast<std::size_t>(save)] = TextToInt(value);
  } else if (const int preview = AnalysisKindOfKey(key, "PrintPreview"); preview >= 0) {
    const auto k = static_cast<std::size_t>(preview);
    ParsePrintPreviewValue(value, w.printPreviewOn[k], w.printPreviewArea[k]);
  } else {
    return false;
  }
  return true;
}

int ReadAnalysis(CircuitFileStream& stream) {
  AnalysisState& analysis = stream.document->analysis;
  AnalysisWindowSettings& w = analysis.window;
  TakeOwnership(stream, stream.document->analysisDependents);
  // The tables are asked for as 7.00, whatever the file's version, so that keys of older files are
  // found as well. They are built once before the loop, which works because w stays in place
  // throughout.
  std::vector<TypedKey> keys = WindowKeys(w, kVersion700);
  for (const std::vector<TypedKey>& more : {LookKeys(w, kVersion700), AnimateKeys(w)}) {
    keys.insert(keys.end(), more.begin(), more.end());
  }
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "TITLE") {
      // The title goes to all three plots, since this section has no kind of its own. A plot
      // section read afterwards replaces it for its kind.
      for (PlotSettings& plot : analysis.plots) plot.title = value;
    } else if (key == "AUTOTITLE") {
      for (PlotSettings& plot : analysis.plots) plot.autoTitle = ParseYes(value);
    } else if (key == "THUMBNAIL") {
      ParseRectValue(w.thumbNail, value);
    } else if (!ReadKindKey(w, key, value)) {
      // The last resort for a key. "ScaleColor" has no entry in the table and is passed over here.
      ReadTypedKey(keys, key, value);
    }
  }
  return stream.Error();
}

}  // namespace

int TransferPlotWindowSection(CircuitFileStream& stream, int kind) {
  if (stream.Reading()) return ReadPlotSection(stream, kind);
  // Other versions get no plot sections: 6.00 has the title in "Analysis" instead, and older files
  // go without it. Reading has no such test and takes the section from any file.
  if (stream.Version() == kVersion700) WritePlotSection(stream, kind);
  return stream.Error();
}

int TransferAnalysisSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadAnalysis(stream);
  WriteAnalysis(stream);
  return stream.Error();
}
