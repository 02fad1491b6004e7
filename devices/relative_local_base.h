#pragma once
// The base temperatures of models whose statement gives T_REL_LOCAL: the
// build records, for such a model's block, where the T_ABS of the model it is
// a kind of (AKO) is held; the temperature update reads it there, so a
// stepped T_ABS follows. The records go with the model blocks.

// Records that the model block `block` reads its base temperature from
// baseBlock[baseIndex].
void SetRelativeLocalBase(const double* block, const double* baseBlock, int baseIndex);
void ClearRelativeLocalBases();

// The T_ABS of the model this block's model is a kind of, when the build
// recorded one; NotGivenValue otherwise.
double RelativeLocalBaseTemperature(const double* block);
