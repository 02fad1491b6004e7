/*
 * Ties each simulator option to the variable it sets and turns the settings' texts into values of
 * those variables. One static table drives the lookup, the defaults and the conversion, and its
 * row i belongs to GlobalSettingTexts[i], so the row order matters to both. Conversion first fills
 * the empty texts, then parses, clamps and stores row by row.
 */
#include "engine/simulator_options.h"

#include <array>

#include "core/format_text.h"
#include "core/number_clamp.h"
#include "core/parse_number.h"
#include "core/report_width.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"

namespace {

constexpr double kIntMax = 2147483647;
// The masks combine to 0x43 and 0x41: digital options are left out of the SPICE2G dialect. A row
// with mask 0 belongs to no dialect.
constexpr int kExportAll = kExportPSpice | kExportSpice2G | kExportSpice3;
constexpr int kExportDigital = kExportPSpice | kExportSpice3;

SimulatorOption Real(int id, std::string_view name, double& value, std::string_view standard,
                     std::string_view power, double minimum, double maximum, int mask, bool inAnalysis) {
  // Just one of the two pointers is set in a row. The conversion picks its branch by testing
  // realValue, not the type.
  return {id, name, &value, nullptr, standard, power, minimum, maximum, kOptionReal, mask, inAnalysis};
}

SimulatorOption Integer(int id, std::string_view name, int& value, std::string_view standard,
                        std::string_view power, double minimum, double maximum, int mask, bool inAnalysis,
                        int type = kOptionInteger) {
  return {id, name, nullptr, &value, standard, power, minimum, maximum, type, mask, inAnalysis};
}

SimulatorOption OnOff(int id, std::string_view name, int& value, std::string_view standard, int mask,
                      bool inAnalysis) {
  // An on/off option is an integer row limited to 0 and 1, with one text serving as both defaults.
  return Integer(id, name, value, standard, standard, 0, 1, mask, inAnalysis, kOptionOnOff);
}

const std::array<SimulatorOption, kSimulatorOptionCount>& Rows() {
  // Built at the first call and kept for the whole run, so pointers to rows stay valid. Change the
  // row count together with kSimulatorOptionCount: a row left out would be zero-filled at the end,
  // and the conversion would write through its null intValue.
  static const std::array<SimulatorOption, kSimulatorOptionCount> rows = {{
      Real(5600, "ABSTOL", Options.ABSTOL, "1pA", "1uA", 1e-18, 1, kExportAll, true),
      Real(5601, "CHGTOL", Options.CHGTOL, ".01pC", "1nC", 1e-30, 1, kExportAll, true),
      Real(5603, "DEFAD", Options.DEFAD, "0", "0", 0, 1e30, kExportAll, true),
      Real(5604, "DEFAS", Options.DEFAS, "0", "0", 0, 1e30, kExportAll, true),
      Real(5605, "DEFL", Options.DEFL, "100u", "100u", 1e-15, 1e30, kExportAll, true),
      Real(5606, "DEFW", Options.DEFW, "100u", "100u", 1e-15, 1e30, kExportAll, true),
      Real(5607, "DIGDRVF", DigitalSettings.DIGDRVF, "2", "2", 1, 1e30, kExportDigital, false),
      Real(5608, "DIGDRVZ", DigitalSettings.DIGDRVZ, "20K", "20K", 1, 1e30, kExportDigital, false),
      Integer(5609, "DIGERRDEFAULT", DigitalSettings.DIGERRDEFAULT, "20", "20", 1, kIntMax, kExportDigital, false),
      Integer(5610, "DIGERRLIMIT", DigitalSettings.DIGERRLIMIT, "10K", "10K", 1, kIntMax, kExportDigital, false),
      Real(5611, "DIGFREQ", MoreOptions.DIGFREQ, "10GHz", "10GHz", 1, 1e30, kExportDigital, false),
      Integer(5612, "DIGINITSTATE", DigitalSettings.DIGINITSTATE, "0", "0", 0, kIntMax, kExportDigital, false),
      Integer(5613, "DIGIOLVL", DigitalSettings.DIGIOLVL, "2", "2", 1, 5, kExportDigital, false),
      Integer(5614, "DIGMNTYMX", DigitalSettings.DIGMNTYMX, "2", "2", 0, 5, kExportDigital, false),
      Real(5615, "DIGMNTYSCALE", MoreOptions.DIGMNTYSCALE, "0.4", "0.4", 0, 1, kExportDigital, false),
      Real(5616, "DIGOVRDRV", DigitalSettings.DIGOVRDRV, "3", "3", 1, 1e30, kExportDigital, false),
      Real(5617, "DIGTYMXSCALE", MoreOptions.DIGTYMXSCALE, "1.6", "1.6", 1, 1e30, kExportDigital, false),
      Real(5618, "GMIN", Options.GMIN, "1p", "1n", 1e-20, 1e30, kExportAll, false),
      Integer(5619, "ITL1", Options.ITL1, "100", "200", 1, kIntMax, kExportAll, true),
      Integer(5620, "ITL2", Options.ITL2, "50", "50", 1, kIntMax, kExportAll, true),
      Integer(5621, "ITL4", Options.ITL4, "10", "10", 1, kIntMax, kExportAll, true),
      OnOff(5624, "NOOUTMSG", DigitalSettings.NOOUTMSG, "0", kExportDigital, true),
      Real(5625, "PIVREL", Options.PIVREL, "1m", "1m", 1e-50, 1, kExportAll, true),
      Real(5626, "PIVTOL", Options.PIVTOL, ".1p", ".1p", 1e-50, 1, kExportAll, true),
      Real(5627, "RELTOL", Options.RELTOL, "1m", "10m", 1e-50, 1, kExportAll, true),
      Real(5628, "SD", MoreOptions.SD, "2.58", "2.58", 1, 10, 0, true),
      Real(5629, "TNOM", Options.TNOM, "27", "27", 0, 50, kExportAll, true),
      Real(5630, "TRTOL", Options.TRTOL, "7", "7", 1, 100, kExportAll, true),
      OnOff(5631, "TRYTOCOMPACT", MoreOptions.TRYTOCOMPACT, "0", kExportSpice3, true),
      Real(5632, "VNTOL", Options.VNTOL, "1u", "1m", 1e-30, 1e30, kExportAll, true),
      Integer(5633, "WIDTH", ReportWidth, "80", "80", 10, 1000, kExportAll, true),
      OnOff(5634, "PRIVATEDIGITAL", MoreOptions.PRIVATEDIGITAL, "0", 0, false),
      OnOff(5635, "PRIVATEANALOG", MoreOptions.PRIVATEANALOG, "1", 0, false),
      Integer(5638, "PERFORM_M", MoreOptions.PERFORM_M, "2", "2", 0, 2, 0, true),
      Real(5639, "RMIN", Options.RMIN, "1u", "1u", 1e-30, 1e30, 0, false),
  }};
  return rows;
}

}  // namespace

std::span<const SimulatorOption, kSimulatorOptionCount> SimulatorOptionsTable() { return Rows(); }

const SimulatorOption* FindSimulatorOption(std::string_view name) {
  for (const SimulatorOption& row : Rows())
    if (row.name == name) return &row;
  return nullptr;
}

void FillGlobalSettingDefaults(int mode) {
  // Only bit 0 counts: mode 1 resets every text and the method, while mode 2 fills just the empty
  // texts and leaves the method alone.
  const bool every = (mode & 1) != 0;
  for (std::size_t i = 0; i < Rows().size(); ++i)
    if (every || GlobalSettingTexts[i].empty()) GlobalSettingTexts[i] = std::string(Rows()[i].standardDefault);
  if (every) IntegrationMethodSetting = MethodTrapezoidal;
}

void ConvertGlobalSettingTexts(bool heldBack) {
  // Must come before parsing, so that an empty text yields its standard default. It also fills the
  // texts of rows that are held back below.
  FillGlobalSettingDefaults(2);
  for (std::size_t i = 0; i < Rows().size(); ++i) {
    const SimulatorOption& row = Rows()[i];
    // A held-back row keeps its variable, and its text is neither parsed nor clamped until a call
    // with heldBack false.
    if (heldBack && !row.changeableInAnalysis) continue;
    std::string& text = GlobalSettingTexts[i];
    // Parsed as a double so that an integer text beyond the int range is
    // clamped (and its text rewritten) like any other.
    const double parsed = ParseNumber(text);
    // For RELTOL, a text of 5 exceeds the maximum 1, so 1 is stored and the text becomes "1". A
    // value within the limits, bounds included, leaves the text as the user spelled it, such as
    // "10K".
    const double value = parsed < row.minimum ? row.minimum : parsed > row.maximum ? row.maximum : parsed;
    const bool clamped = value != parsed;
    if (row.realValue) {
      *row.realValue = value;
      if (clamped) text = FormatText("%g", value);
    } else {
      *row.intValue = ClampToInt(value);
      // Written from the stored integer, so text and variable agree: 9 for DIGIOLVL gives 5 and
      // "5".
      if (clamped) text = FormatText("%d", *row.intValue);
    }
  }
  // The method has no table row, so it is copied on every call, even with heldBack set.
  Options.METHOD = IntegrationMethodSetting;
}
