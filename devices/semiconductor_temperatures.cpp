#include "devices/semiconductor_temperatures.h"

#include "devices/diode.h"
#include "devices/temperature_update.h"

namespace {

double* DiodeBlock(DeviceRecord& d) { return static_cast<DiodeRecord&>(d).ModelValues; }

}  // namespace

void PrepareSemiconductorModels() { ForEachDistinctModel(Devices.DiodeList, DiodeBlock, PrepareDiodeModel); }

void UpdateSemiconductorTemperatures(double T) {
  ForEachDistinctModel(Devices.DiodeList, DiodeBlock, [T](double* v) { UpdateDiodeModelTemperature(v, T); });
}
