#pragma once
// The parts of SPICE device lines: the part a line describes (its component
// found by device kind, or a temporary one made for it), its node tokens
// registered in the run's node table, and the model and value tokens after
// the nodes. The per-letter readers are built from these helpers.
//
// While a text is read a part's node array holds indices into the run's node
// table; the numbering of the run replaces them by node numbers.

#include <cstddef>
#include <optional>
#include <string>

#include "circuit/device_kind.h"
#include "netlist/spice_expression_reading.h"

class CircuitObject;
class SpiceCircuit;
struct ComponentEntry;

// The attribute kind that marks a part read from SPICE text ("TRUE").
inline constexpr int kSpiceOriginAttribute = 61;

// ConvertSpiceExpression: the device-line values and VALUE groups are SPICE
// expressions.

// A new part of the kind for the current line: its line number as x, page
// -1, the scope being read, PART = token 0, its component and node array.
// An NPN line with a substrate node becomes NPN4 (nodeCount 4). 0, or 15055.
int NewTextPart(SpiceCircuit& circuit, int kind, int& nodeCount, CircuitObject*& part);
// The part record of a line with a component of its own (a subcircuit call,
// a digital primitive of given sizes).
CircuitObject* NewTextPartRecord(SpiceCircuit& circuit, const ComponentEntry& component);
// NewTextPart, the SPICE origin mark, and `count` node tokens from token 1;
// the part becomes the reader's current part. `index` ends after the nodes.
int NewTextPartWithNodes(SpiceCircuit& circuit, int kind, std::size_t& index, int count);

// The value of the attribute "<prefix> <name>" (at most 100 characters) of
// the instance that made the scope; nothing when there is none.
std::optional<std::string> FindScopeInstanceAttribute(SpiceCircuit& circuit, int scope, std::string_view prefix,
                                                      std::string_view name);
// Inside a subcircuit scope a node token naming an optional pin left open
// (the instance's "$.O NAME" attribute) becomes that pin's default node.
void SubstituteOptionalPinNode(SpiceCircuit& circuit, int scope, std::string& token);

// One node token into the part's pin: 10908 "Missing nodes." for an empty
// token. The index moves on.
int ReadNodeToken(SpiceCircuit& circuit, CircuitObject& part, std::size_t& index, int pin);
int ReadNodeTokens(SpiceCircuit& circuit, CircuitObject& part, std::size_t& index, int count);

// The MODEL token (for kinds whose model is not optional) and the rest of the
// line into the kind's first attribute slot, carets made "**".
int ReadModelAndValue(SpiceCircuit& circuit, std::size_t& index, int kind);
// The tokens from the index to the first empty one, joined: a blank after a
// token unless it is "(", "=" or ",", or the next one is ")", "=", "," or
// the end. The index moves to the empty token.
std::string JoinRemainingTokens(std::size_t& index);

// NewTextPartWithNodes and ReadModelAndValue.
int ReadDeviceLine(SpiceCircuit& circuit, int kind, int count);
int ReadTwoNodeDevice(SpiceCircuit& circuit, int kind);

// The circuit's own component of the kind, else FindComponentByKind; a hit
// in the circuit's own file goes to the front of the cache. Kind 0 clears the
// cache and gives none.
const ComponentEntry* FindComponentByKindCached(SpiceCircuit& circuit, int kind);
// A cached component of the kind, else the first of the component libraries
// (put at the front of the cache). Kind 0 clears the cache.
const ComponentEntry* FindComponentByKind(int kind);
// A component "%c%d$" of the kind's letter and the reader's counter in the
// circuit's own component file, with the kind's pins.
ComponentEntry* NewTemporaryComponent(SpiceCircuit& circuit, int kind);
// FindComponentByKindCached, else NewTemporaryComponent.
const ComponentEntry* ComponentForKind(SpiceCircuit& circuit, int kind);

// Gives the NPN, NPN4, NMOS and NJFET parts after `after` (all parts when
// null) the kind their model statement's type names: PNP, PNP4, PMOS or
// PJFET for a P-type model found in the part's scope or an outer one (or in
// the libraries). 0, or 15055.
int ResolveDevicePolarity(SpiceCircuit& circuit, int scope, CircuitObject* after);

// The attributes of a coupling (K) part from the tokens from `first` on:
// INDUCTORS the names before the coupling value, COUPLING that value and
// MODEL the token after it (none when no value is found).
int ReadCouplingTokens(SpiceCircuit& circuit, CircuitObject& part, std::size_t first);

// U lines: a digital primitive named by token 1, one part per gate.
int ReadDigitalPrimitiveLine(SpiceCircuit& circuit);

// The reader of a device letter A-Z; null for a letter without one.
using DeviceLineReader = int (*)(SpiceCircuit& circuit);
DeviceLineReader FindDeviceLineReader(char letter);
