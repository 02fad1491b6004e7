#include "devices/semiconductor_temperatures.h"

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_level1_3.h"
#include "devices/mosfet_level4_5.h"
#include "devices/mosfet_level8_parameters.h"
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
  ForEachDistinctModel(Devices.GaAsFetList, BlockOf<GaAsFetRecord>, PrepareGaAsFetModel);
}

int UpdateSemiconductorTemperatures(double T) {
  ForEachDistinctModel(Devices.DiodeList, BlockOf<DiodeRecord>,
                       [T](double* v) { UpdateDiodeModelTemperature(v, T); });
  ForEachDistinctModel(Devices.BjtList, BlockOf<BjtRecord>, [T](double* v) { UpdateBjtModelTemperature(v, T); });
  for (BjtRecord& d : Devices.BjtList.As<BjtRecord>()) ScaleBjtInstance(d);
  ForEachDistinctModel(Devices.JfetList, BlockOf<JfetRecord>, [T](double* v) { UpdateJfetModelTemperature(v, T); });
  ForEachDistinctModel(Devices.GaAsFetList, BlockOf<GaAsFetRecord>,
                       [T](double* v) { UpdateGaAsFetModelTemperature(v, T); });
  int status = 0;
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (IsMosfetLevel8(d)) PrepareMosfetLevel8Model(d);
    if (d.Level == 4 || d.Level == 5) PrepareMosfetLevel4Or5Model(d);
    if (d.Level >= 4) continue;
    if (const int s = PrepareMosfetLevel1To3Model(d, T)) status = s;
    UpdateMosfetLevel1To3Temperature(d, T);
  }
  if (status) return status;
  if (const int s = UpdateMosfetLevel4Parameters(T)) return s;
  if (const int s = UpdateMosfetLevel5Parameters(T)) return s;
  return UpdateMosfetLevel8Parameters(T);
}
