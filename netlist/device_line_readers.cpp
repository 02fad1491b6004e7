// The device-line readers, one per SPICE letter.

#include <algorithm>
#include <array>

#include "circuit/attribute_kind.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "netlist/device_line.h"
#include "netlist/include_stack.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

using namespace device_kind;

// Message number sent when an E or G line asks for CHEBYSHEV; the token itself goes along as the
// message text.
constexpr int kNotSupported = 10902;

StringList& Tokens() { return SpiceReader().tokens; }
// Gives a reference into the live token list, so a caller that edits the tokens must copy the text
// first. The loops below take an empty token as the end of the line.
const std::string& Token(std::size_t index) { return SpiceReader().tokens[index]; }
// Dereferenced without a test: a reader must have its part made by NewTextPartWithNodes, or set
// currentPart itself, before it calls this, SetAttribute or WarnExtraText.
CircuitObject& CurrentPart() { return *SpiceReader().currentPart; }

void SetAttribute(SpiceCircuit& circuit, int kind, std::string_view value) {
  SetPartAttribute(&circuit.document, CurrentPart(), kind, value);
}

// Words after the last field a line can hold are reported, not stored.
int WarnExtraText(std::size_t index) {
  // The index is a copy, so joining the words does not move the caller's position. The result is
  // kOk either way, and the line still counts as read.
  std::string extra = JoinRemainingTokens(index);
  if (extra.empty()) return status::kOk;
  ReportMessage("NE", &CurrentPart(), kExtraTextWarning, extra);
  return status::kOk;
}

// R, C and L: a model name when the token after the nodes is no brace, a
// token follows it and the one after is no "=".
int ReadOptionalModelDevice(SpiceCircuit& circuit, int kind) {
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kind, index, 2)) return code;
  // After two nodes the index is 3. "R1 1 2 RMOD 10" has a token after RMOD and no "=" behind
  // that, so RMOD is the model. In "R1 1 2 10" nothing follows 10, and in "C1 1 2 10 IC = 0" token
  // 5 is "=", so in both 10 stays part of the value.
  if (Token(index) != "{" && !Token(index + 1).empty() && Token(index + 2) != "=") {
    SetAttribute(circuit, kAttrModel, Token(index++));
  }
  return ReadModelAndValue(circuit, index, kind);
}

int ReadResistorLine(SpiceCircuit& circuit) { return ReadOptionalModelDevice(circuit, kResistor); }
int ReadCapacitorLine(SpiceCircuit& circuit) { return ReadOptionalModelDevice(circuit, kCapacitor); }
int ReadInductorLine(SpiceCircuit& circuit) { return ReadOptionalModelDevice(circuit, kInductor); }
int ReadDiodeLine(SpiceCircuit& circuit) { return ReadTwoNodeDevice(circuit, kDiode); }
int ReadCccsLine(SpiceCircuit& circuit) { return ReadTwoNodeDevice(circuit, kPolyIofI); }
int ReadCcvsLine(SpiceCircuit& circuit) { return ReadTwoNodeDevice(circuit, kPolyVofI); }
int ReadCurrentSourceLine(SpiceCircuit& circuit) { return ReadTwoNodeDevice(circuit, kSpiceCurrentSource); }
int ReadVoltageSourceLine(SpiceCircuit& circuit) { return ReadTwoNodeDevice(circuit, kSpiceVoltageSource); }
// J, M and Q lines start with the N-type kind whatever their model is; ResolveDevicePolarity
// exchanges the component when the model statement turns out to be P-type.
int ReadJfetLine(SpiceCircuit& circuit) { return ReadDeviceLine(circuit, kNjfet, 3); }
int ReadMosfetLine(SpiceCircuit& circuit) { return ReadDeviceLine(circuit, kNmos, 4); }
int ReadBjtLine(SpiceCircuit& circuit) { return ReadDeviceLine(circuit, kNpn, 3); }
int ReadGaasfetLine(SpiceCircuit& circuit) { return ReadDeviceLine(circuit, kGaAsFet, 3); }

int ReadTlineLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kTline, index, 4)) return code;
  // Unlike R, C and L, a lone token is enough for a model here: "T1 1 0 2 0 TMOD" names one, while
  // "Z0 = 50" after the nodes is left whole for ReadModelAndValue.
  if (!Token(index).empty() && Token(index + 1) != "=") SetAttribute(circuit, kAttrModel, Token(index++));
  return ReadModelAndValue(circuit, index, kTline);
}

// S: four nodes and the model.
int ReadSwitchLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kVoltageSwitch, index, 4)) return code;
  // MODEL is set even from an empty token. The test after it keeps the search for extra text from
  // starting beyond the end of the line.
  SetAttribute(circuit, kAttrModel, Token(index));
  if (Token(index).empty()) return status::kOk;
  return WarnExtraText(index + 1);
}

// W: two nodes, the controlling source (REF) and the model.
int ReadCurrentSwitchLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kCurrentSwitch, index, 2)) return code;
  SetAttribute(circuit, kAttrRef, Token(index));
  // Without a controlling source there can be no model token either, so the reader stops before
  // stepping past the end.
  if (Token(index).empty()) return status::kOk;
  SetAttribute(circuit, kAttrModel, Token(++index));
  if (Token(index).empty()) return status::kOk;
  return WarnExtraText(index + 1);
}

// The index of the "}" that closes the "{" at the index; 0 when the token is
// no "{" or the group is not closed (reported when strict).
std::size_t FindBraceGroupEnd(std::size_t index, bool strict) {
  if (Token(index) != "{") {
    if (strict) ReportMessage("NE", &CurrentPart(), kExpecting, "{");
    return 0;
  }
  // Depth counts nested groups: for "{ { a } b }" starting at token 3 it runs 1, 2, 1, 0 and the
  // result is 8. A closing brace comes after its opening one, so its index is at least 1 and 0 is
  // free to mean failure.
  int depth = 0;
  for (std::size_t i = index; !Token(i).empty(); ++i) {
    if (Token(i) == "{") ++depth;
    if (Token(i) == "}" && --depth == 0) return i;
  }
  if (strict) ReportMessage("NE", &CurrentPart(), kExpecting, "}");
  return 0;
}

// Joins the half-open range [from, to) without blanks: the tokens V ( 1 , 2 ) give "V(1,2)".
std::string ConcatenateTokens(std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += Token(i);
  return text;
}

// Half-open like ConcatenateTokens, but with blanks by the rule of JoinRemainingTokens: the tokens
// { V ( 1 ) * 2 } give "{ V (1) * 2 }". The test for i + 1 == to keeps a blank off the end even
// when more tokens follow the range.
std::string JoinTokenRange(std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    text += Token(i);
    const std::string& next = Token(i + 1);
    const std::string& token = Token(i);
    const bool tight = token == "(" || token == "=" || token == "," || next == ")" || next == "=" ||
                       next == "," || i + 1 == to;
    if (!tight) text += ' ';
  }
  return text;
}

// Checks without moving on; the caller steps over the "=" itself. An empty token is shown as
// "nothing" in the message.
int ExpectEqualsToken(std::size_t index) {
  if (Token(index) == "=") return status::kOk;
  ReportMessage("NE", &CurrentPart(), kExpectingButFound, "=", Token(index).empty() ? "nothing" : Token(index));
  return status::kAlreadyReported;
}

// The five kinds of an E or G line: linear, VALUE, TABLE, LAPLACE, FREQ.
using ControlledKinds = std::array<int, 5>;
// The entries must stay in the order of ControlledForm, whose value is used directly as the index
// into these arrays.
constexpr ControlledKinds kVcvsKinds{kPolyVofV, kFunctionV, kTableVofV, kLaplaceVofV, kFreqVofV};
constexpr ControlledKinds kVccsKinds{kPolyIofV, kFunctionI, kTableIofV, kLaplaceIofV, kFreqIofV};

enum ControlledForm : int { kLinearForm, kValueForm, kTableForm, kLaplaceForm, kFreqForm };

// The comparison is exact, case included. Any other word, an empty one too, means the linear form,
// so a plain node or gain after the output nodes needs no test of its own.
ControlledForm FormOfKeyword(std::string_view word) {
  if (word == "VALUE") return kValueForm;
  if (word == "TABLE") return kTableForm;
  if (word == "LAPLACE") return kLaplaceForm;
  if (word == "FREQ") return kFreqForm;
  return kLinearForm;
}

int ReadValueForm(SpiceCircuit& circuit, std::size_t index) {
  // The "=" after VALUE is optional, whereas ReadTableForm insists on one after its group.
  if (Token(index) == "=") ++index;
  const std::size_t end = FindBraceGroupEnd(index, true);
  if (end == 0) return status::kAlreadyReported;
  // The range runs to end + 1 so that both braces stay in the stored VALUE.
  std::string value = JoinTokenRange(index, end + 1);
  ConvertSpiceExpression(value);
  SetAttribute(circuit, kAttrValue, value);
  return status::kOk;
}

// The name is taken by value, so registration works on a copy and not on the token. The pin must
// already exist in the part's node array, and it is written only when registration succeeds.
int RegisterControlNode(SpiceCircuit& circuit, std::string name, int pin) {
  int record = -1;
  const int code = RegisterNodeName(name, record, circuit.LastScopeIndex(), -1, false, false, &CurrentPart());
  if (code == status::kOk) CurrentPart().nodes[static_cast<std::size_t>(pin)] = record;
  return code;
}

// The controlling pair of a TABLE, LAPLACE or FREQ source: V(a) or V(a,b)
// directly, any other expression through an auxiliary NFV part.
int ReadControllingPair(SpiceCircuit& circuit, std::size_t open, std::size_t close, const std::string& expression) {
  // Distance from "{" to "}". In "{ V ( a ) }" the brace closes 5 tokens on, in "{ V ( a , b ) }"
  // 7 tokens on with the comma at open + 4. Something like "{ V ( a ) * 2 }" has span 7 too, but
  // fails the tests for the comma and the ")" before the brace.
  const std::size_t span = close - open;
  if (Token(open + 1) == "V" && Token(open + 2) == "(" && (span == 5 || span == 7) && Token(close - 1) == ")" &&
      (span == 5 || Token(open + 4) == ",")) {
    if (const int code = RegisterControlNode(circuit, Token(open + 3), 2)) return code;
    // Pins 0 and 1 are the output, 2 and 3 the controlling pair. V(a) alone is measured against
    // node "0".
    return RegisterControlNode(circuit, span == 7 ? Token(open + 5) : "0", 3);
  }
  CircuitObject& main = CurrentPart();
  const std::string name = Token(0);
  // For a line E1 the internal node is "E1$ $" and the auxiliary part is called "E_$$E1$$", so
  // both names follow from the part's own name.
  const std::string internalNode = name + "$ $";
  int count = 2;
  CircuitObject* auxiliary = nullptr;
  if (const int code = NewTextPart(circuit, kFunctionV, count, auxiliary)) return code;
  // These calls name the auxiliary part explicitly: NewTextPart leaves the current part alone, and
  // SetAttribute would write to the main source instead.
  SetPartAttribute(&circuit.document, *auxiliary, kAttrPart, "E_$$" + name + "$$");
  SetPartAttribute(&circuit.document, *auxiliary, kSpiceOriginAttribute, "TRUE");
  SetPartAttribute(&circuit.document, *auxiliary, kAttrValue, expression);
  std::string nodeName = internalNode;
  int record = -1;
  if (const int code = RegisterNodeName(nodeName, record, circuit.LastScopeIndex(), -1, false, false, &main)) {
    return code;
  }
  // The auxiliary source drives the internal node with the value of the expression and the main
  // source senses that same node; both take index 0 of the node table as the other side.
  auxiliary->nodes = {record, 0};
  main.nodes[2] = record;
  main.nodes[3] = 0;
  return status::kOk;
}

bool IsFrequencyKeyword(std::string_view word) {
  return word == "MAG" || word == "DB" || word == "DEG" || word == "RAD" || word == "R_I";
}

int ReadTableForm(SpiceCircuit& circuit, std::size_t index, ControlledForm form) {
  const std::size_t close = FindBraceGroupEnd(index, true);
  if (close == 0) return status::kAlreadyReported;
  // The braces are left out here. The text is converted once, before it serves both as the
  // EXPRESSION attribute and as the value of a possible auxiliary part.
  std::string expression = ConcatenateTokens(index + 1, close);
  ConvertSpiceExpression(expression);
  SetAttribute(circuit, kAttrExpression, expression);
  if (const int code = ReadControllingPair(circuit, index, close, expression)) return code;
  index = close + 1;
  if (const int code = ExpectEqualsToken(index)) return code;
  ++index;
  if (form == kFreqForm) {
    std::string keywords;
    // Takes keywords up to the first other token, each with a blank after it, so DB DEG is stored
    // as "DB DEG ". What follows them is the table.
    for (; IsFrequencyKeyword(Token(index)); ++index) keywords += Token(index) + " ";
    if (!keywords.empty()) SetAttribute(circuit, kAttrKeyword, keywords);
  }
  std::string rest = JoinRemainingTokens(index);
  ConvertSpiceExpression(rest);
  const int slot = form == kTableForm ? kAttrTable : form == kLaplaceForm ? kAttrLaplace : kAttrFreq;
  SetAttribute(circuit, slot, rest);
  return status::kOk;
}

int ReadControlledSourceLine(SpiceCircuit& circuit, const ControlledKinds& kinds) {
  // Token 3 is the first one after the name and the two output nodes. It is examined before any
  // part exists because it decides the part's kind; for the same reason this message carries the
  // scope and not a part.
  if (Token(3) == "CHEBYSHEV") {
    ReportMessage("LE", circuit.LastScopeIndex(), kNotSupported, Token(3));
    return status::kAlreadyReported;
  }
  const ControlledForm form = FormOfKeyword(Token(3));
  const int kind = kinds[static_cast<std::size_t>(form)];
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kind, index, 2)) return code;
  if (form == kLinearForm) return ReadModelAndValue(circuit, index, kind);
  // Steps over the form keyword, which ReadNodeTokens left as the next token.
  ++index;
  if (form == kValueForm) return ReadValueForm(circuit, index);
  return ReadTableForm(circuit, index, form);
}

int ReadVcvsLine(SpiceCircuit& circuit) { return ReadControlledSourceLine(circuit, kVcvsKinds); }
int ReadVccsLine(SpiceCircuit& circuit) { return ReadControlledSourceLine(circuit, kVccsKinds); }

// B: "I=" or "V=" makes a current or voltage function source of the
// expression; any other B line is a GaAsFET.
int ReadArbitrarySourceLine(SpiceCircuit& circuit) {
  // A copy is needed, as token 3 is overwritten below and the choice between the two readers is
  // made after that.
  const std::string which = Token(3);
  if ((which != "I" && which != "V") || Token(4) != "=") return ReadGaasfetLine(circuit);
  StringList& tokens = Tokens();
  // Rewrites the line into the VALUE form: "B1 1 0 V = V(2)*2" becomes "B1 1 0 VALUE = { V(2)*2
  // }". The E or G reader then finds VALUE at token 3 and the braces that ReadValueForm requires.
  tokens.InsertAt(tokens.UsedCount(), "}");
  tokens.InsertAt(5, "{");
  tokens.Entry(3).Set("VALUE");
  return which == "I" ? ReadVccsLine(circuit) : ReadVcvsLine(circuit);
}

// N and O: the analog nodes, MODEL, "DGTLNET = node" (the digital node into
// `digitalPin`) and the I/O MODEL. A missing DGTLNET is reported; the rest of
// the line is still read and the line fails.
int ReadDigitalInterfaceLine(SpiceCircuit& circuit, int kind, int analogNodes, std::size_t& index) {
  // The digital node's pin is the one after the analog nodes: pin 3 for an N line with three of
  // them, pin 2 for an O line with two.
  if (const int code = NewTextPartWithNodes(circuit, kind, index, analogNodes)) return code;
  SetAttribute(circuit, kAttrModel, Token(index++));
  int result = status::kOk;
  if (Token(index) == "DGTLNET") {
    ++index;
  } else {
    ReportMessage("NE", &CurrentPart(), kExpectingButFound, "DGTLNET", Token(index).empty() ? "nothing" : Token(index));
    // The index stays where it is, so the token found in place of DGTLNET is next taken as the "="
    // or as the node. The failure is kept for the return at the end.
    result = status::kAlreadyReported;
  }
  if (Token(index) == "=") ++index;
  if (const int code = RegisterControlNode(circuit, Token(index++), analogNodes)) return code;
  SetAttribute(circuit, kAttrIoModel, Token(index++));
  return result;
}

int ReadDigitalInputLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  const int code = ReadDigitalInterfaceLine(circuit, kDigitalInput, 3, index);
  // IS is optional. The index has been left just after the I/O model, so a line ending there
  // succeeds without the attribute.
  if (code != status::kOk || Token(index) != "IS") return code;
  if (Token(index + 1) != "=") {
    ReportMessage("NE", &CurrentPart(), kExpectingToFollow, "=", "IS");
    return status::kAlreadyReported;
  }
  SetAttribute(circuit, kAttrIs, Token(index + 2));
  return status::kOk;
}

int ReadDigitalOutputLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  return ReadDigitalInterfaceLine(circuit, kDigitalOutput, 2, index);
}

// K: the inductor names, the coupling and the core model.
int ReadCouplingLine(SpiceCircuit& circuit) {
  std::size_t index = 0;
  // Zero nodes are read because the names from token 1 on are inductors, not nodes;
  // ReadCouplingTokens turns them into attributes.
  if (const int code = NewTextPartWithNodes(circuit, kCoupling, index, 0)) return code;
  return ReadCouplingTokens(circuit, CurrentPart(), 1);
}

// Matches the keywords with their colon attached, so JoinSectionKeywords must have run on the line
// before.
bool IsSectionKeyword(std::string_view token) { return token == "PARAMS:" || token == "TEXT:"; }

// The tokens from the index up to the next section keyword or the end,
// joined with blanks; the index moves there.
std::string CollectUntilKeyword(std::size_t& index) {
  std::string text;
  for (; !Token(index).empty() && !IsSectionKeyword(Token(index)); ++index) {
    if (!text.empty()) text += ' ';
    text += Token(index);
  }
  return text;
}

// "PARAMS" ":" as the tokenizer cuts it become one keyword token.
void JoinSectionKeywords() {
  StringList& tokens = Tokens();
  // Starts at 1 so that the part's own name is not taken for a keyword. Removing the ":" shifts
  // the later tokens down by one, and the scan goes on with the token after the joined keyword.
  for (std::size_t i = 1; !tokens[i].empty(); ++i) {
    if ((tokens[i] == "PARAMS" || tokens[i] == "TEXT") && tokens[i + 1] == ":") {
      tokens.Entry(i).Append(":");
      tokens.RemoveAt(i + 1);
    }
  }
}

int ReadSubcktCallSections(SpiceCircuit& circuit, std::size_t index) {
  // The index must stand on a section keyword or at the end, since a token other than "PARAMS:" is
  // treated as "TEXT:". Stepping over the keyword first is what makes the loop advance even when a
  // section is empty.
  while (!Token(index).empty()) {
    const int attribute = Token(index) == "PARAMS:" ? kAttrParams : kAttrTextColon;
    ++index;
    SetAttribute(circuit, attribute, CollectUntilKeyword(index));
  }
  return status::kOk;
}

// X: a subcircuit call; a component of its own with one pin per node token,
// named after it with the pin type "?".
int ReadSubcktCallLine(SpiceCircuit& circuit) {
  JoinSectionKeywords();
  std::size_t counted = 1;
  while (!Token(counted).empty() && !IsSectionKeyword(Token(counted))) ++counted;
  // The part name and the subcircuit name are not nodes. "X1 1 2 3 AMP PARAMS: ..." gives counted
  // 5 and three nodes, "X1 AMP" gives none, and a bare "X1" gives -1, which is reported below as a
  // missing name.
  const int nodeCount = static_cast<int>(counted) - 2;
  ComponentEntry* component = NewTemporaryComponent(circuit, kSubckt);
  if (!component) return status::kAlreadyReported;
  // The count is held at 0 or more so that a line without a name still gets a part, to which the
  // message can refer.
  ResizeComponentPins(*component, std::max(nodeCount, 0));
  CircuitObject* part = NewTextPartRecord(circuit, *component);
  // NewTextPartWithNodes is not used here, so the current part and the SPICE origin mark have to
  // be set by hand, the part first because SetAttribute writes to it.
  SpiceReader().currentPart = part;
  SetAttribute(circuit, kSpiceOriginAttribute, "TRUE");
  if (nodeCount < 0) {
    ReportMessage("NE", part, kExpecting, "subckt name");
    return status::kAlreadyReported;
  }
  std::size_t index = 1;
  for (int pin = 0; pin < nodeCount; ++pin) {
    // Must come before ReadNodeToken, which moves the index on: the pin's name and its node are
    // taken from the same token.
    SetComponentPin(*component, pin, '?', Token(index), nullptr);
    if (const int code = ReadNodeToken(circuit, *part, index, pin)) return code;
  }
  // After the loop the index is nodeCount + 1, the last token before the sections, which names the
  // subcircuit.
  SetAttribute(circuit, kAttrName, Token(index));
  SetAttribute(circuit, kAttrFile, SpiceIncludeStack().InnermostName());
  return ReadSubcktCallSections(circuit, counted);
}

// Indexed by letter - 'A', so the 26 entries must keep alphabetical order, with a null holding the
// place of a letter that has no reader.
constexpr std::array<DeviceLineReader, 26> kLetterReaders{
    nullptr,                  // A
    ReadArbitrarySourceLine,  // B
    ReadCapacitorLine,        // C
    ReadDiodeLine,            // D
    ReadVcvsLine,             // E
    ReadCccsLine,             // F
    ReadVccsLine,             // G
    ReadCcvsLine,             // H
    ReadCurrentSourceLine,    // I
    ReadJfetLine,             // J
    ReadCouplingLine,         // K
    ReadInductorLine,         // L
    ReadMosfetLine,           // M
    ReadDigitalInputLine,     // N
    ReadDigitalOutputLine,    // O
    nullptr,                  // P
    ReadBjtLine,              // Q
    ReadResistorLine,         // R
    ReadSwitchLine,           // S
    ReadTlineLine,            // T
    ReadDigitalPrimitiveLine, // U
    ReadVoltageSourceLine,    // V
    ReadCurrentSwitchLine,    // W
    ReadSubcktCallLine,       // X
    nullptr,                  // Y
    ReadGaasfetLine,          // Z
};

}  // namespace

DeviceLineReader FindDeviceLineReader(char letter) {
  // Lower-case letters give null as well, so the caller has to pass the letter in upper case. The
  // check also keeps the index within 0 to 25.
  if (letter < 'A' || letter > 'Z') return nullptr;
  return kLetterReaders[static_cast<std::size_t>(letter - 'A')];
}
