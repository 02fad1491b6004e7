#pragma once
// Records of magnetic couplings and transmission lines: the K parts, the
// pairwise couplings of inductors (a transformer's windings, or the
// inductors a K part names), and lossless and lossy lines.

#include <deque>
#include <string>
#include <vector>

#include "engine/linear_devices.h"

// A K part (the coupling list): its core model or none, and its coupling text.
struct CouplingPartRecord : DeviceRecord {
  const double* CoreModelValues = nullptr;
  std::string CouplingText;
  double Coupling = 0;
};

// One coupling between two inductors (the transformer list); Second is null
// for a single inductor on a core.
struct InductorCouplingRecord : DeviceRecord {
  InductorRecord* First = nullptr;
  InductorRecord* Second = nullptr;
  double Factor = 0;
  const CouplingPartRecord* Source = nullptr;  // the K part whose value it takes; null for a transformer
  int Count = 0;                               // 1 for a transformer
};

// A value of a line's VALUE text and whether it was given.
struct GivenValue {
  double Value = 0;
  int Given = 0;
};

// One point of a lossless line's history: when the port quantities reach
// the far ports.
struct TlineHistoryEntry {
  double Arrival = 0;
  double Quantity1 = 0;
  double Quantity2 = 0;
};

// A port's wave quantity at the last history point, with its slope and curvature.
struct TlineWaveState {
  double Quantity = 0;
  double Slope = 0;
  double Curvature = 0;
};

// Lossless line (the line list): two ports, two internal nodes; the branch
// rows of the two ports' sources are BranchRow and BranchRow + 1.
struct TlineRecord : DeviceRecord {
  double* ModelValues = nullptr;  // ZO, TD, F, NL, R, L, G, C, LEN
  GivenValue Z0, TD, F, NL;
  int TdInUse = 0;
  int Port1Minus = 0, Port1Plus = 0, Port2Minus = 0, Port2Plus = 0;  // pins 2, 1, 4, 3
  int Internal1 = 0, Internal2 = 0;
  // Kept by the load through a transient run.
  double Delay = 0;
  TlineWaveState Wave1, Wave2;
  double Delayed1 = 0;  // drives port 1's source (from port 2)
  double Delayed2 = 0;  // drives port 2's source (from port 1)
  std::deque<TlineHistoryEntry> History;
};

// Lossy line (the lossy-line list): ports P1, N1 (pins 1, 2) and P2, N2
// (pins 3, 4); the branch rows B1, B2 are BranchRow and BranchRow + 1.
struct LossyLineRecord : DeviceRecord {
  double* ModelValues = nullptr;
  int Ordinal = 0;
  GivenValue R, L, G, C, LEN;
  int Pins[4] = {};
  LossyLineRecord* NextOfModel = nullptr;  // the next lossy line of the same model
  // Kept by the load through a transient run: the right-hand sides of the
  // present time point, the initial port values and the port histories
  // (index-aligned with the accepted time points).
  double Input1 = 0, Input2 = 0;
  double U1Initial = 0, I1Initial = 0, U2Initial = 0, I2Initial = 0;
  std::vector<double> U1, I1, U2, I2;
};

// Slots of a TRN model.
namespace tline_model {
inline constexpr int kZo = 0, kTd = 1, kF = 2, kNl = 3, kR = 4, kL = 5, kG = 6, kC = 7, kLen = 8;
inline constexpr int kLosslessMark = 21;  // 1.0 lossless, 0.0 lossy
}  // namespace tline_model
