/*
 * Circuit code compares a component's kind with these constants to branch, for instance to leave
 * grounds and jumpers without a name or to let ties share one. The values are row indices, so
 * reordering the table means changing them here too.
 */
#pragma once
// Numbers of the device kinds (rows of DeviceKinds) that the circuit
// operations treat specially.

inline constexpr int kKindNull = 0;
inline constexpr int kKindShort = 14;
inline constexpr int kKindGround = 18;
inline constexpr int kKindJumper = 20;
inline constexpr int kKindMacro = 22;
inline constexpr int kKindTie = 23;
inline constexpr int kKindBlank = 47;
inline constexpr int kKindSubckt = 49;
inline constexpr int kKindN = 54;
inline constexpr int kKindO = 55;
inline constexpr int kKindAdc = 56;
inline constexpr int kKindDac = 57;
inline constexpr int kKindPullup = 98;
inline constexpr int kKindPulldown = 99;
inline constexpr int kKindStim = 117;
inline constexpr int kKindK = 123;
inline constexpr int kKindDigitalLed = 125;
inline constexpr int kKindSevenSegment = 127;
inline constexpr int kKindDigitalSwitch = 128;
inline constexpr int kKindSampleAndHold = 135;
