#pragma once
// The simulator options table: the 35 options of the Global Settings, of the
// preferences section "Global Settings" and of .OPTIONS statements, in table
// order, each with the program-wide variable it sets, its two defaults, its
// clamps and the SPICE dialects that export it.

#include <array>
#include <span>
#include <string>
#include <string_view>

enum SimulatorOptionType : int { kOptionInteger = 1, kOptionReal = 2, kOptionOnOff = 3 };

// Export mask bits: the SPICE dialects whose .OPTIONS line carries the option.
inline constexpr int kExportPSpice = 0x01;
inline constexpr int kExportSpice2G = 0x02;
inline constexpr int kExportSpice3 = 0x40;

struct SimulatorOption {
  int controlId;
  std::string_view name;
  double* realValue;  // real rows
  int* intValue;      // integer and on/off rows
  std::string_view standardDefault;
  std::string_view powerDefault;
  double minimum;
  double maximum;
  int type;
  int exportMask;
  bool changeableInAnalysis;
};

inline constexpr int kSimulatorOptionCount = 35;

// The options that no other part of the program holds yet.
struct MoreSimulatorOptions {
  double DIGFREQ = 10e9;
  double DIGMNTYSCALE = 0.4;
  double DIGTYMXSCALE = 1.6;
  double SD = 2.58;
  int TRYTOCOMPACT = 0;
  int PRIVATEDIGITAL = 0;
  int PRIVATEANALOG = 1;
  int PERFORM_M = 2;
};
inline MoreSimulatorOptions MoreOptions;

std::span<const SimulatorOption, kSimulatorOptionCount> SimulatorOptionsTable();

// The row of that name (upper case, as .OPTIONS items are read), or null.
const SimulatorOption* FindSimulatorOption(std::string_view name);

// The option texts as the user gave them, one per row (program-wide), and the
// integration method of the settings (1 trapezoidal, 0 Gear).
inline std::array<std::string, kSimulatorOptionCount> GlobalSettingTexts;
inline int IntegrationMethodSetting = 1;

// Copies the standard default into every empty text; with bit 0 of `mode`
// into every text, and the integration method becomes trapezoidal.
void FillGlobalSettingDefaults(int mode);

// Converts the texts into the option variables, each clamped to its row's
// minimum and maximum; a clamped value rewrites its text ("%g" for reals, "%d"
// for integers). With `heldBack` only the rows changeable in analysis mode are
// converted. A text that does not parse gives the number parser's value.
void ConvertGlobalSettingTexts(bool heldBack);
