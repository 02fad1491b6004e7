#pragma once
// The bit words of the expression language: analysis masks, context (domain)
// bits, the flags a compiled expression collects, and the device classes of
// device functions.

#include <cstdint>

namespace analysis_bits {
constexpr uint32_t kTransient = 0x1;
constexpr uint32_t kAc = 0x2;
constexpr uint32_t kDc = 0x4;
constexpr uint32_t kRunKinds = 0x7;
constexpr uint32_t kOutsideRun = 0x8;
constexpr uint32_t kPlotted = 0x10;
constexpr uint32_t kPerformance = 0x20;
constexpr uint32_t kModelParameter = 0x40;
}  // namespace analysis_bits

// Context bits: where a name may appear (a row's domains) and what a context
// admits (the option word at the top level, a function's argFlags inside it).
namespace context_bits {
constexpr uint32_t kDigitalPin = 0x1;        // a digital pin name
constexpr uint32_t kConstantText = 0x4;      // each argument a constant value text
constexpr uint32_t kTwoState = 0x20;
constexpr uint32_t kFiveState = 0x40;        // digital literals
constexpr uint32_t kPinDelay = 0x80;         // DELAY
constexpr uint32_t kNodeNames = 0x100;
constexpr uint32_t kTransition = 0x200;      // TRN_xx
constexpr uint32_t kPartName = 0x400;        // a part name may stand alone
constexpr uint32_t kAnalog = 0x800;
constexpr uint32_t kSubtractNode = 0x1000;   // "a,b" means a - b
constexpr uint32_t kTolerance = 0x2000;
constexpr uint32_t kOperatorKind = 0x4000;   // operand/operator row: an operator
constexpr uint32_t kBinaryBus = 0x4000;
constexpr uint32_t kConstantKind = 0x8000;   // operand row: a constant
constexpr uint32_t kOctalBus = 0x8000;
constexpr uint32_t kRunValueKind = 0x10000;  // operand row: computed when run
constexpr uint32_t kDecimalBus = 0x10000;
constexpr uint32_t kVariableKind = 0x20000;  // operand row: a program variable
constexpr uint32_t kHexBus = 0x20000;
constexpr uint32_t kDigitalDifference = 0x40000;
constexpr uint32_t kPerformanceArgs = 0x80000;
constexpr uint32_t kPlainConstant = 0x100000;
constexpr uint32_t kSeriesBody = 0x100000;   // option word: compiling a SERIES body
// A function whose argFlags has one of these bits has an argument list.
constexpr uint32_t kArgumentList = 0x180de9;
// The option words callers pass.
constexpr uint32_t kAnalogText = 0x800;
constexpr uint32_t kAnalogWithLiterals = 0x840;
constexpr uint32_t kDigitalCapableText = 0x3c840;
constexpr uint32_t kPlottedCurveText = 0x7c840;
}  // namespace context_bits

namespace expr_flags {
constexpr uint32_t kVoltage = 0x1;
constexpr uint32_t kCurrent = 0x2;
constexpr uint32_t kCharge = 0x4;
constexpr uint32_t kCapacitance = 0x8;
constexpr uint32_t kFlux = 0x10;
constexpr uint32_t kInductance = 0x20;
constexpr uint32_t kResistance = 0x40;
constexpr uint32_t kPhase = 0x80;
constexpr uint32_t kArcTangent = 0x100;
constexpr uint32_t kFluxDensity = 0x200;
constexpr uint32_t kFieldStrength = 0x400;
constexpr uint32_t kTime = 0x800;
constexpr uint32_t kComplexFrequency = 0x1000;
constexpr uint32_t kFrequency = 0x2000;
constexpr uint32_t kDistortion = 0x4000;
constexpr uint32_t kNoise = 0x8000;
constexpr uint32_t kTemperature = 0x10000;
constexpr uint32_t kWaveform = 0x20000;
constexpr uint32_t kCoherence = 0x40000;
constexpr uint32_t kHistory = 0x80000;
constexpr uint32_t kDigital = 0x100000;
constexpr uint32_t kHex = 0x200000;
constexpr uint32_t kOctal = 0x400000;
constexpr uint32_t kBinary = 0x800000;
constexpr uint32_t kImport = 0x1000000;
constexpr uint32_t kDifference = 0x2000000;
constexpr uint32_t kDecimal = 0x4000000;
constexpr uint32_t kStep = 0x8000000;
constexpr uint32_t kImpulse = 0x10000000;
constexpr uint32_t kPerformanceFunction = 0x20000000;
constexpr uint32_t kPartOfValue = 0x40000000;
constexpr uint32_t kGmin = 0x80000000;
}  // namespace expr_flags

// Device classes of deviceMask (names) and variableMask (device kinds).
namespace device_bits {
constexpr uint32_t kResistor = 0x1;
constexpr uint32_t kCapacitor = 0x2;
constexpr uint32_t kInductor = 0x4;
constexpr uint32_t kDiode = 0x8;
constexpr uint32_t kBipolar = 0x10;
constexpr uint32_t kMosfet = 0x20;
constexpr uint32_t kGaAsFet = 0x40;
constexpr uint32_t kJfet = 0x80;
constexpr uint32_t kPulseSource = 0x100;
constexpr uint32_t kOpAmp = 0x200;
constexpr uint32_t kSineSource = 0x400;
constexpr uint32_t kSpiceSource = 0x800;  // batteries and SPICE V and I sources
constexpr uint32_t kUserSource = 0x1000;
constexpr uint32_t kTransmissionLine = 0x2000;
constexpr uint32_t kControlledSource = 0x4000;
constexpr uint32_t kTwoTerminal = 0x8000;
constexpr uint32_t kDigital = 0x10000;
constexpr uint32_t kBattery = 0x20000;
}  // namespace device_bits
