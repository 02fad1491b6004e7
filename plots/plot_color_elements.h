#pragma once
// The Colors, Fonts and Lines page of a 2D plot, headless: a table of the
// plot's fixed elements (texts, grid, backgrounds, selection, tracker, cursor
// waveform colours, data point labels), "Plot All" in a view, and the style
// of every waveform. It serves the analysis plot (window type 5) and the
// performance plot (19) through their sheets, where it edits a view, and the
// preferences, where it edits the program's defaults for new plots ("Curve
// 1" ... "Curve 10"). Edits go into the working table; OK writes it back,
// Cancel writes the table taken at opening.

#include <string>
#include <vector>

#include "core/curve_style.h"
#include "core/font_record.h"

class AnalysisView;
struct AnalysisWindowSettings;
struct PlotGroup;

// The fixed elements of the list, by position.
enum PlotColorEntry {
  kGeneralTextEntry,
  kGridEntry,
  kGraphBackgroundEntry,
  kWindowBackgroundEntry,
  kSelectEntry,
  kSelectBoxEntry,
  kInitialObjectEntry,
  kTrackerEntry,
  kCursorPrimaryEntry,
  kCursorSecondaryEntry,
  kDataPointLabelsEntry,
};

struct PlotColorElement {
  CurveStyle style;  // textColor: the element's (text) colour; lineColor: its line or background colour
  FontSpec font;
  bool hasFont = false;
};

// A grid line style: the width index and the pattern.
struct PlotGridStyle {
  int width = 1;
  int pattern = 2;
  bool operator==(const PlotGridStyle&) const = default;
};

// Where the table comes from and goes back to.
struct PlotColorOwner {
  int kind = 5;                              // window type 5 or 19
  AnalysisWindowSettings* look = nullptr;    // the view's colours and fonts; null: the preferences
  std::vector<PlotGroup>* opening = nullptr;  // the sheet's copies (view mode)
  std::vector<PlotGroup>* working = nullptr;
  std::vector<PlotGroup>* view = nullptr;  // the view's records, which OK and Cancel write
  PlotGridStyle* grid = nullptr;           // the view's grid style (view mode)
};

class PlotColorTable {
 public:
  static constexpr int kPreferenceWaveforms = 10;

  explicit PlotColorTable(PlotColorOwner owner);

  bool PreferencesMode() const { return owner_.look == nullptr; }
  int FixedCount() const { return fixedCount_; }
  int PlotAllIndex() const { return plotAll_; }
  int Count() const { return static_cast<int>(working_.size()); }
  bool IsWaveform(int entry) const { return entry >= fixedCount_; }
  bool RainbowAllowed() const { return owner_.kind == 5; }
  const std::string& Name(int entry) const { return names_[static_cast<std::size_t>(entry)]; }
  const std::vector<std::string>& Names() const { return names_; }
  PlotColorElement& Element(int entry) { return working_[static_cast<std::size_t>(entry)]; }
  const PlotColorElement& Element(int entry) const { return working_[static_cast<std::size_t>(entry)]; }
  const PlotGridStyle& Grid() const { return grid_; }

  // The captions of the two colour groups for an entry.
  std::string ColorCaption(int entry) const;
  std::string LineCaption(int entry) const;
  // The string id of the entry's prompt.
  int PromptId(int entry) const;
  // The second colour grid, the width and pattern, and the rainbow box.
  bool LineColorEnabled(int entry) const;
  bool LineStyleEnabled(int entry) const;
  bool RainbowEnabled(int entry) const;
  // The width and pattern an entry shows ("Plot All": the first waveform's).
  CurveStyle ShownStyle(int entry) const;

  // A colour chosen in the first (text) or the second (line) grid.
  void SetTextColor(int entry, int slot);
  void SetLineColor(int entry, int slot);
  void SetLineWidth(int entry, int width);
  void SetLinePattern(int entry, int pattern);
  void SetRainbow(int entry, int rainbow);

  // The defaults: preferences mode resets the program's defaults of the kind
  // first; the fixed elements come from them and waveform i takes default
  // style i mod 10.
  void RestoreDefaults();
  // After Apply, or after records were added or taken away, the waveforms
  // follow the working copy again (names and styles).
  void RenameWaveforms();

  // OK writes the working table, Cancel the opening one.
  void WriteWorking();
  void WriteOpening();

 private:
  int FirstWaveform() const { return fixedCount_; }
  void LoadFixed(std::vector<PlotColorElement>& table) const;
  void StoreFixed(const std::vector<PlotColorElement>& table) const;
  void LoadFixedFromDefaults(std::vector<PlotColorElement>& table) const;
  void Write(const std::vector<PlotColorElement>& table, const PlotGridStyle& grid) const;
  template <class Edit>
  void EditStyles(int entry, Edit edit);

  PlotColorOwner owner_;
  int fixedCount_;
  int plotAll_ = -1;
  std::vector<PlotColorElement> working_, opening_;
  std::vector<std::string> names_;
  PlotGridStyle grid_, openingGrid_;
};

// The curve style of each record of the view to its curve row (after OK).
void GiveCurveStylesToRows(AnalysisView& view);
