/*
 * Keeps the pins of a component entry in step with its kind: how many there are, what text they
 * store and what they are called. The device kind table decides the rules; its pinNameId selects
 * between stored texts, lettered names, generated digital or converter names and names from the
 * message table. Stored text is one type letter, the name and, for some pins, a zero byte and a
 * second name. Pin counts are often derived from data1 and data2, so those must be set before the
 * pins are fitted. GetPinName keeps its buffer and the digital naming state in statics shared by
 * all entries, which makes the order of calls matter.
 */
#include "circuit/component_pins.h"

#include <cctype>
#include <string>

#include "circuit/device_kind.h"
#include "circuit/library_stream.h"
#include "core/text_search.h"
#include "core/binary_stream.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "core/string_list.h"

namespace {

constexpr int kKindMacro = 22;
constexpr int kKindSubckt = 49;
constexpr int kKindLogicExp = 120;
constexpr int kKindPinDelay = 121;
constexpr int kKindConstraint = 122;
constexpr int kKindStim = 117;
constexpr int kKindFileStim = 124;
constexpr std::size_t kMaxPinName = 39;

bool ValidPin(const ComponentEntry& entry, int i) { return i >= 0 && i < PinCount(entry); }

// An index outside the table yields a shared empty string, so callers can test for empty text
// instead of checking the range.
const std::string& PinText(const ComponentEntry& entry, int i) {
  static const std::string kNone;
  return ValidPin(entry, i) ? entry.pins[static_cast<std::size_t>(i)].text : kNone;
}

// The name part of a pin text: after the type letter, up to the zero.
std::string_view StoredPinName(const std::string& text) {
  if (text.empty()) return {};
  std::string_view rest = std::string_view(text).substr(1);
  return rest.substr(0, rest.find('\0'));
}

int PinNameId(const ComponentEntry& entry) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  return kind == nullptr ? 0 : kind->pinNameId;
}

int32_t DigitalFlags(const ComponentEntry& entry) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  return kind == nullptr ? 0 : kind->digitalFlags;
}

bool IsMacroOrSubckt(const ComponentEntry& entry) { return entry.kind == kKindMacro || entry.kind == kKindSubckt; }

// Letters the kind does not know fall back to its default: 'x' or 0 on a macro becomes 'a'.
// Letters are matched in lower case; SetComponentPin applies the upper case afterwards. Kinds
// without a rule keep the type as given, even 0.
char AllowedType(int kind, char type) {
  auto oneOf = [type](std::string_view allowed) { return type != 0 && allowed.find(type) != std::string_view::npos; };
  switch (kind) {
    case kKindMacro: return oneOf("ad") ? type : 'a';
    case kKindSubckt: return oneOf("?ad") ? type : 'a';
    case kKindLogicExp: return oneOf("io") ? type : 'i';
    case kKindPinDelay: return oneOf("ioer") ? type : 'i';
    case kKindConstraint: return 'i';
    default: return type;
  }
}

std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// The pin-count rule of the digital primitives (pinNameId 8410).
int DigitalDefaultPinCount(const ComponentEntry& entry, int32_t f) {
  // With an input flag the counts are inputs and outputs, so data1 = 3 and data2 = 2 give 5 pins.
  // Without one, data2 alone is the count and must lie in 1 to 32.
  if (f & kDigCountsFromData) {
    if (f & (kDigOneInput | kDigTwoInputs | kDigCountedInputs))
      return entry.data1 >= 1 && entry.data2 >= 1 ? entry.data1 + entry.data2 : -1;
    return entry.data2 >= 1 && entry.data2 <= 32 ? entry.data2 : -1;
  }
  if (!(f & kDigInputRule)) return 0;
  // The base covers the output and the enable pin if there is one: three counted inputs with
  // enable make 3 + 2 = 5 pins.
  int base = (f & kDigEnablePin) ? 2 : 1;
  if (f & kDigOneInput) return base + 1;
  if (f & kDigTwoInputs) return base + 2;
  if (f & kDigCountedInputs) return entry.data1 >= 1 ? entry.data1 + base : -1;
  return 0;
}

// Follows the same flag order as DigitalDefaultPinCount but leaves out the outputs: two inputs
// with enable give 3 here and 4 there. The two must be changed together.
int DigitalInputPinCount(const ComponentEntry& entry, int32_t f) {
  if (f & kDigCountsFromData) return (f & (kDigOneInput | kDigTwoInputs | kDigCountedInputs)) ? entry.data1 : 0;
  if (!(f & kDigInputRule)) return 0;
  int enable = (f & kDigEnablePin) ? 1 : 0;
  if (f & kDigOneInput) return enable + 1;
  if (f & kDigTwoInputs) return enable + 2;
  if (f & kDigCountedInputs) return entry.data1 + enable;
  return 0;
}

// The generated names of the digital primitives. The state carries over from
// one pin to the next and is reset at pin 0.
class DigitalPinNamer {
 public:
  void Name(const ComponentEntry& entry, int i, std::string& buffer) {
    // Starting over at pin 0 drops what was remembered from another entry or an earlier pass.
    if (i == 0) *this = DigitalPinNamer();
    int32_t f = DigitalFlags(entry);
    int inputs = entry.data1 < 1 ? 1 : entry.data1;
    if (entry.kind == kKindStim || entry.kind == kKindFileStim) {
      // Stimulus outputs are numbered from the highest down: four pins are Out3, Out2, Out1, Out0.
      buffer = Numbered("Out", PinCount(entry) - i - 1);
      return;
    }
    // When this is the only flag set under the mask, there are no inputs to wait for and naming
    // goes straight to the outputs, from Out0.
    if ((f & 0x3F0000) == kDigCountsFromData) inputsDone_ = true;
    if ((f & kDigOneInput) && i == 0) {
      buffer = "In";
      inputsSoFar_ = 1;
      inputsDone_ = true;
    } else if ((f & kDigTwoInputs) && (i == 0 || i == 1)) {
      // A fixed pair counts from 1 (In1, In2), whereas counted inputs below start at In0, or are
      // plain "In" when there is just one.
      buffer = Numbered("In", i + 1);
      inputsSoFar_ = 2;
      inputsDone_ = i == 1;
    } else if ((f & kDigCountedInputs) && i < inputs) {
      buffer = inputs == 1 ? std::string("In") : Numbered("In", i);
      inputsSoFar_ = i + 1;
      inputsDone_ = i + 1 == inputs;
    } else if ((f & kDigEnablePin) && inputsDone_ && !enableNamed_) {
      buffer = "Enable";
      enableNamed_ = true;
      // Counting the enable pin as an input keeps the output numbers starting at 0: with In0, In1
      // and Enable on pins 0 to 2, pin 3 becomes 3 - 3 = Out0.
      inputsSoFar_ = i + 1;
    } else if (((f & kDigInputRule) && inputsDone_) || f == kDigInputRule) {
      buffer = "Out";
    } else if ((f & kDigCountsFromData) && inputsDone_) {
      buffer = Numbered("Out", i - inputsSoFar_);
    }
  }

 private:
  bool inputsDone_ = false;
  bool enableNamed_ = false;
  int inputsSoFar_ = 0;
};

// Converter pins: fixed names first, then the numbered data pins, highest first.
std::string ConverterPinName(const ComponentEntry& entry, int i, int fixedCount, std::string_view dataName) {
  if (i < fixedCount) return std::string(FindMessageText(PinNameId(entry) + i));
  if (PinCount(entry) == fixedCount + 1) return std::string(dataName);
  return Numbered(dataName, PinCount(entry) - i - 1);
}

}  // namespace

int ResizeComponentPins(ComponentEntry& entry, int n) {
  entry.pins.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return status::kOk;
}

void DeleteComponentPin(ComponentEntry& entry, int i) {
  if (ValidPin(entry, i)) entry.pins.erase(entry.pins.begin() + i);
}

void CopyComponentPins(ComponentEntry& destination, const ComponentEntry& source) {
  destination.pins = source.pins;
}

int ReadSmallString(ComponentPin& pin, BinaryStream& stream) {
  pin.text.clear();
  std::size_t length = stream.ReadUInt16();
  if (stream.Error() != status::kOk) return stream.Error();
  // Checked before the resize, so a damaged length does not allocate space for bytes the file
  // cannot supply.
  if (static_cast<int64_t>(length) > StreamBytesLeft(stream)) return status::kBadFormat;
  pin.text.resize(length);
  if (stream.Read(pin.text.data(), length) != status::kOk) pin.text.clear();
  return stream.Error();
}

int PinTextLength(const ComponentEntry& entry, int i) { return static_cast<int>(PinText(entry, i).size()); }

bool IsNamedPinType(const ComponentEntry& entry, int i) {
  const std::string& text = PinText(entry, i);
  return IsMacroOrSubckt(entry) && !text.empty() && std::isupper(static_cast<unsigned char>(text[0]));
}

// For the text "DOUT", a zero byte and "VDD" this gives "VDD". The view points into the entry's
// pin text and is lost when that text changes.
std::string_view SecondPinName(const ComponentEntry& entry, int i) {
  if (!IsNamedPinType(entry, i)) return {};
  std::string_view text = PinText(entry, i);
  std::size_t zero = text.find('\0');
  return zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1);
}

char PinTypeLetter(const ComponentEntry& entry, int i) {
  const std::string& text = PinText(entry, i);
  return text.empty() ? '\0' : text[0];
}

// Builds the stored text from scratch, so name and secondName must not point into this pin's own
// text. On a macro, type 'd' with the names "OUT" and "VDD" is stored as "DOUT", a zero byte and
// "VDD"; the upper-case letter is what IsNamedPinType later looks for. An empty second name counts
// as none.
void SetComponentPin(ComponentEntry& entry, int i, char type, std::string_view name, const char* secondName) {
  if (!ValidPin(entry, i)) return;
  bool hasSecond = secondName != nullptr && secondName[0] != '\0';
  char letter = AllowedType(entry.kind, type);
  if (IsMacroOrSubckt(entry) && hasSecond) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string& text = entry.pins[static_cast<std::size_t>(i)].text;
  text.assign(1, letter);
  text += name;
  if (hasSecond) {
    text += '\0';
    text += secondName;
  }
}

int DefaultPinCount(const ComponentEntry& entry) {
  const DeviceKind* kind = FindDeviceKind(entry.kind);
  if (kind == nullptr) return 0;
  // -1 in the kind table means that the count has to be worked out from the entry.
  if (kind->pinCount != -1) return kind->pinCount;
  switch (kind->pinNameId) {
    case kPinNamesDigital: return DigitalDefaultPinCount(entry, kind->digitalFlags);
    // Kinds with stored names accept whatever pins they have, so FitComponentPins leaves them
    // alone.
    case kPinNamesStored: return PinCount(entry);
    case kPinNamesAdc: return entry.data1 >= 1 && entry.data1 <= 32 ? entry.data1 + 6 : -1;
    case kPinNamesDac: return entry.data1 >= 1 && entry.data1 <= 32 ? entry.data1 + 3 : -1;
    default: return 0;
  }
}

// Resizing keeps the leading pins and their texts. With tryCounts the entry's data1 and data2 are
// overwritten: an ADC with data1 = 0 fails on (0,0), then takes (1,0) and gets 7 pins. The result
// is still 1, which tells the caller that the original counts were not usable.
int FitComponentPins(ComponentEntry& entry, bool tryCounts) {
  int count = DefaultPinCount(entry);
  if (count != -1) {
    if (count != PinCount(entry)) ResizeComponentPins(entry, count);
    return 0;
  }
  if (!tryCounts) return 1;
  static constexpr int16_t kTries[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& counts : kTries) {
    entry.data1 = counts[0];
    entry.data2 = counts[1];
    count = DefaultPinCount(entry);
    if (count != -1) {
      ResizeComponentPins(entry, count);
      break;
    }
  }
  return 1;
}

int InputPinCount(const ComponentEntry& entry) {
  // These kinds are settled by number before the pin-name family is considered. For RAM, data1 = 8
  // and data2 = 4 give 8 + 8 + 2 = 18.
  switch (entry.kind) {
    case 98:
    case 99: return 1;  // PULLUP, PULLDN
    case 113: return entry.data1 + entry.data2 + 1;  // ROM
    case 114: return entry.data1 + 2 * entry.data2 + 2;  // RAM
    case 118:
    case 119: return 3;  // NBTG, PBTG
    case 125: return 1;  // DIGITAL LED
    case 127: return 7;  // SEVEN SEGMENT
    default: break;
  }
  switch (PinNameId(entry)) {
    case kPinNamesDigital: return DigitalInputPinCount(entry, DigitalFlags(entry));
    case kPinNamesStored: return entry.data1 + (entry.kind == kKindPinDelay ? CountPinsOfType(entry, 'r') : 0);
    case kPinNamesAdc:
    case kPinNamesDac: return entry.data1;
    case 8520:
    case 8540: return 5;  // JK and SR flip-flops
    case 8530:
    case 8550: return 4;  // D flip-flop and latch
    default: return 0;
  }
}

// Limited to the two kinds whose letters tell pin roles apart; for other kinds the answer is 0
// even if a letter matches. The comparison is exact in case.
int CountPinsOfType(const ComponentEntry& entry, char letter) {
  if (entry.kind != kKindLogicExp && entry.kind != kKindPinDelay) return 0;
  int count = 0;
  for (int i = 0; i < PinCount(entry); ++i) count += PinTypeLetter(entry, i) == letter ? 1 : 0;
  return count;
}

const std::string& GetPinName(const ComponentEntry& entry, int i) {
  static std::string buffer;
  static DigitalPinNamer digitalNamer;
  int id = PinNameId(entry);
  switch (id) {
    case kPinNamesLettered: buffer = std::string("Pin") + static_cast<char>('A' + i); break;
    case kPinNamesStored:
      buffer = ValidPin(entry, i) ? std::string(StoredPinName(PinText(entry, i))) : std::string("????");
      break;
    case kPinNamesAdc: buffer = ConverterPinName(entry, i, 6, "Out"); break;
    case kPinNamesDac: buffer = ConverterPinName(entry, i, 3, "In"); break;
    case kPinNamesDigital: digitalNamer.Name(entry, i, buffer); break;
    // The names of one kind sit on consecutive message numbers: pin 2 of a kind with id 8520 is
    // message 8522, cut to 39 bytes.
    default: buffer = std::string(FindMessageText(id + i).substr(0, kMaxPinName)); break;
  }
  return buffer;
}

// Walks up from pin 0, as the digital names require. Each step overwrites GetPinName's buffer, so
// name must not be a view of an earlier result; copy it first.
int FindComponentPin(const ComponentEntry& entry, std::string_view name) {
  for (int i = 0; i < PinCount(entry); ++i) {
    if (EqualsNoCase(GetPinName(entry, i), name)) return i;
  }
  return -1;
}

bool SamePinNames(const ComponentEntry& a, const ComponentEntry& b) {
  int count = PinCount(a);
  if (count != PinCount(b)) return false;
  // All names of b are copied before a is asked, because both share one buffer and one naming
  // state; alternating between them would mix the two.
  std::vector<std::string> namesOfB;
  for (int j = 0; j < count; ++j) namesOfB.push_back(GetPinName(b, j));
  // Marks the pins of b already taken, so that repeated names are counted: X, X does not match X,
  // Y.
  std::vector<bool> used(static_cast<std::size_t>(count), false);
  for (int i = 0; i < count; ++i) {
    const std::string& name = GetPinName(a, i);
    bool matched = false;
    for (int j = 0; j < count && !matched; ++j) {
      if (used[j] || !EqualsNoCase(name, namesOfB[j])) continue;
      used[j] = true;
      matched = true;
    }
    if (!matched) return false;
  }
  return true;
}

// Token 0 is skipped, token 1 is the name and the pins follow: the tokens .SUBCKT, AMP, IN, OUT,
// PARAMS: give AMP with the pins IN and OUT. entry.kind should be set beforehand, since type 0
// becomes the default letter of that kind.
int ParseMacroHeader(ComponentEntry& entry, std::string_view header) {
  StringList tokens;
  if (int code = tokens.Tokenize(header, kTokenizeWords)) return code;
  SetComponentName(entry, tokens[1]);
  std::vector<std::string> pinNames;
  for (std::size_t t = 2; t < tokens.UsedCount(); ++t) {
    const std::string& token = tokens[t];
    if (token == "OPTIONAL:" || token == "PARAMS:" || token == "TEXT:") break;
    if (token != ",") pinNames.push_back(token);
  }
  // The table must have its final size first, because SetComponentPin drops pins beyond it.
  ResizeComponentPins(entry, static_cast<int>(pinNames.size()));
  for (std::size_t p = 0; p < pinNames.size(); ++p) SetComponentPin(entry, static_cast<int>(p), 0, pinNames[p], nullptr);
  tokens.ShrinkLong();
  return status::kOk;
}
