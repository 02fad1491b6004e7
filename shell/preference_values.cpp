/*
 * Holds the single Preferences record, fills it with defaults and carries it to and from its
 * section of the settings file. SetDefaultFontSizes has to run before the resets, because they
 * derive font heights from the point size it stores. TransferPreferencesSection builds one table
 * of keys that point at the live settings and uses it for reading and writing alike. Keys that the
 * table does not take go to ReadOtherKey, and a read ends with corrections that need all the keys
 * to be in.
 */
#include "shell/preference_values.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/face_names.h"
#include "core/format_text.h"
#include "core/option_bits.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "core/typed_keys.h"
#include "engine/transient_run.h"
#include "expr/calculator.h"
#include "shell/key_number.h"
#include "shell/recent_files_list.h"

namespace {

Preferences preferences;
// Stays 0 until SetDefaultFontSizes runs; a reset before that would compute the 6/8 and 7/8
// heights from zero points.
int defaultPointSize = 0;

// The font of a default attribute relative to the default font.
enum class AttributeFont { kDefault, kSixEighths, kSevenEighths, kTwoThirdsHeight, kCourier };

// One row gives the key name in the file, the colour and the way the font departs from the
// default; a row without a font entry keeps the default font.
struct DefaultAttributeRow {
  std::string_view name;
  std::uint8_t colour;
  AttributeFont font = AttributeFont::kDefault;
};

// A row's position is also its index in Preferences::attributes, so the order here must agree with
// the index ranges below. Surplus rows fail to compile, but missing ones would leave nameless rows
// with colour 0 at the end.
constexpr std::array<DefaultAttributeRow, kDefaultAttributeCount> kDefaultAttributes = {{
    {"Status Bar Text", 0},
    {"Circuit Background", 15},
    {"Circuit Object", 4},
    {"Select", 9},
    {"Block Select", 41},
    {"Select Box", 4},
    {"Component", 12},
    {"Wire", 2},
    {"Node Number", 13, AttributeFont::kSixEighths},
    {"Pin", 9, AttributeFont::kTwoThirdsHeight},
    {"Node Voltage", 0},
    {"Grid Text", 1, AttributeFont::kSevenEighths},
    {"Circuit Text Area", 4, AttributeFont::kCourier},
    {"Digital Path", 9},
    {"Attribute Text", 2, AttributeFont::kSevenEighths},
    {"Circuit Text Area Comment", 8},
    {"Circuit Text Area Background", 15},
    {"Title Block", 0},
    {"CIR Current", 12, AttributeFont::kSixEighths},
    {"CIR Power", 9, AttributeFont::kSixEighths},
    {"Digital 0", 0},
    {"Digital R", 11},
    {"Digital F", 11},
    {"Digital 1", 9},
    {"Digital X", 7},
    {"Digital Z", 8},
    {"Analysis Window Background", 15},
    {"Analysis Text", 12},
    {"Analysis Object", 4},
    {"G2D Select", 9},
    {"G2D Select Box", 4},
    {"Analysis Grid", 8},
    {"Analysis Graph Background", 15},
    {"Cursor Select Color Primary", 7},
    {"Cursor Select Color Secondary", 9},
    {"G2D Track Color Fore", 0},
    {"G2D Track Color Back", 11},
    {"G2D Data Point Labels Color Fore", 0},
    {"G2D Data Point Labels Color Back", 11},
    {"MC Window Background", 7},
    {"MC Font", 12},
    {"MCL Default Object", 4},
    {"MCL Select", 9},
    {"MCL Select Box", 4},
    {"MC Grid", 8},
    {"MC Graph Background", 15},
    {"MC Bar Front", 15},
    {"MC Bar Top/Side", 7},
    {"3D Window Background", 15},
    {"3D Font", 12},
    {"G3D Default Object", 4},
    {"G3D Select", 9},
    {"G3D Select Box", 4},
    {"3D Grid", 8},
    {"3D X Axis Plain Color", 15},
    {"3D Y Axis Plain Color", 15},
    {"3D Z Axis Plain Color", 15},
    {"3D Wire Grid Color", 0},
    {"Text Background", 15},
    {"Text Text", 4, AttributeFont::kCourier},
    {"Text Comment", 8},
    {"PFM Window Background", 15},
    {"PFM Text", 12},
    {"PFM Default Object", 4},
    {"PFM Select", 9},
    {"PFM Select Box", 4},
    {"PFM Grid", 8},
    {"PFM Graph Background", 15},
    {"PFM Track Color Fore", 0},
    {"PFM Track Color Back", 11},
}};

// The position is the value kept in patchColorScheme, while the file stores the name; reordering
// changes the meaning of the index but not of saved files.
constexpr std::array<std::string_view, 6> kPatchColorSchemes = {"None", "Spectrum", "Gray", "Blue", "Red", "Green"};
// The five colours repeat, so curve 6 looks like curve 1 by default.
constexpr std::array<int, kCurveStyleCount> kCurveColors = {12, 9, 2, 13, 0, 12, 9, 2, 13, 0};

// Inclusive positions in kDefaultAttributes: 26 is "Analysis Window Background" and 38 "G2D Data
// Point Labels Color Back". A row inserted ahead of them shifts these limits and the ones below.
constexpr int kAnalysisAttributesFirst = 26, kAnalysisAttributesLast = 38;
// From "PFM Window Background" to "PFM Track Color Back", the last row of the table.
constexpr int kPerformanceAttributesFirst = 61, kPerformanceAttributesLast = 69;

// Restores the records first to last, both included; the caller must keep the range within 0 to
// 69, as nothing is checked here.
void ResetAttributes(int first, int last) {
  for (int i = first; i <= last; ++i) {
    const DefaultAttributeRow& row = kDefaultAttributes[static_cast<std::size_t>(i)];
    FontSpec& font = preferences.attributes[static_cast<std::size_t>(i)];
    // This has to come before the colour and the switch, which only override parts of the default
    // record.
    SetDefaultFontSpec(font);
    font.colour = row.colour;
    switch (row.font) {
      case AttributeFont::kDefault: break;
      // Multiplying before dividing keeps the integer loss small: with 11 points, 11 * 6 / 8 gives
      // 8, while 6 / 8 taken first would give 0.
      case AttributeFont::kSixEighths: font.height = static_cast<std::int16_t>(PointsToFontHeight(defaultPointSize * 6 / 8)); break;
      case AttributeFont::kSevenEighths: font.height = static_cast<std::int16_t>(PointsToFontHeight(defaultPointSize * 7 / 8)); break;
      // This one scales the default font height itself, not the point size, so no conversion from
      // points is needed.
      case AttributeFont::kTwoThirdsHeight: font.height = static_cast<std::int16_t>(DefaultFontHeight() * 2 / 3); break;
      // Only the face changes; the height stays that of the default font. The face is kept as a
      // number that FindOrAddFaceName supplies for the name.
      case AttributeFont::kCourier: font.face = static_cast<std::uint16_t>(FindOrAddFaceName("Courier New")); break;
    }
  }
}

void ResetCurveStyles(std::array<CurveStyle, kCurveStyleCount>& styles) {
  for (std::size_t i = 0; i < styles.size(); ++i) {
    // Clears whatever else the style holds before the colours and width are set.
    styles[i] = CurveStyle{};
    styles[i].textColor = kCurveColors[i];
    styles[i].lineColor = kCurveColors[i];
    styles[i].lineWidth = 1;
  }
}

// The formats outside the plots that go back to "3" together. A new format in Preferences needs an
// entry here to take part in that reset; the calculator's is left out because it gets "16e".
std::array<NumberFormat*, 7> NamedFormats() {
  Preferences& p = preferences;
  return {&p.tagFormat,   &p.nodeVoltageFormat, &p.operatingPointFormat, &p.optimizeFormat,
          &p.watchFormat, &p.pathDelayFormat,   &p.formulaFormat};
}

std::array<PlotFormats*, 3> AllPlotFormats() { return {&preferences.g2d, &preferences.pfm, &preferences.g3d}; }

// The axes a plot kind has: X and Y, and Z for 3D plots.
int AxisCount(const PlotFormats& plot) { return &plot == &preferences.g3d ? 3 : 2; }

// The plot formats go through the same setters that serve the old shared file keys, so each plot
// gets just the axes it has.
void ResetNumberFormats() {
  for (NumberFormat* format : NamedFormats()) format->Set("3");
  SetAllScaleFormats("3");
  SetValueFormats(0, 2, "3");
  TheCalculator().format.Set("16e");
}

// Adds the keys of one plot in file order: the scale formats of its axes, then the value formats,
// then the slope if wanted. For "G2D" that is "G2D ScaleFormat X", "G2D ScaleFormat Y", "G2D
// ValueFormat X", "G2D ValueFormat Y" and "G2D Slope Calculation".
void AddPlotFormatKeys(std::vector<TypedKey>& table, std::string_view prefix, PlotFormats& plot, bool withSlope,
                       std::vector<std::string>& names) {
  constexpr std::string_view kAxes = "XYZ";
  // AxisCount compares addresses, so plot must be the member of preferences itself; a copy of g3d
  // would count as having two axes.
  const int axes = AxisCount(plot);
  for (int kind = 0; kind < 2; ++kind) {
    for (int axis = 0; axis < axes; ++axis) {
      names.push_back(FormatText("%s %s%c", prefix, kind == 0 ? "ScaleFormat" : "ValueFormat", kAxes[axis]));
      NumberFormat& format = kind == 0 ? plot.scale[static_cast<std::size_t>(axis)] : plot.value[static_cast<std::size_t>(axis)];
      table.push_back({names.back(), kKeyNumberFormat, &format});
    }
  }
  if (withSlope) {
    names.push_back(FormatText("%s Slope Calculation", prefix));
    table.push_back({names.back(), kKeySlope, &plot.slope});
  }
}

// Called for G2D and PFM only, so the grid settings of the 3D plots have no key in the file.
void AddGridKeys(std::vector<TypedKey>& table, std::string_view prefix, PlotFormats& plot,
                 std::vector<std::string>& names) {
  names.push_back(FormatText("%s Grid Weight", prefix));
  table.push_back({names.back(), kKeySmallCount, &plot.gridWeight});
  names.push_back(FormatText("%s Grid Pattern", prefix));
  table.push_back({names.back(), kKeyLinePattern, &plot.gridPattern});
}

// Every typed key of the section in the order written. The names that are made
// here live in names, which must not reallocate: it is reserved first.
std::vector<TypedKey> PreferenceKeys(std::vector<std::string>& names) {
  // The calls below add 40 names: 7 for G2D, 6 for PFM, 7 for G3D and 20 for the curves. Raise the
  // reserve before the total can pass 64, or the rows already made would refer to moved strings.
  names.reserve(64);
  Preferences& p = preferences;
  // Each row pairs a key with the address of the live setting, so reading a key changes the
  // program's state at once. The key text is the file format: correcting a spelling such as
  // "Select Wavefrom Color" would leave the values in existing files unread.
  std::vector<TypedKey> t = {
      {"Main Window Placement", kKeyPlacement, &p.mainWindowPlacement},
      {"Operational Options", kKeyInt, &OptionBits},
      {"Quit Warning", kKeyYesNo, &p.quitWarning},
      {"File Warning", kKeyYesNo, &p.fileWarning},
      {"Component Cursor", kKeyYesNo, &p.componentCursor},
      {"AutoSave", kKeyYesNo, &p.autoSave},
      {"AutoSaveEvery", kKeyYesNo, &p.autoSaveEvery},
      {"AutoSaveMin", kKeyInt, &p.autoSaveMinutes},
      {"Warning Time", kKeyDouble, &p.warningTime},
      {"Add DC Path To Ground", kKeyYesNo, &p.addDcPathToGround},
      {"Check DC Path To Ground", kKeyYesNo, &p.checkDcPathToGround},
      {"Select Wavefrom Color", kKeyYesNo, &p.selectWaveformColor},
      {"Gmin Stepping", kKeyYesNo, &TransientRun.GminSteppingPreference},
      {"Convergance Asset", kKeyYesNo, &TransientRun.ConvergenceAssistPreference},
      {"Show Slider", kKeyYesNo, &p.showSlider},
      {"Block Select Flag", kKeyYesNo, &p.blockSelect},
      {"Automatically Add Opamp Power Supplies", kKeyYesNo, &p.addOpampPowerSupplies},
      {"Analysis Progress Bar", kKeyYesNo, &p.analysisProgressBar},
      {"Analysis On Top", kKeyYesNo, &p.analysisOnTop},
      {"G2D Same Y Scales", kKeyYesNo, &p.g2d.sameYScales},
      {"PFM Same Y Scales", kKeyYesNo, &p.pfm.sameYScales},
      {"Status Bar", kKeyYesNo, &p.statusBar},
      {"Status Bar Show Time", kKeyYesNo, &p.statusBarShowTime},
      {"Status Bar Track", kKeyYesNo, &p.statusBarTrack},
      {"ATT Status Bar", kKeyYesNo, &p.attributeStatusBar},
      {"TagFormat", kKeyNumberFormat, &p.tagFormat},
      {"Number of Grids", kKeyInt, &p.numberOfGrids},
      {"NodeVoltageFormat", kKeyNumberFormat, &p.nodeVoltageFormat},
      {"OperatingPointFormat", kKeyNumberFormat, &p.operatingPointFormat},
      {"OptimizeFormat", kKeyNumberFormat, &p.optimizeFormat},
      {"WatchFormat", kKeyNumberFormat, &p.watchFormat},
      {"Opamp Power Warning", kKeyYesNo, &p.opampPowerWarning},
      {"Add DC Path To Ground Warning", kKeyYesNo, &p.addDcPathWarning},
  };
  AddPlotFormatKeys(t, "G2D", p.g2d, true, names);
  AddGridKeys(t, "G2D", p.g2d, names);
  AddPlotFormatKeys(t, "PFM", p.pfm, false, names);
  AddGridKeys(t, "PFM", p.pfm, names);
  AddPlotFormatKeys(t, "G3D", p.g3d, true, names);
  t.push_back({"PathDelayFormat", kKeyNumberFormat, &p.pathDelayFormat});
  t.push_back({"CalculatorFormat", kKeyNumberFormat, &TheCalculator().format});
  t.push_back({"FormulaFormat", kKeyNumberFormat, &p.formulaFormat});
  t.push_back({"NodeRecalc", kKeyInt, &p.nodeRecalc});
  t.push_back({"AlignZ", kKeyYesNo, &p.alignZ});
  t.push_back({"Align Cursors", kKeyYesNo, &p.alignCursors});
  // This row has no setting behind it, hence the empty target; it stands ahead of the font rows.
  t.push_back({"Default Attributes", kKeyComment, {}});
  // Name and record are paired by index alone, which is why kDefaultAttributes and
  // Preferences::attributes must stay in step.
  for (int i = 0; i < kDefaultAttributeCount; ++i)
    t.push_back({kDefaultAttributes[static_cast<std::size_t>(i)].name, kKeyFont, &p.attributes[static_cast<std::size_t>(i)]});
  // The file counts curves from 1, the array from 0: "G2D Waveform 1" is g2dCurves[0].
  for (int i = 0; i < kCurveStyleCount; ++i) {
    names.push_back(FormatText("G2D Waveform %d", i + 1));
    t.push_back({names.back(), kKeyCurveStyle, &p.g2dCurves[static_cast<std::size_t>(i)]});
  }
  for (int i = 0; i < kCurveStyleCount; ++i) {
    names.push_back(FormatText("PFM Waveform %d", i + 1));
    t.push_back({names.back(), kKeyCurveStyle, &p.pfmCurves[static_cast<std::size_t>(i)]});
  }
  return t;
}

// Takes the keys that ReadTypedKey declined: those stored in another form and those that set
// several values at once. A key that matches nothing here is dropped without an error.
void ReadOtherKey(std::string_view key, std::string_view value) {
  const int custom = NumberAfterPrefix(key, "CUSTOM_COLOR_");
  if (custom >= 0) {
    // Numbers 0 to 15 have a slot; "CUSTOM_COLOR_16" is recognised but changes nothing.
    if (custom < kCustomColorCount) preferences.customColors[static_cast<std::size_t>(custom)] = TextToInt(value);
  } else if (EqualsNoCase(key, "G3D PatchColor")) {
    // An unknown scheme name leaves the current index alone; "Gray" gives 2.
    for (std::size_t i = 0; i < kPatchColorSchemes.size(); ++i)
      if (EqualsNoCase(value, kPatchColorSchemes[i])) preferences.patchColorScheme = static_cast<int>(i);
  } else if (EqualsNoCase(key, "Same Y Scales")) {
    // One key sets the flag of both plot kinds, and every text but "Yes" turns it off. Keys act in
    // file order, so a later "G2D Same Y Scales" still overrides it.
    preferences.g2d.sameYScales = preferences.pfm.sameYScales = EqualsNoCase(value, "Yes");
  } else if (EqualsNoCase(key, "ScaleFormat")) {
    // Sets the format for all plots and axes; a per-axis key further down the file then replaces
    // it for that axis.
    SetAllScaleFormats(value);
  } else if (EqualsNoCase(key, "ValueFormat")) {
    SetValueFormats(0, 2, value);
  }
}

// The older warning bits of the option word move into their own keys.
void MoveOldWarningBits() {
  // Copied once the section is read, so that later changes to statusBar leave the value from the
  // start intact.
  preferences.statusBarAtStart = preferences.statusBar;
  // A set bit can only turn the warning on, and a clear one leaves the key's value alone. Clearing
  // the bit afterwards keeps a later save from storing it again, which would bring back a warning
  // the user has since turned off.
  if (OptionBits & kOptionOldQuitWarning) {
    preferences.quitWarning = 1;
    OptionBits &= ~kOptionOldQuitWarning;
  }
  if (OptionBits & kOptionOldFileWarning) {
    preferences.fileWarning = 1;
    OptionBits &= ~kOptionOldFileWarning;
  }
}

// The automatic scaling divides each axis into this many grids: the options
// page takes 2 to 100, and a file's value is held there too, both ways.
void KeepGridCountInRange() { preferences.numberOfGrids = std::clamp(preferences.numberOfGrids, 2, 100); }

}  // namespace

Preferences& Prefs() { return preferences; }

// An index outside the table gives an empty name instead of reading past it.
std::string_view DefaultAttributeName(int i) {
  return i >= 0 && i < kDefaultAttributeCount ? kDefaultAttributes[static_cast<std::size_t>(i)].name : std::string_view();
}

std::string_view PatchColorSchemeName(int i) {
  return i >= 0 && i < static_cast<int>(kPatchColorSchemes.size()) ? kPatchColorSchemes[static_cast<std::size_t>(i)]
                                                                   : std::string_view();
}

int DefaultPointSize() { return defaultPointSize; }

void SetDefaultFontSizes(int systemFontHeight) {
  // Integer arithmetic rounds down: a system font height of 16 gives 112 / 10 = 11 points.
  defaultPointSize = systemFontHeight * 7 / 10;
  SetDefaultFontHeight(static_cast<std::int16_t>(PointsToFontHeight(defaultPointSize)));
}

// Also resets state held outside Preferences: OptionBits, the two convergence aids of TransientRun
// and the length of the recent files list. Auto-save, the status bar panes and the warnings keep
// their values.
void ResetOperationalDefaults() {
  Preferences& p = preferences;
  OptionBits = kDefaultOperationalOptions;
  p.componentCursor = 1;
  p.warningTime = 3;
  p.addDcPathToGround = 0;
  p.checkDcPathToGround = 1;
  p.selectWaveformColor = 1;
  TransientRun.GminSteppingPreference = 1;
  TransientRun.ConvergenceAssistPreference = 1;
  p.showSlider = 0;
  p.blockSelect = 1;
  p.addOpampPowerSupplies = 1;
  p.analysisProgressBar = 0;
  p.analysisOnTop = 1;
  p.numberOfGrids = 5;
  p.nodeRecalc = 1000000;
  RecentFilesList().SetSize(kRecentFileCount);
}

void ResetWarnings() {
  preferences.quitWarning = preferences.fileWarning = 1;
  preferences.opampPowerWarning = preferences.addDcPathWarning = 1;
}

// Restores the curve styles and the attributes 26 to 38; number formats, slope and scale flags are
// left as they are.
void ResetAnalysisPlotDefaults() {
  ResetCurveStyles(preferences.g2dCurves);
  ResetAttributes(kAnalysisAttributesFirst, kAnalysisAttributesLast);
}

void ResetPerformancePlotDefaults() {
  ResetCurveStyles(preferences.pfmCurves);
  ResetAttributes(kPerformanceAttributesFirst, kPerformanceAttributesLast);
}

// Reaches further than its name says, since the operational options and the warnings go back to
// their defaults too. SetDefaultFontSizes must have run before.
void ResetDisplayDefaults() {
  ResetNumberFormats();
  ResetAttributes(0, kDefaultAttributeCount - 1);
  // The attributes in this range were just reset with the same result; the call is needed for the
  // curve styles, as is the next one.
  ResetAnalysisPlotDefaults();
  ResetPerformancePlotDefaults();
  ResetOperationalDefaults();
  ResetWarnings();
  for (PlotFormats* plot : AllPlotFormats()) {
    plot->sameYScales = 1;
    plot->slope = 0;
  }
  // Index 1 is "Spectrum".
  preferences.patchColorScheme = 1;
}

// AxisCount limits the loop, so the third scale slot is set for the 3D plots alone.
void SetAllScaleFormats(std::string_view spec) {
  for (PlotFormats* plot : AllPlotFormats())
    for (int axis = 0; axis < AxisCount(*plot); ++axis) plot->scale[static_cast<std::size_t>(axis)].Set(spec);
}

// Both axis numbers are inclusive, with 0 for X, and lastAxis is cut to what each plot has: 0 to 2
// sets X and Y of G2D and PFM but X, Y and Z of G3D, and 2 to 2 touches only Z of G3D. firstAxis
// must not be negative.
void SetValueFormats(int firstAxis, int lastAxis, std::string_view spec) {
  for (PlotFormats* plot : AllPlotFormats())
    for (int axis = firstAxis; axis <= lastAxis && axis < AxisCount(*plot); ++axis)
      plot->value[static_cast<std::size_t>(axis)].Set(spec);
}

int TransferPreferencesSection(SectionFile& file) {
  // Declared ahead of the table because the rows refer to these strings, which must outlive it.
  std::vector<std::string> names;
  const std::vector<TypedKey> table = PreferenceKeys(names);
  // Done before the direction is known, so that a value out of range is not written to the file.
  KeepGridCountInRange();
  if (file.IsWriting()) {
    file.WriteTypedKeys(table);
    // The scheme is stored by name and the custom colours as numbered keys, so neither fits a
    // typed row; on reading both come back through ReadOtherKey.
    file.WriteKeyText("G3D PatchColor", PatchColorSchemeName(preferences.patchColorScheme));
    for (int i = 0; i < kCustomColorCount; ++i)
      file.WriteKeyInt(FormatText("CUSTOM_COLOR_%d", i), preferences.customColors[static_cast<std::size_t>(i)]);
    return file.Error();
  }
  std::string key, value;
  // The table has the first say. The loop stops at the first status other than kOk, and the result
  // returned is the file's own error state.
  while (file.ReadKeyValue(key, value) == status::kOk)
    if (!ReadTypedKey(table, key, value)) ReadOtherKey(key, value);
  // The file may have brought in any number: 1 becomes 2 and 500 becomes 100.
  KeepGridCountInRange();
  // Must wait until all keys are read: "Quit Warning" and "File Warning" are written after
  // "Operational Options", so their values would overwrite a warning moved any earlier.
  MoveOldWarningBits();
  return file.Error();
}

// The comparison is exact, including case. An unknown name gives the record of "Status Bar Text",
// so a change made through the returned reference would then alter that one.
FontSpec& DefaultAttribute(std::string_view name) {
  for (int i = 0; i < kDefaultAttributeCount; ++i) {
    if (DefaultAttributeName(i) == name) return Prefs().attributes[static_cast<std::size_t>(i)];
  }
  return Prefs().attributes[0];
}

const FontSpec& DefaultAttributeFont(std::string_view name) { return DefaultAttribute(name); }
