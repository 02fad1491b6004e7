#pragma once
// The AutoMacro box of a part whose component has no drawn shape: the box and
// the pin positions the part was given, and the bounds they take together.

class CircuitObject;
struct AutoMacroPins;

// The part's record made afresh from its component entry: the entry's box and
// pin positions, then the bounds.
void BuildAutoMacroPins(CircuitObject& part);
// The box widened to every pin position, in logical units (grid x 8).
void ComputeAutoMacroBounds(AutoMacroPins& pins);
// Parts drawn as an AutoMacro box get their record from the component when
// they have none; a record they have gets its bounds recomputed.
void CompleteAutoMacroPins(CircuitObject& part);
