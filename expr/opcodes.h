#pragma once
// Operation codes of compiled expression tokens: the opcodes of the name table
// rows and the internal ones that only the compiler writes.

#include <cstdint>

namespace opcode {
// Internal tokens.
constexpr int16_t kEnd = 0;
constexpr int16_t kDigitalLiteral = 1;
constexpr int16_t kTwoStateLiteral = 2;
constexpr int16_t kDigitalState = 3;
constexpr int16_t kRealValue = 4;
constexpr int16_t kComplexValue = 6;
constexpr int16_t kConstant = 7;
constexpr int16_t kDelayConstant = 8;
constexpr int16_t kDeviceRecord = 9;
constexpr int16_t kHistoryCell = 10;
constexpr int16_t kComma = 23;
constexpr int16_t kTwoStateNot = 108;
constexpr int16_t kGuardedDivide = 109;
constexpr int16_t kUnaryMinus = 110;
constexpr int16_t kCloseParen = 111;
constexpr int16_t kOpenParen = 112;
constexpr int16_t kCaseDefault = 124;
constexpr int16_t kLocalSymbol = 132;
constexpr int16_t kTwoStateLocalSymbol = 133;
constexpr int16_t kAcNodeValue = 134;
constexpr int16_t kIfThen = 141;
constexpr int16_t kCurveValue = 516;
constexpr int16_t kCurveReference = 517;
constexpr int16_t kStoredWaveformValue = 518;
constexpr int16_t kNestedExpression = 553;
constexpr int16_t kSeriesIndex = 576;

// Rows of the name table.
constexpr int16_t kVoltage = 11;
constexpr int16_t kCurrent = 12;
constexpr int16_t kFluxDensity = 13;
constexpr int16_t kFieldStrength = 14;
constexpr int16_t kCharge = 15;
constexpr int16_t kCapacitance = 16;
constexpr int16_t kFlux = 17;
constexpr int16_t kInductance = 18;
constexpr int16_t kResistance = 19;
constexpr int16_t kPower = 20;
constexpr int16_t kEnergy = 21;
constexpr int16_t kComplexFrequency = 29;
constexpr int16_t kReal = 35;
constexpr int16_t kImaginary = 36;
constexpr int16_t kMagnitude = 37;
constexpr int16_t kPhase = 38;
constexpr int16_t kGroupDelay = 39;
constexpr int16_t kInputNoise = 40;
constexpr int16_t kOutputNoise = 41;
constexpr int16_t kImport = 42;
constexpr int16_t kSum = 43;
constexpr int16_t kDel = 44;
constexpr int16_t kRms = 45;
constexpr int16_t kAvg = 46;
// Waveform functions of whole curves and the waveform-domain forms of RE,
// IM, MAG, PH, SUM, DEL, RMS and AVG that take the place of those functions
// around a waveform function.
constexpr int16_t kFirstWaveformFunction = 47;
constexpr int16_t kHarm = 47;
constexpr int16_t kFft = 48;
constexpr int16_t kIft = 49;
constexpr int16_t kConj = 50;
constexpr int16_t kPsd = 51;
constexpr int16_t kCmul = 52;
constexpr int16_t kCrossSpectrum = 53;
constexpr int16_t kCrossCorrelation = 54;
constexpr int16_t kAutoSpectrum = 55;
constexpr int16_t kAutoCorrelation = 56;
constexpr int16_t kCoherence = 57;
constexpr int16_t kWaveformReal = 58;
constexpr int16_t kWaveformImaginary = 59;
constexpr int16_t kWaveformMagnitude = 60;
constexpr int16_t kWaveformPhase = 61;
constexpr int16_t kWaveformSum = 62;
constexpr int16_t kWaveformDel = 63;
constexpr int16_t kWaveformRms = 64;
constexpr int16_t kWaveformAvg = 65;
constexpr int16_t kThd = 66;
constexpr int16_t kIhd = 67;
constexpr int16_t kLastWaveformFunction = 67;
constexpr int16_t kPower2 = 68;  // "**" and POW
constexpr int16_t kMod = 69;
constexpr int16_t kDiv = 70;
constexpr int16_t kLn = 71;
constexpr int16_t kExp = 72;
constexpr int16_t kAbs = 73;
constexpr int16_t kNot = 74;
constexpr int16_t kLog = 75;
constexpr int16_t kDb = 76;
constexpr int16_t kSqrt = 77;
constexpr int16_t kSgn = 78;
constexpr int16_t kRnd = 79;
constexpr int16_t kAnd = 80;
constexpr int16_t kOr = 81;
constexpr int16_t kXor = 82;
constexpr int16_t kLess = 91;
constexpr int16_t kGreater = 92;
constexpr int16_t kGreaterEqual = 93;
constexpr int16_t kLessEqual = 94;
constexpr int16_t kNotEqual = 95;
constexpr int16_t kEqual = 96;
constexpr int16_t kMultiply = 100;
constexpr int16_t kDivide = 101;
constexpr int16_t kAdd = 102;
constexpr int16_t kSubtract = 103;
constexpr int16_t kTilde = 104;
constexpr int16_t kAmpersand = 105;
constexpr int16_t kCaret = 106;
constexpr int16_t kBar = 107;
constexpr int16_t kNand = 115;
constexpr int16_t kNor = 116;
constexpr int16_t kDigitalNode = 120;
constexpr int16_t kBus = 121;
constexpr int16_t kDifa = 122;
constexpr int16_t kCase = 123;
constexpr int16_t kDifd = 127;
constexpr int16_t kStep = 150;
constexpr int16_t kImpulse = 151;
constexpr int16_t kAtan2 = 152;
constexpr int16_t kMin = 153;
constexpr int16_t kMax = 154;
constexpr int16_t kIf = 155;
constexpr int16_t kLimit = 156;
constexpr int16_t kDdt = 157;
constexpr int16_t kSdt = 158;
constexpr int16_t kPwr = 159;
constexpr int16_t kPwrs = 160;
constexpr int16_t kImaginaryUnit = 161;
constexpr int16_t kTable = 162;
constexpr int16_t kDer = 168;
constexpr int16_t kFirstTransition = 256;
constexpr int16_t kLastTransition = 399;
constexpr int16_t kDelay = 512;
constexpr int16_t kChanged = 513;
constexpr int16_t kChangedLowHigh = 514;
constexpr int16_t kChangedHighLow = 515;
constexpr int16_t kFirstPerformance = 520;
constexpr int16_t kLastPerformance = 541;
constexpr int16_t kCurveX = 551;
constexpr int16_t kCurveY = 552;
constexpr int16_t kBesselJ0 = 568;
constexpr int16_t kBesselJ1 = 569;
constexpr int16_t kBesselJn = 570;
constexpr int16_t kBesselY0 = 571;
constexpr int16_t kBesselY1 = 572;
constexpr int16_t kBesselYn = 573;
constexpr int16_t kSeries = 574;
constexpr int16_t kFactorial = 575;
constexpr int16_t kDd = 578;
constexpr int16_t kSd = 579;
constexpr int16_t kSin = 580;
constexpr int16_t kCos = 581;
constexpr int16_t kTan = 582;
constexpr int16_t kCot = 583;
constexpr int16_t kSec = 584;
constexpr int16_t kCsc = 585;
constexpr int16_t kAsin = 586;
constexpr int16_t kAcos = 587;
constexpr int16_t kAtan = 588;
constexpr int16_t kAcot = 589;
constexpr int16_t kAsec = 590;
constexpr int16_t kAcsc = 591;
constexpr int16_t kSinh = 592;
constexpr int16_t kCosh = 593;
constexpr int16_t kTanh = 594;
constexpr int16_t kCoth = 595;
constexpr int16_t kSech = 596;
constexpr int16_t kCsch = 597;
constexpr int16_t kAsinh = 598;
constexpr int16_t kAcosh = 599;
constexpr int16_t kAtanh = 600;
constexpr int16_t kAcoth = 601;
constexpr int16_t kAsech = 602;
constexpr int16_t kAcsch = 603;


constexpr bool IsWaveformFunction(int code) {
  return code >= kFirstWaveformFunction && code <= kLastWaveformFunction;
}
// The operands a waveform function takes from the stack: the parser has
// completed the optional arguments by then (THD and IHD their fundamental,
// the history forms their start).
constexpr int WaveformOperandCount(int code) {
  switch (code) {
    case kCmul:
    case kCrossSpectrum:
    case kCrossCorrelation:
    case kCoherence:
    case kWaveformDel:
    case kWaveformRms:
    case kWaveformAvg:
    case kThd:
    case kIhd:
      return 2;
    case kWaveformSum:
      return 3;
    default:
      return 1;
  }
}
constexpr bool IsPerformanceFunction(int code) {
  return code >= kFirstPerformance && code <= kLastPerformance;
}
}  // namespace opcode
