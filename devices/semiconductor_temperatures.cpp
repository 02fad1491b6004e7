/*
 * Runs two passes over one table of semiconductor families: the first prepares the model blocks,
 * the second brings models and devices to a temperature. The prepared blocks are what the diode,
 * BJT, JFET and GaAsFET updates work on, so preparation comes first. MOSFETs have no preparation
 * entry because their update prepares device by device. A nonzero status ends the update pass at
 * once.
 */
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
  // The cast is unchecked: Record must be the type that the list passed along with it really
  // holds.
  return static_cast<Record&>(d).ModelValues;
}

// Each distinct model block of the family's list once.
template <class Record, class Each>
void EachModel(const DeviceList& list, Each each) {
  ForEachDistinctModel(list, BlockOf<Record>, each);
}

int UpdateDiodes(double T) {
  EachModel<DiodeRecord>(Devices.DiodeList, [T](double* v) { UpdateDiodeModelTemperature(v, T); });
  return 0;
}

int UpdateBjts(double T) {
  EachModel<BjtRecord>(Devices.BjtList, [T](double* v) { UpdateBjtModelTemperature(v, T); });
  // This runs for each device rather than each block, and only after the blocks have their values
  // at T.
  for (BjtRecord& d : Devices.BjtList.As<BjtRecord>()) ScaleBjtInstance(d);
  return 0;
}

int UpdateJfets(double T) {
  EachModel<JfetRecord>(Devices.JfetList, [T](double* v) { UpdateJfetModelTemperature(v, T); });
  return 0;
}

int UpdateGaAsFets(double T) {
  EachModel<GaAsFetRecord>(Devices.GaAsFetList, [T](double* v) { UpdateGaAsFetModelTemperature(v, T); });
  return 0;
}

// Every level's devices share one list; a failed level 1-3 model check lets
// the others finish before the pass stops.
int UpdateMosfets(double T) {
  int status = 0;
  for (MosfetInstance& d : Devices.MosfetList.As<MosfetInstance>()) {
    if (IsMosfetLevel8(d)) PrepareMosfetLevel8Model(d);
    if (d.Level == 4 || d.Level == 5) PrepareMosfetLevel4Or5Model(d);
    // Levels from 4 up leave the loop here; their parameter updates run once for the whole list
    // below.
    if (d.Level >= 4) continue;
    // A later success does not clear an earlier failure, so the status kept is that of the last
    // device that failed.
    if (const int s = PrepareMosfetLevel1To3Model(d, T)) status = s;
    UpdateMosfetLevel1To3Temperature(d, T);
  }
  if (status) return status;
  if (const int s = UpdateMosfetLevel4Parameters(T)) return s;
  if (const int s = UpdateMosfetLevel5Parameters(T)) return s;
  return UpdateMosfetLevel8Parameters(T);
}

// One row per family: its model preparation (none: its update prepares) and
// its update at a temperature.
struct TemperatureRow {
  void (*prepare)();
  int (*update)(double T);
};
const TemperatureRow kTemperatureRows[] = {
    {[] { EachModel<DiodeRecord>(Devices.DiodeList, PrepareDiodeModel); }, UpdateDiodes},
    {[] { EachModel<BjtRecord>(Devices.BjtList, PrepareBjtModel); }, UpdateBjts},
    {[] { EachModel<JfetRecord>(Devices.JfetList, PrepareJfetModel); }, UpdateJfets},
    {[] { EachModel<GaAsFetRecord>(Devices.GaAsFetList, PrepareGaAsFetModel); }, UpdateGaAsFets},
    {nullptr, UpdateMosfets},
};

}  // namespace

void PrepareSemiconductorModels() {
  for (const TemperatureRow& row : kTemperatureRows)
    if (row.prepare) row.prepare();
}

int UpdateSemiconductorTemperatures(double T) {
  // Only the MOSFET row can return nonzero, and it comes last, so the other families are already
  // complete when the pass fails.
  for (const TemperatureRow& row : kTemperatureRows)
    if (const int s = row.update(T)) return s;
  return 0;
}
