#pragma once
// The model blocks the device families read: one array of doubles per model
// record of the build, the numbers of its working values, with room for the
// derived slots that the families' model preparation writes. A block stays
// in place until the run arrays are cleared.

struct Model;

// The block of the model, made on first use with at least `slotCount` slots.
double* ModelBlock(const Model& model, int slotCount);
void ClearModelBlocks();

// The T_ABS of the model this block's model is a kind of (AKO), when the
// model's statement gives T_REL_LOCAL and the base's statement gives T_ABS:
// the device temperature is then that T_ABS plus T_REL_LOCAL. The value is
// read from the base's block, so a stepped T_ABS follows. NotGivenValue
// otherwise.
double RelativeLocalBaseTemperature(const double* block);
