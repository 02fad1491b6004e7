/*
 * Builds the program-wide table of the names an expression may use, with the opcode, precedence,
 * argument counts and the masks of analyses, domains and devices of each. Small row makers fill
 * the columns that suit a function, operand, variable, constant or operator; BuildTable lists the
 * rows and copies them to the front of a fixed-size array. A second step at program start puts the
 * engine's constants directly behind them, so the definitions below must stay in their order. Rows
 * of run variables hold addresses inside gRunVariables, so a new value there is seen through the
 * table without building it again.
 */
#include "expr/expression_names.h"

#include <cmath>

#include "expr/expression_bits.h"
#include "expr/run_variables.h"

// The table keeps pointers to the members of this object, so a run changes the values in place.
// Two names can share a cell: T and TIME both point to time, and one write serves both.
RunVariables gRunVariables;

namespace {

using namespace context_bits;
namespace ef = expr_flags;

// The columns of a function row that often keep their defaults. A plain function such as LOG
// passes no spec and gets no device mask, analog arguments and the analog domain. Rows also fill
// it by position, as in {0, 0x80800, kAnalog, ef::kPerformanceFunction}, so the order of the
// fields is part of its use: swapping two of them would still compile, as they share one type, and
// would put the masks in the wrong columns.
struct FunctionSpec {
  // A set of device classes, one per bit. The name menu offers a function for a part when the two
  // masks share at least one bit: 0x2030 of VB meets a part with 0x10, 0x20 or 0x2000, while 0x10
  // of VBE meets the first of these only.
  uint32_t deviceMask = 0;
  uint32_t argFlags = kAnalog;
  // BIN, OCT, DEC and HEX share opcode 121, their argument counts and their argument flags, so
  // besides the name only this column and exprFlags tell the four apart.
  uint32_t domains = kAnalog;
  uint32_t exprFlags = 0;
};

// The name is kept as a pointer and not copied, so it must outlive the table, as a string literal
// does. Equal counts fix the number of arguments, as 2 and 2 for PWR; different ones give a range,
// as 1 and 2 for V or 3 and 1001 for TABLE. Names with the same meaning get a row each with the
// same opcode, such as RE and REAL with 35.
ExpressionName Function(const char* name, int16_t opcode, int16_t minArgs, int16_t maxArgs,
                        uint32_t analyses, FunctionSpec spec = {}) {
  ExpressionName row;
  row.name = name;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  // All functions get one precedence, whatever their opcode; only the operator rows carry levels
  // of their own.
  row.precedence = kFunctionPrecedence;
  row.opcode = opcode;
  row.analyses = analyses;
  row.argFlags = spec.argFlags;
  row.domains = spec.domains;
  row.exprFlags = spec.exprFlags;
  row.deviceMask = spec.deviceMask;
  return row;
}

// The base of the variable, constant and operator rows, which call it and then set the one field
// that makes them different. It leaves the argument counts at the defaults of ExpressionName,
// since these names take no argument list.
ExpressionName Operand(const char* name, int16_t opcode, uint32_t analyses, uint32_t kind,
                       uint32_t exprFlags = 0, uint32_t domains = kAnalog) {
  ExpressionName row;
  row.name = name;
  row.precedence = kOperandPrecedence;
  row.opcode = opcode;
  row.analyses = analyses;
  // The kind shares the column that holds the argument flags in a function row. The operators menu
  // relies on this: it picks its rows by comparing the whole column with one value, so an extra
  // bit added to an operator's kind would drop the operator from that menu.
  row.argFlags = kind;
  row.domains = domains;
  row.exprFlags = exprFlags;
  return row;
}

// Stores where the value lives and not the value itself, so the pointer must stay valid as long as
// the table does. The rows below pass members of gRunVariables, which lasts for the whole program.
ExpressionName Variable(const char* name, int16_t opcode, double* variable, uint32_t analyses,
                        uint32_t exprFlags = 0) {
  ExpressionName row = Operand(name, opcode, analyses, kVariableKind, exprFlags);
  row.variable = variable;
  return row;
}

// The domains and expression flags come before the opcode and kind in the parameters, so a row
// that needs another opcode has to spell out all four, as J does with 161 and kRunValueKind. A
// plain constant such as PI gives its name and value and takes opcode 0.
ExpressionName Constant(const char* name, double value, uint32_t domains = kAnalog,
                        uint32_t exprFlags = 0, int16_t opcode = 0, uint32_t kind = kConstantKind) {
  // 0x4f sets bits 0 to 3 and bit 6. With the menu's mask of 1 << kind, constants therefore appear
  // in the kinds 0, 1, 2, 3 and 6, but not in 4 or 5. The operators use the same set.
  ExpressionName row = Operand(name, opcode, 0x4f, kind, exprFlags, domains);
  row.value = value;
  return row;
}

// A higher precedence binds tighter: in A+B*C the "*" has 11 and the "+" has 10, so the product is
// taken first. Spellings of one operation can share an opcode and still differ in their domains:
// "!=" and "<>" are both 95, but the first has 0x820 and the second the analog default.
ExpressionName Operator(const char* name, int16_t opcode, int16_t precedence,
                        uint32_t domains = kAnalog) {
  ExpressionName row = Operand(name, opcode, 0x4f, kOperatorKind, 0, domains);
  // Replaces the operand precedence that Operand has just set, so it has to come after that call;
  // without it all operators would bind alike.
  row.precedence = precedence;
  return row;
}

// Device functions: their arguments become value tokens (kSubtractNode); the
// two-argument forms also take node names.
constexpr uint32_t kDeviceNodesOrPart = 0x1500;
// The wider set above without the bit 0x100. It is the default of Device, so the rows with one
// argument leave it out, while V, I, Q, C, X, L and R name the wider set because they accept a
// second argument.
constexpr uint32_t kDevicePart = 0x1400;

// Reorders its parameters for FunctionSpec: the flags come second here but go into the last field,
// and the argument flags into the second. Device(0x10, vf) thus gives a device mask of 0x10,
// argument flags of 0x1400, the analog domain and the voltage flag. The power and energy functions
// pass 0, as no quantity flag is set for them.
FunctionSpec Device(uint32_t mask, uint32_t flags, uint32_t argFlags = kDevicePart) {
  return {mask, argFlags, kAnalog, flags};
}

// For functions tied to no device. Their device mask of 0 shares no bit with any part, so the name
// menu makes no "NAME(PART)" rows for them, even when it is asked for their opcode.
FunctionSpec Flags(uint32_t exprFlags) { return {0, kAnalog, kAnalog, exprFlags}; }

// The masks of the analog device functions leave this bit clear, even the widest, 0x25d00 of PG
// and EG, which has 0x20000 and 0x4000 but not 0x10000. A part that shares only this bit is
// therefore offered the digital functions alone.
constexpr uint32_t kDigitalOnly = 0x10000;  // deviceMask of the digital functions

// To add a name, put its row where it belongs in the list and raise kFilledExpressionNames by one.
// The place matters to the user, as the menus show the names in table order. The rows only live
// for the call, but the copies stay valid: they point to string literals and to gRunVariables, not
// into the local array.
std::array<ExpressionName, kExpressionNameSlots> BuildTable() {
  // Only addresses of members are taken, no values are read, so the table can be built at program
  // start, before a run has set any of them.
  RunVariables& v = gRunVariables;
  const uint32_t vf = ef::kVoltage, cf = ef::kCurrent, qf = ef::kCharge, capf = ef::kCapacitance;
  // The analyses column has one bit for each kind of analysis. 7 covers the kinds 0, 1 and 2; 5
  // covers 0 and 2; 0x17 adds kind 4 to the first three; 0x20 is kind 5 alone and belongs to the
  // performance functions. DT has 1, so the menu shows it in kind 0 and in no other run, while
  // TEMP with 0x47 also appears in kind 6.
  const ExpressionName rows[] = {
      // Voltages.
      Function("V", 11, 1, 2, 7, Device(0xc000, vf, kDeviceNodesOrPart)),
      Function("VA", 11, 1, 1, 7, Device(0x2000, vf)),
      Function("VB", 11, 1, 1, 7, Device(0x2030, vf)),
      Function("VAP", 11, 1, 1, 7, Device(0x2000, vf)),
      Function("VAM", 11, 1, 1, 7, Device(0x2000, vf)),
      Function("VBP", 11, 1, 1, 7, Device(0x2000, vf)),
      Function("VBM", 11, 1, 1, 7, Device(0x2000, vf)),
      Function("VBC", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VBE", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VC", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VCB", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VCE", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VCS", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VE", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VEB", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VEC", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VES", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VSC", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VSE", 11, 1, 1, 7, Device(0x10, vf)),
      Function("VBS", 11, 1, 1, 7, Device(0x30, vf)),
      Function("VSB", 11, 1, 1, 7, Device(0x30, vf)),
      Function("VBG", 11, 1, 1, 7, Device(0x20, vf)),
      Function("VBD", 11, 1, 1, 7, Device(0x20, vf)),
      Function("VGB", 11, 1, 1, 7, Device(0x20, vf)),
      Function("VDB", 11, 1, 1, 7, Device(0x20, vf)),
      Function("VS", 11, 1, 1, 7, Device(0xf0, vf)),
      Function("VSG", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VSD", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VG", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VGD", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VGS", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VD", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VDG", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VDS", 11, 1, 1, 7, Device(0xe0, vf)),
      Function("VEE", 11, 1, 1, 7, Device(0x200, vf)),
      Function("VCC", 11, 1, 1, 7, Device(0x200, vf)),
      Function("VP", 11, 1, 1, 7, Device(0x200, vf)),
      Function("VM", 11, 1, 1, 7, Device(0x200, vf)),
      Function("VPM", 11, 1, 1, 7, Device(0x200, vf)),
      Function("VOUT", 11, 1, 1, 7, Device(0x200, vf)),
      // Currents.
      Function("I", 12, 1, 2, 7, Device(0x5d0f, cf, kDeviceNodesOrPart)),
      Function("IA", 12, 1, 1, 7, Device(0x2000, cf)),
      Function("IB", 12, 1, 1, 7, Device(0x2030, cf)),
      Function("IC", 12, 1, 1, 7, Device(0x10, cf)),
      Function("IE", 12, 1, 1, 7, Device(0x10, cf)),
      Function("IS", 12, 1, 1, 7, Device(0xf0, cf)),
      Function("IG", 12, 1, 1, 7, Device(0xe0, cf)),
      Function("ID", 12, 1, 1, 7, Device(0xe0, cf)),
      // Charges.
      Function("Q", 15, 1, 2, 7, Device(0xa, qf, kDeviceNodesOrPart)),
      Function("QBE", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QEB", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QBC", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QCB", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QCS", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QSC", 15, 1, 1, 7, Device(0x10, qf)),
      Function("QGS", 15, 1, 1, 7, Device(0xe0, qf)),
      Function("QSG", 15, 1, 1, 7, Device(0xe0, qf)),
      Function("QGD", 15, 1, 1, 7, Device(0xe0, qf)),
      Function("QDG", 15, 1, 1, 7, Device(0xe0, qf)),
      Function("QGB", 15, 1, 1, 7, Device(0x20, qf)),
      Function("QBG", 15, 1, 1, 7, Device(0x20, qf)),
      Function("QBD", 15, 1, 1, 7, Device(0x20, qf)),
      Function("QDB", 15, 1, 1, 7, Device(0x20, qf)),
      Function("QBS", 15, 1, 1, 7, Device(0x20, qf)),
      Function("QSB", 15, 1, 1, 7, Device(0x20, qf)),
      // Capacitances.
      Function("C", 16, 1, 2, 7, Device(0xa, capf, kDeviceNodesOrPart)),
      Function("CBE", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CEB", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CBC", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CCB", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CCS", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CSCX", 16, 1, 1, 7, Device(0x10, capf)),
      Function("CGS", 16, 1, 1, 7, Device(0xe0, capf)),
      Function("CSG", 16, 1, 1, 7, Device(0xe0, capf)),
      Function("CGD", 16, 1, 1, 7, Device(0xe0, capf)),
      Function("CDG", 16, 1, 1, 7, Device(0xe0, capf)),
      Function("CGB", 16, 1, 1, 7, Device(0x20, capf)),
      Function("CBG", 16, 1, 1, 7, Device(0x20, capf)),
      Function("CBD", 16, 1, 1, 7, Device(0x20, capf)),
      Function("CDB", 16, 1, 1, 7, Device(0x20, capf)),
      Function("CBS", 16, 1, 1, 7, Device(0x20, capf)),
      Function("CSB", 16, 1, 1, 7, Device(0x20, capf)),
      // Inductor, resistor and core quantities.
      Function("X", 17, 1, 2, 7, Device(0x4, ef::kFlux, kDeviceNodesOrPart)),
      Function("L", 18, 1, 2, 7, Device(0x4, ef::kInductance, kDeviceNodesOrPart)),
      Function("R", 19, 1, 2, 7, Device(0x1, ef::kResistance, kDeviceNodesOrPart)),
      Function("B", 13, 1, 2, 7, Device(0x4, ef::kFluxDensity, 0x500)),
      Function("H", 14, 1, 2, 7, Device(0x4, ef::kFieldStrength, 0x500)),
      // Powers and energies.
      Function("PG", 20, 1, 1, 5, Device(0x25d00, 0)),
      Function("PD", 20, 1, 1, 5, Device(0xf9, 0)),
      Function("PS", 20, 1, 1, 1, Device(0xfe, 0)),
      Function("ES", 21, 1, 1, 1, Device(0xfe, 0)),
      Function("ED", 21, 1, 1, 1, Device(0xf9, 0)),
      Function("EG", 21, 1, 1, 1, Device(0x25d00, 0)),
      Variable("PGT", 20, &v.powerGenerated, 0xd),
      Variable("PDT", 20, &v.powerDissipated, 0xd),
      Variable("PST", 20, &v.powerStored, 0x9),
      Variable("EGT", 21, &v.powerGenerated, 0x9),
      Variable("EDT", 21, &v.powerDissipated, 0x9),
      Variable("EST", 21, &v.powerStored, 0x9),
      // Run variables.
      Variable("ANALYSIS", 0, &v.analysis, 7),
      Variable("DCINPUT1", 0, &v.dcInput1, 0x14),
      Variable("TMIN", 0, &v.tmin, 0xf, ef::kTime),
      Variable("TMAX", 0, &v.tmax, 0xf, ef::kTime),
      Variable("FMIN", 0, &v.fmin, 0xf, ef::kFrequency),
      Variable("FMAX", 0, &v.fmax, 0xf, ef::kFrequency),
      Variable("GMIN", 0, &v.gmin, 7, ef::kGmin),
      Variable("DT", 0, &v.timeStep, 1),
      Variable("VT", 0, &v.thermalVoltage, 7),
      Variable("TEMP", 0, &v.temperature, 0x47, ef::kTemperature),
      Variable("T", 0, &v.time, 7, ef::kTime),
      Variable("TIME", 0, &v.time, 7, ef::kTime),
      Variable("F", 0, &v.frequency, 7, ef::kFrequency),
      Operand("S", 29, 7, kRunValueKind, ef::kComplexFrequency),
      // Parts of complex values, phase and group delay, noise.
      Function("RE", 35, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("REAL", 35, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("IM", 36, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("IMG", 36, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("IMAG", 36, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("MAG", 37, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("M", 37, 1, 1, 0xf, Flags(ef::kPartOfValue)),
      Function("PH", 38, 1, 1, 0x17, Flags(ef::kHistory | ef::kPhase)),
      Function("PHASE", 38, 1, 1, 0x17, Flags(ef::kHistory | ef::kPhase)),
      Function("P", 38, 1, 1, 0x17, Flags(ef::kHistory | ef::kPhase)),
      Function("GD", 39, 1, 1, 0x17, Flags(ef::kHistory)),
      Operand("INOISE", 40, 0x12, kRunValueKind, ef::kNoise),
      Operand("ONOISE", 41, 0x12, kRunValueKind, ef::kNoise),
      // Waveform functions of whole curves.
      Function("FFT", 48, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("HARM", 47, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("IFT", 49, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("CONJ", 50, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("PSD", 51, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("AS", 55, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("AC", 56, 1, 1, 0x13, Flags(ef::kWaveform)),
      Function("CMUL", 52, 2, 2, 0x13, Flags(ef::kWaveform)),
      Function("CS", 53, 2, 2, 0x13, Flags(ef::kWaveform)),
      Function("CC", 54, 2, 2, 0x13, Flags(ef::kWaveform)),
      Function("COH", 57, 2, 2, 0x13, Flags(ef::kWaveform | ef::kCoherence)),
      Function("THD", 66, 1, 2, 0x13, Flags(ef::kWaveform | ef::kDistortion)),
      Function("IHD", 67, 1, 2, 0x13, Flags(ef::kWaveform | ef::kDistortion)),
      // Functions that remember earlier points.
      Function("SUM", 43, 2, 3, 0x17, Flags(ef::kHistory)),
      Function("DEL", 44, 1, 2, 0x17, Flags(ef::kHistory | ef::kPartOfValue)),
      Function("DDT", 157, 1, 1, 0x11, Flags(ef::kHistory)),
      Function("DD", 578, 1, 1, 0x17, Flags(ef::kHistory)),
      Function("SDT", 158, 1, 2, 0x11, Flags(ef::kHistory)),
      Function("SD", 579, 1, 2, 0x17, Flags(ef::kHistory)),
      Function("RMS", 45, 1, 2, 0x17, Flags(ef::kHistory)),
      Function("AVG", 46, 1, 2, 0x17, Flags(ef::kHistory | ef::kPartOfValue)),
      // Powers, logarithms, circular and hyperbolic functions.
      Function("PWR", 159, 2, 2, 0x4f),
      Function("PWRS", 160, 2, 2, 0x4f),
      Function("POW", 68, 2, 2, 0x4f),
      Function("LOG", 75, 1, 1, 0x4f),
      Function("LOG10", 75, 1, 1, 0x4f),
      Function("LN", 71, 1, 1, 0x4f),
      Function("EXP", 72, 1, 1, 0x4f),
      Function("SIN", 580, 1, 1, 0x4f),
      Function("COS", 581, 1, 1, 0x4f),
      Function("TAN", 582, 1, 1, 0x4f),
      Function("COT", 583, 1, 1, 0x4f),
      Function("SEC", 584, 1, 1, 0x4f),
      Function("CSC", 585, 1, 1, 0x4f),
      Function("ASIN", 586, 1, 1, 0x4f),
      Function("ACOS", 587, 1, 1, 0x4f),
      Function("ATN", 588, 1, 1, 0x4f, Flags(ef::kArcTangent)),
      Function("ARCTAN", 588, 1, 1, 0x4f, Flags(ef::kArcTangent)),
      Function("ATAN", 588, 1, 1, 0x4f, Flags(ef::kArcTangent)),
      Function("ACOT", 589, 1, 1, 0x4f),
      Function("ASEC", 590, 1, 1, 0x4f),
      Function("ACSC", 591, 1, 1, 0x4f),
      Function("SINH", 592, 1, 1, 0x4f),
      Function("COSH", 593, 1, 1, 0x4f),
      Function("TANH", 594, 1, 1, 0x4f),
      Function("COTH", 595, 1, 1, 0x4f),
      Function("SECH", 596, 1, 1, 0x4f),
      Function("CSCH", 597, 1, 1, 0x4f),
      Function("ASINH", 598, 1, 1, 0x4f),
      Function("ACOSH", 599, 1, 1, 0x4f),
      Function("ATANH", 600, 1, 1, 0x4f),
      Function("ACOTH", 601, 1, 1, 0x4f),
      Function("ASECH", 602, 1, 1, 0x4f),
      Function("ACSCH", 603, 1, 1, 0x4f),
      Function("ATAN2", 152, 2, 2, 0x4f, Flags(ef::kArcTangent)),
      Function("MIN", 153, 2, 2, 0x4f, Flags(ef::kPartOfValue)),
      Function("MAX", 154, 2, 2, 0x4f, Flags(ef::kPartOfValue)),
      Function("IF", 155, 3, 3, 0x4f),
      Function("LIMIT", 156, 3, 3, 0x4f),
      Function("TABLE", 162, 3, 1001, 0x4f),
      // Bessel functions, factorial, sums and derivatives.
      Function("J0", 568, 1, 1, 0x4f),
      Function("J1", 569, 1, 1, 0x4f),
      Function("Y0", 571, 1, 1, 0x4f),
      Function("Y1", 572, 1, 1, 0x4f),
      Function("JN", 570, 2, 3, 0x4f),
      Function("YN", 573, 2, 3, 0x4f),
      Function("FACT", 575, 1, 1, 0x4f),
      Function("SERIES", 574, 4, 4, 0xf),
      Function("DER", 168, 2, 2, 0xf),
      // Performance functions of plotted curves.
      Function("RISE_TIME", 520, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("FALL_TIME", 521, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("X_DELTA", 536, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("Y_DELTA", 537, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("X_RANGE", 538, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("Y_RANGE", 539, 5, 5, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PEAK", 523, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PEAK_Y", 523, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PEAK_X", 522, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("VALLEY", 525, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("VALLEY_Y", 525, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("VALLEY_X", 524, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PEAK_VALLEY", 526, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PERIOD", 527, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("FREQUENCY", 528, 3, 3, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("SLOPE", 540, 4, 4, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("WIDTH", 529, 4, 4, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("X_LEVEL", 534, 4, 4, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("Y_LEVEL", 535, 4, 4, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("HIGH", 531, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("HIGH_Y", 531, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("HIGH_X", 530, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("LOW", 533, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("LOW_Y", 533, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("LOW_X", 532, 2, 2, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      Function("PHASE_MARGIN", 541, 1, 1, 0x20, {0, 0x80800, kAnalog, ef::kPerformanceFunction}),
      // Plain mathematical functions.
      Function("ABS", 73, 1, 1, 0x4f, Flags(ef::kPartOfValue)),
      Function("DB", 76, 1, 1, 0x4f),
      Function("SGN", 78, 1, 1, 0x4f),
      Function("SQRT", 77, 1, 1, 0x4f),
      Operand("RND", 79, 0x4f, kRunValueKind),
      // STP and IMPULSE have no argument list of their own.
      Function("STP", 150, 1, 1, 7, {0, 0, kAnalog, ef::kStep}),
      Function("IMPULSE", 151, 1, 1, 7, {0, 0, kAnalog, ef::kImpulse}),
      // Imported waveforms.
      Operand("CURVEX", 551, 0x17, kRunValueKind, ef::kImport),
      Operand("WAVEFORMX", 551, 0x17, kRunValueKind, ef::kImport),
      Operand("CURVEY", 552, 0x17, kRunValueKind, ef::kImport),
      Operand("WAVEFORMY", 552, 0x17, kRunValueKind, ef::kImport),
      Operand("IMPORT", 42, 0x17, kRunValueKind, ef::kImport),
      Operand("IMP", 42, 0x17, kRunValueKind, ef::kImport),
      // Digital functions.
      Function("DIFA", 122, 2, 3, 0x17, {0, kAnalog, kDigitalDifference, ef::kDifference}),
      Function("D", 120, 1, 1, 5, {kDigitalOnly, 0x1100, kFiveState, ef::kDigital}),
      Function("DIFD", 127, 2, 3, 0x17,
               {kDigitalOnly, 0x840, kDigitalDifference, ef::kDigital | ef::kDifference}),
      Function("BIN", 121, 1, 32, 5, {kDigitalOnly, kNodeNames, kBinaryBus, ef::kDigital | ef::kBinary}),
      Function("BINARY", 121, 1, 32, 5,
               {kDigitalOnly, kNodeNames, kBinaryBus, ef::kDigital | ef::kBinary}),
      Function("OCT", 121, 1, 32, 5, {kDigitalOnly, kNodeNames, kOctalBus, ef::kDigital | ef::kOctal}),
      Function("DEC", 121, 1, 32, 5,
               {kDigitalOnly, kNodeNames, kDecimalBus, ef::kDigital | ef::kDecimal}),
      Function("HEX", 121, 1, 32, 5, {kDigitalOnly, kNodeNames, kHexBus, ef::kDigital | ef::kHex}),
      Function("CASE", 123, 1, 200, 7, {kDigitalOnly, 0x2e8, kPinDelay, 0}),
      Function("DELAY", 512, 3, 3, 7, {kDigitalOnly, 0x804, kPinDelay, 0}),
      Function("CHANGED", 513, 2, 2, 7, {kDigitalOnly, 0x805, kTwoState, 0}),
      Function("CHANGED_LH", 514, 2, 2, 7, {kDigitalOnly, 0x805, kTwoState, 0}),
      Function("CHANGED_HL", 515, 2, 2, 7, {kDigitalOnly, 0x805, kTwoState, 0}),
      // Output transitions: 256 + 16 * from + to, with L 1, H 2, Z 4, any 8.
      Operand("TRN_LH", 274, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_LZ", 276, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_L$", 280, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_HL", 289, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_HZ", 292, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_H$", 296, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_ZL", 321, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_ZH", 322, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_Z$", 328, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_$L", 385, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_$H", 386, 7, kRunValueKind, 0, kTransition),
      Operand("TRN_$Z", 388, 7, kRunValueKind, 0, kTransition),
      // Operators, loosest binding first.
      Operator("OR", 81, 2),
      Operator("NOR", 116, 2),
      Operator("XOR", 82, 3),
      Operator("AND", 80, 4),
      Operator("NAND", 115, 4),
      Operator("|", 107, 5, 0x3c860),
      Operator("^", 106, 6, 0x3c860),
      Operator("&", 105, 7, 0x3c860),
      Operator("!=", 95, 8, 0x820),
      Operator("<>", 95, 8),
      Operator("==", 96, 8, 0x820),
      Operator("=", 96, 8),
      Operator("<", 91, 9),
      Operator(">", 92, 9),
      Operator(">=", 93, 9),
      Operator("<=", 94, 9),
      Operator("+", 102, 10, 0x3c800),
      Operator("-", 103, 10, 0x3c800),
      Operator("*", 100, 11),
      Operator("/", 101, 11),
      Operator("DIV", 70, 11, 0x3c800),
      Operator("MOD", 69, 11, 0x3c800),
      Operator("NOT", 74, 12),
      Operator("~", 104, 12, 0x3c860),
      Operator("**", 68, 13),
      Constant("E", std::exp(1.0)),
  };
  // FillEngineNameRows writes its first row at this index, so the count has to match exactly. With
  // one row more here, J would overwrite the last of them; with one fewer, a slot without a row
  // would stay between E and J.
  static_assert(std::size(rows) == kFilledExpressionNames);
  // The braces give the slots behind the rows the default state of ExpressionName instead of
  // leftover memory. Loops over the whole array, such as those of the name menu, meet these slots
  // too and skip a row whose name is null.
  std::array<ExpressionName, kExpressionNameSlots> table{};
  // The copy goes by position, so a row keeps the index it has in the list; the array must have at
  // least as many slots as there are rows.
  std::copy(std::begin(rows), std::end(rows), table.begin());
  return table;
}

}  // namespace

// Filled while the program starts, since BuildTable has to run. Within this file the objects are
// set up in the order of their definitions, so the table is complete before the constants are
// added at the end; were that step placed above this definition, building the table would wipe
// them out. The order between source files is not fixed, so the start-up code of another file must
// not count on finding names here. The array is not const because the second step writes into it.
std::array<ExpressionName, kExpressionNameSlots> ExpressionNames = [] {
  auto table = BuildTable();
  return table;
}();

// Writes ten rows at fixed slots behind those of BuildTable, so the array needs at least
// kFilledExpressionNames + 10 slots. A second call puts the same ten rows in the same places and
// adds nothing twice, but it replaces whatever was stored there in the meantime.
void FillEngineNameRows() {
  // The numbers of the constants with an underscore run from 0 to 5 and do not follow the order of
  // the rows: _AC comes first with 1, and _TRANSIENT is the 0. Sorting the rows is harmless,
  // renumbering them is not. TRUE and FALSE are 1 and 0 and carry the domains 0x820, the same as
  // "==" and "!=".
  const ExpressionName spare[] = {
      Constant("J", 0, kAnalog, 0, 161, kRunValueKind),
      Constant("_AC", 1),
      Constant("_DC", 2),
      Constant("_TRANSIENT", 0),
      Constant("_DYNAMICDC", 3),
      Constant("_TF", 4),
      Constant("_SENS", 5),
      Constant("PI", 3.141592653589793),
      Constant("TRUE", 1, 0x820, expr_flags::kTemperature),
      Constant("FALSE", 0, 0x820, expr_flags::kTemperature),
  };
  // J lands directly behind E, the last row of BuildTable, so the named rows stay in one unbroken
  // block from the start of the table.
  std::copy(std::begin(spare), std::end(spare), ExpressionNames.begin() + kFilledExpressionNames);
}

namespace {
// The spare rows are there from program start.
const bool gEngineRowsFilled = (FillEngineNameRows(), true);
}  // namespace
