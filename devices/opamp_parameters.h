#pragma once
// The numbers an op-amp's stages and macro-model elements take from its OPA
// model: the stage transconductance and poles of levels 1 and 2, and the 25
// values of the level-3 macro model.

#include <array>
#include <string>

#include "engine/linear_devices.h"

// Slots of the OPA model block.
namespace opamp_model {
inline constexpr int kLevel = 0, kType = 1, kC = 2, kA = 3, kRoutac = 4, kRoutdc = 5, kVoff = 6, kIoff = 7, kSrp = 8,
                     kSrn = 9, kIbias = 10, kVee = 11, kVcc = 12, kVps = 13, kVns = 14, kCmrr = 15, kGbw = 16,
                     kPm = 17, kPd = 18, kIosc = 19, kTMeasured = 20;
}

// The level-3 macro values in element order (RO2, IS2, IEE, the swing and
// limit sources, Gb, GCM, GA, C1, C2, CE, RC1, RC2, RE1, RE2, REE, RP, R2,
// RO1, beta 1 and 2).
using OpampMacroValues = std::array<double, 25>;

inline constexpr int kOpampC2Negative = 15015;
inline constexpr int kOpampIbiasTooSmall = 15016;
inline constexpr int kOpampNotPositive = 15030;
inline constexpr int kOpampPdTooSmall = 15050;

// The macro values at T (Celsius). 0, 15050 (every value still filled) or the
// first failed check; detail receives the second message argument of 15050
// and 15030 (the product, or the parameter's name).
int ComputeOpampParameters(const OpampRecord& device, OpampMacroValues& out, double T, std::string& detail);

// Level 3: the macro values at T written into the op-amp's macro elements
// and models; 0, or the status of ComputeOpampParameters (15050 included,
// detail as there) with nothing written.
int ApplyOpampMacroValues(OpampRecord& device, double T, std::string& detail);

// Levels 1 and 2: the stage transconductance, and for level 2 the pole
// capacitors and stage resistors. Level 3 takes its macro values at T and
// returns their status. Nothing is reported here.
int PrepareOpampDevice(OpampRecord& device, double T, std::string& detail);
