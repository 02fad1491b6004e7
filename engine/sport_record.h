#pragma once
// The record of an S_PORT part (a linear two-port given by a table of
// measured S parameters): the table as read, each point converted to Y
// parameters. The four Laplace table sources built from it, one per Y
// element, carry the two-port into the analyses.

#include <array>
#include <complex>
#include <string>
#include <vector>

#include "engine/behavioural_devices.h"
#include "engine/device_lists.h"

inline constexpr int kSportKind = 136;

// Slots of the four parameters of a point.
enum SportSlot : int { kSport11 = 0, kSport12 = 1, kSport21 = 2, kSport22 = 3 };

enum SportPairFormat : int { kSportMagnitudeAngle = 0, kSportRealImaginary = 1 };

struct SportPoint {
  double Frequency = 0;  // Hz
  std::array<std::complex<double>, 4> S{};
  std::array<std::complex<double>, 4> Y{};  // siemens
};

struct SportRecord : DeviceRecord {
  std::string Path;
  double FrequencyScale = 1e9;      // Hz per unit of the file's frequencies
  int PairFormat = kSportMagnitudeAngle;
  double ReferenceResistance = 50;  // ohms
  std::vector<SportPoint> Points;
  // The table source of each Y element, by slot.
  std::array<LaplaceTableRecord*, 4> Tables{};
};
