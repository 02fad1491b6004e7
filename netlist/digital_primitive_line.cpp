// The U line: a digital primitive, its count parameters, one part per gate
// and the nodes spread over the gates' pins.

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "netlist/device_line.h"
#include "netlist/include_stack.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kUnknownComponent = 10910;
constexpr int kIllegalGates = 10913;
constexpr int kIllegalPinCount = 10914;
constexpr int kZeroDigitalNode = 10923;

constexpr int kGatesInLastParam = 0x100;
// Three separate bits, 0x40000, 0x20 and 0x4; a kind with any one of them stores its first count
// parameter in data1.
constexpr int kSizeFromFirstParam = 0x40024;

// Kind numbers of the primitives the reader treats apart.
enum PrimitiveKind : int {
  // The values are indexes into DeviceKinds, and the range tests depend on their order. Numbers 89
  // and 90 have no name here but are covered by the range kAnd3A to kNor3A.
  kBufA = 66, kInvA = 67, kAndA = 68, kNandA = 69, kOrA = 70, kNorA = 71, kXorA = 72, kNxorA = 73,
  kAo = 74, kOai = 77,
  kBuf3A = 86, kInv3A = 87, kAnd3A = 88, kNor3A = 91, kXor3A = 92, kNxor3A = 93,
  kJkff = 94, kDff = 95, kSrff = 96, kDltch = 97, kPullup = 98, kPulldn = 99,
  kPlaFirst = 101, kPlaLast = 112,
  kStim = 117, kLogicexp = 120, kPindly = 121, kConstraint = 122, kFstim = 124,
};

// The code here takes an empty token as the end of the line and at places looks one token ahead,
// so the reader's list must give empty text there.
const std::string& Token(std::size_t index) { return SpiceReader().tokens[index]; }

bool Between(int kind, int first, int last) { return kind >= first && kind <= last; }
bool IsAndOrInvert(int kind) { return Between(kind, kAo, kOai); }
bool IsPla(int kind) { return Between(kind, kPlaFirst, kPlaLast); }
bool NamesPins(int kind) { return kind == kLogicexp || kind == kPindly || kind == kConstraint; }

// Only rows with the letter U are compared, so a device of another letter with the same name is
// not found. -1 means no such primitive.
int FindPrimitiveKind(std::string_view name) {
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    if (DeviceKinds[kind].letter == 'U' && name == DeviceKinds[kind].name) return kind;
  }
  return -1;
}

// The larger counts are tested first, so a row with several of these flags gets the largest.
int CountParams(int flags) {
  if (flags & kDigThreeCountParams) return 3;
  if (flags & kDigTwoCountParams) return 2;
  if (flags & kDigOneCountParam) return 1;
  return 0;
}

// Returns the status as well as reporting, so that callers can leave in one statement. The part is
// null for errors found before the line has a part record.
int Fail(CircuitObject* part, int code, std::string_view a = {}, std::string_view b = {}) {
  ReportMessage("NE", part, code, a, b);
  return status::kAlreadyReported;
}

// "(" n "," m ")" from token 2; the index ends after the ")".
int ReadCountParams(CircuitObject* part, int count, std::vector<int>& params, std::size_t& index) {
  index = 2;
  // Without count parameters the index stays at 2, directly after the primitive's name.
  if (count == 0) return status::kOk;
  if (Token(index++) != "(") return Fail(part, kExpecting, "(");
  // For "(2,4)" and a count of 2, params becomes {2, 4} and the index ends at 7: the bracket is
  // token 2, the values are tokens 3 and 5, and the closing bracket is token 6.
  for (int i = 0; i < count; ++i) {
    if (i > 0 && Token(index++) != ",") return Fail(part, kExpecting, ",");
    const std::string& value = Token(index++);
    if (value.empty()) return Fail(part, kExpecting, "value");
    // A count beyond an int's range is as illegal as one that is no number.
    const int number = TextToIntInRange(value, 0, INT_MAX, -1);
    // The index has already moved past the value, hence index - 1. Zero passes here; a gate count
    // of zero is refused later by ExpectedNodes.
    if (!IsDigitToken(SpiceReader().tokens, index - 1) || number < 0) return Fail(part, kIllegalNumber, value);
    params.push_back(number);
  }
  if (Token(index++) != ")") return Fail(part, kExpecting, ")");
  return status::kOk;
}

// The parsed head of a line, filled step by step by ReadDigitalPrimitiveLine and its helpers.
// lineKind decides how the nodes are laid out on the line, while kind decides the component
// definition and the attributes; they differ only for array forms.
struct Primitive {
  int lineKind = 0;  // the kind named in the line (an array form)
  int kind = 0;      // the kind of its parts
  std::vector<int> params;
  // Stays 1 for primitives whose parameters include no gate count.
  int gates = 1;
  int inputs = 0;     // per gate, for the gate forms
  int nodeCount = 0;  // nodes the line must give
};

// Parameters that the line does not have count as 0 in these sums.
int PinCountOfDefinition(const Primitive& p, const ComponentEntry& entry) {
  const int first = p.params.empty() ? 0 : p.params[0];
  const int second = p.params.size() > 1 ? p.params[1] : 0;
  const int third = p.params.size() > 2 ? p.params[2] : 0;
  // All gates of this kind share one part with a single output: 2 inputs and 3 gates make 7 pins.
  // The gate count must still be the line's own, so this has to run before ExpectedNodes sets it
  // to 1.
  if (IsAndOrInvert(p.kind)) return first * p.gates + 1;
  if (p.kind == kLogicexp) return first + second;
  // Each of the first-parameter signals has an input and an output pin: (4,1,2) gives 1 + 2 * 4 +
  // 2 = 11 pins.
  if (p.kind == kPindly) return second + 2 * first + third;
  if (p.kind == kConstraint) return first;
  return DefaultPinCount(entry);
}

// Looks in the circuit's own components before the component files, and takes the first entry
// whose kind and both sizes are equal.
const ComponentEntry* ReusableDefinition(SpiceCircuit& circuit, int kind, int size1, int size2) {
  const auto matches = [&](const ComponentEntry& entry) {
    return entry.kind == kind && entry.data1 == size1 && entry.data2 == size2;
  };
  for (const ComponentEntry& entry : circuit.ownComponents.entries) {
    if (matches(entry)) return &entry;
  }
  for (const ComponentFile& file : ComponentFiles) {
    for (const ComponentEntry& entry : file.entries) {
      if (matches(entry)) return &entry;
    }
  }
  return nullptr;
}

// Finds or makes the component definition for the line. The caller must pass a null definition:
// when the search is skipped, the pointer is tested as it came in.
int Definition(SpiceCircuit& circuit, Primitive& p, CircuitObject* part, const ComponentEntry*& definition) {
  const int baseFlags = DeviceKinds[p.kind].digitalFlags;
  const int first = p.params.empty() ? 0 : p.params[0];
  const int second = p.params.size() > 1 ? p.params[1] : 0;
  int size1 = (baseFlags & kSizeFromFirstParam) ? first : 0;
  int size2 = (baseFlags & kDigCountsFromData) ? second : 0;
  // Stimuli keep their first parameter in data2 and leave data1 at 0, whatever the flags gave.
  if (p.kind == kStim || p.kind == kFstim) {
    size1 = 0;
    size2 = first;
  }
  // Kinds that name their pins need a definition of their own, because ReadNodes writes this
  // line's node names into it. Three parameters or an and-or-invert gate count do not fit into the
  // two sizes that the search compares.
  const bool reusable = p.params.size() < 3 && !NamesPins(p.kind) && !IsAndOrInvert(p.kind);
  if (reusable) definition = ReusableDefinition(circuit, p.kind, size1, size2);
  if (definition) return status::kOk;
  ComponentEntry* entry = NewTemporaryComponent(circuit, p.kind);
  entry->data1 = static_cast<std::int16_t>(size1);
  // PINDLY stores its first parameter here, not the second.
  entry->data2 = static_cast<std::int16_t>(p.kind == kPindly ? first : size2);
  const int pins = PinCountOfDefinition(p, *entry);
  // A negative count is reported before it can reach the resize.
  if (pins < 0) return Fail(part, kIllegalPinCount);
  ResizeComponentPins(*entry, pins);
  definition = entry;
  return status::kOk;
}

// The number of nodes the line gives and the inputs of each gate.
int ExpectedNodes(Primitive& p, int pinCount, CircuitObject* part) {
  const int g = p.gates;
  const int first = p.params.empty() ? 0 : p.params[0];
  switch (p.lineKind) {
    case kBufA: case kInvA: p.inputs = 1; p.nodeCount = 2 * g; break;
    // An array of 2 gates with 3 inputs each takes 2 * (3 + 1) = 8 nodes.
    case kAndA: case kNandA: case kOrA: case kNorA: p.inputs = first; p.nodeCount = g * (first + 1); break;
    case kXorA: case kNxorA: p.inputs = 2; p.nodeCount = 3 * g; break;
    // The extra node is the enable, which all gates of the array share.
    case kBuf3A: case kInv3A: p.inputs = 1; p.nodeCount = 2 * g + 1; break;
    case kXor3A: case kNxor3A: p.inputs = 2; p.nodeCount = 3 * g + 1; break;
    // Three shared nodes and four per flip-flop: two flip-flops take 11 nodes.
    case kJkff: case kSrff: p.nodeCount = 4 * g + 3; break;
    case kDff: case kDltch: p.nodeCount = 3 * g + 3; break;
    case kPullup: case kPulldn: p.nodeCount = pinCount * g; break;
    default:
      if (Between(p.lineKind, kAnd3A, kNor3A)) {
        p.inputs = first;
        p.nodeCount = g * (first + 1) + 1;
      } else {
        // For the remaining kinds the line gives one node for each pin of the definition.
        p.nodeCount = pinCount;
      }
  }
  // The gates of an and-or-invert line lie inside one part, so only one part record is made. The
  // definition has already used the real count.
  if (IsAndOrInvert(p.lineKind)) p.gates = 1;
  // Also keeps NodeTarget from dividing by a gate count of zero.
  if (p.gates < 1) return Fail(part, kIllegalGates);
  return status::kOk;
}

// The gate and pin that node l of the line goes to; gate -1 for a node that
// goes to the same pin of every gate.
std::pair<int, int> NodeTarget(const Primitive& p, int l) {
  const bool gateForm = Between(p.lineKind, kBufA, kNxorA);
  const bool threeState = Between(p.lineKind, kBuf3A, kNxor3A);
  if (gateForm || threeState) {
    const int inputNodes = p.inputs * p.gates;
    // Inputs come gate by gate. With 2 inputs and 3 gates, node 4 is pin 0 of gate 2, and node 7
    // is the output, pin 2, of gate 1. Without inputs the test fails for every node, so the
    // division by zero is not reached.
    if (l < inputNodes) return {l / p.inputs, l % p.inputs};
    if (threeState && l == inputNodes) return {-1, p.inputs};
    const int output = l - inputNodes - (threeState ? 1 : 0);
    // On three-state gates the enable takes the pin after the inputs, which moves the output up by
    // one.
    return {output, p.inputs + (threeState ? 1 : 0)};
  }
  if (Between(p.lineKind, kJkff, kDltch)) {
    if (l < 3) return {-1, l};
    // After the shared nodes the line goes pin by pin, not gate by gate. With 2 gates, node 3 is
    // pin 3 of gate 0, node 4 is pin 3 of gate 1, and node 5 is pin 4 of gate 0.
    return {(l - 3) % p.gates, (l - 3) / p.gates + 3};
  }
  if (p.lineKind == kPullup || p.lineKind == kPulldn) return {l, 0};
  return {0, l};
}

// Gives the type letter by position on the line. PINDLY with (4,1,2) has 'i' for nodes 0 to 3, 'e'
// for 4, 'r' for 5 and 6, and 'o' for 7 to 10, which matches the pin count of its definition.
char PinTypeOf(const Primitive& p, int l) {
  const int first = p.params.empty() ? 0 : p.params[0];
  const int second = p.params.size() > 1 ? p.params[1] : 0;
  const int third = p.params.size() > 2 ? p.params[2] : 0;
  if (p.kind == kLogicexp) return l < first ? 'i' : 'o';
  if (p.kind == kPindly) {
    if (l < first) return 'i';
    if (l < first + second) return 'e';
    if (l < first + second + third) return 'r';
    return 'o';
  }
  return 'i';
}

// Takes exactly nodeCount tokens, registers each as a node name and stores its record number on
// the pins that NodeTarget picks. A shared node is registered once and stored in every part.
int ReadNodes(SpiceCircuit& circuit, const Primitive& p, std::vector<CircuitObject*>& parts, std::size_t& index,
              ComponentEntry* namedPins) {
  for (int l = 0; l < p.nodeCount; ++l) {
    std::string name = Token(index++);
    // An empty token means that the line ended before all nodes were given.
    if (name.empty()) return Fail(parts[0], kMissingNodes);
    if (NamesPins(p.kind)) {
      // In these kinds the node's name also becomes the pin's name, and "0" is not accepted.
      if (name == "0") return Fail(parts[0], kZeroDigitalNode);
      SetComponentPin(*namedPins, l, PinTypeOf(p, l), name, nullptr);
    }
    int record = -1;
    if (const int code = RegisterNodeName(name, record, circuit.LastScopeIndex(), -1, false, false, parts[0])) {
      return code;
    }
    const auto [gate, pin] = NodeTarget(p, l);
    for (int g = 0; g < static_cast<int>(parts.size()); ++g) {
      if (gate != -1 && gate != g) continue;
      std::vector<std::int32_t>& nodes = parts[static_cast<std::size_t>(g)]->nodes;
      // Pins skipped by the growth hold node 0 until a later node of the line fills them.
      if (pin >= static_cast<int>(nodes.size())) nodes.resize(static_cast<std::size_t>(pin) + 1, 0);
      nodes[static_cast<std::size_t>(pin)] = record;
    }
  }
  return status::kOk;
}

// A "{...}" group as one text, or a single token; the index moves past it.
std::string ReadBracedValue(std::size_t& index) {
  if (Token(index) != "{") return Token(index++);
  std::string value;
  int depth = 0;
  // The depth count makes the value end at the matching bracket, not the first one. Tokens are
  // joined without blanks: "{ A + { B } }" becomes "{A+{B}}", outer brackets included.
  for (; !Token(index).empty(); ++index) {
    if (Token(index) == "{") ++depth;
    value += Token(index);
    if (Token(index) == "}" && --depth == 0) break;
  }
  ++index;
  return value;
}

// The tokens between two "|" (or a single token).
std::string ReadDelimitedValue(std::size_t& index, CircuitObject* part, int& code) {
  if (Token(index) != "|") return Token(index++);
  std::string value;
  for (++index; !Token(index).empty() && Token(index) != "|"; ++index) value += Token(index);
  // The code is written only on this failure, so the caller has to set it to kOk beforehand.
  if (Token(index).empty()) code = Fail(part, kExpecting, "|");
  ++index;
  return value;
}

// Keyword options: IO_LEVEL, DATA, FILE, SIGNAMES, TIMESTEP, MNTYMXDLY, each
// followed by "=". 0, 1 when no option follows, or 15055.
int ReadOption(SpiceCircuit& circuit, const Primitive& p, CircuitObject& part, std::size_t& index) {
  const std::string keyword = Token(index);
  int attribute = 0;
  // A keyword counts only for the kinds that accept it. Otherwise the attribute stays 0, the index
  // does not move, and the word is left for the kind's text.
  if (keyword == "IO_LEVEL") attribute = kAttrIoLevel;
  if (keyword == "DATA" && IsPla(p.kind)) attribute = kAttrData;
  if (keyword == "FILE" && (IsPla(p.kind) || p.kind == kFstim)) attribute = kAttrFile;
  if (keyword == "SIGNAMES" && p.kind == kFstim) attribute = kAttrSigNames;
  if (keyword == "TIMESTEP" && p.kind == kStim) attribute = kAttrTimestep;
  if (keyword == "MNTYMXDLY" && p.kind != kPullup && p.kind != kPulldn && p.kind != kConstraint) {
    attribute = kAttrMntymxdly;
  }
  if (attribute == 0) return 1;
  if (Token(index + 1) != "=") {
    return Fail(&part, kExpectingButFound, "=", Token(index + 1).empty() ? "nothing" : Token(index + 1));
  }
  index += 2;
  std::string value;
  int code = status::kOk;
  if (attribute == kAttrData) {
    // DATA runs up to and including the second token that contains a '$'. A blank is put after
    // each token, unlike in the other values.
    for (int dollars = 0; !Token(index).empty() && dollars < 2; ++index) {
      if (Token(index).find('$') != std::string::npos) ++dollars;
      value += Token(index) + " ";
    }
  } else if (attribute == kAttrFile) {
    value = ReadDelimitedValue(index, &part, code);
  } else if (attribute == kAttrSigNames) {
    // SIGNAMES takes the rest of the line, so any other option has to stand before it.
    value = JoinRemainingTokens(index);
  } else {
    value = ReadBracedValue(index);
  }
  // The value is stored even when the closing "|" was missing; the returned code then ends the
  // reading of the line.
  SetPartAttribute(&circuit.document, part, attribute, value);
  return code;
}

int TextAttributeOf(int kind) {
  switch (kind) {
    case kLogicexp: return kAttrLogic;
    case kPindly: return kAttrPinDelay;
    case kConstraint: return kAttrConstraint;
    case kStim: return kAttrCommand;
    default: return 0;
  }
}

// Whether the token at the index names the I/O model of a kind without a
// timing model (STIM, FSTIM, PULLUP, PULLDN, PINDLY, CONSTRAINT), as the SPICE
// export writes these lines: a name that is neither an option keyword before
// its "=" nor the first word of the kind's text (a stimulus command, a PINDLY
// or CONSTRAINT section).
bool IsIoModelToken(const Primitive& p, std::size_t index) {
  static constexpr std::string_view kCommandWords[] = {"LABEL", "REPEAT", "ENDREPEAT"};
  const std::string& word = Token(index);
  if (word.empty() || !DeviceKindHasAttribute(p.kind, kAttrIoModel)) return false;
  if (!HasCharClass(word[0], CC_IDENT_START)) return false;
  // A section word is recognised whether its colon is part of the token or a token of its own.
  if (word.back() == ':' || Token(index + 1) == "=" || Token(index + 1) == ":") return false;
  // Command words match in any case, while ReadOption compares its keywords exactly.
  return std::none_of(std::begin(kCommandWords), std::end(kCommandWords),
                      [&](std::string_view command) { return EqualsNoCase(word, command); });
}

// Reads what follows the nodes, in fixed order: model names, keyword options, then the kind's own
// text.
int ReadAttributes(SpiceCircuit& circuit, const Primitive& p, CircuitObject& part, std::size_t& index) {
  // With a timing model the first two tokens are taken by position as the timing and I/O model,
  // without a test of what they are.
  if (DeviceKinds[p.kind].modelType >= 0 && !Token(index).empty()) {
    SetPartAttribute(&circuit.document, part, kAttrTimingModel, Token(index++));
    if (!Token(index).empty()) SetPartAttribute(&circuit.document, part, kAttrIoModel, Token(index++));
  } else if (DeviceKinds[p.kind].modelType < 0 && IsIoModelToken(p, index)) {
    SetPartAttribute(&circuit.document, part, kAttrIoModel, Token(index++));
  }
  for (;;) {
    const int code = ReadOption(circuit, p, part, index);
    if (code == 1) break;
    if (code != status::kOk) return code;
  }
  const std::string rest = JoinRemainingTokens(index);
  // For kinds without a text attribute the remaining tokens are dropped.
  if (const int attribute = TextAttributeOf(p.kind); attribute != 0 && !rest.empty()) {
    SetPartAttribute(&circuit.document, part, attribute, rest);
  }
  return status::kOk;
}

}  // namespace

// Reads one U line. The order matters: the counts give the definition, the definition gives the
// node count, and only then are the part records made and filled. Options are read into the first
// part and copied to the other gates at the end. Any failure returns at once with its code.
int ReadDigitalPrimitiveLine(SpiceCircuit& circuit) {
  Primitive p;
  p.lineKind = FindPrimitiveKind(Token(1));
  if (p.lineKind < 0) {
    ReportMessage("LE", circuit.LastScopeIndex(), kUnknownComponent, Token(1));
    PointJumpTargetAtLine();
    return status::kAlreadyReported;
  }
  const DeviceKind& lineRow = DeviceKinds[p.lineKind];
  // For an array form the row's pinNameId holds the kind number of the single gate.
  p.kind = (lineRow.digitalFlags & kDigArrayVariant) ? lineRow.pinNameId : p.lineKind;
  std::size_t index = 0;
  if (const int code = ReadCountParams(nullptr, CountParams(lineRow.digitalFlags), p.params, index)) return code;
  if ((lineRow.digitalFlags & kGatesInLastParam) && !p.params.empty()) p.gates = p.params.back();
  const ComponentEntry* definition = nullptr;
  if (const int code = Definition(circuit, p, nullptr, definition)) return code;
  if (const int code = ExpectedNodes(p, PinCount(*definition), nullptr)) return code;
  CircuitObject* first = NewTextPartRecord(circuit, *definition);
  SpiceReader().currentPart = first;
  SetPartAttribute(&circuit.document, *first, kSpiceOriginAttribute, "TRUE");
  std::vector<CircuitObject*> parts{first};
  // The further gates share the first one's definition and scope; they get their attributes only
  // after the line is read.
  for (int g = 1; g < p.gates; ++g) {
    CircuitObject* gate = circuit.document.NewCircuitObject();
    gate->x1 = first->x1;
    gate->scope = first->scope;
    gate->page = -1;
    gate->component = definition;
    parts.push_back(gate);
  }
  // Sizes each node list to the definition's pins before ReadNodes writes into it by pin number.
  for (CircuitObject* part : parts) part->nodes.assign(static_cast<std::size_t>(PinCount(*definition)), 0);
  if (p.kind == kStim && p.params.size() > 1) {
    SetPartAttribute(&circuit.document, *first, kAttrFormat, std::to_string(p.params[1]));
  }
  // The power and ground nodes stand before the pin nodes. They are kept as attributes and do not
  // count towards nodeCount.
  SetPartAttribute(&circuit.document, *first, kAttrPowerNode, Token(index++));
  SetPartAttribute(&circuit.document, *first, kAttrGroundNode, Token(index++));
  // Writing through the const pointer is limited to kinds that name their pins, for which
  // Definition has just made a new entry, so no shared definition changes.
  ComponentEntry* namedPins = NamesPins(p.kind) ? const_cast<ComponentEntry*>(definition) : nullptr;
  if (const int code = ReadNodes(circuit, p, parts, index, namedPins)) return code;
  if (const int code = ReadAttributes(circuit, p, *first, index)) return code;
  // Kept as an own string, since the attributes are changed in the loop below.
  const std::string name(GetPartAttribute(first, kAttrPart));
  for (int g = 1; g < p.gates; ++g) {
    CircuitObject& gate = *parts[static_cast<std::size_t>(g)];
    CopyPartAttributes(gate, *first);
    // Comes after the copy, which also brings over the first part's name. The further gates of
    // "U1" become "U1__1", "U1__2" and so on.
    SetPartAttribute(&circuit.document, gate, kAttrPart, FormatText("%s__%d", name, g));
  }
  return status::kOk;
}
