#include "devices/device_families.h"

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/jfet.h"
#include "engine/device_passes.h"

void InstallDeviceFamilies() {
  SetFamilyHooks(FamilySlot::Diodes, SetupDiodes, LoadDiodes);
  SetFamilyHooks(FamilySlot::Bjts, SetupBjts, LoadBjts);
  SetFamilyHooks(FamilySlot::Jfets, SetupJfets, LoadJfets);
}
