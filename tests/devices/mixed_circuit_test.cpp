// A circuit with every semiconductor family: the reservations are consumed
// exactly by every load, two loads from one solution stamp identical bits,
// and (in debug builds) every stamp named by its element lands on it.

#include "devices/bjt.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_level1_3.h"
#include "engine/integration.h"
#include "tests/devices/device_fixture.h"

namespace {

class MixedCircuit : public DeviceTest {
 protected:
  void Build() {
    AddSource(1, 0, 5.0);
    AddResistor(1, 2, 430e3);
    AddResistor(1, 3, 2e3);
    auto* q = bjt = Devices.BjtList.AddNew<BjtRecord>();
    q->Collector = q->CollectorPrime = 3;
    q->Base = q->BasePrime = 2;
    q->EmitterPrime = 4;
    q->ModelValues = Block(model_type::kNpn, {{"RE", 2.0}, {"CJE", 1e-12}, {"CJC", 1e-12}, {"TF", 1e-10}});
    AddDiodeDevice(3, 0, Block(model_type::kDiode, {{"CJO", 1e-12}, {"RS", 3.0}}), 5);
    auto* j = Devices.JfetList.AddNew<JfetRecord>();
    j->Gate = 0;
    j->Drain = 3;
    j->DrainPrime = 6;
    j->Source = 0;
    j->SourcePrime = 7;
    j->ModelValues = Block(model_type::kNjf, {{"VTO", -2.0}, {"RD", 10.0}, {"RS", 5.0}, {"CGS", 1e-12}});
    auto* m = Devices.MosfetList.AddNew<MosfetInstance>();
    m->Drain = m->DrainPrime = 3;
    m->Gate = m->GatePrime = 2;
    m->Source = m->SourcePrime = 0;
    m->Bulk = m->BulkPrime = 0;
    m->NominalW = 10e-6;
    m->NominalL = 2e-6;
    m->NominalWGiven = m->NominalLGiven = 1;
    double* model = Block(model_type::kNmos, {{"VTO", 0.5}, {"KP", 1e-5}, {"TOX", 1e-7}, {"CGSO", 1e-10}, {"CJ", 1e-4}});
    model[mos_model::kChannelSign] = 1;
    m->SharedModelValues = model;
    auto* f = Devices.GaAsFetList.AddNew<GaAsFetRecord>();
    f->Gate = 0;
    f->GatePrime = 8;
    f->Drain = f->DrainPrime = 3;
    f->Source = f->SourcePrime = 0;
    f->ModelValues = Block(model_type::kGasfet, {{"LEVEL", 2.0}, {"RG", 4.0}, {"CGS", 1e-12}, {"CDS", 1e-13}});
  }
  static constexpr int kNodes = 8;
  BjtRecord* bjt = nullptr;

  void LoadTwiceAndCompare() {
    ASSERT_EQ(LoadAllDevices(), 0);
    EXPECT_EQ(ReservationsConsumed(), static_cast<int>(Engine.ActivePair->Reservations.size()));
    const std::vector<double> first = ReservedValues();
    const std::vector<double> rhs = Engine.RightHandSide;
    ASSERT_EQ(LoadAllDevices(), 0);
    EXPECT_EQ(ReservedValues(), first);
    EXPECT_EQ(Engine.RightHandSide, rhs);
  }
};

TEST_F(MixedCircuit, OperatingPointReloadIsBitIdentical) {
  Build();
  ASSERT_EQ(PrepareDevices(kNodes), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  Engine.InitState = InitFloat;
  Engine.BypassAllowed = 0;
  LoadTwiceAndCompare();
}

TEST_F(MixedCircuit, TransientReloadIsBitIdentical) {
  Build();
  ASSERT_EQ(PrepareDevices(kNodes), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  Engine.LoadMode = LoadTransient;
  Engine.DcKind = DcTransientOp;
  Engine.TimeStep = 1e-9;
  Engine.IntegrationOrder = 1;
  ComputeIntegrationCoefficients();
  Engine.InitState = InitFloat;
  Engine.BypassAllowed = 0;
  LoadTwiceAndCompare();
}

#ifndef NDEBUG
// A load that names an element its set-up did not reserve (here the collector
// resistance, absent at the set-up) stops at that stamp instead of shifting
// every later device's stamps.
TEST_F(MixedCircuit, AStampOutOfStepWithItsSetupStops) {
  Build();
  ASSERT_EQ(PrepareDevices(kNodes), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  LoadTwiceAndCompare();
  bjt->Scaled.Gcollector = 1.0;
  EXPECT_DEATH(LoadAllDevices(), "ElementCursor");
}
#endif

}  // namespace
