#pragma once
// The elements of a level-3 op-amp's macro model by their roles, kept with
// the op-amp so that every run's model update can write the values of the
// circuit temperature into them; and the macro's own device models.

#include <deque>
#include <vector>

#include "engine/linear_devices.h"
#include "engine/poly_source_device.h"
#include "engine/source_devices.h"

struct OpampMacroElements {
  int InputType = 1;  // 1 NPN, 2 PNP, 3 JFET input pair
  SpiceSourceRecord *Iee = nullptr, *Vc = nullptr, *Ve = nullptr, *Vlp = nullptr, *Vln = nullptr;
  PolySourceRecord *Fb = nullptr, *Gcm = nullptr, *Ga = nullptr;
  CapacitorRecord *C1 = nullptr, *Ce = nullptr, *C2 = nullptr;
  ResistorRecord *Rc1 = nullptr, *Rc2 = nullptr, *Re1 = nullptr, *Re2 = nullptr, *Ree = nullptr, *Rp = nullptr,
                 *R2 = nullptr, *Ro2 = nullptr, *Ro1 = nullptr;
  bool HasDiode = false;
  // The value blocks of the macro's models: the diodes' model, and the
  // first and second input transistor's (or JFET's).
  double *DiodeModel = nullptr, *FirstInputModel = nullptr, *SecondInputModel = nullptr;
  std::deque<std::vector<double>> ModelBlocks;  // owns the three blocks
};
