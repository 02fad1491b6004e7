#pragma once
// The value labels of a run beside the parts of a circuit window: a part's
// current, its stored, generated or dissipated power, or the condition of its
// junctions. The labels are collected from the last run's device records and
// drawn by the values on the schematic; the hover text names them too.

#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/rect.h"

class CircuitObject;

// Bits of ValueRecord::flags.
inline constexpr int kValueStoredPower = 0x01;
inline constexpr int kValueGeneratedPower = 0x02;
inline constexpr int kValueDissipatedPower = 0x04;
inline constexpr int kValueCurrent = 0x08;
inline constexpr int kValueCondition = 0x10;
inline constexpr int kValueHidden = 0x20;  // a current a series neighbour already shows
inline constexpr int kValuePowerOff = 0x40;
inline constexpr int kValueCurrentOff = 0x80;
inline constexpr int kValueConditionOff = 0x100;

// ValueRecord::directionMark while a part's shape is erased after its
// current changed sign: its arrow is drawn turned once more.
inline constexpr int kDirectionErasing = 2;

struct ValueRecord {
  int flags = 0;
  double firstValue = 0;   // the current, or the generated or dissipated power
  double secondValue = 0;  // the stored power
  int anchorX = 0;         // logical point where the label starts
  int anchorY = 0;
  int offsetX = 0;  // the user's displacement (logical units)
  int offsetY = 0;
  int directionMark = 1;  // currents: 1 not negative at the last display, 0 negative, or kDirectionErasing
  int condition = 0;      // 1-7 (ConditionName)
  const CircuitObject* part = nullptr;
  Rect drawn{};
};

// What the part's records add to the hover text, in the records' order:
// " PS=" (" PSin=", " PSout=" in turn for transformers), " PG=" and " PD="
// when not zero; the currents as magnitudes with the labels of the part's
// device kind, each used once in order; " " and the condition's name.
std::string ValueRecordHoverText(const std::vector<ValueRecord>& records, const CircuitObject& part,
                                 const NumberFormat& format);
