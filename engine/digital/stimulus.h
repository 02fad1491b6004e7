#pragma once
// The digital stimulus language of STIM parts (timed values, labels and
// jumps, nested repeats, increments, random bits, values under a format
// array), also used by file stimuli, digital switches and digital state
// parts; and its interpreter, which turns every output change into an event.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CircuitObject;

namespace stimulus_flag {
constexpr uint16_t kRelative = 0x0001, kAbsolute = 0x0002, kGoto = 0x0004, kUntilLe = 0x0008,
                   kUntilLt = 0x0010, kUntilGt = 0x0020, kUntilGe = 0x0040, kDecrement = 0x0080,
                   kIncrement = 0x0100, kRepeat = 0x0200, kEndRepeat = 0x0400;
constexpr uint16_t kUntil = kUntilLe | kUntilLt | kUntilGt | kUntilGe;
}  // namespace stimulus_flag

struct StimulusCommand {
  uint16_t flags = 0;
  int target = 0;  // GOTO: the labelled command; REPEAT: its ENDREPEAT; ENDREPEAT: its REPEAT
  double time = 0;      // seconds (cycles already multiplied by TIMESTEP)
  double lastTime = 0;  // when it last ran
  std::string value;    // expanded to one character per bit
  int count = 0;        // REPEAT and GOTO: repetitions, -1 for ever
  int counter = 0;
};

struct StimulusRecord {
  std::string format;  // one digit per group of bits: 1, 3 or 4
  int width = 0;       // the number of bits (= output pins)
  std::vector<StimulusCommand> commands;
  std::vector<int> pinMap;  // per output pin: its bit in an expanded value
  int device = 0;           // the digital device that plays it
};

inline std::vector<StimulusRecord> StimulusTable;

// Appends the record for the device (also when the text fails); 0, or 15055
// after reporting the error with the part.
int ParseStimulusCommands(const CircuitObject* part, int device, std::string_view command,
                          std::string_view format, int outputPins, double timeStep);
// Plays every stimulus of the run: 0, 15055 after a reported error, 15056
// when the user stopped it.
int RunStimuli();
void FreeStimuli();

// The bits of a format text of the digits 1, 3 and 4 (-1 for any other
// character, 0 for no text).
int StimulusRadixWidth(std::string_view text);
// One character per bit: per format digit, 1 copies the character, 3 and 4
// write the bits of an octal or hexadecimal digit, most significant first;
// any other character repeats. With `oneDigitForAll` the format's first
// digit applies to every character of the value.
std::string ExpandStimulusValue(std::string_view value, std::string_view format, bool oneDigitForAll);
// Whether each character is allowed for its format digit (a value of exactly
// one character per digit).
bool StimulusValueCharsValid(std::string_view value, std::string_view format);
// The bits as an integer ('1' set, the first character most significant, '?'
// a random bit); whether the value holds only '0', '1' and '?'.
long long StimulusValueToInt(std::string_view bits);
bool IsBinaryStimulusValue(std::string_view bits);
std::string IntToStimulusBits(long long value, int width);
