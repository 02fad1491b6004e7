#pragma once
// Models and devices brought to one temperature before a run. The model
// update works on the devices' copies of the model values in place
// (resistances become conductances, limits are applied), so every update
// starts from the models' working values: the nominal values with whatever
// stepping, Monte Carlo or a sensitivity raise put into them.

class ModelCircuit;

// The devices' copies made anew from the working values, the values given
// on transmission-line parts written over their models again, then the model
// and instance updates at `celsius`. 0 or the first failing status.
int BringModelsToTemperature(ModelCircuit& circuit, double celsius);
