#pragma once
// The engine fixture with this library's families plugged in, and model blocks
// built from the model-type table's defaults with parameters set by name.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <string_view>
#include <utility>
#include <vector>

#include "devices/ac_stamps.h"
#include "devices/bjt.h"
#include "devices/device_families.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_level1_3.h"
#include "devices/mosfet_level4_5.h"
#include "devices/mosfet_level8.h"
#include "devices/diode.h"
#include "devices/independent_sources.h"
#include "devices/semiconductor_temperatures.h"
#include "circuit/model_type.h"
#include "tests/engine/engine_fixture.h"

// A model block of the given type: every parameter at its table default, the
// derived slots 0, then the named parameters.
inline std::unique_ptr<std::vector<double>> MakeModelBlock(
    int modelType, std::initializer_list<std::pair<std::string_view, double>> given) {
  const ModelType& row = ModelTypeRow(modelType);
  auto block = std::make_unique<std::vector<double>>(row.valueSlotCount + 4, 0.0);
  const auto params = ModelParams(modelType);
  for (std::size_t i = 0; i < params.size(); ++i) (*block)[i] = params[i].defaultValue;
  for (const auto& [name, value] : given) {
    const int index = ModelParamIndex(modelType, name);
    EXPECT_GE(index, 0) << name;
    if (index >= 0) (*block)[index] = value;
  }
  return block;
}

class DeviceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A flag left raised by an earlier case would fail the next load pass.
    std::feclearexcept(FE_ALL_EXCEPT);
    ClearFamilyHooks();
    InstallDeviceFamilies();
  }

  // A DC voltage source of the SPICE-source list.
  static SpiceSourceRecord& AddSource(int plus, int minus, double volts) {
    auto* s = Devices.SpiceSourceList.AddNew<SpiceSourceRecord>();
    s->Kind = 30;
    s->NodePlus = plus;
    s->NodeMinus = minus;
    s->DcValue = s->Value = volts;
    return *s;
  }

  double* Block(int modelType, std::initializer_list<std::pair<std::string_view, double>> given) {
    blocks_.push_back(MakeModelBlock(modelType, given));
    return blocks_.back()->data();
  }

  static DiodeRecord& AddDiodeDevice(int anode, int cathode, double* model, int internalAnode = -1) {
    auto* d = Devices.DiodeList.AddNew<DiodeRecord>();
    d->Kind = 5;
    d->Anode = anode;
    d->Cathode = cathode;
    d->InternalAnode = internalAnode < 0 ? anode : internalAnode;
    d->ModelValues = model;
    return *d;
  }

  // Models prepared and brought to the temperature, engine initialised.
  static int PrepareDevices(int nodes, double temperature = 27.0) {
    PrepareSemiconductorModels();
    if (const int s = UpdateSemiconductorTemperatures(temperature)) return s;
    Engine.NodeCount = nodes;
    Engine.StateGroupCount = CountStateGroups();
    AllocateEngineVectors(NumberBranchEquations());
    return InitAnalogEngine(1, Engine.DcPair);
  }

  // After an operating point: the small-signal pass, then the AC system at
  // the frequency with a unit excitation in the source's branch, solved into
  // AcSolution.
  static int SolveAc(double frequency, const SpiceSourceRecord& excited) {
    Engine.ActivePair = &Engine.DcPair;
    Engine.InitState = InitSmallSignal;
    if (const int s = LoadAllDevices()) return s;
    Engine.AcOmega = 2 * M_PI * frequency;
    MatrixPair& pair = Engine.DynamicPair;
    pair.Reservations.clear();
    if (const int s = CreateMatrix(pair.Matrix, Options.PIVREL, Options.PIVTOL)) return s;
    Engine.ActivePair = &pair;
    const std::size_t size = 2 * (static_cast<std::size_t>(Engine.UnknownCount) + 3);
    Engine.RightHandSide.assign(size, 0.0);
    Engine.AcSolution.assign(size, 0.0);
    Engine.AcReservationPass = 1;
    const int status = StampAcSystem();
    Engine.AcReservationPass = 0;
    if (status) return status;
    Engine.RightHandSide[2 * excited.BranchRow] += 1;
    return SolveComplexSystem(Engine.AcSolution);
  }

  static int StampAcSystem() {
    for (int (*family)(int) : {LoadDiodesAc, LoadBjtsAc, LoadMosfetsAc, LoadMosfetsLevels4And5Ac, LoadMosfetsLevel8Ac,
                                              LoadJfetsAc, LoadGaAsFetsAc})
      if (const int s = family(kAcStamp)) return s;
    for (const ResistorRecord& r : Devices.ResistorList.As<ResistorRecord>())
      if (const int s = StampAcConductance(r.NodePlus, r.NodeMinus, 1 / r.Value)) return s;
    for (const SpiceSourceRecord& v : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
      const int k = v.BranchRow;
      for (auto [row, col, x] : {std::tuple{k, v.NodePlus, 1.0}, {k, v.NodeMinus, -1.0}, {v.NodePlus, k, 1.0},
                                 {v.NodeMinus, k, -1.0}})
        if (const int s = StampAcReal(row, col, x)) return s;
    }
    return 0;
  }

  // The values of every reserved matrix element, in reservation order.
  static std::vector<double> ReservedValues() {
    std::vector<double> values;
    for (const MatrixElementRef& ref : Engine.ActivePair->Reservations) values.push_back(*ref.Value);
    return values;
  }

 private:
  std::vector<std::unique_ptr<std::vector<double>>> blocks_;
};
