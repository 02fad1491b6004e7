#pragma once
// Building blocks of the parameter tables behind the model-type table, and the
// tables themselves. Only the table files and the model-type table include this.
// A row reads: name, default, check class, write flags, list class.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "circuit/model_type.h"

namespace model_rows {

inline constexpr double kNG = NotGivenValue;

constexpr ModelParam Num(std::string_view name, double defaultValue, char check,
                         std::uint8_t write, std::uint8_t list) {
  return {name, defaultValue, kValueNumber, check, write, list, {}};
}

// A state parameter's default is held as the character's code; '\0' is none.
constexpr ModelParam State(std::string_view name, char defaultState, char check,
                           std::uint8_t write, std::uint8_t list) {
  return {name, static_cast<double>(defaultState), kValueState, check, write, list, {}};
}

constexpr ModelParam Text(std::string_view name, std::string_view defaultText, char check,
                          std::uint8_t write, std::uint8_t list) {
  return {name, 0.0, kValueText, check, write, list, defaultText};
}

// One table made of several runs of rows, in order.
template <std::size_t... N>
constexpr std::array<ModelParam, (N + ...)> JoinRows(const ModelParam (&... runs)[N]) {
  std::array<ModelParam, (N + ...)> rows{};
  auto next = rows.begin();
  ((next = std::copy(std::begin(runs), std::end(runs), next)), ...);
  return rows;
}

using ParamTable = std::span<const ModelParam>;

// Analog families.
extern const ParamTable kOpaParams;
extern const ParamTable kDiodeParams;
extern const ParamTable kBjtParams;  // NPN, PNP, LPNP
extern const ParamTable kMosParams;  // NMOS, PMOS of LEVEL 1 to 3
extern const ParamTable kJfetParams;
extern const ParamTable kPulseParams;
extern const ParamTable kSineParams;
extern const ParamTable kTlineParams;
extern const ParamTable kCoreParams;
extern const ParamTable kGasfetParams;
extern const ParamTable kVoltageSwitchParams;
extern const ParamTable kCurrentSwitchParams;
extern const ParamTable kCapacitorParams;
extern const ParamTable kInductorParams;
extern const ParamTable kResistorParams;

// Digital families, interface devices and UIO.
extern const ParamTable kDigitalOutputParams;
extern const ParamTable kDigitalInputParams;
extern const ParamTable kAdcParams;
extern const ParamTable kDacParams;
extern const ParamTable kGateParams;
extern const ParamTable kTristateGateParams;
extern const ParamTable kEdgeFlipFlopParams;
extern const ParamTable kGatedFlipFlopParams;
extern const ParamTable kDelayLineParams;
extern const ParamTable kPldParams;
extern const ParamTable kRomParams;
extern const ParamTable kRamParams;
extern const ParamTable kNoParams;  // UBGT
extern const ParamTable kIoModelParams;

// MOSFETs of LEVEL 4, 5 and 8.
extern const ParamTable kMosLevel4Params;
extern const ParamTable kMosLevel5Params;
extern const ParamTable kNmosLevel8Params;
extern const ParamTable kPmosLevel8Params;

}  // namespace model_rows
