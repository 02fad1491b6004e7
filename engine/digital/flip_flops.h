#pragma once
// The check times of a flip-flop or latch (JKFF, DFF, SRFF, DLTCH) and what
// its evaluation remembers for its second output.

#include <cstdint>

#include "engine/digital/digital_circuit.h"

struct FlipFlopCheckRecord : DigitalAux {
  int32_t device = 0;
  uint32_t presetFall = 0, presetRelease = 0, clearFall = 0, clearRelease = 0;
  uint32_t lastFalling = 0;  // falling clock, or the gate closing of a latch
  uint32_t lastRising = 0;   // rising clock, or the gate opening
  uint32_t dataChange = 0;   // J, D, S or R
  uint32_t kChange = 0;
  int outputChanged = 0;
  // Computed on output 1, returned on output 2.
  int qbLevel = 0;
  int pathCode = -1;

  void ClearTimes() {
    presetFall = presetRelease = clearFall = clearRelease = 0;
    lastFalling = lastRising = dataChange = kChange = 0;
    outputChanged = 0;
  }
};

// Timing values of the flip-flop and latch models (first index of the triple).
namespace edge_timing {
constexpr int kTppcqlh = 0, kTppcqhl = 3, kTwpcl = 6, kTpclkqlh = 9, kTpclkqhl = 12, kTwclkl = 15,
              kTwclkh = 18, kTsudclk = 21, kTsupcclkh = 24, kThdclk = 27;
}
namespace gated_timing {
constexpr int kTppcqlh = 0, kTppcqhl = 3, kTwpcl = 6, kTpgqlh = 9, kTpgqhl = 12, kTpdqlh = 15, kTpdqhl = 18,
              kTwgh = 21, kTsudg = 24, kTsupcgh = 27, kThdg = 30;
}

// Flip-flop timing checks (only while recording, from the second accepted
// point on). Return 1 when a violation was reported.
int CheckFlipFlopTiming(int device, int check, uint32_t now, uint32_t reference, int kind);
int CheckLatchTiming(int device, int check, uint32_t now, uint32_t reference, int kind);

// The run-start states of flip-flops (DIGINITSTATE) and their check times.
void InitFlipFlopStates(bool setStates);
