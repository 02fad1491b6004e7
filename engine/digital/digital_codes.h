#pragma once
// Device kinds and model types as the digital simulator meets them (rows of
// the device-kind and model-type tables), and the fixed state words.

#include "expr/digital_state_word.h"

namespace digital_kind {
constexpr int kDtoa = 54, kAtod = 55, kAdc = 56, kDac = 57;
constexpr int kBuf = 58, kInv = 59, kAnd = 60, kNand = 61, kOr = 62, kNor = 63, kXor = 64, kNxor = 65;
constexpr int kAo = 74, kOa = 75, kAoi = 76, kOai = 77;
constexpr int kBuf3 = 78, kInv3 = 79, kAnd3 = 80, kNand3 = 81, kOr3 = 82, kNor3 = 83, kXor3 = 84, kNxor3 = 85;
constexpr int kJkff = 94, kDff = 95, kSrff = 96, kDltch = 97;
constexpr int kPullup = 98, kPulldn = 99, kDlyline = 100;
constexpr int kPland = 101, kPlor = 102, kPlxor = 103, kPlnand = 104, kPlnor = 105, kPlnxor = 106;
constexpr int kPlandc = 107, kPlorc = 108, kPlxorc = 109, kPlnandc = 110, kPlnorc = 111, kPlnxorc = 112;
constexpr int kRom = 113, kRam = 114, kNbtg = 115, kPbtg = 116;
constexpr int kStim = 117, kLogicexp = 120, kPindly = 121, kConstraint = 122, kFstim = 124;
constexpr int kDigitalSwitch = 128, kDigitalState = 130;

constexpr bool IsPla(int kind) { return kind >= kPland && kind <= kPlnxorc; }
constexpr bool IsFlipFlop(int kind) { return kind >= kJkff && kind <= kDltch; }
constexpr bool IsStimulus(int kind) {
  return kind == kStim || kind == kFstim || kind == kDigitalSwitch || kind == kDigitalState;
}
}  // namespace digital_kind

namespace digital_model {
constexpr int kNone = -1;
constexpr int kDoutput = 18, kDinput = 19, kUadc = 20, kUdac = 21, kUgate = 22, kUtgate = 23;
constexpr int kUeff = 24, kUgff = 25, kUdly = 26, kUpld = 27, kUrom = 28, kUram = 29, kUbtg = 30, kUio = 31;
}  // namespace digital_model

namespace digital_word {
constexpr int kStrongLow = 504;
constexpr int kStrongHigh = 507;
constexpr int kStrongX = 508;
}  // namespace digital_word

// Level codes of state words: digital_state:: in expr/digital_state_word.h;
// the "?" code and the code that is never a state.
namespace digital_state {
constexpr int kQuery = 6;
constexpr int kNoState = 7;
}  // namespace digital_state
