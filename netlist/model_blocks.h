#pragma once
// The model blocks the device families read: one array of doubles per model
// record of the build, the numbers of its working values, with room for the
// derived slots that the families' model preparation writes. A block stays
// in place until the run arrays are cleared; the base temperatures recorded
// for blocks (devices/relative_local_base.h) go with them.

struct Model;

// The block of the model, made on first use with at least `slotCount` slots.
double* ModelBlock(const Model& model, int slotCount);
void ClearModelBlocks();
