#include "devices/semiconductor_temperatures.h"

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/jfet.h"
#include "devices/temperature_update.h"

namespace {

template <class Record>
double* BlockOf(DeviceRecord& d) {
  return static_cast<Record&>(d).ModelValues;
}

}  // namespace

void PrepareSemiconductorModels() {
  ForEachDistinctModel(Devices.DiodeList, BlockOf<DiodeRecord>, PrepareDiodeModel);
  ForEachDistinctModel(Devices.BjtList, BlockOf<BjtRecord>, PrepareBjtModel);
  ForEachDistinctModel(Devices.JfetList, BlockOf<JfetRecord>, PrepareJfetModel);
}

void UpdateSemiconductorTemperatures(double T) {
  ForEachDistinctModel(Devices.DiodeList, BlockOf<DiodeRecord>,
                       [T](double* v) { UpdateDiodeModelTemperature(v, T); });
  ForEachDistinctModel(Devices.BjtList, BlockOf<BjtRecord>, [T](double* v) { UpdateBjtModelTemperature(v, T); });
  for (BjtRecord& d : Devices.BjtList.As<BjtRecord>()) ScaleBjtInstance(d);
  ForEachDistinctModel(Devices.JfetList, BlockOf<JfetRecord>, [T](double* v) { UpdateJfetModelTemperature(v, T); });
}
