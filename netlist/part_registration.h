#pragma once
// The steps every device builder shares: the part's pin nodes, the records
// of resistors, capacitors, inductors and SPICE sources, the link between a
// part and its record with the part's scoped name, internal nodes behind
// series resistances, and the scan of a value token out of an attribute text.

#include <string>
#include <string_view>

#include "engine/linear_devices.h"
#include "engine/source_devices.h"

class CircuitObject;
struct Model;

// Copies the node numbers of pins 1 and 2 (or 1 to 4) of the current part
// into the build state's pin-node variables.
void TakeTwoPinNodes();
void TakeFourPinNodes();
// The node of the part's pin (from 0); 0 for a pin it does not have.
int PartPinNode(const CircuitObject& part, int pin);

// Links part and record (when one is given), checks the part's name, stores
// the model, the extra link and the kind the part was built as, gives the
// part its scoped name and enters it into the part-name index. 0 or 15055.
int RegisterNetlistPart(DeviceRecord* record, int kind, void* model, void* extra, CircuitObject& part);

// The expanded text of one of the current part's attributes; a failed
// expansion sets status (reported) and gives an empty text.
std::string ExpandedAttribute(CircuitObject& part, int attributeKind, int& status);
// The model the part's MODEL attribute names, or null after the lookup's
// own message.
Model* FindPartModel(CircuitObject& part);

// The part of that scoped name, or null.
CircuitObject* FindPartByScopedName(std::string_view scopedName);
// Whether the index holds no name (no build is filling it).
bool PartNameIndexEmpty();
void ClearPartNameIndex();

ResistorRecord* NewResistorDevice(int nodeA, int nodeB, double value, int isPart);
CapacitorRecord* NewCapacitorDevice(int nodeA, int nodeB, double value);
// Between the first two pin-node variables.
InductorRecord* NewInductorDevice(double value);
SpiceSourceRecord* NewSourceDevice(int plusNode, int minusNode, int kind, double value);

// The pin node when the series value is exactly 0; otherwise a new node
// named after the part with the suffix ("D1_Pside", "D1_Pside_1" on a clash).
int AddInternalNode(const CircuitObject& part, std::string_view suffix, double seriesValue, int pinNode);
// The same without a name.
int AddSeriesNode(int pinNode, double seriesValue);
int AddSeriesNode3(int pinNode, double seriesValue, double factor1, double factor2);

// The text contains "IC" anywhere.
bool HasInitialCondition(std::string_view text);
