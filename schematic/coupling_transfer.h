#pragma once
// Mutual-inductance couplings that travel with their inductors: when a
// coupling part is copied together with every inductor it names, its copy is
// rewired to the copies' new names.

#include <functional>

#include "core/linked_list.h"

class CircuitObject;

// Tells whether a transfer takes the object.
using TransferFilter = std::function<bool(const CircuitObject&)>;

// Marks every coupling taken by the filter whose INDUCTORS all name
// inductors the filter takes too; returns whether any was marked.
bool MarkTravellingCouplings(LinkedList<CircuitObject>& source, const TransferFilter& taken);
// The source coupling loses its mark (only its copy keeps it).
void UnmarkCoupling(CircuitObject& part);
// An inductor's copy notes the name it had, before it is given a new one.
void NoteFormerInductorName(CircuitObject& copy);
// Every marked coupling of the list names its inductors by their present
// names; then the notes and marks are removed.
void RewireCouplings(LinkedList<CircuitObject>& destination);
